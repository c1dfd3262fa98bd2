/*
 * Exercises CommandEngine, which stamps each submitted frame list with the selected board and
 * sends it frame by frame over a serial or network link. It assembles and checks the replies,
 * prompts through a prompter, and queues further lists while one runs. Each test gets a fresh
 * engine from init: a FakeLink serial link whose responder answers from a ChainModel, a
 * ScriptedPrompter that records every prompt and gives scripted answers, and timeouts scaled to
 * one hundredth. Tests then swap the responder to corrupt checksums, return ACK errors, or split
 * or withhold replies. They check the frames written, the prompts shown, and the signals and
 * outcomes the engine reports.
 */
#include <QStandardPaths>
#include <QtTest>

#include "common/ChainModel.h"
#include "common/FakeLink.h"
#include "common/ScriptedPrompter.h"
#include "engine/BoardStamper.h"
#include "engine/CommandEngine.h"
#include "engine/CommandViewLine.h"
#include "protocol/FrameCodec.h"

namespace {

// Request texts without checksum, as pages build them.
QString writeFrame(const QString &code, const QString &data = QStringLiteral("00"), const QString &board = "01")
{
    // Code at characters 6..9, board at 12..13, 01 at 22..23 for a write, eight zero digits, then
    // the data length as a little-endian 16-bit byte count and the data; writeFrame("0002") thus
    // ends in 010000.
    return QStringLiteral("55aa00") + code + QStringLiteral("fe") + board + QStringLiteral("00ffffff0100")
        + QStringLiteral("00000000") + FrameCodec::le16(quint16(data.size() / 2)) + data;
}

QString readFrame(const QString &code, int bytes = 2, const QString &board = "01")
{
    // Same layout as writeFrame, with 00 in place of the write marker and no data; the length
    // field asks for that many reply bytes.
    return QStringLiteral("55aa00") + code + QStringLiteral("fe") + board + QStringLiteral("00ffffff0000")
        + QStringLiteral("00000000") + FrameCodec::le16(quint16(bytes));
}

QString corrupt(QString reply)
{
    // Flip the last checksum digit.
    const QChar last = reply.at(reply.size() - 1);
    // A last digit of 0 becomes 1 and any other becomes 0, so the checksum never matches.
    reply[reply.size() - 1] = last == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return reply;
}

} // namespace

class tst_CommandEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stamping_data();
    void stamping();
    void refusal_data();
    void refusal();
    void linkChoice_data();
    void linkChoice();
    void checksumWrongTwiceThenRight();
    void crcQuestion_data();
    void crcQuestion();
    void ackWarning_data();
    void ackWarning();
    void replyTimeoutAborts();
    void assemblyTimeoutWarnsOnce();
    void correctionAckErrorStops();
    void configurationTransferTexts();
    void replyPieces_data();
    void replyPieces();
    void laterRepliesOfOneReadAreStale();
    void secondListWaitsInLine();
    void failureLeavesTheLineUnsent();
    void streamKeepsOnlyItsLastWaitingValue();
    void exclusiveListsAreRefusedWhileBusy_data();
    void exclusiveListsAreRefusedWhileBusy();
    void lineIsBounded();
    void readBack();
    void broadcastWithoutReply_data();
    void broadcastWithoutReply();
    void longListShowsWaitDialog();
    void flashNotices_data();
    void flashNotices();
    void measurementLoopQueuesD001();
    void deviceLostReportsOnce();
    void pauseOfAbortedListIsStale();
    void commandViewLine();
    void resendCountStartsAfreshForEachList();

private:
    bool runList(const QStringList &frames);

    CommandEngine *m_engine = nullptr;
    FakeLink *m_link = nullptr;
    ScriptedPrompter m_prompter;
};

void tst_CommandEngine::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CommandEngine::init()
{
    // Reset first, so answers and prompts left over from the previous test cannot leak in.
    m_prompter = ScriptedPrompter();
    m_engine = new CommandEngine;
    m_link = new FakeLink(false, m_engine);
    m_engine->setSerialLink(m_link);
    m_engine->setPrompter(&m_prompter);
    // All engine timers run at one hundredth of their length, so timeouts trigger within the
    // test's waits.
    m_engine->setTimeScale(0.01);
    m_engine->setSystemConnected(true);
    ChainModel model;
    // The model is captured by value, so the responder keeps working after init returns; an empty
    // answer leaves the link silent.
    m_link->responder = [model](const QString &w) {
        const QString r = model.answer(w);
        return r.isEmpty() ? QStringList() : QStringList{r};
    };
}

void tst_CommandEngine::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
}

// Runs a list to its end; true when it finished, false when it was aborted.
bool tst_CommandEngine::runList(const QStringList &frames)
{
    QSignalSpy finished(m_engine, &CommandEngine::listFinished);
    QSignalSpy aborted(m_engine, &CommandEngine::listAborted);
    m_engine->SendCommand(frames);
    // The QTRY macros return on failure, which only compiles in a void function, so the wait is
    // wrapped in a lambda; a list that neither finishes nor aborts within 10 s fails the test.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(finished.count() + aborted.count() > 0, 10000); }();
    return finished.count() > 0;
}

