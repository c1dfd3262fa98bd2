/*
 * Builds the help texts from the command registry and the global option lines, and reports usage
 * errors. general() lists every registered command with its synopsis in an aligned column, then
 * adds the options and the exit statuses. forCommand() gives one command's usage line, its
 * summary, its optional description, the options and the exit statuses. usageError() writes to the
 * stream it is given and returns the usage exit code.
 */
#include "HelpText.h"

#include "CommandRegistry.h"
#include "GlobalOptions.h"

namespace HelpText {

namespace {
const char kUsage[] = "usage: krmctl [options] <command> [arguments]";
const char kExitStatus[] = "Exit status: 0 success, 1 the operation failed (message on stderr), 2 usage error.\n";
} // namespace

QString general()
{
    QString text = QLatin1String(kUsage) + QStringLiteral("\n\nRuns TarvoKRM's controller operations from a terminal.\n\nCommands:\n");
    const QList<CliCommand> commands = CommandRegistry::commands();
    // The head is the name plus the synopsis, trimmed, so a command with an empty synopsis such as
    // detect ends right at its name.
    const auto head = [](const CliCommand &c) { return QString(c.name + QLatin1Char(' ') + c.synopsis).trimmed(); };
    int width = 0;
    for (const CliCommand &c : commands)
        width = qMax(width, head(c).size());
    for (const CliCommand &c : commands)
        text += QStringLiteral("  %1  %2\n").arg(head(c), -width).arg(c.summary);
    text += QStringLiteral("\nOptions (before or after the command; \"--\" ends them):\n") + globalOptionsHelp();
    text += QStringLiteral("\nRun 'krmctl <command> --help' for a command's details.\n") + QLatin1String(kExitStatus);
    return text;
}

QString forCommand(const CliCommand &command)
{
    QString text = QStringLiteral("usage: krmctl [options] %1 %2").arg(command.name, command.synopsis).trimmed()
        + QStringLiteral("\n\n") + command.summary + QLatin1Char('\n');
    if (!command.description.isEmpty())
        text += QLatin1Char('\n') + command.description + QLatin1Char('\n');
    text += QStringLiteral("\nOptions:\n") + globalOptionsHelp() + QLatin1Char('\n') + QLatin1String(kExitStatus);
    return text;
}

int usageError(QTextStream &err, const QString &message)
{
    err << "krmctl: " << message << '\n' << kUsage << "\nRun 'krmctl --help' for the commands and options.\n";
    err.flush();
    return kExitUsage;
}

} // namespace HelpText
