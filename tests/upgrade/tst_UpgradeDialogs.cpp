/*
 * Drives the MCU and FPGA upgrade dialogs through their widgets, found by object name, with
 * scripted message boxes and an injected file chooser, so no real dialog opens. The tests cover
 * the target and section-size controls, the file details and section counts, the browse filter and
 * remembered folder, refusals before an upgrade, the frame lists emitted through Send with the
 * upgrade counter, progress and outcome display, the auto-update watch on the chosen file, and the
 * confirmation asked before a manual start. Each test begins with a fresh ScriptedDialogs and a
 * cleared settings registry.
 */
#include <QtTest>
#include <QtWidgets>

#include "common/Dialogs.h"
#include "protocol/FrameCodec.h"
#include "upgrade/FPGAUpgradeDlg.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/MCUUpgradeDlg.h"
#include "settings/AppSettings.h"
#include "settings/RecentFolders.h"

namespace {

// Records every box; questions take their answers from a queue (No when it is empty). The
// question before a manual upgrade is kept apart and answered by `confirm`.
class ScriptedDialogs : public Dialogs
{
public:
    // Title and text of every box except the start confirmation, joined by "|", in the order
    // shown.
    QStringList log;
    QList<bool> answers;
    // Start confirmations, kept apart so a test can check that log stays empty after a confirmed
    // or declined start.
    QStringList confirmations;
    bool confirm = true;
    void warning(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void critical(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void information(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        // The confirmation is told apart by the start of its text alone; its title plays no part
        // here.
        if (text.startsWith(QStringLiteral("即将用文件"))) {
            confirmations << title + '|' + text;
            return confirm;
        }
        log << title + '|' + text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

template <typename T>
T *child(QWidget *dlg, const char *name)
{
    // Searches all descendants by object name; the assertion stops a misspelled name in debug
    // builds.
    T *w = dlg->findChild<T *>(QLatin1String(name));
    Q_ASSERT(w);
    return w;
}

// On the indicator: a radio button stretched by its layout takes no click at its centre.
void clickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

QString text(QWidget *dlg, const char *name)
{
    return child<QLineEdit>(dlg, name)->text();
}

} // namespace

class tst_UpgradeDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void targetAndSectionControls();
    void fileDetailsAndSections();
    void browseOffersTheFilter_data();
    void browseOffersTheFilter();
    void refusals_data();
    void refusals();
    void sendsTheListAndCountsUpgrades();
    void progressAndOutcome();
    void autoUpdateAsksWhenTheFileChanges_data();
    void autoUpdateAsksWhenTheFileChanges();
    void autoUpdateWaitsForARunningUpgrade();
    void startAsksNamingFileCardsAndProgram_data();
    void startAsksNamingFileCardsAndProgram();
    void startWithoutAFileAsksForOne();

private:
    QTemporaryDir m_dir;
    ScriptedDialogs m_boxes;
};

void tst_UpgradeDialogs::init()
{
    // A fresh ScriptedDialogs empties the log and queue and sets confirm back to true; clearing
    // the registry drops remembered folders of earlier tests.
    m_boxes = ScriptedDialogs();
    AppSettings::registry()->clear();
}

void tst_UpgradeDialogs::targetAndSectionControls()
{
    MCUUpgradeDlg dlg;
    dlg.show();
    // Shown and exposed, so clicks land and isVisible means something.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *zlsj = child<QCheckBox>(&dlg, "checkBox_ZLSJ");
    auto *size = child<QSpinBox>(&dlg, "spinBox_SectionSize");
    QVERIFY(zlsj->isChecked());
    QCOMPARE(size->value(), 5120);

    clickIndicator(zlsj);
    QCOMPARE(size->value(), 512);
    clickIndicator(zlsj);
    QCOMPARE(size->value(), 5120);

    // The sending card while checkBox_ZLSJ is set: cleared, disabled, 5120 forced.
    size->setValue(1000);
    clickIndicator(child<QRadioButton>(&dlg, "rdoBtn_SendCardFile"));
    QCOMPARE(dlg.target(), UpgradeTarget::SendingCard);
    QVERIFY(!zlsj->isChecked());
    QVERIFY(!zlsj->isEnabled());
    QVERIFY(!size->isEnabled());
    QCOMPARE(size->value(), 5120);

    // Back on the receiving cards the box is enabled and checked again and the size is 5120, not
    // the 1000 set before.
    clickIndicator(child<QRadioButton>(&dlg, "rdoBtn_RecvCardFile"));
    QCOMPARE(dlg.target(), UpgradeTarget::ReceivingCards);
    QVERIFY(zlsj->isEnabled());
    QVERIFY(zlsj->isChecked());
    QVERIFY(size->isEnabled());
    QCOMPARE(size->value(), 5120);
    // The MCU dialog hides the auto-update box that the FPGA tests use.
    QVERIFY(!child<QCheckBox>(&dlg, "checkBox_StartAutoUpdate")->isVisible());
}

void tst_UpgradeDialogs::fileDetailsAndSections()
{
    const QString path = m_dir.filePath(QStringLiteral("details.bin"));
    // 10241 bytes are two full 5120-byte sections and 1 byte more: 3 sections, the last of length
    // 1.
    QVERIFY(writeFile(path, QByteArray(10241, 'x')));
    MCUUpgradeDlg dlg;
    // The dialog is never shown; loading the file fills the detail fields anyway.
    dlg.SlotUpdateMCUFirmware(path);
    QCOMPARE(text(&dlg, "lineEdit_FilePath"), path);
    QCOMPARE(text(&dlg, "lineEdit_FileSize"), QStringLiteral("10241"));
    QVERIFY(!text(&dlg, "lineEdit_ModifyTime").isEmpty());
    QVERIFY(!text(&dlg, "lineEdit_CreateTime").isEmpty());
    QVERIFY(!text(&dlg, "lineEdit_ReadTime").isEmpty());
    QCOMPARE(text(&dlg, "lineEdit_SectionCount"), QStringLiteral("3"));
    QCOMPARE(text(&dlg, "lineEdit_LastLength"), QStringLiteral("1"));
    // At 512 bytes, 20 sections cover 10240 and a 21st carries the last byte; the count follows
    // the spin box without reloading the file.
    child<QSpinBox>(&dlg, "spinBox_SectionSize")->setValue(512);
    QCOMPARE(text(&dlg, "lineEdit_SectionCount"), QStringLiteral("21"));
    QCOMPARE(text(&dlg, "lineEdit_LastLength"), QStringLiteral("1"));
}

void tst_UpgradeDialogs::browseOffersTheFilter_data()
{
    QTest::addColumn<bool>("fpga");
    QTest::addColumn<QString>("filter");
    // The MCU dialog offers .bin first and the FPGA dialog .rbf first.
    QTest::newRow("MCU") << false << "(*.bin);;(*.rbf)";
    QTest::newRow("FPGA") << true << "(*.rbf);;(*.bin)";
}

void tst_UpgradeDialogs::browseOffersTheFilter()
{
    QFETCH(bool, fpga);
    QFETCH(QString, filter);
    std::unique_ptr<UpgradeDialogBase> dlg;
    if (fpga)
        dlg.reset(new FPGAUpgradeDlg);
    else
        dlg.reset(new MCUUpgradeDlg);
    const QString path = m_dir.filePath(QStringLiteral("chosen.rbf"));
    QVERIFY(writeFile(path, QByteArray(5120, 'y')));
    QStringList calls;
    // The chooser replaces the file dialog, recording the title, starting folder and filter it
    // gets and returning the prepared file.
    dlg->setFileChooser([&](QWidget *, const QString &title, const QString &dir, const QString &f) {
        calls << title << dir << f;
        return path;
    });
    // The first time: the documents folder (nothing remembered yet), then the chosen file's folder.
    const QString first = RecentFolders::defaultFolder();
    QTest::mouseClick(child<QPushButton>(dlg.get(), "Btn_Browse"), Qt::LeftButton);
    QCOMPARE(calls, (QStringList{QStringLiteral("打开硬件升级文件"), first, filter}));
    // The chosen file's folder is stored under "firmware" for the next browse.
    QCOMPARE(RecentFolders::folder(QStringLiteral("firmware")), QFileInfo(path).absolutePath());
    QCOMPARE(dlg->filePath(), path);
    // 5120 bytes are exactly one section at the default size.
    QCOMPARE(text(dlg.get(), "lineEdit_SectionCount"), QStringLiteral("1"));

    // A cancelled dialog keeps the file; the next one opens in its folder.
    calls.clear();
    // An empty string acts as Cancel.
    dlg->setFileChooser([&](QWidget *, const QString &, const QString &dir, const QString &) {
        calls << dir;
        return QString();
    });
    QTest::mouseClick(child<QPushButton>(dlg.get(), "Btn_Browse"), Qt::LeftButton);
    QCOMPARE(calls, QStringList{QFileInfo(path).absolutePath()});
    QCOMPARE(dlg->filePath(), path);
}

void tst_UpgradeDialogs::refusals_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("fileSize"); // -1: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("no cards counted") << 0 << 100 << "警告|请先重新连接系统获取板卡数量再进行程序升级!";
    QTest::newRow("file gone") << 2 << -1 << QString("警告|" + FirmwareFile::openFailedText());
    QTest::newRow("empty file") << 2 << 0 << QString("警告|" + FirmwareFile::emptyText());
}

void tst_UpgradeDialogs::refusals()
{
    QFETCH(int, cards);
    QFETCH(int, fileSize);
    QFETCH(QString, message);
    // The data tag in the name keeps rows from sharing a file.
    const QString path = m_dir.filePath(QStringLiteral("refused-%1.bin").arg(QTest::currentDataTag()));
    if (fileSize >= 0)
        QVERIFY(writeFile(path, QByteArray(fileSize, 'z')));
    FPGAUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(cards);
    dlg.SlotUpdateFPGAFirmware(path);
    QSignalSpy send(&dlg, &UpgradeDialogBase::Send);
    QSignalSpy upgrade(&dlg, &UpgradeDialogBase::Upgrade);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(m_boxes.log, QStringList{message});
    QCOMPARE(send.count(), 0);
    QCOMPARE(upgrade.count(), 0);
    QCOMPARE(dlg.counterValue(), quint8(0));
    QVERIFY(!dlg.isUpgrading());
}

void tst_UpgradeDialogs::sendsTheListAndCountsUpgrades()
{
    const QString path = m_dir.filePath(QStringLiteral("send.bin"));
    QByteArray image(10241, Qt::Uninitialized);
    // Bytes i * 7, wrapping at 256, so a section in the wrong place would show in the joined data.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    QVERIFY(writeFile(path, image));
    MCUUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(3);
    dlg.SlotUpdateMCUFirmware(path);
    QStringList order;
    // One list for both signals checks their order: Upgrade, with 1 from the MCU dialog, before
    // each Send.
    connect(&dlg, &UpgradeDialogBase::Upgrade, this, [&](int kind) { order << QStringLiteral("Upgrade %1").arg(kind); });
    connect(&dlg, &UpgradeDialogBase::Send, this, [&](const QStringList &) { order << QStringLiteral("Send"); });
    QSignalSpy send(&dlg, &UpgradeDialogBase::Send);
    // Sending card, so sections stay at 5120 bytes.
    clickIndicator(child<QRadioButton>(&dlg, "rdoBtn_SendCardFile"));
    // Two starts with no result between them; each confirmation is answered Yes by default and
    // goes to confirmations, so log stays empty.
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(m_boxes.log, QStringList());
    QCOMPARE(order, (QStringList{"Upgrade 1", "Send", "Upgrade 1", "Send"}));
    QCOMPARE(send.count(), 2);

    const QStringList first = send.at(0).at(0).toStringList();
    // Start frame, 3 sections for 10241 bytes at 5120, end frame.
    QCOMPARE(first.size(), 5);
    QCOMPARE(first.first(), QStringLiteral("55aa002202fe0100ffffff0101000300000400" "01280000"));
    QString joined;
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(first.at(i).mid(FrameCodec::kCodePos, 4), QStringLiteral("2102"));
        QCOMPARE(first.at(i).mid(16, 6), QStringLiteral("000000"));
        joined += first.at(i).mid(FrameCodec::kDataPos);
    }
    // The data parts of the three sections, joined, are the whole file in hex: in order, with
    // nothing added.
    QCOMPARE(joined, QString::fromLatin1(image.toHex()));
    QCOMPARE(first.last(), QStringLiteral("55aa002002fe0100ffffff0101000300000100" "00"));
    // The second upgrade carries the next number.
    const QStringList second = send.at(1).at(0).toStringList();
    // Characters 22 to 25 read "0101" in the first list's start and end frames; every frame of the
    // second list must read "0102".
    for (const QString &f : second)
        QCOMPARE(f.mid(22, 4), QStringLiteral("0102"));
    // Two started upgrades, so the counter is 2.
    QCOMPARE(dlg.counterValue(), quint8(2));
}

void tst_UpgradeDialogs::progressAndOutcome()
{
    const QString path = m_dir.filePath(QStringLiteral("progress.rbf"));
    QVERIFY(writeFile(path, QByteArray(2000, 'p')));
    FPGAUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(1);
    auto *bar = child<QProgressBar>(&dlg, "progressBar_Upgrade");
    auto *status = child<QLabel>(&dlg, "label_Status");
    // Another page's list is not this dialog's progress.
    dlg.setProgress(3, 9);
    // With no upgrade of this dialog running, progress and result are ignored: bar at 0, status
    // empty.
    dlg.SlotUpgradeResult(true, QString());
    QCOMPARE(bar->value(), 0);
    QVERIFY(status->text().isEmpty());

    dlg.SlotUpdateFPGAFirmware(path);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QVERIFY(dlg.isUpgrading());
    // Progress 2 of 6 sets the bar's maximum to 6 and its value to 2.
    dlg.setProgress(2, 6);
    dlg.setWaitText(QStringLiteral("正在硬件升级，请勿进行其他操作!"));
    QCOMPARE(bar->maximum(), 6);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(status->text(), QStringLiteral("正在硬件升级，请勿进行其他操作!"));
    dlg.SlotUpgradeResult(false, QStringLiteral("重新连接系统失败！"));
    // A failure shows the failure heading and the reason on two lines and ends the upgrade.
    QCOMPARE(status->text(), QStringLiteral("程序升级失败！\n重新连接系统失败！"));
    QVERIFY(!dlg.isUpgrading());

    // A new start, this time ending in success, which fills the bar.
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    dlg.SlotUpgradeResult(true, QString());
    QCOMPARE(status->text(), QStringLiteral("程序升级完成！"));
    QCOMPARE(bar->value(), bar->maximum());

    QSignalSpy ret(&dlg, &UpgradeDialogBase::Return);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_Return"), Qt::LeftButton);
    QCOMPARE(ret.count(), 1);
}

void tst_UpgradeDialogs::autoUpdateAsksWhenTheFileChanges_data()
{
    QTest::addColumn<bool>("replace"); // a new file renamed over the old one, as build tools do
    QTest::addColumn<bool>("yes");
    QTest::newRow("rewritten, Yes") << false << true;
    QTest::newRow("replaced, Yes") << true << true;
    QTest::newRow("rewritten, No") << false << false;
}

void tst_UpgradeDialogs::autoUpdateAsksWhenTheFileChanges()
{
    QFETCH(bool, replace);
    QFETCH(bool, yes);
    // The data tag in the name keeps each row's file apart.
    const QString path = m_dir.filePath(QStringLiteral("auto-%1.rbf").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(path, QByteArray(3000, 'a')));
    FPGAUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(1);
    // Keeps the wait between a file change and the question short.
    dlg.setSettleMs(20);
    dlg.SlotUpdateFPGAFirmware(path);
    child<QCheckBox>(&dlg, "checkBox_StartAutoUpdate")->setChecked(true);
    QVERIFY(dlg.isWatching());
    QSignalSpy send(&dlg, &UpgradeDialogBase::Send);
    // Queued before the change, since the question can come as soon as the change is seen.
    m_boxes.answers << yes;

    const QByteArray rebuilt(6000, 'b');
    if (replace) {
        const QString tmp = path + QStringLiteral(".new");
        QVERIFY(writeFile(tmp, rebuilt));
        // rename swaps a new file in under the same path instead of rewriting the old one, so the
        // watch has to follow the path.
        QVERIFY(::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) == 0);
    } else {
        QVERIFY(writeFile(path, rebuilt));
    }
    // QTRY_COMPARE keeps the event loop running until the question appears or its timeout passes.
    QTRY_COMPARE(m_boxes.log.size(), 1);
    QCOMPARE(m_boxes.log.first(), QStringLiteral("提示|升级文件已更新，\n是否继续升级？"));
    if (yes) {
        QCOMPARE(send.count(), 1);
        const QStringList frames = send.first().first().toStringList();
        QCOMPARE(frames.first().mid(FrameCodec::kDataPos), QStringLiteral("70170000")); // 6000 bytes
        // The details are refreshed from the new file before it is sent.
        QCOMPARE(text(&dlg, "lineEdit_FileSize"), QStringLiteral("6000"));
    } else {
        QCOMPARE(send.count(), 0);
    }
    // Still watched after the change: the next rebuild asks again.
    dlg.SlotUpgradeResult(true, QString());
    // No this time, so the second question sends nothing.
    m_boxes.answers << false;
    QVERIFY(writeFile(path, QByteArray(7000, 'c')));
    QTRY_COMPARE(m_boxes.log.size(), 2);