void tst_CommandEngine::stamping_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("board");
    // Selection 0 means all boards: reads go to board 01 and writes are broadcast to ff, while
    // some codes keep the board they were built with.
    QTest::newRow("all, read -> 01") << 0 << readFrame("0002", 2, "07") << "01";
    QTest::newRow("all, write -> ff") << 0 << writeFrame("0002", "00", "07") << "ff";
    QTest::newRow("none selected, write -> ff") << -1 << writeFrame("5000", "00", "07") << "ff";
    QTest::newRow("all, 0303 read kept") << 0 << readFrame("0303", 2, "05") << "05";
    QTest::newRow("all, 3202 write kept") << 0 << writeFrame("3202", "00", "03") << "03";
    QTest::newRow("all, d001 read kept") << 0 << readFrame("d001", 2, "02") << "02";
    QTest::newRow("all, 0100 write kept") << 0 << writeFrame("0100", "00", "04") << "04";
    // A chosen board is written in hex, so board 18 becomes 12; it replaces the board for reads
    // and writes alike, apart from the kept codes.
    QTest::newRow("board 3, write") << 3 << writeFrame("0002", "00", "01") << "03";
    QTest::newRow("board 3, read") << 3 << readFrame("0002", 2, "01") << "03";
    QTest::newRow("board 3, 0100 read kept") << 3 << readFrame("0100", 1, "07") << "07";
    QTest::newRow("board 3, 3801 read kept") << 3 << readFrame("3801", 2, "02") << "02";
    QTest::newRow("board 3, 0100 write stamped") << 3 << writeFrame("0100", "00", "07") << "03";
    QTest::newRow("board 3, d001 read stamped") << 3 << readFrame("d001", 2, "02") << "03";
    QTest::newRow("board 18, 3302 write") << 18 << writeFrame("3302", "00", "01") << "12";
}

void tst_CommandEngine::stamping()
{
    QFETCH(int, selection);
    QFETCH(QString, frame);
    QFETCH(QString, board);
    const BoardStamper::Result r = BoardStamper::stamp({frame}, selection);
    QVERIFY(r.refusal.isEmpty());
    QCOMPARE(r.frames.size(), 1);
    QString expected = frame;
    // The expected frame has the board at characters 12..13 swapped in and a fresh checksum, since
    // stamping changes the checksummed text.
    expected.replace(12, 2, board);
    QCOMPARE(r.frames.first(), FrameCodec::withChecksum(expected));
}

void tst_CommandEngine::refusal_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("3302") << "3302" << "请先选择板卡地址再进行亮色度校正！";
    QTest::newRow("3403") << "3403" << "请先选择板卡地址再检测灯板flash！";
}

void tst_CommandEngine::refusal()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    // The refused frame comes last: nothing of the list may go out.
    QVERIFY(!runList({writeFrame("0002"), writeFrame(code)}));
    // Nothing written and a single warning show that the whole list is checked before its first
    // frame goes out.
    QVERIFY(m_link->written().isEmpty());
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("警告"));
    QCOMPARE(m_prompter.prompts().first().text, text);
    QVERIFY(!m_engine->isBusy());
}

void tst_CommandEngine::linkChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("serialConnected");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("netConnected");
    QTest::addColumn<QString>("warning");
    // The rows vary the chosen link and which condition fails; each failing condition has its own
    // warning, and nothing is sent.
    const int serial = int(EngineContext::LinkChoice::Serial);
    const int network = int(EngineContext::LinkChoice::Network);
    QTest::newRow("serial not connected") << serial << false << true << true << false << "请先连接串口设备";
    QTest::newRow("not ready") << serial << true << false << true << false << "请重新连接系统";
    QTest::newRow("port closed") << serial << true << true << false << false << "请先连接系统";
    QTest::newRow("network not connected") << network << true << true << true << false << "请先连接网络设备";
    QTest::newRow("network not ready") << network << true << false << true << true << "请重新连接系统";
    QTest::newRow("neither") << int(EngineContext::LinkChoice::None) << true << true << true << true << "";
    QTest::newRow("network sends") << network << false << true << false << true << "";
}

void tst_CommandEngine::linkChoice()
{
    QFETCH(int, choice);
    QFETCH(bool, serialConnected);
    QFETCH(bool, ready);
    QFETCH(bool, portOpen);
    QFETCH(bool, netConnected);
    QFETCH(QString, warning);
    FakeLink net(true);
    net.responder = m_link->responder;
    net.setConnected(netConnected);
    m_engine->setNetworkLink(&net);
    m_engine->context().link = EngineContext::LinkChoice(choice);
    m_engine->setSystemConnected(serialConnected);
    m_engine->setReadyToSend(ready);
    // Closing the serial port covers a system that counts as connected while its port is not open.
    if (!portOpen)
        m_link->close();
    const bool done = runList({writeFrame("0002")});
    // The serial link is never written in any row: every serial row fails a check, and the other
    // rows use the network link or none.
    QCOMPARE(m_link->written().size(), 0);
    if (warning.isEmpty()) {
        QVERIFY(m_prompter.prompts().isEmpty());
        // With no warning, the list finishes only if it went out over the network link, so the
        // None row ends without finishing.
        QCOMPARE(done, net.written().size() == 1);
        return;
    }
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("警告"));
    QCOMPARE(m_prompter.prompts().first().text, warning);
}

