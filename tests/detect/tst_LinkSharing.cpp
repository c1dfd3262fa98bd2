// Detection and engine lists share one controller port: against krmsim on a pty, whatever
// order the user asks in, every list's frames are answered, the board count is right and
// nobody is told the controller is gone.
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "common/ScriptedPrompter.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"

// Each test starts with a fresh krmsim holding three boards on its own pty, and with the link
// already connected by a reconnect. The detector and the engine share that one SerialLink and one
// prompter.
class tst_LinkSharing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listSentDuringEnumeration();
    void enumerationAskedTwiceJoins();
    void reconnectPressedTwice();
    void reconnectDuringAList();
    void enumerationAfterAFailedListStillCounts();
    void waitingListKeepsItsBoard();
    void waitingListGivenUpWhenTheDeviceIsLost();

private:
    void connectBoardOne();
    // The read list for board 1. The tests expect one DisplayPara for each frame of it.
    QStringList readList() const { return SystemDetector::cardCountReadList(1); }

    std::unique_ptr<KrmsimProcess> m_sim;
    std::unique_ptr<SerialLink> m_link;
    std::unique_ptr<CommandEngine> m_engine;
    std::unique_ptr<SystemDetector> m_detector;
    ScriptedPrompter m_prompter;
};

void tst_LinkSharing::init()
{
    // Outside ctest the simulator is unknown, so the test is skipped rather than failed.
    if (KrmsimProcess::simProgram().isEmpty())
        QSKIP("KRMSIM is not set (run through ctest)");
    m_sim = std::make_unique<KrmsimProcess>();
    // Three boards, so every enumeration here should count 3. krmsim's announced pty path is read
    // back through port().
    QVERIFY2(m_sim->start({QStringLiteral("--boards"), QStringLiteral("3")}, QStringLiteral("ttyKRM")),
             qPrintable(m_sim->errorString()));
    m_link = std::make_unique<SerialLink>();
    m_engine = std::make_unique<CommandEngine>();
    m_detector = std::make_unique<SystemDetector>(m_link.get());
    m_engine->setSerialLink(m_link.get());
    m_engine->setPrompter(&m_prompter);
    // Scaled timings shorten the engine's and the detector's waits so the retries fit within the
    // test timeouts.
    m_engine->setTimeScale(0.1);
    m_detector->setEngine(m_engine.get());
    m_detector->setPrompter(&m_prompter);
    m_detector->setTimeScale(0.5);
    const QString pty = m_sim->port();
    // Detection scans only the simulator's pty. The path is captured by value, so the lambda
    // outlives this local.
    m_detector->setPortSource([pty] { return QStringList{pty}; });
    // The log is cleared before connecting, so any prompt raised by that first reconnect stays
    // visible to the tests' isEmpty checks.
    m_prompter.clear();
    connectBoardOne();
    // Set after connecting, so each test starts with lists addressed to board 1.
    m_engine->context().boardSelection = 1;
}

void tst_LinkSharing::cleanup()
{
    // Torn down in dependency order: the detector uses the engine and the link, and the engine
    // uses the link. The simulator goes last so its pty outlives every port opened on it.
    m_detector.reset();
    m_engine.reset();
    m_link.reset();
    m_sim.reset();
}

void tst_LinkSharing::connectBoardOne()
{
    // The spy exists before the trigger so a finish is not missed. Its first argument is the
    // success flag.
    QSignalSpy done(m_detector.get(), &SystemDetector::reconnectFinished);
    m_detector->on_action_Reconnect_triggered();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toBool(), true);
    QVERIFY(m_engine->serialConnected());
}

void tst_LinkSharing::listSentDuringEnumeration()
{
    int count = -1;
    // enumerate() returns at once; the callback receives the board count later, while the event
    // loop runs.
    m_detector->enumerate([&](int n) { count = n; });
    QSignalSpy replies(m_engine.get(), &CommandEngine::DisplayPara);
    QSignalSpy finished(m_engine.get(), &CommandEngine::listFinished);
    QSignalSpy aborted(m_engine.get(), &CommandEngine::listAborted);
    // Handed over while the probes own the port: it waits for them, then goes out whole.
    m_engine->SendCommand(readList());
    // SendCommand accepts the list but holds it while the probes have the link, so it reports busy
    // and waiting instead of sending.
    QVERIFY(m_engine->isBusy());
    QVERIFY(m_engine->isWaitingForLink());
    QVERIFY(finished.wait(20000));
    QCOMPARE(count, 3);
    // Three counted boards plus the leading all-boards entry make four.
    QCOMPARE(m_detector->boardEntries().size(), 4);
    QCOMPARE(replies.size(), readList().size());
    QCOMPARE(aborted.size(), 0);
    QVERIFY(m_prompter.prompts().isEmpty());
    QVERIFY(m_engine->readyToSend());
    // Once both are done, neither one keeps the link turn.
    QCOMPARE(m_engine->linkTurns()->holder(), LinkTurns::User::None);
}

void tst_LinkSharing::enumerationAskedTwiceJoins()
{
    QList<int> counts;
    m_detector->enumerate([&](int n) { counts << n; });
    // The second request joins the running one: both callbacks get the same count and detection
    // ends idle.
    m_detector->enumerate([&](int n) { counts << n; });
    QTRY_COMPARE_WITH_TIMEOUT(counts.size(), 2, 20000);
    QCOMPARE(counts, (QList<int>{3, 3}));
    QVERIFY(!m_detector->isRunning());
}

