/*
 * Drives SystemDetector, BoardProbe and CommandEngine against PtyDevice controllers, opened
 * through a real SerialLink on pseudo-terminals. init() builds a fresh link, engine and detector
 * wired to one ScriptedPrompter with shortened timings. useDevices() makes the given ptys the only
 * ports the detector scans and hands them to cleanup(), which deletes the detector, engine and
 * link before the devices. Each test then starts detection, enumeration, a card count, an upgrade
 * list or a reconnect, and waits on callbacks or signal spies.
 */
#include <QSerialPort>
#include <QStandardPaths>
#include <QtTest>

#include "common/ChainModel.h"
#include "common/PtyDevice.h"
#include "common/ScriptedPrompter.h"
#include "detect/BoardProbe.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"
#include "protocol/FrameCodec.h"

// Detection and enumeration against controllers behind real ptys.
class tst_SystemDetector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void probeFrame();
    void acceptAnswer_data();
    void acceptAnswer();
    void findsAnsweringPortSkippingSilentAndBusy();
    void noPortAnswers();
    void chainOfThreeBoards();
    void autoOpenConnects();
    void autoOpenGivesUpAfterTenAttempts();
    void cardCountSendsReadListOverPty();
    void testCommunicationTexts_data();
    void testCommunicationTexts();
    void mcuUpgradeReconnects();
    void fpgaResetWithoutAnswerFailsAfterFiveAttempts();
    void reconnect_data();
    void reconnect();

private:
    void useDevices(const QList<PtyDevice *> &devices, const QStringList &extra = {});

    SerialLink *m_link = nullptr;
    CommandEngine *m_engine = nullptr;
    SystemDetector *m_detector = nullptr;
    ScriptedPrompter m_prompter;
    QList<PtyDevice *> m_devices;
};

void tst_SystemDetector::initTestCase()
{
    // Test mode keeps QStandardPaths out of the user's real folders. The error enum is registered
    // so it can be carried by queued signals and spies.
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QSerialPort::SerialPortError>();
}

void tst_SystemDetector::init()
{
    // A fresh prompter for each test, so neither the log nor queued answers carry over.
    m_prompter = ScriptedPrompter();
    m_link = new SerialLink;
    m_engine = new CommandEngine;
    m_engine->setSerialLink(m_link);
    m_engine->setPrompter(&m_prompter);
    // The engine runs at 1% and the detector at 5% of their normal timings, so retries and reset
    // waits finish within the test timeouts.
    m_engine->setTimeScale(0.01);
    m_detector = new SystemDetector(m_link);
    m_detector->setEngine(m_engine);
    m_detector->setPrompter(&m_prompter);
    m_detector->setTimeScale(0.05);
}

void tst_SystemDetector::cleanup()
{
    // The detector and engine go before the link they point to. The devices go last, so their ptys
    // outlive every port opened on them.
    delete m_detector;
    delete m_engine;
    delete m_link;
    qDeleteAll(m_devices);
    m_devices.clear();
}

void tst_SystemDetector::useDevices(const QList<PtyDevice *> &devices, const QStringList &extra)
{
    // The extra names lead the list, ahead of the ptys.
    QStringList names = extra;
    for (PtyDevice *d : devices) {
        QVERIFY(d->isValid());
        names << d->slaveName();
        // The test now owns the devices, and cleanup() deletes them.
        m_devices << d;
    }
    // Only our ptys: the machine's own ports answer nothing and would only slow the scan.
    m_detector->setPortSource([names] { return names; });
}

void tst_SystemDetector::probeFrame()
{
    // The whole frame for board 1 is pinned as text. For board 3 only the board byte at hex
    // characters 12..13 and the trailing checksum are checked.
    QCOMPARE(BoardProbe::probeFrame(1), QStringLiteral("55aa000100fe0100000000010000000000010000575600"));
    QCOMPARE(BoardProbe::probeFrame(3).mid(12, 2), QStringLiteral("03"));
    // The last six hex characters are the checksum of everything before them, as
    // FrameCodec::checksumText computes it.
    QCOMPARE(BoardProbe::probeFrame(3).right(6), FrameCodec::checksumText(BoardProbe::probeFrame(3).chopped(6)));
}

