/*
 * Builds the factory tab's grid of path field, type label and buttons, and routes a chosen file by
 * its detected type. Loading shows the type and then does one of two things: it copies MCU or FPGA
 * firmware into the matching data subfolder, or it hands a card configuration file to the page
 * through loadCardConfig. Sending checks the connected card count and passes card files on through
 * sendCardConfig. Other supported kinds become PackageSender parts, whose frames go out through
 * Send. m_parts holds the list in flight, so the progress and end slots react only to transfers
 * this tab started.
 */
#include "FactoryTab.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

#include "settings/AppPaths.h"
#include "common/Dialogs.h"

FactoryTab::FactoryTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tab_Factory"));
    auto *grid = new QGridLayout(this);
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("lineEdit_CfgFilePath"));
    auto *browse = new QPushButton(tr("浏览"));
    browse->setObjectName(QStringLiteral("Btn_BrowseCfgFile"));
    auto *load = new QPushButton(tr("加载"));
    load->setObjectName(QStringLiteral("Btn_LoadCfgPara"));
    auto *send = new QPushButton(tr("发送"));
    send->setObjectName(QStringLiteral("Btn_SendCfgPara"));
    m_type = new QLabel;
    m_type->setObjectName(QStringLiteral("label_CfgFileType"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("label_CfgSendStatus"));
    grid->addWidget(new QLabel(tr("配置文件：")), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(tr("文件类型：")), 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(load, 1, 2);
    grid->addWidget(m_status, 2, 1);
    grid->addWidget(send, 2, 2);
    // Row 3 takes the spare height, so the three rows stay at the top.
    grid->setRowStretch(3, 1);
    connect(browse, &QPushButton::clicked, this, &FactoryTab::on_Btn_BrowseCfgFile_clicked);
    connect(load, &QPushButton::clicked, this, &FactoryTab::on_Btn_LoadCfgPara_clicked);
    connect(send, &QPushButton::clicked, this, &FactoryTab::on_Btn_SendCfgPara_clicked);
}

QString FactoryTab::noCardCountText()
{
    return tr("请先重新连接系统获取板卡数量再进行程序升级!");
}

QString FactoryTab::copyFailedText()
{
    return tr("拷贝文件失败！");
}

QString FactoryTab::filePath() const
{
    // Surrounding spaces are dropped, so a field holding only spaces counts as no file in both
    // load and send.
    return m_path->text().trimmed();
}

void FactoryTab::setStatusText(const QString &text)
{
    m_status->setText(text);
}

void FactoryTab::warn(const QString &text)
{
    // Without injected dialogs a local Dialogs object shows the warning, so warn can be called
    // before setDialogs.
    Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, tr("警告"), text);
}

void FactoryTab::on_Btn_BrowseCfgFile_clicked()
{
    CardFileChooser fallback;
    // The chooser uses the same fallback pattern; an empty result leaves the field as it was.
    const QString path = (m_chooser ? m_chooser : &fallback)->open(this, tr("选择配置文件"), FactoryFileType::browseFilter());
    if (!path.isEmpty())
        m_path->setText(path);
}

void FactoryTab::on_Btn_LoadCfgPara_clicked()
{
    const QString path = filePath();
    if (path.isEmpty()) {
        warn(FactoryFileType::noFileText());
        return;
    }
    // The type comes from FactoryFileType::detect on the path alone; m_kind is set in both
    // branches, so loadedKind reports the last load, Unknown included.
    const FactoryFileType::Kind kind = FactoryFileType::detect(path);
    if (kind == FactoryFileType::Kind::Unknown) {
        m_kind = kind;
        m_type->clear();
        warn(FactoryFileType::typeErrorText());
        return;
    }
    m_kind = kind;
    m_type->setText(FactoryFileType::displayName(kind));
    // Firmware lands in the data subfolder named after its chip, and card files go to the page;
    // any other known kind only shows its type name.
    if (kind == FactoryFileType::Kind::McuFirmware)
        copyFirmware(path, QStringLiteral("MCU"));
    else if (kind == FactoryFileType::Kind::FpgaFirmware)
        copyFirmware(path, QStringLiteral("FPGA"));
    else if (kind == FactoryFileType::Kind::BoardCard)
        emit loadCardConfig(path);
}

