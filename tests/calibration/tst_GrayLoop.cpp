/*
 * Drives GrayLoop through its slots alone, with no meter or controller connected:
 * measurementDone() plays the meter's answer and SlotCollectData() lets the loop send its next
 * step. The loop keeps a pending-step flag, a current colour and a current level. start() sets
 * these up only when the meter is marked connected, each step sends one frame, and a measurement
 * must arrive before the next step. ScriptedPrompter records the dialogs the loop would show, so
 * the tests can check their titles and texts.
 */
#include <QSignalSpy>
#include <QtTest>

#include "calibration/GrayLoop.h"
#include "calibration/GrayRecord.h"
#include "common/ScriptedPrompter.h"

class tst_GrayLoop : public QObject
{
    Q_OBJECT

private:
    // Runs steps until the loop has sent every colour, answering each frame with a
    // measurement; returns the frames.
    static QStringList runAll(GrayLoop &loop)
    {
        QStringList frames;
        QObject::connect(&loop, &GrayLoop::Send, [&frames](const QStringList &l) { frames << l; });
        QSignalSpy sent(&loop, &GrayLoop::allColoursSent);
        // The guard caps the run at 100 rounds, so a loop that never emits allColoursSent fails
        // the test instead of hanging it.
        for (int guard = 0; guard < 100 && sent.isEmpty(); ++guard) {
            // When no step is pending, the loop is waiting for a measurement, so the test answers
            // as the meter would before asking for the next step.
            if (!loop.stepPending())
                loop.measurementDone();
            loop.SlotCollectData();
        }
        return frames;
    }

private slots:
    void stepFrames_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("frame");
        // Frames share this tail; they differ only in the colour command byte after 55aa00 and in
        // the 16-bit little-endian level at the end: 256 gives 0001 and 0x1234 gives 3412.
        const QString tail = QStringLiteral("fe0100000000" "0100" "bb000000" "0200");
        QTest::newRow("white 255") << int(GrayRecord::White) << 255 << "55aa001103" + tail + "ff00";
        QTest::newRow("red 256") << int(GrayRecord::Red) << 256 << "55aa000e03" + tail + "0001";
        QTest::newRow("green 0") << int(GrayRecord::Green) << 0 << "55aa000f03" + tail + "0000";
        QTest::newRow("blue 4660") << int(GrayRecord::Blue) << 0x1234 << "55aa001003" + tail + "3412";
    }
    void stepFrames()
    {
        QFETCH(int, colour);
        QFETCH(int, level);
        QFETCH(QString, frame);
        QCOMPARE(GrayLoop::stepFrame(colour, level), frame);
    }

    void startNeedsTheMeter()
    {
        GrayLoop loop;
        ScriptedPrompter prompter;
        loop.setPrompter(&prompter);
        QSignalSpy send(&loop, &GrayLoop::Send);
        // Without a meter, start() fails, shows one failure prompt and leaves no step pending.
        QVERIFY(!loop.start());
        QCOMPARE(prompter.prompts().size(), 1);
        QCOMPARE(prompter.prompts().first().title, QStringLiteral("失败"));
        QCOMPARE(prompter.prompts().first().text, QStringLiteral("先连接CS2000再开始采集数据！"));
        QVERIFY(!loop.stepPending());
        loop.setMeterConnected(true);
        QStringList log;
        connect(&loop, &GrayLoop::logLine, [&log](const QString &l) { log << l; });
        QVERIFY(loop.start());
        QVERIFY(loop.stepPending());
        // The log opens with an empty line before the start text.
        QCOMPARE(log, (QStringList{QString(), "开始测试......"}));
        // The first Send arrives only once the event loop runs, so the test waits for it.
        QVERIFY(send.wait());
    }

    // Each colour from the upper level down to the lower one, colours in order, the record of
    // the last step of each colour still belonging to it.
    void walksLevelsAndColours_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("first");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("one step each") << 2 << 2 << int(GrayRecord::White)
                                       << QStringList{"1103:0200", "0e03:0200", "0f03:0200", "1003:0200"};
        QTest::newRow("3 down to 2 from green") << 2 << 3 << int(GrayRecord::Green)
                                                << QStringList{"0f03:0300", "0f03:0200", "1003:0300", "1003:0200"};
        QTest::newRow("red to blue") << 0 << 1 << int(GrayRecord::Red)
                                     << QStringList{"0e03:0100", "0e03:0000", "0f03:0100", "0f03:0000", "1003:0100", "1003:0000"};
    }
    void walksLevelsAndColours()
    {
        QFETCH(int, low);
        QFETCH(int, up);
        QFETCH(int, first);
        QFETCH(QStringList, codes);
        GrayLoop loop;
        ScriptedPrompter prompter;
        loop.setPrompter(&prompter);
        loop.setLow(low);
        loop.setUp(up);
        loop.setColour(first);
        loop.setMeterConnected(true);
        QSignalSpy colours(&loop, &GrayLoop::colourChanged);
        QVERIFY(loop.start());
        const QStringList frames = runAll(loop);
        QStringList got;
        for (const QString &f : frames)
            got << f.mid(6, 4) + ':' + f.right(4);
        QCOMPARE(got, codes);
        // Frames divided by levels per colour gives the number of colours visited, and the colour
        // changes one time fewer than that: 4 frames over 2 levels is 2 colours, so 1 change.
        QCOMPARE(colours.size(), codes.size() / (up - low + 1) - 1);
        // After blue, the loop asks itself to stop and shows a single completion prompt.
        QVERIFY(loop.stopRequested());
        QCOMPARE(prompter.prompts().size(), 1);
        QCOMPARE(prompter.prompts().first().title, QStringLiteral("提示"));
        QCOMPARE(prompter.prompts().first().text, QStringLiteral("所有颜色灰度测试已完成！"));

        // The measurement of the last frame still comes; then the loop ends without a step.
        QSignalSpy finished(&loop, &GrayLoop::finished);
        // Only this last measurement makes the loop emit finished.
        loop.measurementDone();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!loop.stepPending());
    }

    void stopEndsTheLoop()
    {
        GrayLoop loop;
        loop.setLow(0);
        loop.setUp(10);
        loop.setMeterConnected(true);
        QStringList log;
        connect(&loop, &GrayLoop::logLine, [&log](const QString &l) { log << l; });
        QSignalSpy send(&loop, &GrayLoop::Send);
        QVERIFY(loop.start());
        loop.SlotCollectData();
        // Stopping logs the end line at once and clears the pending step.
        loop.stop();
        QCOMPARE(log.last(), QStringLiteral("测试结束！"));
        QVERIFY(!loop.stepPending());
        loop.measurementDone(); // the measurement under way when Stop was pressed
        QVERIFY(!loop.stepPending());
        // The measurement that arrives after stop() sends nothing more, so only the first step's
        // frame ever went out.
        QCOMPARE(send.size(), 1);
    }

    void progressFollowsTheLevel()
    {
        GrayLoop loop;
        loop.setLow(10);
        loop.setUp(12);
        loop.setMeterConnected(true);
        QSignalSpy range(&loop, &GrayLoop::progressRange);
        QSignalSpy value(&loop, &GrayLoop::progressValue);
        QVERIFY(loop.start());
        // The progress range runs from the lower level to the upper one.
        QCOMPARE(range.last(), (QVariantList{10, 12}));
        QCOMPARE(value.last().first().toInt(), 10);
        // The value each step shows as it sends; then the next colour starts from the bottom.
        QList<int> values;
        connect(&loop, &GrayLoop::Send, [&] { values << value.last().first().toInt(); });
        for (int i = 0; i < 3; ++i)
            loop.SlotCollectData();
        // The level goes down as the steps are sent (12, 11, 10) while the progress value goes up
        // from the lower bound.
        QCOMPARE(values, (QList<int>{10, 11, 12}));
        // After the last level of a colour, the value resets to the lower bound for the next
        // colour.
        QCOMPARE(value.last().first().toInt(), 10);
    }
};

QTEST_GUILESS_MAIN(tst_GrayLoop)
#include "tst_GrayLoop.moc"
