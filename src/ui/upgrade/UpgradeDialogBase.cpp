/*
 * Shared upgrade dialog logic. A file is chosen, its size and times are shown, and the section
 * count and last length are recomputed from the section size spin box. On send, the file is read
 * again, UpgradeFrames builds the frame list, the user confirms, and Upgrade is emitted and then
 * Send. The progress, wait-text and result slots act only while m_upgrading is set; startUpgrade
 * sets it and SlotUpgradeResult clears it. The upgrade counter is advanced on a copy and kept only
 * once a list actually goes out.
 */
#include "UpgradeDialogBase.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/Dialogs.h"
#include "protocol/FrameCodec.h"
#include "ui_UpgradeDialogBase.h"
#include "upgrade/SectionPlan.h"
#include "upgrade/UpgradeFrames.h"
#include "upgrade/UpgradeLog.h"
#include "upgrade/UpgradeSettings.h"
#include "settings/RecentFolders.h"

namespace {

// Function-local static, built on first use and shared by every dialog that has no Dialogs of its
// own.
Dialogs &defaultDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

// An invalid time, such as one the file system does not report, is shown as "-" rather than as an
// empty or garbage date.
QString timeText(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("-");
}

} // namespace

// m_counter starts from the firmware kind, so MCU and FPGA dialogs count their upgrades apart.
UpgradeDialogBase::UpgradeDialogBase(FirmwareKind kind, const QString &title, const QString &filter, QWidget *parent)
    : QDialog(parent), ui(new Ui::UpgradeDialogBase), m_kind(kind), m_filter(filter), m_counter(kind)
{
    ui->setupUi(this);
    setWindowTitle(title);
    m_systemType = UpgradeSettings::systemType();
    // The real file dialog is the default; setFileChooser can replace it before Btn_Browse is
    // used.
    m_chooseFile = [](QWidget *p, const QString &t, const QString &dir, const QString &f) {
        return QFileDialog::getOpenFileName(p, t, dir, f);
    };
    // A range of 0..1 at value 0 shows an empty bar until startUpgrade sets the range to the frame
    // count.
    ui->progressBar_Upgrade->setRange(0, 1);
    ui->progressBar_Upgrade->setValue(0);
    // With no file yet, updateSections plans for size 0, so the section fields are filled from the
    // start.
    updateSections();
}

UpgradeDialogBase::~UpgradeDialogBase()
{
    delete ui;
}

void UpgradeDialogBase::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
}

Dialogs *UpgradeDialogBase::dialogs() const
{
    // A null m_dialogs falls back to the shared real boxes, which is how setDialogs(nullptr)
    // restores them.
    return m_dialogs ? m_dialogs : &defaultDialogs();
}

UpgradeTarget UpgradeDialogBase::target() const
{
    // Only two targets exist: anything other than the checked sending-card radio button means all
    // receiving cards.
    return ui->rdoBtn_SendCardFile->isChecked() ? UpgradeTarget::SendingCard : UpgradeTarget::ReceivingCards;
}

int UpgradeDialogBase::sectionSize() const
{
    return ui->spinBox_SectionSize->value();
}

void UpgradeDialogBase::on_Btn_Browse_clicked()
{
    chooseFile();
}

bool UpgradeDialogBase::chooseFile()
{
    // Back in the folder of the file chosen last, or where firmware was taken from before.
    const QString kind = QStringLiteral("firmware");
    // The current file's folder wins over the remembered one, so repeated browsing stays where the
    // last file was.
    const QString dir = m_info.path.isEmpty() ? RecentFolders::folder(kind) : QFileInfo(m_info.path).absolutePath();
    const QString path = m_chooseFile(this, tr("打开硬件升级文件"), dir, m_filter);
    // Cancelling leaves the current file and its shown details untouched.
    if (path.isEmpty())
        return false;
    // The folder is remembered even if the chosen file later turns out to be missing; loadFile
    // then returns false.
    RecentFolders::remember(kind, path);
    return loadFile(path);
}

QString UpgradeDialogBase::confirmText() const
{
    const QString program = m_kind == FirmwareKind::Mcu ? QStringLiteral("MCU") : QStringLiteral("FPGA");
    const QString who = target() == UpgradeTarget::SendingCard ? tr("发送卡") : tr("所有接收卡");
    return tr("即将用文件“%1”升级%2的%3程序，升级期间板卡将复位。\n确定要开始升级吗？")
        .arg(QFileInfo(filePath()).fileName(), who, program);
}

bool UpgradeDialogBase::loadFile(const QString &path)
{
    // The path is shown even for a missing file, but the size and time fields are then blanked,
    // not left from the previous file.
    m_info = FirmwareFile::inspect(path);
    ui->lineEdit_FilePath->setText(path);
    ui->lineEdit_FileSize->setText(m_info.exists ? QString::number(m_info.size) : QString());
    ui->lineEdit_CreateTime->setText(m_info.exists ? timeText(m_info.created) : QString());
    ui->lineEdit_ModifyTime->setText(m_info.exists ? timeText(m_info.modified) : QString());
    ui->lineEdit_ReadTime->setText(m_info.exists ? timeText(m_info.lastRead) : QString());
    updateSections();
    // The hook runs after the fields and sections are updated, so an override sees the new file's
    // details.
    fileLoaded(path);
    return m_info.exists;
}

void UpgradeDialogBase::updateSections()
{
    // A missing file counts as size 0, so no stale section plan remains from an earlier file.
    const SectionPlan plan = SectionPlan::of(m_info.exists ? m_info.size : 0, sectionSize());
    ui->lineEdit_SectionCount->setText(QString::number(plan.count));
    ui->lineEdit_LastLength->setText(QString::number(plan.lastLength));
}

