#pragma once

#include <QStringList>
#include <QTextStream>

#include "CliCommand.h"
#include "GlobalOptions.h"

// What a command handler gets: the parsed global options, its own arguments, the output
// streams, and the two ways to end with a message.
class CliContext
{
public:
    CliContext(const GlobalOptions &options, const QStringList &arguments, const CliCommand &command,
               QTextStream &out, QTextStream &err);

    const GlobalOptions &options() const { return m_options; }
    const QStringList &arguments() const { return m_arguments; }
    const CliCommand &command() const { return m_command; }
    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }

    // "krmctl <command>: message" and the command's usage on stderr; returns kExitUsage.
    int usageError(const QString &message);
    // "krmctl <command>: message" on stderr; returns kExitFailed.
    int fail(const QString &message);
    // Ends a command that returned kExitPending, once the event loop is back.
    void finish(int exitCode);

    QString usageLine() const;

private:
    const GlobalOptions &m_options;
    QStringList m_arguments;
    const CliCommand &m_command;
    QTextStream &m_out;
    QTextStream &m_err;
};