    // Cleared: changes are no longer watched.
    child<QCheckBox>(&dlg, "checkBox_StartAutoUpdate")->setChecked(false);
    QVERIFY(!dlg.isWatching());
}

void tst_UpgradeDialogs::autoUpdateWaitsForARunningUpgrade()
{
    const QString path = m_dir.filePath(QStringLiteral("busy.rbf"));
    QVERIFY(writeFile(path, QByteArray(3000, 'a')));
    FPGAUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(1);
    dlg.setSettleMs(20);
    dlg.SlotUpdateFPGAFirmware(path);
    child<QCheckBox>(&dlg, "checkBox_StartAutoUpdate")->setChecked(true);
    QSignalSpy send(&dlg, &UpgradeDialogBase::Send);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(send.count(), 1);

    m_boxes.answers << true;
    // Rewritten while the first upgrade is still running.
    QVERIFY(writeFile(path, QByteArray(4000, 'b')));
    // No question while the first upgrade runs; it comes once that one has ended.
    dlg.SlotAutoStartTimer();
    // Firing the timer by hand shows the question is held back, not just late.
    QVERIFY(m_boxes.log.isEmpty());
    dlg.SlotUpgradeResult(true, QString());
    // The question comes once the result ends the first upgrade, and the queued Yes starts a
    // second one.
    QTRY_COMPARE(m_boxes.log.size(), 1);
    QCOMPARE(send.count(), 2);
}

