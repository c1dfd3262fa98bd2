/*
 * Gives the benchmark programs their shared plumbing: argument parsing, RESULT rows on stdout and
 * notes on stderr, memory readings from /proc/self/status, and a wait that blocks in a nested
 * event loop until a condition holds. waitFor and wake share the one pointer g_loop: waitFor sets
 * it while its loop runs, and wake, called from signal handlers, quits that loop so the condition
 * is tested again.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include "cardconfig/TransferBatches.h"

#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Bench {
namespace {
// Set only while waitFor runs a loop and null otherwise, so wake does nothing outside a wait.
QEventLoop *g_loop = nullptr;

// Returns the named field of /proc/self/status in bytes, or 0 if the file cannot be opened or the
// field is absent. The file gives kB, so "VmRSS:   2048 kB" yields 2048 * 1024 = 2097152.
qint64 statusField(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps one field name from matching a longer name that begins with it.
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}
} // namespace

Args parseArgs(int argc, char **argv, qint64 defaultSize, int defaultRepeat)
{
    Args a;
    a.size = defaultSize;
    a.repeat = defaultRepeat;
    // Any argument other than --repeat with a value is read as the size, so the last one wins. A
    // trailing --repeat with no number after it is parsed as a size and fails.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        bool ok = true;
        if (arg == "--repeat" && i + 1 < argc)
            a.repeat = QByteArray(argv[++i]).toInt(&ok);
        else
            a.size = arg.toLongLong(&ok);
        if (!ok || a.size <= 0 || a.repeat <= 0)
            fail(QStringLiteral("usage: %1 [SIZE] [--repeat N]").arg(QString::fromLocal8Bit(argv[0])));
    }
    return a;
}

void report(const QString &figure, const QString &goal, const QString &measured, bool pass)
{
    QTextStream out(stdout);
    out << "RESULT\t" << figure << '\t' << goal << '\t' << measured << '\t' << (pass ? "pass" : "FAIL") << Qt::endl;
}

void reportInfo(const QString &figure, const QString &measured)
{
    QTextStream out(stdout);
    out << "RESULT\t" << figure << "\t-\t" << measured << "\tinfo" << Qt::endl;
}

void note(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

void fail(const QString &text)
{
    QTextStream(stderr) << "error: " << text << Qt::endl;
    std::fflush(stdout);
    std::exit(1);
}

qint64 residentBytes()
{
    return statusField("VmRSS");
}

qint64 peakResidentBytes()
{
    return statusField("VmHWM");
}

bool resetPeak()
{
#ifdef __GLIBC__
    // Memory freed by an earlier run goes back to the system, so the next run's peak shows.
    malloc_trim(0);
#endif
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

QString siblingProgram(const QString &name, const char *envName)
{
    const QString fromEnv = qEnvironmentVariable(envName);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool waitFor(const std::function<bool()> &cond, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        // Each pass gets a fresh loop. The single shot ends it at the remaining time if no wake
        // comes, and either way the condition is tested again.
        QEventLoop loop;
        QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
        g_loop = &loop;
        loop.exec();
        g_loop = nullptr;
    }
    return true;
}

void wake()
{
    if (g_loop)
        g_loop->quit();
}

QString ms(double value)
{
    // Three decimals below 10 ms and one above: 2.5 gives "2.500 ms", and 123.46 gives "123.5 ms".
    return QString::number(value, 'f', value < 10 ? 3 : 1) + QStringLiteral(" ms");
}

QStringList shortWrites(int n)
{
    const QStringList batch = TransferBatches::moduleBatch(CardConfigModel()).frames;
    QStringList frames;
    frames.reserve(n);
    for (int i = 0; i < n; ++i)
        frames << batch.at(i % batch.size());
    return frames;
}

} // namespace Bench
