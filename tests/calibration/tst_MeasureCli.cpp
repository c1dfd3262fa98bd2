/*
 * Runs the krmctl measure command as a separate process against krmsim, which plays the controller
 * on one pty and the meter on another, and checks exit codes, standard output, standard error and
 * the files the command writes. Two simulators are started once in initTestCase and shared by
 * every test: a working one, and one whose meter refuses SPMS. The krmctl helper chooses which
 * simulator to use by the port it passes. The tests are skipped when the program locations are not
 * set.
 */
#include <QtTest>

#include "calibration/GrayLoop.h"
#include "common/KrmsimProcess.h"
#include "engine/BoardStamper.h"

// krmctl measure: its frames, its refusals, and the whole loop against krmsim playing the
// controller and the meter on two ptys.
class tst_MeasureCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames();
    void usageErrors_data();
    void usageErrors();
    void loopAgainstTheSimulator();
    void refusingMeterEndsWithTheReason();

private:
    bool startSim(KrmsimProcess &sim, const QString &name, const QStringList &extra);
    ProgramRun krmctl(const QString &sim, const QStringList &args);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Declared before the simulators, so its path is valid when they are built.
    QTemporaryDir m_dir;
    // Both in one folder, so their ptys and krmctl's files sit side by side.
    KrmsimProcess m_sim{m_dir.path()};
    KrmsimProcess m_refusingSim{m_dir.path()};
};

void tst_MeasureCli::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(m_dir.isValid());
    // The fixed seed makes the simulator's readings repeatable from run to run.
    QVERIFY(startSim(m_sim, QStringLiteral("good"), {"--seed", "7"}));
    QVERIFY(startSim(m_refusingSim, QStringLiteral("refusing"), {"--meter-fault", "refuse=SPMS"}));
}

bool tst_MeasureCli::startSim(KrmsimProcess &sim, const QString &name, const QStringList &extra)
{
    // Each simulator gets its own meter pty and one board, with 20 ms measurements; its controller
    // pty is named after it with a "-tty" suffix.
    const bool ready = sim.start(QStringList{"--meter-pty", path(name + "-meter"), "--boards", "1", "--meter-time-ms", "20"}
                                     + extra,
                                 name + "-tty");
    if (!ready)
        qWarning("%s", qPrintable(sim.errorString()));
    return ready;
}

ProgramRun tst_MeasureCli::krmctl(const QString &sim, const QStringList &args)
{
    // Every run goes through m_sim's helper; the --port argument alone picks which simulator
    // answers.
    return m_sim.krmctl(QStringList{"--port", path(sim + "-tty")} + args);
}

void tst_MeasureCli::dryRunFrames()
{
    // A dry run prints the frames without sending them.
    const ProgramRun r = krmctl(QStringLiteral("good"), {"measure", "--meter", "x", "--from", "256", "--to", "255",
                                                        "--colours", "blue,red", "--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Colours keep the order given, blue before red, and each runs from 256 down to 255, stamped
    // for all boards (selection 0).
    const QStringList expected = BoardStamper::stamp({GrayLoop::stepFrame(1, 256), GrayLoop::stepFrame(1, 255),
                                                      GrayLoop::stepFrame(0, 256), GrayLoop::stepFrame(0, 255)},
                                                     0)
                                     .frames;
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

void tst_MeasureCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row breaks one rule; the test expects that rule's message on stderr.
    QTest::newRow("no meter") << QStringList{"--from", "3", "--to", "0"} << "--meter";
    // --from must be higher than --to, because the levels run down.
    QTest::newRow("upwards") << QStringList{"--meter", "m", "--from", "0", "--to", "3"} << "runs down";
    // 65536 is one past the largest 16-bit level.
    QTest::newRow("level") << QStringList{"--meter", "m", "--from", "65536", "--to", "0"} << "0..65535";
    QTest::newRow("colour") << QStringList{"--meter", "m", "--from", "1", "--to", "0", "--colours", "white,pink"} << "pink";
    QTest::newRow("twice") << QStringList{"--meter", "m", "--from", "1", "--to", "0", "--colours", "red,red"} << "twice";
}

void tst_MeasureCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const ProgramRun r = krmctl(QStringLiteral("good"), QStringList{"measure"} + args);
    // Usage errors exit with 2 and print nothing on stdout.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void tst_MeasureCli::loopAgainstTheSimulator()
{
    // A linear gamma first, so the light grows in proportion to the level.
    ProgramRun r = krmctl(QStringLiteral("good"), {"gamma", "fixed", "--gamma", "1.0", "--mode", "B"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl(QStringLiteral("good"), {"measure", "--meter", path("good-meter"), "--from", "3", "--to", "0", "--out",
                                        path("records.txt"), "--plot", path("plot.png"), "--time-scale", "0.1"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The end-of-test line goes to stderr.
    QVERIFY2(r.err.contains(QStringLiteral("测试结束！")), qPrintable(r.err));

    QFile file(path("records.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Sixteen records, each ending in a newline, leave an empty 17th part.
    QCOMPARE(lines.size(), 17);
    QVERIFY(lines.last().isEmpty());
    const QRegularExpression format(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (\\d),(\\d+),\\d+\\.\\d{4},\\d+\\.\\d{4},(\\d+\\.\\d{4})\r$"));
    const int colours[4] = {3, 0, 2, 1}; // white, red, green, blue
    for (int c = 0; c < 4; ++c) {
        double previous = 1e9;
        for (int step = 0; step < 4; ++step) {
            const QRegularExpressionMatch m = format.match(QString::fromUtf8(lines.at(c * 4 + step)));
            QVERIFY2(m.hasMatch(), lines.at(c * 4 + step).constData());
            QCOMPARE(m.captured(1).toInt(), colours[c]);
            QCOMPARE(m.captured(2).toInt(), 3 - step);
            const double lv = m.captured(3).toDouble();
            // Under the linear gamma, each colour's reading must fall as the level falls.
            QVERIFY2(lv < previous, lines.at(c * 4 + step).constData());
            previous = lv;
        }
    }
    QFile plot(path("plot.png"));
    QVERIFY(plot.open(QIODevice::ReadOnly));
    // The plot file starts with the PNG signature.
    QCOMPARE(plot.read(4), QByteArray("\x89PNG"));
}

void tst_MeasureCli::refusingMeterEndsWithTheReason()
{
    const ProgramRun r = krmctl(QStringLiteral("refusing"), {"measure", "--meter", path("refusing-meter"), "--from", "1",
                                                             "--to", "0", "--out", path("none.txt")});
    // A meter that refuses SPMS makes the command exit with 1, name the refused command on stderr,
    // and leave no record file.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("SPMS")), qPrintable(r.err));
    QVERIFY(!QFile::exists(path("none.txt")));
}

QTEST_GUILESS_MAIN(tst_MeasureCli)
#include "tst_MeasureCli.moc"