void tst_CommandEngine::checksumWrongTwiceThenRight()
{
    int firstFrameWrites = 0;
    int secondFrameWrites = 0;
    m_link->responder = [&](const QString &w) {
        const QString code = w.mid(6, 4);
        const QString good = ChainModel::reply(code, w.mid(12, 2), "01", "00");
        // Two corrupted answers to the first frame, then a good one: three writes and two
        // warnings.
        if (code == QLatin1String("0002"))
            return QStringList{++firstFrameWrites <= 2 ? corrupt(good) : good};
        // The count is shared: one more failure on the next frame must start again at 1.
        return QStringList{++secondFrameWrites == 1 ? corrupt(good) : good};
    };
    // A chosen board makes the writes answered frames instead of broadcasts to ff.
    m_engine->context().boardSelection = 1;
    QVERIFY(runList({writeFrame("0002"), writeFrame("0102")}));
    QCOMPARE(firstFrameWrites, 3);
    QCOMPARE(secondFrameWrites, 2);
    QCOMPARE(m_prompter.count("question"), 0);
    // Three warnings in all: two for the first frame and one for the second, whose count started
    // again.
    QCOMPARE(m_prompter.count("warning"), 3);
    QCOMPARE(m_prompter.prompts().first().text, QStringLiteral("校验和错误！\n按确认键重新发送。"));
    // retryCount is back to zero once the list is done.
    QCOMPARE(m_engine->retryCount(), 0);
}

void tst_CommandEngine::crcQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes goes on") << true;
    QTest::newRow("No aborts") << false;
}

void tst_CommandEngine::crcQuestion()
{
    QFETCH(bool, yes);
    m_link->responder = [](const QString &w) {
        const QString good = ChainModel::reply(w.mid(6, 4), w.mid(12, 2), "01", "00");
        // Every answer to 0002 is corrupted, so resending never helps.
        return QStringList{w.mid(6, 4) == QLatin1String("0002") ? corrupt(good) : good};
    };
    m_prompter.answer(yes);
    m_engine->context().boardSelection = 1;
    const bool finished = runList({writeFrame("0002"), writeFrame("0102")});
    QCOMPARE(finished, yes);
    // The third bad checksum of 0002 asks the question: Yes skips the frame and sends 0102 as the
    // fourth write, while No aborts after the third.
    QCOMPARE(m_link->written().size(), yes ? 4 : 3);
    QCOMPARE(m_prompter.count("question"), 1);
    const auto q = std::find_if(m_prompter.prompts().begin(), m_prompter.prompts().end(),
                                [](const ScriptedPrompter::Prompt &p) { return p.kind == "question"; });
    QCOMPARE(q->text, QStringLiteral("\n是否忽略本条指令继续发送下一条指令?\nCRC错误，发送失败！\n指令编码:0002顺序编号:1"));
    // A No also marks the link not ready, as a reply timeout does; a Yes leaves it ready.
    QCOMPARE(m_engine->readyToSend(), yes);
    if (!yes)
        QCOMPARE(m_prompter.prompts().last().text, QStringLiteral("指令发送失败！\n请重新连接系统。"));
}

void tst_CommandEngine::ackWarning_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("known") << "05" << "(ACK_DATA_LEN_ERROR)";
    QTest::newRow("last known") << "1a" << "(ACK_CHECK_LEDFLASH_ERROR)";
    // 1a is the last status with a name; anything beyond it shows (NO DEFINITION).
    QTest::newRow("beyond the list") << "1b" << "(NO DEFINITION)";
}

void tst_CommandEngine::ackWarning()
{
    QFETCH(QString, status);
    QFETCH(QString, name);
    m_link->responder = [status](const QString &w) {
        const QString code = w.mid(6, 4);
        // Only the second frame, 0102, gets the bad status; the others answer 00.
        return QStringList{ChainModel::reply(code, w.mid(12, 2), "01", "00",
                                             code == QLatin1String("0102") ? status : QStringLiteral("00"))};
    };
    m_engine->context().boardSelection = 2;
    // A non-zero ACK here only warns: all three frames go out.
    QVERIFY(runList({writeFrame("0002"), writeFrame("0102"), writeFrame("0202")}));
    QCOMPARE(m_link->written().size(), 3);
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("警告"));
    QCOMPARE(m_prompter.prompts().first().text,
             QStringLiteral("\n按回车键忽略ACK值继续发送下一条指令\nACK:0x") + status + name
                 + QStringLiteral("\n指令编码:0102顺序编号:2"));
    // The list went on, and whoever sent it learns which frame was refused.
    QCOMPARE(m_engine->refusals().size(), 1);
    QCOMPARE(m_engine->refusals().first().frame, 2);
    QCOMPARE(m_engine->refusals().first().code, QStringLiteral("0102"));
    QCOMPARE(m_engine->refusals().first().status, status);
    // Refusals belong to the last list, so a new list starts with none.
    QVERIFY(runList({writeFrame("0002")}));
    QVERIFY(m_engine->refusals().isEmpty());
}

