/*
 * Starts the krmsim simulator as a child process on a pseudo-terminal in a working folder. It
 * waits for the simulator's ready line and takes the port name from it. krmctl then runs against
 * the same folder as its isolated root, so both programs share one configuration. stop, also
 * called by the destructor, ends the simulator.
 */
#include "KrmsimProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
const QByteArray kReady = QByteArrayLiteral("krmsim: ready on ");

// Absolute, because some tests run programs in a folder of their own.
QString programFromEnvironment(const char *name)
{
    const QString path = qEnvironmentVariable(name);
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}
} // namespace

KrmsimProcess::KrmsimProcess(const QString &folder)
    : m_folder(folder.isEmpty() ? (m_ownDir.isValid() ? m_ownDir.path() : QString()) : folder)
{
    // Output and error are kept apart and added to buffers as they arrive. The ready line is
    // searched in standard output only.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
        m_stdout += m_process.readAllStandardOutput();
    });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] {
        m_stderr += m_process.readAllStandardError();
    });
}

KrmsimProcess::~KrmsimProcess()
{
    stop();
}

QString KrmsimProcess::simProgram()
{
    return programFromEnvironment("KRMSIM");
}

QString KrmsimProcess::ctlProgram()
{
    return programFromEnvironment("KRMCTL");
}

QString KrmsimProcess::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

bool KrmsimProcess::start(const QStringList &args, const QString &ptyName)
{
    m_port.clear();
    m_stdout.clear();
    m_stderr.clear();
    const QString program = simProgram();
    if (program.isEmpty() || m_folder.isEmpty()) {
        m_error = QStringLiteral("KRMSIM is not set or no folder for krmsim");
        return false;
    }
    // --pty and the path in the working folder always come before the caller's arguments.
    m_process.start(program, QStringList{QStringLiteral("--pty"), path(ptyName)} + args);
    if (!m_process.waitForStarted(kReadyTimeoutMs)) {
        m_error = QStringLiteral("krmsim did not start: ") + m_process.errorString();
        return false;
    }
    // The event loop runs meanwhile, so the test's own links and timers keep working.
    const auto lineEnd = [this] {
        const int at = m_stdout.indexOf(kReady);
        return at < 0 ? -1 : m_stdout.indexOf('\n', at);
    };
    // qWaitFor processes events while waiting. It stops early if the ready line is complete,
    // ending in a newline, or if the simulator has exited.
    const bool settled = QTest::qWaitFor(
        [&] { return lineEnd() >= 0 || m_process.state() == QProcess::NotRunning; }, kReadyTimeoutMs);
    const int at = m_stdout.indexOf(kReady);
    const int end = lineEnd();
    if (end < 0) {
        // settled tells the two failures apart: the simulator ended before printing the line, or
        // the time ran out. Both messages attach everything it printed.
        m_error = (settled ? QStringLiteral("krmsim ended before it was ready: ")
                           : QStringLiteral("krmsim not ready after %1 ms: ").arg(kReadyTimeoutMs))
            + QString::fromUtf8(m_stdout + m_stderr);
        return false;
    }
    // The port is the rest of the ready line after the fixed prefix, with surrounding spaces
    // removed.
    m_port = QString::fromUtf8(m_stdout.mid(at + kReady.size(), end - at - kReady.size())).trimmed();
    return true;
}

void KrmsimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The simulator first gets a terminate request and five seconds to exit. Only then is it
    // killed.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

ProgramRun KrmsimProcess::krmctl(const QStringList &args, int timeoutMs) const
{
    ProgramRun::Options options;
    // Using the simulator's folder as the isolated root lets krmctl see the same settings.
    options.isolatedRoot = m_folder;
    options.timeoutMs = timeoutMs;
    return ProgramRun::run(ctlProgram(), args, options);
}