void UpgradeDialogBase::on_spinBox_SectionSize_valueChanged(int arg1)
{
    Q_UNUSED(arg1)
    updateSections();
}

void UpgradeDialogBase::on_rdoBtn_SendCardFile_clicked()
{
    // For the sending card the section size is pinned to the default, and both controls are
    // locked.
    ui->checkBox_ZLSJ->setChecked(false);
    ui->checkBox_ZLSJ->setEnabled(false);
    ui->spinBox_SectionSize->setEnabled(false);
    ui->spinBox_SectionSize->setValue(UpgradeModel::kDefaultSectionSize);
}

void UpgradeDialogBase::on_rdoBtn_RecvCardFile_clicked()
{
    // 5120-byte sections are what the set box stands for; a cleared box beside them would lie.
    ui->checkBox_ZLSJ->setChecked(true);
    // Receiving cards may change the section size, starting again from the default.
    ui->checkBox_ZLSJ->setEnabled(true);
    ui->spinBox_SectionSize->setEnabled(true);
    ui->spinBox_SectionSize->setValue(UpgradeModel::kDefaultSectionSize);
}

void UpgradeDialogBase::on_checkBox_ZLSJ_clicked(bool checked)
{
    // A checked box means the default section size; a cleared box means the slow size.
    ui->spinBox_SectionSize->setValue(checked ? UpgradeModel::kDefaultSectionSize : UpgradeModel::kSlowSectionSize);
}

void UpgradeDialogBase::on_Btn_Return_clicked()
{
    emit Return();
}

void UpgradeDialogBase::on_Btn_SendUpgradeFile_clicked()
{
    // Without a file the button means "upgrade with a file I am about to choose".
    if (m_cardCount != 0 && ui->lineEdit_FilePath->text().isEmpty() && !chooseFile())
        return;
    // A manual send is never direct and always asks for confirmation first.
    startUpgrade(false, true);
}

bool UpgradeDialogBase::startUpgrade(bool direct, bool confirm)
{
    qCDebug(lcUpgrade) << "连接板卡数量:" << m_cardCount;
    // Refused before anything is read: the board count comes only from setConnectedCardCount, and
    // 0 means it is unknown.
    if (m_cardCount == 0) {
        dialogs()->warning(this, tr("警告"), tr("请先重新连接系统获取板卡数量再进行程序升级!"));
        return false;
    }
    const QString path = ui->lineEdit_FilePath->text();
    UpgradeModel model;
    QString error;
    // Read again now: the file may have been rebuilt since it was chosen.
    if (!FirmwareFile::read(path, &model.image, &error)) {
        dialogs()->warning(this, tr("警告"), error);
        return false;
    }
    // Refreshes the shown size and times to match the image just read.
    loadFile(path);
    model.kind = m_kind;
    model.target = target();
    model.sectionSize = sectionSize();
    model.systemType = m_systemType;
    // Counted only for a list that goes out: a refused attempt is no upgrade.
    UpgradeCounter counter = m_counter;
    model.counter = counter.next();
    const QStringList frames = UpgradeFrames::build(model, &error);
    // An empty list means UpgradeFrames refused the model; its error text is shown as it is.
    if (frames.isEmpty()) {
        dialogs()->warning(this, tr("警告"), error);
        return false;
    }
    // The cards reset and run the new program: nothing to undo once it starts.
    if (confirm && !dialogs()->question(this, tr("提示"), confirmText()))
        return false;
    // From here the upgrade goes out, so the advanced counter is kept.
    m_counter = counter;
    if (direct) {
        // Logs only the data frames, indices 1 to size-2; the first and last frames of the list
        // are skipped. With 5 frames, frames 1, 2 and 3 are logged.
        for (int i = 1; i < frames.size() - 1; ++i)
            qCDebug(lcUpgrade).noquote() << "第" << i << "条直接升级数据指令长度：" << FrameCodec::lengthField(frames.at(i))
                                         << "第" << i << "条升级数据指令内容：" << frames.at(i).left(FrameCodec::kDataPos);
    }
    m_upgrading = true;
    // The bar counts frames, matching the sent/total that setProgress receives.
    ui->progressBar_Upgrade->setRange(0, frames.size());
    ui->progressBar_Upgrade->setValue(0);
    setStatus(QString());
    // Upgrade must come before Send so the receiver is marked for an upgrade when the frames
    // arrive.
    emit Upgrade(m_kind == FirmwareKind::Mcu ? 1 : 2);
    emit Send(frames);
    return true;
}

void UpgradeDialogBase::setProgress(int sent, int total)
{
    // Progress outside an upgrade, or with a non-positive total, is ignored; sent is clamped into
    // 0..total.
    if (!m_upgrading || total <= 0)
        return;
    ui->progressBar_Upgrade->setRange(0, total);
    ui->progressBar_Upgrade->setValue(qBound(0, sent, total));
}

void UpgradeDialogBase::setWaitText(const QString &text)
{
    if (m_upgrading)
        setStatus(text);
}

void UpgradeDialogBase::SlotUpgradeResult(bool ok, const QString &message)
{
    // Only the first result after startUpgrade counts; later or stray results are dropped.
    if (!m_upgrading)
        return;
    m_upgrading = false;
    if (ok) {
        // A success fills the bar even if the last progress report fell short.
        ui->progressBar_Upgrade->setValue(ui->progressBar_Upgrade->maximum());
        setStatus(tr("程序升级完成！"));
    } else {
        // The engine's message, when given, follows the failure text on its own line.
        setStatus(message.isEmpty() ? tr("程序升级失败！") : tr("程序升级失败！") + QLatin1Char('\n') + message);
    }
}

void UpgradeDialogBase::setStatus(const QString &text)
{
    ui->label_Status->setText(text);
}