void tst_CommandEngine::resendCountStartsAfreshForEachList()
{
    // First list: two bad checksums, then silence, so it aborts with the count at 2.
    int writes = 0;
    m_link->responder = [&](const QString &w) {
        const QString good = ChainModel::reply(w.mid(6, 4), w.mid(12, 2), "01", "00");
        ++writes;
        if (w.mid(6, 4) == QLatin1String("0002"))
            return writes <= 2 ? QStringList{corrupt(good)} : QStringList();
        // Write 4 is corrupt and write 5 is good; if the count carried over, this third bad
        // checksum would have asked the question.
        return QStringList{writes == 4 ? corrupt(good) : good};
    };
    m_engine->context().boardSelection = 1;
    QVERIFY(!runList({writeFrame("0002")}));
    // The abort marked the link not ready; setting it again lets the second list be sent.
    m_engine->setReadyToSend(true);
    m_prompter.clear();
    // Second list: one bad checksum is a resend with its warning, not the final question.
    QVERIFY(runList({writeFrame("0102")}));
    QCOMPARE(m_prompter.count("question"), 0);
    QCOMPARE(m_prompter.count("warning"), 1);
}

void tst_CommandEngine::replyTimeoutAborts()
{
    // No responder: the first frame is written and never answered.
    m_link->responder = nullptr;
    QSignalSpy connection(m_engine, &CommandEngine::connectionText);
    QSignalSpy label(m_engine, &CommandEngine::statusLabel);
    m_engine->context().boardSelection = 1;
    QVERIFY(!runList({writeFrame("0002"), writeFrame("0102")}));
    // Only the first frame goes out; the second is never tried after the timeout.
    QCOMPARE(m_link->written().size(), 1);
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("警告"));
    QCOMPARE(m_prompter.prompts().first().text, QStringLiteral("指令发送失败！\n请重新连接系统。"));
    // The engine reports itself disconnected through both the connection text and the status
    // label.
    QCOMPARE(connection.last().first().toString(), QStringLiteral("断开连接"));
    QCOMPARE(label.last().first().toString(), QStringLiteral("等待系统连接"));
    QVERIFY(!m_engine->readyToSend());
    QVERIFY(!m_engine->isBusy());
    // Marked disconnected: the next list is refused until detection runs again.
    m_prompter.clear();
    QVERIFY(!runList({writeFrame("0002")}));
    QCOMPARE(m_prompter.texts(), QStringList{"请重新连接系统"});
}

void tst_CommandEngine::assemblyTimeoutWarnsOnce()
{
    // "3303" waits 15 s for its reply, far longer than the 3 s a started reply may take.
    const QString reply = ChainModel::reply("3303", "01", "01", "00");
    // Every write is answered with only the first 20 characters, so a reply is started but cannot
    // complete.
    m_link->responder = [reply](const QString &) { return QStringList{reply.left(20)}; };
    m_engine->context().boardSelection = 1;
    QSignalSpy aborted(m_engine, &CommandEngine::listAborted);
    m_engine->SendCommand({writeFrame("3303")});
    // Bytes keep trickling in (a length field of ffff never completes) until the assembly
    // timer has run out; the late bytes then bring the warning, once however many follow.
    QVERIFY(QTest::qWaitFor(
        [this] {
            // qWaitFor calls this until it returns true, so one more ff byte arrives on every poll
            // until the first prompt appears.
            m_link->inject(QStringLiteral("ff"));
            return !m_prompter.prompts().isEmpty();
        },
        5000));
    // The rest of the reply, arriving after the timeout, must not bring a second warning.
    m_link->inject(reply.mid(20));
    QCOMPARE(m_prompter.texts(), QStringList{"接收数据超时,中止接收数据!"});
    // After the assembly warning, the reply wait still runs out and aborts the list.
    QTRY_COMPARE_WITH_TIMEOUT(aborted.count(), 1, 10000);
    QCOMPARE(m_prompter.texts().last(), QStringLiteral("指令发送失败！\n请重新连接系统。"));
}

void tst_CommandEngine::correctionAckErrorStops()
{
    m_link->responder = [](const QString &w) {
        // Every reply carries status 02.
        return QStringList{ChainModel::reply(w.mid(6, 4), w.mid(12, 2), "01", "00", "02")};
    };
    m_engine->context().boardSelection = 1;
    // Unlike 0102 in ackWarning, an error ACK to 3303 stops the list before 0002 is sent, and the
    // message ends with the status.
    QVERIFY(!runList({writeFrame("3303"), writeFrame("0002")}));
    QCOMPARE(m_link->written().size(), 1);
    QCOMPARE(m_prompter.texts(), QStringList{"帧校正数据应答错误！02"});
    // Not a link failure: the next list goes out.
    QVERIFY(m_engine->readyToSend());
}

void tst_CommandEngine::configurationTransferTexts()
{
    EngineContext &ctx = m_engine->context();
    ctx.boardSelection = 1;
    // configSending with step 3 makes the engine report the transfer's progress as page texts
    // while the list runs.
    ctx.configSending = true;
    ctx.configTransferStep = 3;
    QSignalSpy page(m_engine, &CommandEngine::pageStatusText);
    QSignalSpy solidify(m_engine, &CommandEngine::solidifyMarked);
    QSignalSpy wait(m_engine, &CommandEngine::waitText);
    QVERIFY(runList({writeFrame("1003"), writeFrame("4101")}));
    QStringList texts;
    for (const QList<QVariant> &args : page)
        texts << args.first().toString();
    // One page text per stage, ending in the done text once the last frame is answered.
    QCOMPARE(texts, (QStringList{"正在发送基本参数数据。。。", "正在固化参数。。。", "发送完成！"}));
    // solidifyMarked is emitted once for the list.
    QCOMPARE(solidify.count(), 1);
    QCOMPARE(wait.first().first().toString(), QStringLiteral("正在发送指令，请勿进行其他操作!"));
    QCOMPARE(wait.last().first().toString(), QStringLiteral("正在固化指令，请勿进行其他操作!"));
}

