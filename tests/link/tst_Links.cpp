/*
 * Exercises the serial and network links, the port scanner and the command engine against pty and
 * TCP devices that this process itself answers. The pty device can be unplugged mid-run, so the
 * link, the engine and the prompter are checked together for one report and a clean stop. The port
 * scanner is checked on plain lists and on names read from the registry setting. The network link
 * is checked on a two-frame list over loopback, with replies split into pieces of varying size,
 * and on writes made before any peer has connected.
 */
#include <QFile>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ChainModel.h"
#include "common/PtyDevice.h"
#include "common/ScriptedPrompter.h"
#include "common/TcpDevice.h"
#include "engine/CommandEngine.h"
#include "link/NetworkLink.h"
#include "link/PortScanner.h"
#include "link/SerialLink.h"
#include "settings/AppSettings.h"

class tst_Links : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void unplugReportsOnceAndCloses_data();
    void unplugReportsOnceAndCloses();
    void openErrorsAreAdvice();
    void mergeKeepsExistingOnce();
    void extraPortsSettingIsScanned();
    void networkListOverLoopback_data();
    void networkListOverLoopback();
    void networkWriteWithoutPeerFails();
};

void tst_Links::initTestCase()
{
    // Test mode points standard locations at test directories, so anything written through them
    // stays out of the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // QSignalSpy can only record signal arguments of types known to the meta-type system, so
    // SerialPortError is registered first.
    qRegisterMetaType<QSerialPort::SerialPortError>();
}

void tst_Links::unplugReportsOnceAndCloses_data()
{
    QTest::addColumn<bool>("listInFlight");
    QTest::newRow("idle") << false;
    QTest::newRow("while a frame waits for its reply") << true;
}

void tst_Links::unplugReportsOnceAndCloses()
{
    QFETCH(bool, listInFlight);
    PtyDevice device;
    QVERIFY(device.isValid());
    // In the in-flight case the device never answers, so the frame sent below is still waiting for
    // its reply when the port disappears.
    device.model.silent = listInFlight;
    SerialLink link;
    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(10);  // the reply timer must not be what ends the list
    engine.context().boardSelection = 1;
    QVERIFY2(link.open(device.slaveName()), qPrintable(link.errorString()));
    engine.setSystemConnected(true);
    QSignalSpy lost(&link, &ControllerLink::deviceLost);
    QSignalSpy connection(&engine, &CommandEngine::connectionText);
    QSignalSpy aborted(&engine, &CommandEngine::listAborted);
    if (listInFlight) {
        // A single write addressed to board 1 waits for its answer, which is what keeps the engine
        // busy here.
        engine.SendCommand({QStringLiteral("55aa000002fe0100ffffff01000000000001000f")});
        QVERIFY(engine.isBusy());
    }

    device.unplug();
    // The unplug must be reported exactly once, even if the port raises errors repeatedly before
    // it is closed.
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 10000);
    QVERIFY(!link.isOpen());
    // The port is closed, so the flood of read errors has stopped for good.
    QCOMPARE(prompter.prompts().size(), 1);
    QCOMPARE(prompter.prompts().first().kind, QStringLiteral("critical"));
    QCOMPARE(prompter.prompts().first().title, QStringLiteral("严重错误"));
    QCOMPARE(prompter.prompts().first().text, QStringLiteral("串口连接失败"));
    QCOMPARE(connection.last().first().toString(), QStringLiteral("串口连接失败"));
    // A list is aborted only when one was running, so the idle row expects no abort at all.
    QCOMPARE(aborted.count(), listInFlight ? 1 : 0);
    QVERIFY(!engine.isBusy());
    QVERIFY(!engine.serialConnected());
}

void tst_Links::openErrorsAreAdvice()
{
    PtyDevice device;
    QSerialPort holder(device.slaveName());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    SerialLink link;
    // The pty slave is already held open by holder, so this second open fails with advice that
    // names another program.
    QVERIFY(!link.open(device.slaveName()));
    QVERIFY2(link.errorString().contains(QLatin1String("another program")), qPrintable(link.errorString()));
    QVERIFY(!link.open(QStringLiteral("/dev/krm-no-such-port")));
    QVERIFY(!link.errorString().isEmpty());
}

