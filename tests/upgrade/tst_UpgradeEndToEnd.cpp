/*
 * Drives whole firmware upgrades end to end against a simulator started by UpgradeRig. Each test
 * writes a seeded random image to a file, opens the MCU or FPGA upgrade dialog, wires it to the
 * rig's UpgradeRunner and clicks through it as a user would. The runner's finished signal fills an
 * Outcome that the test waits on. The test then checks the simulator's dump, the dialog's label
 * and progress bar, the runner's status texts and the engine's idle state. The failure cases are a
 * system that never returns, a link closed mid-transfer, and an engine already busy.
 */
#include <QtTest>

#include "common/Dialogs.h"
#include <QtWidgets>

#include "engine/CommandEngine.h"
#include "engine/ReplyTimeTable.h"
#include "link/SerialLink.h"
#include "support/UpgradeRig.h"
#include "upgrade/FPGAUpgradeDlg.h"
#include "upgrade/MCUUpgradeDlg.h"
#include "upgrade/UpgradeRunner.h"

// Lets UpgradeTarget be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(UpgradeTarget)

namespace {

// Longest wait for one upgrade to end through the dialog; if it passes, Outcome::done stays false
// and the calling test fails on it.
constexpr int kTimeoutMs = 60000;

// Deterministic bytes: the same size and seed always give the same image, so a failing row repeats
// exactly and the simulator's dump can be compared byte for byte.
QByteArray image(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

// False when the file cannot be opened or fewer bytes than given were written, so the caller's
// QVERIFY catches a partial image.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A missing or unreadable file yields an empty array, which never equals a non-empty image.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Set once by the runner's finished signal; done separates "ended with a failure" from "never
// ended within the timeout".
struct Outcome
{
    bool done = false;
    bool ok = false;
    QString message;
};

} // namespace

class tst_UpgradeEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void upgradeArrivesWhole_data();
    void upgradeArrivesWhole();
    void systemThatNeverComesBack();
    void linkDropsMidTransfer();
    void busyEngineIsReported();

private:
    // The dialog wired to the runner the way the window does it; returns once it ended.
    Outcome runThroughDialog(UpgradeRig &rig, UpgradeDialogBase &dlg, const QString &file, UpgradeTarget target);
};

void tst_UpgradeEndToEnd::initTestCase()
{
    // Points QStandardPaths at test locations, so whatever the run writes stays out of the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    // The port's error type must be a registered meta type to travel through queued connections
    // and be recorded by signal spies.
    qRegisterMetaType<QSerialPort::SerialPortError>();
    // Every test in the case is skipped when KRMSIM is empty; the message expects the variable to
    // be provided when run through ctest.
    if (qEnvironmentVariableIsEmpty("KRMSIM"))
        QSKIP("KRMSIM is not set (run through ctest)");
}