void tst_CommandEngine::replyPieces_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("pieceChars");
    QTest::addColumn<QString>("garbage");
    // The rows vary the link, the piece size in hex characters (0 sends the whole text at once)
    // and the garbage put before the reply.
    QTest::newRow("serial, byte by byte") << false << 2 << "";
    QTest::newRow("serial, garbage then halves") << false << 30 << "0012aa";
    // 0aa550 holds aa55 only at an odd character offset, which is no byte boundary, so it must not
    // be taken as a frame start.
    QTest::newRow("serial, odd-offset aa55 in garbage") << false << 8 << "0aa550";
    QTest::newRow("tcp, whole with garbage") << true << 0 << "ff00";
    QTest::newRow("tcp, in pieces") << true << 10 << "";
}

void tst_CommandEngine::replyPieces()
{
    QFETCH(bool, tcp);
    QFETCH(int, pieceChars);
    QFETCH(QString, garbage);
    FakeLink net(true);
    FakeLink *link = m_link;
    if (tcp) {
        m_engine->setNetworkLink(&net);
        m_engine->context().link = EngineContext::LinkChoice::Network;
        link = &net;
    }
    link->responder = [&](const QString &w) {
        // Status 00 and data 34127856 come after any garbage.
        const QString text = garbage + ChainModel::reply(w.mid(6, 4), w.mid(12, 2), "00", "34127856");
        if (pieceChars <= 0)
            return QStringList{text};
        QStringList pieces;
        // The pieces arrive as separate reads, so the engine must assemble a reply across them.
        for (int i = 0; i < text.size(); i += pieceChars)
            pieces << text.mid(i, pieceChars);
        return pieces;
    };
    QSignalSpy para(m_engine, &CommandEngine::DisplayPara);
    QSignalSpy received(m_engine, &CommandEngine::frameReceived);
    QVERIFY(runList({readFrame("0502", 4), readFrame("0602", 4)}));
    QCOMPARE(para.count(), 2);
    QCOMPARE(para.at(1).at(0).toString(), QStringLiteral("0602"));
    // The data comes through DisplayPara as the text it was sent in.
    QCOMPARE(para.at(1).at(1).toString(), QStringLiteral("34127856"));
    QCOMPARE(received.count(), 2);
    // frameReceived's second argument tells whether the reply came over the network link.
    QCOMPARE(received.first().at(1).toBool(), tcp);
    // Garbage and splitting must not cause any prompt.
    QCOMPARE(m_prompter.prompts().size(), 0);
}

void tst_CommandEngine::laterRepliesOfOneReadAreStale()
{
    // One read holds the reply and a duplicate of it: the duplicate must not be taken
    // as the answer to the next frame, which has the same code.
    m_link->responder = [](const QString &w) {
        const QString reply = ChainModel::reply(w.mid(6, 4), w.mid(12, 2), "00", "0100");
        return QStringList{reply + reply};
    };
    QSignalSpy para(m_engine, &CommandEngine::DisplayPara);
    QVERIFY(runList({readFrame("0002"), readFrame("0002")}));
    QCOMPARE(para.count(), 2);
    // Each of the two reads leaves a duplicate, so at least two stale events are counted.
    QVERIFY(m_engine->staleEvents() >= 2);
}

void tst_CommandEngine::secondListWaitsInLine()
{
    m_engine->context().boardSelection = 1;
    QList<ListOutcome> outcomes;
    connect(m_engine, &CommandEngine::listEnded, this, [&outcomes](const ListOutcome &o) { outcomes << o; });
    QSignalSpy queued(m_engine, &CommandEngine::listQueued);
    // The first list writes its first frame at once and then waits for the reply.
    m_engine->SendCommand({writeFrame("0002"), writeFrame("0102")});
    QVERIFY(m_engine->isBusy());
    // Set while the first list runs; the check below shows that queueing another list does not
    // reset it.
    m_engine->context().configFastSend = true;
    ListOptions options;
    options.operation = QStringLiteral("B");
    // submit returns a ticket that identifies this list in its ListOutcome.
    const quint64 b = m_engine->submit({writeFrame("5000")}, options);
    // Stamped when handed in: a selection changed meanwhile does not move it.
    m_engine->context().boardSelection = 2;
    // The running list keeps its state; the waiting one is told it waits.
    QCOMPARE(m_link->written().size(), 1);
    QVERIFY(m_engine->context().configFastSend);
    QCOMPARE(queued.count(), 1);
    QCOMPARE(m_engine->waitingCount(), 1);
    QTRY_COMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes.at(1).ticket, b);
    QCOMPARE(int(outcomes.at(0).end), int(ListOutcome::End::Done));
    QVERIFY(outcomes.at(1).reachedWall());
    QCOMPARE(outcomes.at(1).operation, QStringLiteral("B"));
    QStringList codes;
    for (const QString &w : m_link->written())
        codes << w.mid(6, 4) + w.mid(12, 2);
    // Each written frame as code plus board: the queued 5000 carries board 01, the selection at
    // the moment it was submitted.
    QCOMPARE(codes, (QStringList{"000201", "010201", "500001"}));
    QVERIFY(!m_engine->isBusy());
    QVERIFY(m_prompter.prompts().isEmpty());
}