void tst_UpgradeDialogs::startAsksNamingFileCardsAndProgram_data()
{
    QTest::addColumn<bool>("fpga");
    QTest::addColumn<bool>("sendingCard");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("named");
    // The confirmation must name the target cards and the program kind, besides the file name.
    QTest::newRow("MCU, receiving cards, Yes") << false << false << true << "所有接收卡的MCU程序";
    QTest::newRow("FPGA, sending card, Yes") << true << true << true << "发送卡的FPGA程序";
    QTest::newRow("MCU, sending card, No") << false << true << false << "发送卡的MCU程序";
}

void tst_UpgradeDialogs::startAsksNamingFileCardsAndProgram()
{
    QFETCH(bool, fpga);
    QFETCH(bool, sendingCard);
    QFETCH(bool, yes);
    QFETCH(QString, named);
    std::unique_ptr<UpgradeDialogBase> dlg;
    if (fpga)
        dlg.reset(new FPGAUpgradeDlg);
    else
        dlg.reset(new MCUUpgradeDlg);
    const QString path = m_dir.filePath(QStringLiteral("asked.bin"));
    QVERIFY(writeFile(path, QByteArray(100, 'q')));
    dlg->setDialogs(&m_boxes);
    dlg->setConnectedCardCount(2);
    // The chooser returns the file at once, so Browse loads it without a dialog.
    dlg->setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    QTest::mouseClick(child<QPushButton>(dlg.get(), "Btn_Browse"), Qt::LeftButton);
    if (sendingCard)
        clickIndicator(child<QRadioButton>(dlg.get(), "rdoBtn_SendCardFile"));
    // Only the confirmation takes this answer; the answers queue stays empty.
    m_boxes.confirm = yes;
    QSignalSpy send(dlg.get(), &UpgradeDialogBase::Send);
    QTest::mouseClick(child<QPushButton>(dlg.get(), "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(m_boxes.confirmations.size(), 1);
    const QString asked = m_boxes.confirmations.first();
    QVERIFY2(asked.startsWith(QStringLiteral("提示|")) && asked.contains(named) && asked.contains(QStringLiteral("asked.bin")),
             qPrintable(asked));
    QCOMPARE(send.size(), yes ? 1 : 0);
    QCOMPARE(dlg->isUpgrading(), yes);
    // A declined upgrade is no upgrade: the counter stays.
    QCOMPARE(dlg->counterValue(), quint8(yes ? 1 : 0));
    // No other box appears either way.
    QCOMPARE(m_boxes.log, QStringList());
}

// Start with no file chosen opens the file dialog; cancelling it sends nothing and says no
// more than the user already knows.
void tst_UpgradeDialogs::startWithoutAFileAsksForOne()
{
    const QString path = m_dir.filePath(QStringLiteral("late.bin"));
    QVERIFY(writeFile(path, QByteArray(300, 'l')));
    MCUUpgradeDlg dlg;
    dlg.setDialogs(&m_boxes);
    dlg.setConnectedCardCount(1);
    QString answer;
    int asked = 0;
    // Counts its calls and returns whatever answer holds at the time; empty means Cancel.
    dlg.setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++asked;
        return answer;
    });
    QSignalSpy send(&dlg, &UpgradeDialogBase::Send);
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(send.size(), 0);
    QCOMPARE(m_boxes.log, QStringList());
    QVERIFY(m_boxes.confirmations.isEmpty());

    answer = path;
    // With a file chosen, the same click goes on to the confirmation and the Send.
    QTest::mouseClick(child<QPushButton>(&dlg, "Btn_SendUpgradeFile"), Qt::LeftButton);
    QCOMPARE(asked, 2);
    QCOMPARE(dlg.filePath(), path);
    QCOMPARE(m_boxes.confirmations.size(), 1);
    QCOMPARE(send.size(), 1);
}

QTEST_MAIN(tst_UpgradeDialogs)
#include "tst_UpgradeDialogs.moc"