Outcome tst_UpgradeEndToEnd::runThroughDialog(UpgradeRig &rig, UpgradeDialogBase &dlg, const QString &file,
                                              UpgradeTarget target)
{
    Outcome out;
    // The question before a manual upgrade, answered Yes as a user starting it does.
    struct YesDialogs : Dialogs
    {
        bool question(QWidget *, const QString &, const QString &) override { return true; }
    };
    // Static, so the pointer given to the dialog stays valid for the whole program even though the
    // dialog outlives this call in upgradeArrivesWhole.
    static YesDialogs yes;
    dlg.setDialogs(&yes);
    dlg.setConnectedCardCount(rig.engine()->context().connectedBoardCount);
    // Same wiring as the window: Send starts the runner, and progress, wait text and result flow
    // back to the dialog. The recording lambda is connected after SlotUpgradeResult, so by the
    // time out.done turns true the dialog has already shown the result.
    QObject::connect(&dlg, &UpgradeDialogBase::Send, rig.runner(), &UpgradeRunner::start);
    QObject::connect(rig.runner(), &UpgradeRunner::progress, &dlg, &UpgradeDialogBase::setProgress);
    QObject::connect(rig.runner(), &UpgradeRunner::waitText, &dlg, &UpgradeDialogBase::setWaitText);
    QObject::connect(rig.runner(), &UpgradeRunner::finished, &dlg, &UpgradeDialogBase::SlotUpgradeResult);
    QObject::connect(rig.runner(), &UpgradeRunner::finished, &dlg, [&out](bool ok, const QString &message) {
        out = Outcome{true, ok, message};
    });
    // The file is loaded through the slot of the dialog's actual type; a dialog of neither type is
    // not expected here.
    if (auto *mcu = qobject_cast<MCUUpgradeDlg *>(&dlg))
        mcu->SlotUpdateMCUFirmware(file);
    else
        qobject_cast<FPGAUpgradeDlg *>(&dlg)->SlotUpdateFPGAFirmware(file);
    // The radio button and send button are found by object name, so these names must match the
    // dialog's UI.
    const char *button = target == UpgradeTarget::SendingCard ? "rdoBtn_SendCardFile" : "rdoBtn_RecvCardFile";
    dlg.findChild<QRadioButton *>(QLatin1String(button))->click();
    dlg.findChild<QPushButton *>(QStringLiteral("Btn_SendUpgradeFile"))->click();
    // qWaitFor keeps the event loop running, so serial reads and runner timers proceed while the
    // test waits.
    if (!QTest::qWaitFor([&] { return out.done; }, kTimeoutMs))
        qWarning("the upgrade did not end");
    return out;
}

void tst_UpgradeEndToEnd::upgradeArrivesWhole_data()
{
    QTest::addColumn<bool>("fpga");
    QTest::addColumn<UpgradeTarget>("target");
    QTest::addColumn<bool>("allBoards");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("dumpName");
    QTest::addColumn<QString>("resetText");
    QTest::newRow("MCU, sending card") << false << UpgradeTarget::SendingCard << false << 300001
                                       << "board1-mcu-sending.bin" << "正在等待MCU复位。。。";
    QTest::newRow("MCU, receiving cards") << false << UpgradeTarget::ReceivingCards << false << 262144
                                          << "board1-mcu-receiving.bin" << "正在等待MCU复位。。。";
    QTest::newRow("FPGA, sending card") << true << UpgradeTarget::SendingCard << false << 409600
                                        << "board1-fpga-sending.bin" << "正在等待FPGA复位。。。";
    QTest::newRow("FPGA, receiving cards") << true << UpgradeTarget::ReceivingCards << false << 350003
                                           << "board1-fpga-receiving.bin" << "正在等待FPGA复位。。。";
    // Board selection "全部" on an HDMI system: no replies, a pause after each section.
    QTest::newRow("MCU, all boards") << false << UpgradeTarget::ReceivingCards << true << 51201
                                     << "board1-mcu-receiving.bin" << "正在等待MCU复位。。。";
}