void tst_CommandEngine::failureLeavesTheLineUnsent()
{
    m_engine->context().boardSelection = 1; // answered frames, not broadcasts
    m_link->responder = nullptr; // the first frame is never answered
    QList<ListOutcome> outcomes;
    connect(m_engine, &CommandEngine::listEnded, this, [&outcomes](const ListOutcome &o) { outcomes << o; });
    QList<ListOutcome> toldB;
    QObject senderB;
    m_engine->SendCommand({writeFrame("0002")});
    ListOptions b;
    b.operation = QStringLiteral("Gamma");
    // senderB and the callback tie B's outcome to its sender; the callback must run exactly once
    // even though B is never sent.
    m_engine->submit({writeFrame("0c02")}, b, &senderB, [&toldB](const ListOutcome &o) { toldB << o; });
    ListOptions c;
    c.operation = QStringLiteral("Display");
    m_engine->submit({writeFrame("0e02")}, c);
    QTRY_COMPARE(outcomes.size(), 3);
    QCOMPARE(int(outcomes.at(0).end), int(ListOutcome::End::Failed));
    QCOMPARE(int(outcomes.at(1).end), int(ListOutcome::End::NotSent));
    QCOMPARE(int(outcomes.at(2).end), int(ListOutcome::End::NotSent));
    // The not-sent reason quotes the failure that caused it.
    QVERIFY(outcomes.at(1).reason.contains(outcomes.at(0).reason.trimmed()));
    QCOMPARE(toldB.size(), 1);
    QCOMPARE(m_link->written().size(), 1);
    QVERIFY(!m_engine->isBusy());
    // The failure, then once which operations did not run.
    QCOMPARE(m_prompter.texts().size(), 2);
    // Operation names are listed in the order the lists were submitted.
    QCOMPARE(m_prompter.texts().at(1), QStringLiteral("前面的指令发送失败，以下操作未执行：\nGamma\nDisplay"));
    // Nothing is left in line to go out later, after a reconnect.
    QCOMPARE(m_engine->waitingCount(), 0);
}

void tst_CommandEngine::streamKeepsOnlyItsLastWaitingValue()
{
    QList<ListOutcome> outcomes;
    connect(m_engine, &CommandEngine::listEnded, this, [&outcomes](const ListOutcome &o) { outcomes << o; });
    QSignalSpy queued(m_engine, &CommandEngine::listQueued);
    m_engine->context().boardSelection = 1;
    m_engine->SendCommand({writeFrame("0002")});
    ListOptions other;
    other.stream = QStringLiteral("green");
    // A list on another stream waits on its own and is not replaced.
    m_engine->submit({writeFrame("0f02", "c8")}, other);
    ListOptions red;
    red.stream = QStringLiteral("red");
    // Twenty red submissions while busy: each replaces the red list waiting before it.
    for (int v = 200; v < 220; ++v)
        m_engine->submit({writeFrame("0e02", FrameCodec::hexByte(v))}, red);
    // One green and one red list wait.
    QCOMPARE(m_engine->waitingCount(), 2);
    QCOMPARE(queued.count(), 2); // a replacement is not announced again
    // Twenty-two outcomes: the running list, the green one and all twenty red ones, nineteen of
    // which end as Replaced.
    QTRY_COMPARE(outcomes.size(), 22);
    int replaced = 0;
    for (const ListOutcome &o : outcomes)
        replaced += o.end == ListOutcome::End::Replaced ? 1 : 0;
    QCOMPARE(replaced, 19);
    // Code plus first data byte; the red list that goes out is the last one, 219 = 0xdb.
    QStringList sent;
    for (const QString &w : m_link->written())
        sent << w.mid(6, 4) + w.mid(FrameCodec::kDataPos, 2);
    // The stream keeps its place in line, behind the list handed in before it.
    QCOMPARE(sent, (QStringList{"000200", "0f02c8", "0e02db"}));
}

void tst_CommandEngine::exclusiveListsAreRefusedWhileBusy_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<bool>("optionExclusive");
    // A list is exclusive when its sender asks for it, or by its frames: an upgrade start 2302, or
    // a correction upload 3402 with 3202.
    QTest::newRow("asked by the sender") << QStringList{writeFrame("0002")} << true;
    QTest::newRow("upgrade start") << QStringList{writeFrame("2302", "00000100")} << false;
    QTest::newRow("correction upload") << QStringList{writeFrame("3402", QString(64, '0')), writeFrame("3202", "02")}
                                       << false;
}

