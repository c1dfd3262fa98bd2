/*
 * Holds what a handler needs by reference, except its own copy of the arguments, so the options,
 * command and streams must outlive the context. The error helpers write to stderr and return the
 * matching exit code for the handler to return; finish ends a pending command through the event
 * loop.
 */
#include "CliContext.h"

#include <QCoreApplication>
#include <QMetaObject>

CliContext::CliContext(const GlobalOptions &options, const QStringList &arguments, const CliCommand &command,
                       QTextStream &out, QTextStream &err)
    : m_options(options), m_arguments(arguments), m_command(command), m_out(out), m_err(err)
{
}

QString CliContext::usageLine() const
{
    // trimmed() drops the trailing space an empty synopsis would leave.
    return QStringLiteral("usage: krmctl [options] %1 %2").arg(m_command.name, m_command.synopsis).trimmed();
}

int CliContext::usageError(const QString &message)
{
    m_err << "krmctl " << m_command.name << ": " << message << '\n' << usageLine() << '\n';
    m_err.flush();
    return kExitUsage;
}

int CliContext::fail(const QString &message)
{
    m_err << "krmctl " << m_command.name << ": " << message << '\n';
    m_err.flush();
    return kExitFailed;
}

void CliContext::finish(int exitCode)
{
    m_out.flush();
    m_err.flush();
    // Queued, so a command may call this from inside a signal handler of an object it still uses.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
