#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/KrmsimProcess.h"

// krmctl against krmsim on a pty with one fault rule at a time: whatever the chain does, the
// program ends with an answer or a message, never a crash or a hang.
class tst_FaultSurvival : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void faults_data();
    void faults();

private:
    using Run = ProgramRun;

    QTemporaryDir m_dir;
    int m_injected = 0;
    int m_rows = 0;
};

void tst_FaultSurvival::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(m_dir.isValid());
}

void tst_FaultSurvival::cleanupTestCase()
{
    // The figure docs/RELIABILITY.md quotes.
    qInfo("faults injected by krmsim: %d over %d runs", m_injected, m_rows);
}

void tst_FaultSurvival::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("command");  // boards: detection and version reads; send: one engine list
    QTest::addColumn<bool>("recovers");    // the fault is one the program is built to ride out

    const QString kSend = QStringLiteral("send");
    const QString kBoards = QStringLiteral("boards");
    QTest::newRow("send, checksum once") << "checksum:code=0002,count=1" << kSend << true;
    QTest::newRow("send, status once") << "status:ack=1,code=0002,count=1" << kSend << true;
    // A lost reply ends the list with the system's warning; the engine does not resend on a time-out.
    QTest::newRow("send, drop once") << "drop:code=0002,count=1" << kSend << false;
    QTest::newRow("send, split") << "split:pieces=7,gap=5" << kSend << true;
    QTest::newRow("send, garbage before the reply") << "garbage:bytes=9,code=0002" << kSend << true;
    QTest::newRow("send, status always") << "status:ack=5,code=0002" << kSend << false;
    QTest::newRow("send, silent") << "silent:code=0002" << kSend << false;
    QTest::newRow("send, link closed") << "close:code=0002" << kSend << false;
    QTest::newRow("boards, split everything") << "split:pieces=7,gap=5" << kBoards << true;
    QTest::newRow("boards, garbage before versions") << "garbage:bytes=9,code=0303" << kBoards << true;
    QTest::newRow("boards, short delay") << "delay:ms=100,count=2" << kBoards << true;
    QTest::newRow("boards, direction once") << "direction:code=0303,count=1" << kBoards << false;
    QTest::newRow("boards, checksum once") << "checksum:code=0303,count=1" << kBoards << false;
    QTest::newRow("boards, drop once") << "drop:code=0303,count=1" << kBoards << false;
    QTest::newRow("boards, garbage everywhere") << "garbage:bytes=9" << kBoards << false;
    QTest::newRow("boards, drop one in five") << "drop:prob=0.2" << kBoards << false;
    QTest::newRow("boards, checksum one in three") << "checksum:prob=0.33" << kBoards << false;
    QTest::newRow("boards, status always") << "status:ack=5" << kBoards << false;
    QTest::newRow("boards, silent") << "silent:code=0303" << kBoards << false;
    QTest::newRow("boards, link closed") << "close:code=0303" << kBoards << false;
    QTest::newRow("boards, long delay") << "delay:ms=3000" << kBoards << false;
}

void tst_FaultSurvival::faults()
{
    QFETCH(QString, fault);
    QFETCH(QString, command);
    QFETCH(bool, recovers);

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    const QString log = m_dir.filePath(tag + QStringLiteral(".log"));
    KrmsimProcess sim(m_dir.path());
    QVERIFY2(sim.start({"--boards", "2", "--seed", "3", "--log", log, "--fault", fault}, tag + QStringLiteral(".tty")),
             qPrintable(sim.errorString()));
    const QString tty = sim.port();

    constexpr int kTimeoutMs = 120000;
    const Run r = command == QLatin1String("send")
        // The write takes a once-only fault; the read after it gives send something to print.
        ? sim.krmctl({"send", "--port", tty, "--board", "2", "55aa000002fe0100ffffff01000000000001000f",
                      "55aa000002fe0100ffffff0000000000000100"}, kTimeoutMs)
        : sim.krmctl({"boards", "--info", "--port", tty}, kTimeoutMs);
    // Stopped before its log is read, so the log is complete.
    sim.stop();

    QFile f(log);
    if (f.open(QIODevice::ReadOnly))
        m_injected += QString::fromUtf8(f.readAll()).count(QStringLiteral(" faults for "));
    ++m_rows;

    // A sanitizer report in krmctl (when built with them) ends it with status 1 too.
    QVERIFY2(!r.err.contains(QLatin1String("runtime error:")) && !r.err.contains(QLatin1String("Sanitizer")),
             qPrintable(r.err));
    QVERIFY2(r.exitCode != ProgramRun::kCrashed, "krmctl crashed");
    QVERIFY2(r.exitCode != ProgramRun::kNotFinished, "krmctl hung");
    QVERIFY2(r.exitCode == 0 || r.exitCode == 1, qPrintable(r.err));
    if (r.exitCode == 1)
        QVERIFY2(!r.err.trimmed().isEmpty(), "failed without a message");
    if (recovers) {
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(!r.out.trimmed().isEmpty(), "no answer printed");
    }
}

QTEST_GUILESS_MAIN(tst_FaultSurvival)
#include "tst_FaultSurvival.moc"