void tst_CommandEngine::exclusiveListsAreRefusedWhileBusy()
{
    QFETCH(QStringList, frames);
    QFETCH(bool, optionExclusive);
    m_engine->context().boardSelection = 1;
    ListOptions options;
    options.exclusive = optionExclusive;
    m_engine->SendCommand({writeFrame("0002")});
    ListOutcome told;
    // The refusal is told before submit returns, and the list is not put in line.
    m_engine->submit(frames, options, this, [&told](const ListOutcome &o) { told = o; });
    QCOMPARE(int(told.end), int(ListOutcome::End::Refused));
    QCOMPARE(told.reason, QStringLiteral("正在发送其他指令，请稍后再试！"));
    QCOMPARE(m_prompter.texts(), QStringList{told.reason});
    QCOMPARE(m_engine->waitingCount(), 0);
    // Idle, the same list is taken.
    QTRY_VERIFY(!m_engine->isBusy());
    told = ListOutcome();
    m_engine->submit(frames, options, this, [&told](const ListOutcome &o) { told = o; });
    QVERIFY(m_engine->isBusy());
}

void tst_CommandEngine::lineIsBounded()
{
    m_engine->context().boardSelection = 1;
    m_link->responder = nullptr;
    // Never answered, so the first list keeps the engine busy and every later list waits.
    m_engine->SendCommand({writeFrame("0002")});
    // SendCommand while busy queues, so this fills the line to kMaxWaiting lists.
    for (int i = 0; i < CommandEngine::kMaxWaiting; ++i)
        m_engine->SendCommand({writeFrame("0102")});
    ListOutcome told;
    m_engine->submit({writeFrame("0202")}, ListOptions(), this, [&told](const ListOutcome &o) { told = o; });
    // One more list is refused at once rather than queued.
    QCOMPARE(int(told.end), int(ListOutcome::End::Refused));
    QCOMPARE(m_prompter.texts().last(), QStringLiteral("等待发送的指令已满（64条），本次操作未发送！"));
    QCOMPARE(m_engine->waitingCount(), CommandEngine::kMaxWaiting);
}

void tst_CommandEngine::readBack()
{
    // The scr and dev counts below rely on both of these flags being set.
    m_engine->context().configPageShown = true;
    m_engine->context().developOptShown = true;
    m_link->responder = [](const QString &w) {
        const QString code = w.mid(6, 4);
        QString data = QStringLiteral("0102");
        if (code == QLatin1String("0c02"))
            data = QStringLiteral("34127856");
        else if (code == QLatin1String("1701"))
            data = QStringLiteral("8007");
        // Every answer has board 02; the data is 0102 except for the two codes set above.
        return QStringList{ChainModel::reply(code, QStringLiteral("02"), "00", data)};
    };
    QSignalSpy value(m_engine, qOverload<const QString &, int>(&CommandEngine::ReadFromHardware));
    QSignalSpy groups(m_engine, qOverload<const QString &, const QStringList &>(&CommandEngine::ReadFromHardware));
    QSignalSpy para(m_engine, &CommandEngine::DisplayPara);
    QSignalSpy prod(m_engine, &CommandEngine::ProdPar);
    QSignalSpy scr(m_engine, &CommandEngine::ReadScrConnectFromHardware);
    QSignalSpy dev(m_engine, &CommandEngine::ReadScrConnectFromHardwareForDevelopOpt);
    QSignalSpy bar(m_engine, &CommandEngine::statusBarDisplay);
    QVERIFY(runList({readFrame("0002"), readFrame("0c02", 4), readFrame("0203"), readFrame("1701"),
                     readFrame("a100")}));
    QCOMPARE(value.count(), 1);
    QCOMPARE(value.first().at(0).toString(), QStringLiteral("0002"));
    // Data 0102 arrives as the value 0x0102.
    QCOMPARE(value.first().at(1).toInt(), 0x0102);
    QCOMPARE(groups.count(), 1);
    // The four data bytes 34127856 become the groups 1234 and 5678, each byte pair swapped into a
    // 16-bit value.
    QCOMPARE(groups.first().at(1).toStringList(), (QStringList{"1234", "5678"}));
    QCOMPARE(para.count(), 5);
    QCOMPARE(prod.count(), 1);
    QCOMPARE(prod.first().at(0).toString(), QStringLiteral("0102"));
    QCOMPARE(scr.count(), 1);
    QCOMPARE(scr.first().at(0).toInt(), 2);
    // The 1701 data 8007, read little-endian, is 0x0780 = 1920.
    QCOMPARE(scr.first().at(2).toInt(), 1920);
    QCOMPARE(dev.count(), 1);
    QCOMPARE(bar.count(), 1);
    // a100 is reported in the status bar by its code.
    QCOMPARE(bar.first().at(0).toString(), QStringLiteral("a100"));
}

void tst_CommandEngine::broadcastWithoutReply_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("finishes");
    QTest::newRow("HDMI product: no wait") << 0 << true;
    QTest::newRow("BNC product: waits, times out") << 1 << false;
}

void tst_CommandEngine::broadcastWithoutReply()
{
    QFETCH(int, productType);
    QFETCH(bool, finishes);
    // With productType 0 the engine does not wait for answers to broadcasts; with 1 it does.
    m_engine->context().productType = productType;
    m_engine->context().connectedBoardCount = 2;
    // Board selection All: writes go to FF, which the model does not answer.
    QCOMPARE(runList({writeFrame("0b02"), writeFrame("3100"), writeFrame("4101")}), finishes);
    // Waiting for a broadcast answer that never comes times out on the first frame.
    QCOMPARE(m_link->written().size(), finishes ? 3 : 1);
}

