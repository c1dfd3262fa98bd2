/*
 * Runs GrayLoop end to end against a simulated controller chain and a simulated meter that shares
 * that chain, so each reading comes from what the gray frames made the wall display. Frames go
 * from the loop through CommandEngine to the link. Once the engine accepts a write, MeterSession
 * starts a measurement, and its measurementDone signal lets the loop take its next step. Time
 * scales shrink the engine, meter and loop delays so a whole run fits inside the wait limit.
 * Records are written to a file in a temporary folder and checked line by line.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "SimLink.h"
#include "SimMeterLink.h"
#include "adjust/GammaFrames.h"
#include "calibration/GrayLoop.h"
#include "calibration/MeterSession.h"
#include "common/ScriptedPrompter.h"
#include "engine/CommandEngine.h"

namespace {
// An upper bound for each wait; a passing run finishes well within it.
constexpr int kWaitMs = 20000;
}

// The whole loop against the simulated controller and meter on one chain: the meter measures
// what the gray frames made the wall show.
class tst_GrayLoopSim : public QObject
{
    Q_OBJECT

private:
    // Owns one complete setup per test. Members are built in declaration order, so link exists
    // before meterLink reads its chain.
    struct Rig
    {
        SimChain::Config config;
        SimLink link;
        SimMeterLink meterLink;
        ScriptedPrompter prompter;
        CommandEngine engine;
        MeterSession meter;
        GrayLoop loop;
        QStringList log;
        QStringList sent;
        QList<GrayRecord> records;

        static SimChain::Config oneBoard()
        {
            SimChain::Config c;
            c.boards = 1;
            return c;
        }
        static SimMeter::Config quickMeter()
        {
            SimMeter::Config c;
            c.measureMs = 20;
            return c;
        }

        // boardSelection 0 addresses all boards and 1 addresses the first board; the engine is
        // told one board is connected either way.
        Rig(const QString &recordPath, int boardSelection)
            : link(oneBoard()), meterLink(link.chain(), quickMeter())
        {
            link.open(QStringLiteral("sim"));
            engine.setPrompter(&prompter);
            engine.setSerialLink(&link);
            engine.setTimeScale(0.01);
            engine.context().connectedBoardCount = 1;
            engine.context().boardSelection = boardSelection;
            engine.setSystemConnected(true);
            meter.setLink(&meterLink);
            meter.setPrompter(&prompter);
            meter.setTimeScale(0.05);
            meter.setRecordPath(recordPath);
            meter.setGrayCalActive(true);
            loop.setPrompter(&prompter);
            loop.setTimeScale(0.05);
            // Order of the chain: the loop's frame is written, the engine accepts it, and only
            // then does the meter start measuring.
            QObject::connect(&engine, &CommandEngine::writeAccepted, &meter, &MeterSession::controllerAccepted);
            QObject::connect(&loop, &GrayLoop::Send, &engine, &CommandEngine::SendCommand);
            QObject::connect(&loop, &GrayLoop::Send, [this](const QStringList &l) { sent << l; });
            // A finished measurement lets the loop take its next step.
            QObject::connect(&meter, &MeterSession::measurementDone, &loop, &GrayLoop::measurementDone);
            // The loop refuses to start until the meter reports it is connected.
            QObject::connect(&meter, &MeterSession::meterConnected, [this] { loop.setMeterConnected(true); });
            QObject::connect(&meter, &MeterSession::recorded, [this](const GrayRecord &r) { records << r; });
            QObject::connect(&meter, &MeterSession::logLine, [this](const QString &l) { log << l; });
            QObject::connect(&loop, &GrayLoop::logLine, [this](const QString &l) { log << l; });
        }

        bool connectMeter()
        {
            // The spy is created after the connect call, which works because meterConnected is
            // emitted later from the event loop, not inside this call.
            meter.SlotConnectToCS2000(QStringLiteral("meter"));
            QSignalSpy ready(&meter, &MeterSession::meterConnected);
            return ready.wait(kWaitMs);
        }
        bool sendAndWait(const QStringList &frames)
        {
            // The spy is set up before sending, so a quick listFinished is not missed.
            QSignalSpy finished(&engine, &CommandEngine::listFinished);
            engine.SendCommand(frames);
            return finished.wait(kWaitMs);
        }
    };

    QTemporaryDir m_dir;

private slots:
    void fullLoopFollowsTheWall_data()
    {
        QTest::addColumn<int>("boardSelection");
        // All boards: the cards answer nothing, the frame having gone out starts the measurement.
        QTest::newRow("all boards") << 0;
        QTest::newRow("board 1") << 1;
    }
    void fullLoopFollowsTheWall()
    {
        QFETCH(int, boardSelection);
        // Each row writes its own record file, so the rows cannot read each other's lines.
        const QString path = m_dir.filePath(QStringLiteral("loop%1.txt").arg(boardSelection));
        Rig rig(path, boardSelection);
        // A linear gamma, so the light is proportional to the level.
        QString error;
        // Gamma fixed mode B with gamma 1.0, applied before the meter connects, so the measured
        // light follows the level linearly.
        QVERIFY(rig.sendAndWait(GammaFrames::fixedList(10, GammaCurves::FixedMode::B, &error)));
        QVERIFY(rig.connectMeter());

        rig.loop.setLow(0);
        rig.loop.setUp(3);
        rig.loop.setColour(GrayRecord::White);
        QSignalSpy finished(&rig.loop, &GrayLoop::finished);
        QVERIFY(rig.loop.start());
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(rig.log.last(), QStringLiteral("测试结束！"));
        // Levels 3 to 0 are four steps for each of four colours: 16 records and 16 frames.
        QCOMPARE(rig.records.size(), 16);
        QCOMPARE(rig.sent.size(), 16);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Sixteen lines, each ending in a newline, split into 17 parts, the last one empty.
        QCOMPARE(lines.size(), 17);
        const int colours[4] = {GrayRecord::White, GrayRecord::Red, GrayRecord::Green, GrayRecord::Blue};
        const double share[4] = {1.0, 0.2126, 0.7152, 0.0722};
        // The groups are colour, level and three readings; the fifth group holds the value
        // compared with the expected light.
        const QRegularExpression format(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (\\d),(\\d+),(\\d+\\.\\d{4}),(\\d+\\.\\d{4}),(\\d+\\.\\d{4})\r$"));
        for (int c = 0; c < 4; ++c) {
            for (int step = 0; step < 4; ++step) {
                const int level = 3 - step;
                const QRegularExpressionMatch m = format.match(QString::fromUtf8(lines.at(c * 4 + step)));
                QVERIFY2(m.hasMatch(), lines.at(c * 4 + step).constData());
                QCOMPARE(m.captured(1).toInt(), colours[c]);
                QCOMPARE(m.captured(2).toInt(), level);
                // 800 cd/m² full white, shared by colour, linear in the level; noise 0.2 %.
                const double expected = 800.0 * share[c] * level / 255.0;
                // The tolerance is twice the 0.2 % noise, plus 0.0002 to cover the four-decimal
                // rounding in the file.
                QVERIFY2(qAbs(m.captured(5).toDouble() - expected) <= expected * 0.004 + 0.0002,
                         qPrintable(QStringLiteral("%1 %2: %3, expected %4").arg(c).arg(level).arg(m.captured(5)).arg(expected)));
            }
        }
        // A clean run shows no warning dialog.
        QCOMPARE(rig.prompter.count(QStringLiteral("warning")), 0);
    }

    void stopInTheMiddle()
    {
        Rig rig(m_dir.filePath(QStringLiteral("stop.txt")), 0);
        QVERIFY(rig.connectMeter());
        rig.loop.setLow(0);
        rig.loop.setUp(20);
        QSignalSpy recorded(&rig.meter, &MeterSession::recorded);
        QVERIFY(rig.loop.start());
        // Waits until three records exist, so the stop lands partway through the loop rather than
        // at its start.
        while (recorded.size() < 3)
            QVERIFY(recorded.wait(kWaitMs));
        rig.loop.stop();
        const int sent = rig.sent.size();
        QCOMPARE(rig.log.last(), QStringLiteral("测试结束！"));
        // The measurement under way finishes (the meter's timer stops with its record);
        // nothing new goes out after it.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.meter.timerActive() && !rig.engine.isBusy(), kWaitMs);
        // No frame was sent after stop(), even though the last measurement was still finishing.
        QCOMPARE(rig.sent.size(), sent);
        QVERIFY(!rig.loop.stepPending());
    }

    void silentMeterLeavesTheLoopWaiting()
    {
        Rig rig(m_dir.filePath(QStringLiteral("silent.txt")), 0);
        QString error;
        // RMTS, SPMS and two whole measurements (MEAS, MEDR each) are answered, then nothing.
        QVERIFY2(rig.meterLink.addFault(QStringLiteral("mute-after=6"), &error), qPrintable(error));
        QVERIFY(rig.connectMeter());
        rig.loop.setLow(0);
        rig.loop.setUp(10);
        QSignalSpy failed(&rig.meter, &MeterSession::failed);
        QVERIFY(rig.loop.start());
        QVERIFY(failed.wait(kWaitMs));
        // Two measurements completed; the third frame was sent, but its measurement was never
        // answered.
        QCOMPARE(rig.records.size(), 2);
        QCOMPARE(rig.log.last(), QStringLiteral("CS2000没有应答，采集暂停；可按“停止”结束测试。"));
        // After the meter fails, the loop stays paused with no step pending and waits for the user
        // to press Stop.
        QVERIFY(!rig.loop.stepPending());
        QCOMPARE(rig.sent.size(), 3);
        rig.loop.stop();
        QCOMPARE(rig.log.last(), QStringLiteral("测试结束！"));
        // Stopping from the paused state sends nothing more.
        QCOMPARE(rig.sent.size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_GrayLoopSim)
#include "tst_GrayLoopSim.moc"