void tst_SystemDetector::acceptAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    // A good reply from board 2 with code 0100. Each bad row below changes one thing: the board,
    // the code, an added fifth argument, the checksum, a prefix or the length.
    const QString good = ChainModel::reply("0100", "02", "01", "00");
    QString badSum = good;
    // Flips the last hex character between 0 and 1 so the checksum no longer matches; a reply
    // ending in 0 ends in 1 instead.
    badSum[badSum.size() - 1] = QLatin1Char(badSum.endsWith('0') ? '1' : '0');
    QTest::newRow("good") << good << true;
    QTest::newRow("upper case") << good.toUpper() << true;
    QTest::newRow("wrong board") << ChainModel::reply("0100", "03", "01", "00") << false;
    QTest::newRow("status not 00") << ChainModel::reply("0100", "02", "01", "00", "04") << false;
    QTest::newRow("wrong code") << ChainModel::reply("0101", "02", "01", "00") << false;
    QTest::newRow("bad checksum") << badSum << false;
    // Bytes in front of the head make the answer fail; they are not skipped.
    QTest::newRow("garbage before head") << "00" + good << false;
    // A request frame addressed to board 2 must not pass as that board's answer.
    QTest::newRow("echo of the request") << BoardProbe::probeFrame(2) << false;
    // The first 30 hex characters are too short to be a whole reply.
    QTest::newRow("truncated") << good.left(30) << false;
}

void tst_SystemDetector::acceptAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    // Every row is judged as an answer expected from board 2.
    QCOMPARE(BoardProbe::acceptAnswer(answer, 2), accepted);
}

