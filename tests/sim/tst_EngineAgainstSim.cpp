/*
 * Runs the command engine against the krmsim simulator over a pseudo-terminal and checks how the
 * engine handles each set of faults the simulator injects. Each data row starts a fresh simulator
 * with that row's --fault options and opens a SerialLink on its port. It queues the row's yes/no
 * answers in a ScriptedPrompter and sends the same three-frame list. The run ends on exactly one
 * of listFinished or listAborted. The texts the prompter recorded must match the row's expected
 * prompts in count and order.
 */
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "common/ScriptedPrompter.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"

// The engine's answers to a misbehaving controller, with the faults made by the real
// simulator on a real pty: every frame waits for its reply (BNC product), board 1.
class tst_EngineAgainstSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void faults_data();
    void faults();
};

void tst_EngineAgainstSim::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Without a simulator program there is nothing to run against, so every row is skipped rather
    // than failed.
    if (KrmsimProcess::simProgram().isEmpty())
        QSKIP("KRMSIM is not set (run through ctest)");
}

void tst_EngineAgainstSim::faults_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("prompts"); // texts, each matched as a prefix, in order

    const QString checksumWarning = QStringLiteral("校验和错误！\n按确认键重新发送。");
    const QString failed = QStringLiteral("指令发送失败！\n请重新连接系统。");
    QTest::newRow("clean line") << QStringList() << QList<bool>() << true << QStringList();
    // Five bytes of garbage and a reply cut into four pieces must still be framed correctly, with
    // no prompt shown at all.
    QTest::newRow("replies in pieces after garbage")
        << QStringList{"split:pieces=4,gap=5", "garbage:bytes=5"} << QList<bool>() << true << QStringList();
    QTest::newRow("bad checksum twice, then right")
        << QStringList{"checksum:code=1700,count=2"} << QList<bool>() << true
        << QStringList{checksumWarning, checksumWarning};
    // On the third bad checksum the prompt turns into a question. The single queued answer, true,
    // lets the list go on, so it still finishes.
    QTest::newRow("bad checksum three times, go on")
        << QStringList{"checksum:code=1700,count=3"} << QList<bool>{true} << true
        << QStringList{checksumWarning, checksumWarning, "\n是否忽略本条指令继续发送下一条指令?"};
    // These are the same three failures, answered false. The engine then shows the failure text as
    // a fourth prompt and the list aborts.
    QTest::newRow("bad checksum three times, stop")
        << QStringList{"checksum:code=1700,count=3"} << QList<bool>{false} << false
        << QStringList{checksumWarning, checksumWarning, "\n是否忽略本条指令继续发送下一条指令?", failed};
    QTest::newRow("wrong direction counts as a CRC failure")
        << QStringList{"direction:code=1700,count=1"} << QList<bool>() << true << QStringList{checksumWarning};
    QTest::newRow("ACK outside the list warns and goes on")
        << QStringList{"status:ack=30,code=1700,count=1"} << QList<bool>() << true
        << QStringList{"\n按回车键忽略ACK值继续发送下一条指令\nACK:0x1e(NO DEFINITION)"};
    // A reply of code 1700 that never arrives ends the list in an abort, with the failure text as
    // the only prompt.
    QTest::newRow("no reply aborts")
        << QStringList{"drop:code=1700,skip=1,count=1"} << QList<bool>() << false << QStringList{failed};
}

void tst_EngineAgainstSim::faults()
{
    QFETCH(QStringList, faults);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, finished);
    QFETCH(QStringList, prompts);

    QStringList args{"--product", "bnc"};
    for (const QString &f : faults)
        args << "--fault" << f;
    KrmsimProcess sim;
    QVERIFY2(sim.start(args), qPrintable(sim.errorString()));
    const QString pty = sim.port();

    SerialLink link;
    QVERIFY2(link.open(pty), qPrintable(link.errorString()));
    ScriptedPrompter prompter;
    // Answers are consumed in order, one per question the engine asks. Rows whose list is empty
    // expect no question.
    for (bool a : answers)
        prompter.answer(a);
    CommandEngine engine;
    engine.setTimeScale(0.1);
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.context().productType = 1;
    engine.context().boardSelection = 1;
    engine.setSystemConnected(true);
    QSignalSpy done(&engine, &CommandEngine::listFinished);
    QSignalSpy aborted(&engine, &CommandEngine::listAborted);

    // Three writes of code 1700 (address 1, one data byte each).
    const QString prefix = QStringLiteral("55aa001700fe0100ffffff0100010000000100");
    // Each frame is the shared prefix plus one data byte. The prefix ends with the little-endian
    // length 0100, that is one byte, so the three frames carry 01, 02 and 03 and differ only
    // there.
    engine.SendCommand({prefix + "01", prefix + "02", prefix + "03"});
    // Exactly one of the two signals must fire. The 20-second limit leaves room for retries and
    // prompts.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() + aborted.count() == 1, 20000);
    QCOMPARE(done.count() == 1, finished);
    QVERIFY(!engine.isBusy());

    const QStringList shown = prompter.texts();
    QCOMPARE(shown.size(), prompts.size());
    // Prompts are compared by prefix only, so extra text after the expected start, such as a
    // trailing code, does not fail the row.
    for (int i = 0; i < prompts.size(); ++i)
        QVERIFY2(shown.at(i).startsWith(prompts.at(i)), qPrintable(shown.at(i)));

    sim.stop();
}

QTEST_GUILESS_MAIN(tst_EngineAgainstSim)
#include "tst_EngineAgainstSim.moc"