void tst_UpgradeEndToEnd::upgradeArrivesWhole()
{
    QFETCH(bool, fpga);
    QFETCH(UpgradeTarget, target);
    QFETCH(bool, allBoards);
    QFETCH(int, size);
    QFETCH(QString, dumpName);
    QFETCH(QString, resetText);
    UpgradeRig rig;
    // Between the engine's scaled FPGA and MCU reset waits (1500 and 3000 ms).
    QVERIFY(rig.startSim({QStringLiteral("--reset-ms"), QStringLiteral("1700")}));
    QVERIFY(rig.connect());
    if (allBoards)
        rig.engine()->context().boardSelection = 0;
    // Seed equals size, so every row gets a different image.
    const QByteArray bytes = image(size, quint32(size));
    const QString file = rig.filePath(QStringLiteral("program.bin"));
    QVERIFY(writeFile(file, bytes));
    // Attached before the dialog is created, so the spy records every status text from the first
    // to the last.
    QSignalSpy status(rig.runner(), &UpgradeRunner::statusText);

    std::unique_ptr<UpgradeDialogBase> dlg;
    if (fpga)
        dlg.reset(new FPGAUpgradeDlg);
    else
        dlg.reset(new MCUUpgradeDlg);
    const Outcome out = runThroughDialog(rig, *dlg, file, target);
    // On timeout the simulator's output is printed to show where the run stopped.
    QVERIFY2(out.done, rig.simOutput().constData());
    QVERIFY2(out.ok, qPrintable(out.message + QLatin1Char('\n') + rig.prompter.texts().join('\n')));
    // The simulator writes what board 1 reassembled to dumpName; equality proves the image arrived
    // whole and in order.
    QVERIFY(readFile(QDir(rig.dumpDir()).filePath(dumpName)) == bytes);
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("label_Status"))->text(), QStringLiteral("程序升级完成！"));
    auto *bar = dlg->findChild<QProgressBar *>(QStringLiteral("progressBar_Upgrade"));
    QCOMPARE(bar->value(), bar->maximum());

    QStringList texts;
    for (const QList<QVariant> &args : status)
        texts << args.first().toString();
    // On failure the full trail of status texts is printed to show where the reset or the
    // reconnect went wrong.
    QVERIFY2(rig.runner()->resetAndReconnected(), qPrintable(texts.join(" | ")));
    QVERIFY(texts.contains(resetText));
    QVERIFY(texts.contains(QStringLiteral("重新连接系统。。。")));
    // The reset wait counts its seconds down to the last one before the system is sought.
    const int waitMs = rig.engine()->scaled(fpga ? ReplyTimeTable::kFpgaResetMs : ReplyTimeTable::kMcuResetMs);
    // The countdown starts at the wait rounded up to whole seconds: 1500 ms gives (1500 + 999) /
    // 1000 = 2, 3000 ms gives 3. The first argument of resetWaitText is true for MCU.
    const int first = texts.indexOf(UpgradeRunner::resetWaitText(!fpga, (waitMs + 999) / 1000));
    const int last = texts.indexOf(UpgradeRunner::resetWaitText(!fpga, 1));
    // Both countdown texts must appear, the first no later than the last, and both before the
    // reconnect text.
    QVERIFY2(first >= 0 && last >= first && last < texts.indexOf(QStringLiteral("重新连接系统。。。")),
             qPrintable(texts.join(" | ")));
    QCOMPARE(texts.last(), QStringLiteral("重新连接系统成功！"));
    // A successful upgrade must show no message box at all.
    QVERIFY(rig.prompter.prompts().isEmpty());
    QVERIFY(!rig.engine()->isBusy());
    QVERIFY(rig.engine()->readyToSend());
    QVERIFY(rig.engine()->serialConnected());
    QVERIFY(!rig.engine()->context().configSending);
    // The first status text is checked only outside the all-boards row.
    if (!allBoards)
        QCOMPARE(texts.first(), fpga ? QStringLiteral("正在进行FPGA程序升级。。。") : QStringLiteral("正在进行MCU程序升级。。。"));
}

void tst_UpgradeEndToEnd::systemThatNeverComesBack()
{
    UpgradeRig rig;
    // A reset time of one hour keeps the simulated system silent long after the image has been
    // sent, so only the reconnect fails.
    QVERIFY(rig.startSim({QStringLiteral("--reset-ms"), QStringLiteral("3600000")}));
    QVERIFY(rig.connect());
    const QString file = rig.filePath(QStringLiteral("mcu.bin"));
    QVERIFY(writeFile(file, image(20000, 3)));
    MCUUpgradeDlg dlg;
    const Outcome out = runThroughDialog(rig, dlg, file, UpgradeTarget::SendingCard);
    QVERIFY(out.done);
    QVERIFY(!out.ok);
    QCOMPARE(out.message, QStringLiteral("重新连接系统失败！"));
    // Exactly one warning prompt is shown, carrying the same text as the runner's message.
    QCOMPARE(rig.prompter.prompts().size(), 1);
    QCOMPARE(rig.prompter.prompts().first().title, QStringLiteral("警告"));
    QCOMPARE(rig.prompter.prompts().first().text, QStringLiteral("重新连接系统失败！"));
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("label_Status"))->text(), QStringLiteral("程序升级失败！\n重新连接系统失败！"));
    // The image did arrive before the silence.
    QVERIFY(QFile::exists(QDir(rig.dumpDir()).filePath(QStringLiteral("board1-mcu-sending.bin"))));
    QVERIFY(!rig.engine()->isBusy());
    // After a failed reconnect the engine must hold no queued commands, or the next page would
    // send leftovers.
    QCOMPARE(rig.engine()->commandSize(), 0);
    QVERIFY(rig.engine()->commandList().isEmpty());
    QVERIFY(!rig.runner()->isRunning());
    QVERIFY(!rig.engine()->context().configSending);
}