bool FactoryTab::copyFirmware(const QString &path, const QString &folder)
{
    // Cleared first, so copiedFirmware reports empty after any failed copy.
    m_copied.clear();
    QFile source(path);
    // For example, a chosen file app.bin with folder MCU targets AppPaths::dataSubDir("MCU")
    // followed by "/app.bin".
    const QString target = AppPaths::dataSubDir(folder) + QLatin1Char('/') + QFileInfo(path).fileName();
    // When the chosen file already is the target, nothing is copied and it still counts as copied.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        m_copied = target;
        return true;
    }
    // Written in one step, so an interrupted copy never leaves half a firmware behind.
    QSaveFile out(target);
    // A failed open, a write returning fewer bytes than the source size, or a failed commit all
    // abort; the warning names the target path.
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(source.readAll()) != source.size()
        || !out.commit()) {
        warn(copyFailedText() + QLatin1Char('\n') + target);
        return false;
    }
    m_copied = target;
    return true;
}

void FactoryTab::on_Btn_SendCfgPara_clicked()
{
    // The card count comes only from setConnectedCardCount; zero or a negative value blocks every
    // send, before the path is even checked.
    if (m_cardCount <= 0) {
        warn(noCardCountText());
        return;
    }
    const QString path = filePath();
    if (path.isEmpty()) {
        warn(FactoryFileType::noFileText());
        return;
    }
    // The type is detected again here, so sending does not depend on Load having been pressed.
    const FactoryFileType::Kind kind = FactoryFileType::detect(path);
    if (kind == FactoryFileType::Kind::Unknown) {
        warn(FactoryFileType::typeErrorText());
        return;
    }
    if (kind == FactoryFileType::Kind::BoardCard) {
        // Cleared so the page's card transfer does not drive this tab's progress and end slots;
        // the status text set here stays until something else changes it.
        m_parts.clear();
        setStatusText(tr("正在发送板卡配置数据。。。"));
        emit sendCardConfig(path);
        return;
    }
    sendParts(kind, path);
}

bool FactoryTab::sendParts(FactoryFileType::Kind kind, const QString &path)
{
    using Kind = FactoryFileType::Kind;
    using Component = ParameterPackage::Component;
    // Only a starting value; for the Package kind it stays unused, because build splits the file
    // into its own parts.
    Component component = Component::CustomGamma;
    switch (kind) {
    case Kind::CustomGamma: component = Component::CustomGamma; break;
    case Kind::PosCal: component = Component::FPGAPosCal; break;
    case Kind::DisplayAdjust: component = Component::DisplayAdjust; break;
    case Kind::AdjustSwitch: component = Component::AdjustSwitch; break;
    case Kind::Package: break;
    default:
        // Program files go through the upgrade dialogs (they restart the cards and need the
        // reconnect), and basic or module parameter files have no format of their own.
        warn(tr("此版本暂不支持从这里发送%1，请使用对应的页面发送。").arg(FactoryFileType::displayName(kind)));
        return false;
    }
    PackageSender::Options options;
    // Without a model source the options keep their default base model.
    if (m_modelSource)
        options.baseModel = m_modelSource();
    QList<PackageSender::Part> parts;
    QString error;
    bool ok = false;
    if (kind == Kind::Package) {
        ok = PackageSender::build(path, options, &parts, &error);
    } else {
        PackageSender::Part part;
        ok = PackageSender::buildPart(component, path, options, &part, &error);
        parts << part;
    }
    // On failure the status is cleared, the builder's error text is shown and nothing is sent.
    if (!ok) {
        setStatusText(QString());
        warn(error);
        return false;
    }
    // Warnings from all parts are shown together in one dialog, and the send still goes ahead.
    QStringList warnings;
    for (const PackageSender::Part &p : parts)
        warnings += p.warnings;
    if (!warnings.isEmpty())
        warn(warnings.join(QLatin1Char('\n')));
    // Kept so showTransferProgress can map a frame count back to its part; the status starts with
    // the first part's text.
    m_parts = parts;
    setStatusText(parts.first().progressText);
    emit Send(PackageSender::frames(parts));
    return true;
}

void FactoryTab::showTransferProgress(int sent, int total)
{
    // An empty m_parts means the transfer in flight was not handed over by this tab, so it is
    // ignored. partOfFrame maps the number of frames sent to the index of the part they fall in,
    // and a negative result leaves the status alone.
    Q_UNUSED(total)
    if (m_parts.isEmpty())
        return;
    const int part = PackageSender::partOfFrame(m_parts, sent);
    if (part >= 0)
        setStatusText(m_parts.at(part).progressText);
}

void FactoryTab::transferEnded(bool ok, const QString &reason)
{
    if (m_parts.isEmpty())
        return;
    // Cleared before the text is set, so a second end report for the same list is ignored.
    m_parts.clear();
    setStatusText(ok ? tr("参数配置文件发送完成！") : tr("参数配置文件发送失败：%1").arg(reason));
}