void tst_Links::mergeKeepsExistingOnce()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("ttyKRM0");
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString alias = dir.filePath("controller");
    QVERIFY(QFile::link(target, alias));
    // The missing path is dropped, and both target and the second alias name the same file as the
    // first alias. Only the first name, alias, survives.
    const QStringList merged =
        PortScanner::mergePorts({}, {alias, dir.filePath("missing"), target, alias});
    QCOMPARE(merged, QStringList{alias});
}

void tst_Links::extraPortsSettingIsScanned()
{
    PtyDevice a;
    PtyDevice b;
    // Written where every other registry value lives: the scanner must read it from there.
    AppSettings::registry()->setValue(PortScanner::kExtraPortsKey,
                                      QStringList{a.slaveName(), "/dev/krm-no-such-port"});
    const QStringList ports = PortScanner::candidatePorts({b.slaveName(), a.slaveName()});
    // The key is removed before any check runs, so a failing compare cannot leave it behind for
    // later tests.
    AppSettings::registry()->remove(PortScanner::kExtraPortsKey);
    QCOMPARE(ports.count(a.slaveName()), 1);
    QCOMPARE(ports.count(b.slaveName()), 1);
    // The setting's names come before the caller's: a comes from the setting.
    QVERIFY2(ports.indexOf(a.slaveName()) < ports.indexOf(b.slaveName()), qPrintable(ports.join(' ')));
    // A name from the setting that does not exist on disk is not offered as a candidate.
    QVERIFY(!ports.contains("/dev/krm-no-such-port"));
}

void tst_Links::networkListOverLoopback_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("whole replies") << 0;
    QTest::newRow("5-byte pieces") << 5;
    QTest::newRow("byte by byte") << 1;
}

void tst_Links::networkListOverLoopback()
{
    QFETCH(int, pieceSize);
    NetworkLink link;
    // Port "0" lets the system choose a free port, and serverPort reports the one that was
    // actually bound.
    QVERIFY2(link.open(QStringLiteral("0")), qPrintable(link.errorString()));
    QVERIFY(link.serverPort() != 0);
    TcpDevice device;
    device.pieceSize = pieceSize;
    device.model.hook = [](const QString &request) {
        // Of the two frames in the list, only the second has "00" at this offset, so only it gets
        // the 8007 reply; that is why DisplayPara is expected to fire exactly once.
        if (request.mid(22, 2) != QLatin1String("00"))
            return QString();
        return ChainModel::reply(request.mid(6, 4), request.mid(12, 2), "00", "8007");
    };
    QSignalSpy connected(&link, &ControllerLink::connectedChanged);
    device.connectTo(link.serverPort());
    QTRY_VERIFY(link.isConnected());

    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setNetworkLink(&link);
    engine.setTimeScale(0.5);
    engine.context().link = EngineContext::LinkChoice::Network;
    engine.context().boardSelection = 1;
    QSignalSpy para(&engine, &CommandEngine::DisplayPara);
    QSignalSpy sent(&engine, &CommandEngine::frameSent);
    QSignalSpy finished(&engine, &CommandEngine::listFinished);
    engine.SendCommand({QStringLiteral("55aa000002fe0100ffffff0100000000000100") + "05",
                        QStringLiteral("55aa000102fe0100ffffff0000000000000200")});
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(para.count(), 1);
    QCOMPARE(para.first().at(1).toString(), QStringLiteral("8007"));
    QVERIFY(sent.first().at(1).toBool());
    QVERIFY(prompter.prompts().isEmpty());
}

void tst_Links::networkWriteWithoutPeerFails()
{
    NetworkLink link;
    QVERIFY(link.open(QStringLiteral("0")));
    QVERIFY(!link.isConnected());
    // The server is listening, but with no client connected a write has nowhere to go and must
    // fail.
    QVERIFY(!link.write(QByteArray::fromHex("55aa")));
    // Port text that is not a number is refused outright.
    QVERIFY(!link.open(QStringLiteral("not-a-port")));
}

QTEST_GUILESS_MAIN(tst_Links)
#include "tst_Links.moc"