void tst_SystemDetector::findsAnsweringPortSkippingSilentAndBusy()
{
    auto *busy = new PtyDevice;
    auto *silent = new PtyDevice;
    silent->model.silent = true;
    auto *chain = new PtyDevice;
    // Another program holds this port; detection must pass it by without a word.
    QSerialPort holder(busy->slaveName());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    // A nonexistent port is also in the scan list, and it must not stop the search or raise a
    // prompt.
    useDevices({busy, silent, chain}, {QStringLiteral("/dev/krm-no-such-port")});

    // What the probe itself shows (a raw probe holds no turn, so the engine sees the bytes too).
    QSignalSpy sent(m_detector->probe(), &BoardProbe::frameSent);
    QSignalSpy received(m_detector->probe(), &BoardProbe::frameReceived);
    bool result = false, done = false;
    m_detector->detectBoard(1, [&](bool found) {
        result = found;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY(result);
    // Only the chain answered, so its port is the one found, and the link is left open on it.
    QCOMPARE(m_detector->foundPort(), chain->slaveName());
    QVERIFY(m_link->isOpen());
    QCOMPARE(m_link->target(), chain->slaveName());
    QCOMPARE(busy->requestsSeen(), 0);
    // The silent device got the one probe, then the scan moved on after its timeout.
    QCOMPARE(silent->requestsSeen(), 1);
    // The command view sees the probe once, though it went to two ports, and its answer once.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(received.count(), 1);
    // The bytes received decode to an answer accepted for board 1.
    QVERIFY(BoardProbe::acceptAnswer(FrameCodec::bytesToText(received.first().first().toByteArray()), 1));
    QVERIFY(m_prompter.prompts().isEmpty());
}

void tst_SystemDetector::noPortAnswers()
{
    auto *silent = new PtyDevice;
    silent->model.silent = true;
    auto *wrongBoard = new PtyDevice;
    // The hook overrides every reply with one from board 07, which acceptAnswer rejects when board
    // 1 was asked.
    wrongBoard->model.hook = [](const QString &) { return ChainModel::reply("0100", "07", "01", "00"); };
    useDevices({silent, wrongBoard});
    bool result = true, done = false;
    m_detector->detectBoard(1, [&](bool found) {
        result = found;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY(!result);
    // With no answer found, the link is left closed.
    QVERIFY(!m_link->isOpen());
}

void tst_SystemDetector::chainOfThreeBoards()
{
    auto *silent = new PtyDevice;
    silent->model.silent = true;
    auto *chain = new PtyDevice;
    // Three boards, so enumeration runs until board 4 fails to answer.
    chain->model.boards = 3;
    useDevices({silent, chain});
    QSignalSpy entries(m_detector, &SystemDetector::boardEntriesChanged);
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, 20000);
    QCOMPARE(m_detector->boardEntries(), (QStringList{"全部", "板卡1", "板卡2", "板卡3"}));
    // The entry list is published once, after the count, not once for each board.
    QCOMPARE(entries.count(), 1);
    QCOMPARE(m_engine->context().connectedBoardCount, 3);
    // Board 4 was tried four times on both ports, then the controller's port reopened.
    QVERIFY(m_link->isOpen());
    QCOMPARE(m_link->target(), chain->slaveName());
}

void tst_SystemDetector::autoOpenConnects()
{
    // A single answering pty, so the automatic open can succeed.
    useDevices({new PtyDevice});
    QSignalSpy label(m_detector, &SystemDetector::statusLabel);
    QSignalSpy indicator(m_detector, &SystemDetector::serialIndicator);
    m_detector->startAutoOpen();
    // Waits for exactly one indicator change, which must be the connected state.
    QTRY_COMPARE_WITH_TIMEOUT(indicator.count(), 1, 10000);
    QVERIFY(indicator.first().first().toBool());
    QCOMPARE(label.last().first().toString(), QStringLiteral(" 系统已连接 "));
    QVERIFY(m_engine->serialConnected());
    QVERIFY(m_engine->readyToSend());
}

void tst_SystemDetector::autoOpenGivesUpAfterTenAttempts()
{
    // No ports at all, so every attempt fails.
    useDevices({});
    QSignalSpy connection(m_detector, &SystemDetector::connectionText);
    m_detector->startAutoOpen();
    // Ten attempts, then the eleventh resets the counter and stops.
    QTRY_COMPARE_WITH_TIMEOUT(connection.count(), 10, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_detector->autoOpenAttempts(), 0, 20000);
    QCOMPARE(connection.first().first().toString(), QStringLiteral("正在连接。。。"));
    QVERIFY(!m_engine->serialConnected());
}

void tst_SystemDetector::cardCountSendsReadListOverPty()
{
    auto *chain = new PtyDevice;
    chain->model.boards = 2;
    useDevices({chain});
    // Before the system is marked connected, the card count only shows a prompt and sends nothing.
    m_detector->SlotGetCardCount();
    QCOMPARE(m_prompter.texts(), QStringList{"请先连接系统！"});
    m_prompter.clear();

    // The test opens no port itself here; the count must still reach the pty and finish.
    m_engine->setSystemConnected(true);
    m_engine->context().boardSelection = 2;
    QSignalSpy finished(m_engine, &CommandEngine::listFinished);
    QSignalSpy para(m_engine, &CommandEngine::DisplayPara);
    m_detector->SlotGetCardCount();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(m_detector->connectedBoardCount(), 2);
    // One DisplayPara for each of the 22 frames, the first carrying code 1701.
    QCOMPARE(para.count(), 22);
    QCOMPARE(para.first().first().toString(), QStringLiteral("1701"));
    QVERIFY(m_prompter.prompts().isEmpty());
    // For n = 2 the read list holds 22 frames. Frame 11 is pinned whole, with 02 at hex characters
    // 12..13.
    const QStringList list = SystemDetector::cardCountReadList(2);
    QCOMPARE(list.size(), 22);
    QCOMPARE(list.at(11), QStringLiteral("55aa00") + "1701" + "fe" + "02" + "00" + "ffffff" + "00" + "00"
                              + "00000000" + "0200");
}

void tst_SystemDetector::testCommunicationTexts_data()
{
    QTest::addColumn<int>("boards");
    QTest::addColumn<QString>("text");
    // Zero boards gives the no-boards text; two boards gives a range from board 1 to board 2.
    QTest::newRow("none") << 0 << "没有连接任何板卡!";
    QTest::newRow("two") << 2 << "系统已连接板卡1~板卡2";
}

void tst_SystemDetector::testCommunicationTexts()
{
    QFETCH(int, boards);
    QFETCH(QString, text);
    auto *chain = new PtyDevice;
    chain->model.boards = boards;
    useDevices({chain});
    QSignalSpy result(m_detector, &SystemDetector::testCommunicationResult);
    m_detector->SLOTTestCommunication();
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 20000);
    // The same text is emitted as the result and shown once through the prompter under its fixed
    // title.
    QCOMPARE(result.first().first().toString(), text);
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("通信状态"));
    QCOMPARE(m_prompter.prompts().first().text, text);
}

void tst_SystemDetector::mcuUpgradeReconnects()
{
    auto *chain = new PtyDevice;
    useDevices({chain});
    bool done = false;
    // Detecting board 1 first leaves the link open on the chain.
    m_detector->detectBoard(1, [&](bool) { done = true; });
    QTRY_VERIFY(done);
    m_engine->setSystemConnected(true);
    m_engine->context().boardSelection = 1;
    m_engine->context().configSending = true;
    QSignalSpy page(m_engine, &CommandEngine::pageStatusText);
    QSignalSpy finished(m_engine, &CommandEngine::listFinished);
    const QString header = QStringLiteral("fe0100ffffff0100") + QStringLiteral("00000000");
    // Hand-built start and end frames with codes 2202 and 2002 at hex characters 6..9, where
    // read-list frames carry 1701. The page texts must show the reset wait, the reconnect and its
    // success, in that order.
    const QString start = QStringLiteral("55aa002202") + header + QStringLiteral("0400") + QStringLiteral("00100000");
    const QString end = QStringLiteral("55aa002002") + header + QStringLiteral("0100") + QStringLiteral("00");
    m_engine->SendCommand({start, end});
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QStringList texts;
    for (const QList<QVariant> &args : page)
        texts << args.first().toString();
    QCOMPARE(texts, (QStringList{"正在等待MCU复位。。。", "重新连接系统。。。", "重新连接系统成功！"}));
    // The upgrade kind drops back to 0 once the reconnect has succeeded.
    QCOMPARE(m_engine->upgradeKind(), 0);
    QVERIFY(m_engine->serialConnected());
    QVERIFY(m_link->isOpen());
}

void tst_SystemDetector::fpgaResetWithoutAnswerFailsAfterFiveAttempts()
{
    auto *chain = new PtyDevice;
    // The board acknowledges the end frame and then never answers again.
    chain->model.hook = [chain](const QString &request) {
        // The code sits at hex characters 6..9. After answering 2002 once, silent leaves every
        // later request unanswered, including the reconnect probes.
        if (request.mid(6, 4) == QLatin1String("2002")) {
            chain->model.silent = true;
            return ChainModel::reply("2002", "01", "01", "00");
        }
        return QString();
    };
    useDevices({chain});
    m_engine->setSystemConnected(true);
    // This test opens the link directly instead of detecting first.
    QVERIFY(m_link->open(chain->slaveName()));
    m_engine->context().boardSelection = 1;
    m_engine->context().configSending = true;
    QSignalSpy page(m_engine, &CommandEngine::pageStatusText);
    QSignalSpy aborted(m_engine, &CommandEngine::listAborted);
    const QString header = QStringLiteral("fe0100ffffff0100") + QStringLiteral("00000000");
    // The same pair as the MCU case but with 2302 in place of 2202; the first page text expected
    // for it is the FPGA reset wait.
    m_engine->SendCommand({QStringLiteral("55aa002302") + header + "0400" + "00100000",
                           QStringLiteral("55aa002002") + header + "0100" + "00"});
    QTRY_COMPARE_WITH_TIMEOUT(aborted.count(), 1, 30000);
    QStringList texts;
    for (const QList<QVariant> &args : page)
        texts << args.first().toString();
    QCOMPARE(texts.first(), QStringLiteral("正在等待FPGA复位。。。"));
    // Five reconnect attempts, each followed by the retry text, then a single failure prompt and
    // the list aborted.
    QCOMPARE(texts.count(QStringLiteral("重新连接系统。。。")), 5);
    QCOMPARE(texts.count(QStringLiteral("连接系统失败，自动重新连接。。。")), 5);
    QCOMPARE(m_prompter.texts(), QStringList{"重新连接系统失败！"});
    QVERIFY(!m_engine->serialConnected());
    QVERIFY(!m_engine->isBusy());
}

void tst_SystemDetector::reconnect_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("controller answers") << true;
    QTest::newRow("silent") << false;
}