void tst_CommandEngine::longListShowsWaitDialog()
{
    QSignalSpy visible(m_engine, &CommandEngine::waitVisible);
    QVERIFY(runList({writeFrame("0002")}));
    // A one-frame list never shows the wait dialog.
    QVERIFY(!visible.contains(QVariantList{true}));
    QStringList frames;
    for (int i = 0; i < 1024; ++i)
        frames << writeFrame("0002");
    // A 1024-frame list shows it at some point.
    QVERIFY(runList(frames));
    QVERIFY(visible.contains(QVariantList{true}));
}

void tst_CommandEngine::flashNotices_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("open") << "01" << "打开灯板Flash成功！";
    QTest::newRow("close") << "00" << "关闭灯板Flash成功！";
    QTest::newRow("save") << "02" << "保存灯板Flash成功！";
}

void tst_CommandEngine::flashNotices()
{
    QFETCH(QString, data);
    QFETCH(QString, text);
    m_engine->context().boardSelection = 1;
    QVERIFY(runList({writeFrame("3401", data)}));
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().kind, QStringLiteral("information"));
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("提示"));
    QCOMPARE(m_prompter.prompts().first().text, text);
}

void tst_CommandEngine::measurementLoopQueuesD001()
{
    // With the loop on, a list that finishes is followed by d001 reads.
    m_engine->context().measurementLoop = true;
    m_engine->context().connectedBoardCount = 2;
    QSignalSpy finished(m_engine, &CommandEngine::listFinished);
    // The spy was connected before this lambda, so its count already includes the current signal;
    // turning the loop off at the second finish stops further rounds.
    connect(m_engine, &CommandEngine::listFinished, this, [this, &finished] {
        // Stop after the first round of d001 frames.
        if (finished.count() == 2)
            m_engine->context().measurementLoop = false;
    });
    m_engine->context().boardSelection = 1;
    m_engine->SendCommand({writeFrame("0002")});
    QTRY_COMPARE(finished.count(), 2);
    // Three writes: 0002, then two d001 reads, with two boards connected.
    QCOMPARE(m_link->written().size(), 3);
    QCOMPARE(m_link->written().at(1).mid(6, 4), QStringLiteral("d001"));
    // A chosen board stamps reads too.
    QCOMPARE(m_link->written().at(1).mid(12, 2), QStringLiteral("01"));
    QCOMPARE(m_link->written().at(2).mid(6, 4), QStringLiteral("d001"));
}

void tst_CommandEngine::deviceLostReportsOnce()
{
    m_link->responder = nullptr;
    // No responder, so the list is still running when the device goes away.
    m_engine->SendCommand({writeFrame("0002")});
    QSignalSpy aborted(m_engine, &CommandEngine::listAborted);
    // deviceLost is handled before emit returns: the list is aborted, the link closed and one
    // critical prompt shown.
    emit m_link->deviceLost();
    QCOMPARE(aborted.count(), 1);
    QVERIFY(!m_link->isOpen());
    QVERIFY(!m_engine->isBusy());
    QCOMPARE(m_prompter.prompts().size(), 1);
    QCOMPARE(m_prompter.prompts().first().kind, QStringLiteral("critical"));
    QCOMPARE(m_prompter.prompts().first().title, QStringLiteral("严重错误"));
    QCOMPARE(m_prompter.prompts().first().text, QStringLiteral("串口连接失败"));
}

void tst_CommandEngine::pauseOfAbortedListIsStale()
{
    // "b300" to all boards pauses before the next frame; the list dies during the pause.
    m_engine->SendCommand({writeFrame("b300"), writeFrame("0002")});
    QCOMPARE(m_link->written().size(), 1);
    emit m_link->deviceLost();
    QVERIFY(!m_engine->isBusy());
    // The pause's timer still fires after the abort; it is counted as stale and sends nothing.
    QTRY_COMPARE(m_engine->staleEvents(), 1);
    QCOMPARE(m_link->written().size(), 1);
}

void tst_CommandEngine::commandViewLine()
{
    const QDateTime t0(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    const QByteArray bytes = QByteArray::fromHex("55aa0001");
    // Milliseconds take three digits (89 as 089), bytes are upper case and spaced, and the last
    // argument is shown as elapsed milliseconds.
    QCOMPARE(CommandViewLine::format(t0, CommandViewLine::Direction::Out, false, bytes, 12),
             QStringLiteral("2026-03-04 05:06:07.089     OUT     55 AA 00 01         12ms"));
    CommandViewLine view;
    view.next(t0, CommandViewLine::Direction::Out, true, bytes);
    // next remembers the previous time, so the second line shows 1234 ms since the first, and TCP
    // changes the direction label.
    QCOMPARE(view.next(t0.addMSecs(1234), CommandViewLine::Direction::In, true, bytes),
             QStringLiteral("2026-03-04 05:06:08.323IN(TCP)55 AA 00 01       1234ms"));
    // label gives the padded direction text used in a line, with (TCP) added for the network link.
    QCOMPARE(CommandViewLine::label(CommandViewLine::Direction::In, false), QStringLiteral("     IN        "));
    QCOMPARE(CommandViewLine::label(CommandViewLine::Direction::Out, true), QStringLiteral("     OUT(TCP) "));
}

QTEST_GUILESS_MAIN(tst_CommandEngine)
#include "tst_CommandEngine.moc"
