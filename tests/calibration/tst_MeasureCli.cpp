#include <QtTest>

#include "calibration/GrayLoop.h"
#include "common/ProgramRun.h"
#include "engine/BoardStamper.h"

// krmctl measure: its frames, its refusals, and the whole loop against krmsim playing the
// controller and the meter on two ptys.
class tst_MeasureCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dryRunFrames();
    void usageErrors_data();
    void usageErrors();
    void loopAgainstTheSimulator();
    void refusingMeterEndsWithTheReason();

private:
    bool startSim(QProcess &sim, const QString &name, const QStringList &extra);
    ProgramRun krmctl(const QString &sim, const QStringList &args);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString m_program;
    QString m_simProgram;
    QTemporaryDir m_dir;
    QProcess m_sim;
    QProcess m_refusingSim;
    QMap<QString, QByteArray> m_simOut;
};

void tst_MeasureCli::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_program = qEnvironmentVariable("KRMCTL");
    m_simProgram = qEnvironmentVariable("KRMSIM");
    if (m_program.isEmpty() || m_simProgram.isEmpty())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(m_dir.isValid());
    QVERIFY(startSim(m_sim, QStringLiteral("good"), {"--seed", "7"}));
    QVERIFY(startSim(m_refusingSim, QStringLiteral("refusing"), {"--meter-fault", "refuse=SPMS"}));
}

bool tst_MeasureCli::startSim(QProcess &sim, const QString &name, const QStringList &extra)
{
    QByteArray *out = &m_simOut[name];
    connect(&sim, &QProcess::readyReadStandardOutput, this, [&sim, out] { *out += sim.readAllStandardOutput(); });
    sim.start(m_simProgram, QStringList{"--pty", path(name + "-tty"), "--meter-pty", path(name + "-meter"), "--boards",
                                        "1", "--meter-time-ms", "20"}
                                + extra);
    if (!sim.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!out->contains("krmsim: ready on ") && clock.elapsed() < 10000)
        QTest::qWait(20);
    return out->contains("krmsim: ready on ");
}

void tst_MeasureCli::cleanupTestCase()
{
    for (QProcess *sim : {&m_sim, &m_refusingSim}) {
        if (sim->state() != QProcess::NotRunning) {
            sim->terminate();
            if (!sim->waitForFinished(5000))
                sim->kill();
        }
    }
}

ProgramRun tst_MeasureCli::krmctl(const QString &sim, const QStringList &args)
{
    ProgramRun::Options options;
    options.isolatedRoot = m_dir.path();
    return ProgramRun::run(m_program, QStringList{"--port", path(sim + "-tty")} + args, options);
}

void tst_MeasureCli::dryRunFrames()
{
    const ProgramRun r = krmctl(QStringLiteral("good"), {"measure", "--meter", "x", "--from", "256", "--to", "255",
                                                        "--colours", "blue,red", "--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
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
    QTest::newRow("no meter") << QStringList{"--from", "3", "--to", "0"} << "--meter";
    QTest::newRow("upwards") << QStringList{"--meter", "m", "--from", "0", "--to", "3"} << "runs down";
    QTest::newRow("level") << QStringList{"--meter", "m", "--from", "65536", "--to", "0"} << "0..65535";
    QTest::newRow("colour") << QStringList{"--meter", "m", "--from", "1", "--to", "0", "--colours", "white,pink"} << "pink";
    QTest::newRow("twice") << QStringList{"--meter", "m", "--from", "1", "--to", "0", "--colours", "red,red"} << "twice";
}

void tst_MeasureCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const ProgramRun r = krmctl(QStringLiteral("good"), QStringList{"measure"} + args);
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
    QVERIFY2(r.err.contains(QStringLiteral("测试结束！")), qPrintable(r.err));

    QFile file(path("records.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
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
            QVERIFY2(lv < previous, lines.at(c * 4 + step).constData());
            previous = lv;
        }
    }
    QFile plot(path("plot.png"));
    QVERIFY(plot.open(QIODevice::ReadOnly));
    QCOMPARE(plot.read(4), QByteArray("\x89PNG"));
}

void tst_MeasureCli::refusingMeterEndsWithTheReason()
{
    const ProgramRun r = krmctl(QStringLiteral("refusing"), {"measure", "--meter", path("refusing-meter"), "--from", "1",
                                                             "--to", "0", "--out", path("none.txt")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("SPMS")), qPrintable(r.err));
    QVERIFY(!QFile::exists(path("none.txt")));
}

QTEST_GUILESS_MAIN(tst_MeasureCli)
#include "tst_MeasureCli.moc"