void tst_SystemDetector::reconnect()
{
    QFETCH(bool, answers);
    auto *chain = new PtyDevice;
    // The silent row never answers, so its reconnect finishes with false.
    chain->model.silent = !answers;
    useDevices({chain});
    QSignalSpy done(m_detector, &SystemDetector::reconnectFinished);
    QSignalSpy connection(m_detector, &SystemDetector::connectionText);
    QSignalSpy label(m_detector, &SystemDetector::statusLabel);
    QSignalSpy message(m_detector, &SystemDetector::statusMessage);
    m_detector->on_action_Reconnect_triggered();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.first().first().toBool(), answers);
    // Both rows start with the same status message and connecting text; only the endings differ.
    QCOMPARE(message.first().first().toString(), QStringLiteral("系统连接"));
    QCOMPARE(connection.first().first().toString(), QStringLiteral("正在连接。。。"));
    if (answers) {
        QCOMPARE(message.last().first().toString(), QStringLiteral("Tarvo KRM1.0"));
        QCOMPARE(label.last().first().toString(), QStringLiteral(" 系统已连接 "));
    } else {
        // A silent controller ends on the not-connected text.
        QCOMPARE(connection.last().first().toString(), QStringLiteral("串口未连接"));
    }
    QCOMPARE(m_engine->serialConnected(), answers);
}

// Runs without a GUI application; the moc include provides the Q_OBJECT code for this class.
QTEST_GUILESS_MAIN(tst_SystemDetector)
#include "tst_SystemDetector.moc"