void tst_UpgradeEndToEnd::linkDropsMidTransfer()
{
    UpgradeRig rig;
    // The fault option makes the simulator close the link once partway through the transfer.
    QVERIFY(rig.startSim({QStringLiteral("--fault"), QStringLiteral("close:code=2102,skip=5,count=1")}));
    QVERIFY(rig.connect());
    const QString file = rig.filePath(QStringLiteral("fpga.rbf"));
    QVERIFY(writeFile(file, image(200000, 4)));
    FPGAUpgradeDlg dlg;
    const Outcome out = runThroughDialog(rig, dlg, file, UpgradeTarget::SendingCard);
    QVERIFY(out.done);
    QVERIFY(!out.ok);
    QVERIFY2(!rig.prompter.prompts().isEmpty(), qPrintable(out.message));
    QCOMPARE(out.message, UpgradeRunner::linkFailedText());
    // The transfer never completed, so the simulator writes no dump for the sending card.
    QVERIFY(!QFile::exists(QDir(rig.dumpDir()).filePath(QStringLiteral("board1-fpga-sending.bin"))));
    QVERIFY(!rig.engine()->isBusy());
    QCOMPARE(rig.engine()->commandSize(), 0);
    // Nothing is counted as sent, and readyToSend stays false because the link is down.
    QCOMPARE(rig.engine()->commandHasSend(), 0);
    QVERIFY(rig.engine()->commandList().isEmpty());
    QVERIFY(!rig.engine()->readyToSend());
    QVERIFY(!rig.engine()->context().configSending);
    QVERIFY(!dlg.isUpgrading());
    // The port reports the drop at once; a port that stayed silent would end by the reply time-out.
    const QString said = rig.prompter.prompts().last().text;
    // Either prompt text is accepted, depending on whether the port error or the failed send is
    // reported first.
    QVERIFY2(said == QStringLiteral("串口连接失败") || said == QStringLiteral("指令发送失败！\n请重新连接系统。"),
             qPrintable(said));
}

void tst_UpgradeEndToEnd::busyEngineIsReported()
{
    UpgradeRig rig;
    QVERIFY(rig.startSim({}));
    QVERIFY(rig.connect());
    // A long list of another page is in flight.
    QStringList other;
    // Fifty copies of one frame keep the engine busy long enough that it is still busy when the
    // dialog starts.
    for (int i = 0; i < 50; ++i)
        other << QStringLiteral("55aa005000fe0100ffffff01000000000000020000");
    rig.engine()->SendCommand(other);
    QVERIFY(rig.engine()->isBusy());
    const QString file = rig.filePath(QStringLiteral("mcu.bin"));
    QVERIFY(writeFile(file, image(1000, 5)));
    MCUUpgradeDlg dlg;
    const Outcome out = runThroughDialog(rig, dlg, file, UpgradeTarget::SendingCard);
    QVERIFY(out.done);
    QVERIFY(!out.ok);
    // The runner refuses at once with busyText instead of queueing behind the other page, and the
    // dialog does not stay in its upgrading state.
    QCOMPARE(out.message, UpgradeRunner::busyText());
    QVERIFY(!dlg.isUpgrading());
}

// QTEST_MAIN with QtWidgets included creates a QApplication, which the dialogs need.
QTEST_MAIN(tst_UpgradeEndToEnd)
#include "tst_UpgradeEndToEnd.moc"
