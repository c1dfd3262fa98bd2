/*
 * Starts the simulator as a child process. Its arguments point it either at a network address or
 * at pseudo-terminal files in the demo data folder. It watches the simulator's standard output for
 * a ready line. ready is emitted once per run, and failed only when a run ends before it was
 * ready. stop asks the process to end and kills it after three seconds.
 */
#include "DemoSimulator.h"

#include "settings/AppPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
// The simulator ends with us even when we are killed and cannot stop it ourselves.
class ChildProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    // setupChildProcess runs in the child before the program starts. On Linux, the parent-death
    // signal sends SIGTERM to the child when this process dies.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    void setupChildProcess() override
    {
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    }
    QT_WARNING_POP
};
} // namespace

DemoSimulator::DemoSimulator(QObject *parent) : QObject(parent) {}

DemoSimulator::~DemoSimulator()
{
    stop();
}

bool DemoSimulator::usesNetwork() const
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool DemoSimulator::start(QString *error)
{
    // A running simulator is left alone and counts as started.
    if (isRunning())
        return true;
    QString program = m_program;
    if (program.isEmpty()) {
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/krmsim");
#ifdef Q_OS_WIN
        program += QStringLiteral(".exe");
#endif
    }
    // Checked before any state changes, so a missing program leaves the previous run's state as it
    // was.
    if (!QFileInfo(program).isExecutable()) {
        if (error)
            *error = tr("找不到模拟器程序：%1").arg(program);
        return false;
    }
    const QString dir = AppPaths::dataSubDir(QStringLiteral("demo"));
    QStringList args;
    if (usesNetwork()) {
        args << QStringLiteral("--connect") << QStringLiteral("127.0.0.1:5200");
    } else {
        // Both paths are kept so the window can scan them.
        m_portPath = dir + QStringLiteral("/ttyKRM-demo");
        m_meterPortPath = dir + QStringLiteral("/ttyMeter-demo");
        args << QStringLiteral("--pty") << m_portPath << QStringLiteral("--meter-pty") << m_meterPortPath;
    }
    args << QStringLiteral("--log") << dir + QStringLiteral("/krmsim.log");

    // A new run of the simulator announces itself again.
    if (m_process)
        m_process->deleteLater();
    // Each run must announce itself again, so earlier output cannot count as ready.
    m_ready = false;
    m_buffer.clear();
    m_process = new ChildProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &DemoSimulator::onOutput);
    // Captured so that a finished signal from an older, replaced process is ignored.
    QProcess *process = m_process;
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, [this, process](int code) {
        if (process != m_process)
            return;
        if (!m_ready)
            emit failed(tr("模拟器意外退出（退出码 %1）").arg(code));
    });
    m_process->start(program, args);
    // Waits up to five seconds. On failure, m_process stays set and the error carries Qt's reason.
    if (!m_process->waitForStarted(5000)) {
        if (error)
            *error = m_process->errorString();
        return false;
    }
    return true;
}

bool DemoSimulator::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void DemoSimulator::onOutput()
{
    // Output is collected because the ready line can arrive split across reads.
    m_buffer += QString::fromUtf8(m_process->readAllStandardOutput());
    if (!m_ready && m_buffer.contains(QLatin1String("krmsim: ready on"))) {
        m_ready = true;
        emit ready();
    }
    // Once over 4096 characters, only the last 256 are kept, which is enough for a ready line
    // still arriving.
    if (m_buffer.size() > 4096)
        m_buffer = m_buffer.right(256);
}

void DemoSimulator::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->terminate(); // the simulator removes its pty link on SIGTERM
    // Waits up to three seconds for a clean exit, then kills the process.
    if (!m_process->waitForFinished(3000))
        m_process->kill();
}