void tst_LinkSharing::reconnectPressedTwice()
{
    QSignalSpy done(m_detector.get(), &SystemDetector::reconnectFinished);
    QSignalSpy texts(m_detector.get(), &SystemDetector::connectionText);
    m_detector->on_action_Reconnect_triggered();
    // The second press must neither start a second reconnect nor cancel the first.
    m_detector->on_action_Reconnect_triggered();
    QVERIFY(done.wait(10000));
    // Detection runs its requests in order: once a later count is done, a second reconnect
    // (or a cancelled first one) would have reported.
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, 20000);
    // Since the later count has finished, any second reconnectFinished would already be here, so
    // exactly one is required.
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toBool(), true);
    for (const QList<QVariant> &t : qAsConst(texts))
        QVERIFY(t.first().toString() != QStringLiteral("串口未连接"));
    QVERIFY(m_engine->serialConnected());
    QVERIFY(m_link->isOpen());
}

void tst_LinkSharing::reconnectDuringAList()
{
    QSignalSpy replies(m_engine.get(), &CommandEngine::DisplayPara);
    QSignalSpy finished(m_engine.get(), &CommandEngine::listFinished);
    QSignalSpy done(m_detector.get(), &SystemDetector::reconnectFinished);
    m_engine->SendCommand(readList());
    QVERIFY(m_engine->isBusy());
    // The reconnect waits for the list instead of closing its port under it.
    m_detector->on_action_Reconnect_triggered();
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    QVERIFY(done.wait(20000));
    // The list runs to its end before the reconnect reports: one listFinished and every frame
    // answered.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(replies.size(), readList().size());
    QCOMPARE(done.first().first().toBool(), true);
    // The count queued behind the reconnect still finds all three boards.
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, 20000);
    QVERIFY(m_prompter.prompts().isEmpty());
    QVERIFY(m_engine->readyToSend());
}

void tst_LinkSharing::enumerationAfterAFailedListStillCounts()
{
    // A list to a board that is not there fails; the count that follows must not suffer.
    m_engine->context().boardSelection = 9;
    QSignalSpy aborted(m_engine.get(), &CommandEngine::listAborted);
    // Board 9 is not in a three-board chain, so this list ends in listAborted rather than
    // listFinished.
    m_engine->SendCommand(readList());
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    QVERIFY(aborted.wait(20000));
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, 20000);
}

void tst_LinkSharing::waitingListKeepsItsBoard()
{
    m_engine->context().boardSelection = 2;
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    // The spies are set before the list is handed over, so its frames are caught when they finally
    // leave after the probes.
    QSignalSpy sent(m_engine.get(), &CommandEngine::frameSent);
    QSignalSpy finished(m_engine.get(), &CommandEngine::listFinished);
    m_engine->SendCommand(readList());
    // A count ending meanwhile may put the selection back to all boards.
    m_engine->context().boardSelection = 0;
    QVERIFY(finished.wait(20000));
    QCOMPARE(count, 3);
    QStringList boards;
    for (const QList<QVariant> &f : qAsConst(sent)) {
        const QString text = QString::fromLatin1(f.first().toByteArray().toHex());
        // In the hex text, characters 6..9 hold the frame code (1701 starts the read-list frames)
        // and 12..13 the board byte. For example, 55aa00 1701 fe 02 ... gives board 02.
        if (text.mid(6, 4) == QLatin1String("1701"))
            boards << text.mid(12, 2);
    }
    // Exactly one 1701 frame went out, addressed to board 02, the board chosen when the list was
    // handed over, not the 0 set afterwards.
    QCOMPARE(boards, QStringList{"02"});
}

void tst_LinkSharing::waitingListGivenUpWhenTheDeviceIsLost()
{
    int count = -1;
    m_detector->enumerate([&](int n) { count = n; });
    QSignalSpy aborted(m_engine.get(), &CommandEngine::listAborted);
    QSignalSpy sent(m_engine.get(), &CommandEngine::frameSent);
    m_engine->SendCommand(readList());
    // The list is still held behind the probes, so it can be given up before any of its frames is
    // sent.
    QVERIFY(m_engine->isWaitingForLink());
    m_engine->handleDeviceLost();
    // The abort is reported synchronously inside handleDeviceLost, and the engine is idle right
    // after.
    QCOMPARE(aborted.size(), 1);
    QVERIFY(!m_engine->isBusy());
    // The enumeration still ends with some count, and the link turn is then released.
    QTRY_VERIFY_WITH_TIMEOUT(count >= 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->linkTurns()->holder(), LinkTurns::User::None, 5000);
    // Nothing of the given-up list went out, and it was not reported a second time.
    for (const QList<QVariant> &f : qAsConst(sent))
        QVERIFY(QString::fromLatin1(f.first().toByteArray().toHex()).mid(6, 4) != QLatin1String("1701"));
    // Still only one abort after the event loop has run, so the list was not reported a second
    // time.
    QCOMPARE(aborted.size(), 1);
}

// Runs without a GUI application; the moc include provides the Q_OBJECT code for this file's
// class.
QTEST_GUILESS_MAIN(tst_LinkSharing)
#include "tst_LinkSharing.moc"
