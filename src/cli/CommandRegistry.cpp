/*
 * Keeps the registered commands in one list; find scans it by name and commands returns a sorted
 * copy, so the order of registration does not matter.
 */
#include "CommandRegistry.h"

#include <algorithm>

QList<CliCommand> &CommandRegistry::list()
{
    // Function-local, so registrars in other files may run before or after this file's statics.
    static QList<CliCommand> commands;
    return commands;
}

void CommandRegistry::add(const CliCommand &command)
{
    // Checked only in debug builds; in a release build the duplicate is appended and find returns
    // the first one.
    Q_ASSERT_X(!find(command.name), "CommandRegistry::add", "command registered twice");
    list().append(command);
}

QList<CliCommand> CommandRegistry::commands()
{
    QList<CliCommand> sorted = list();
    std::sort(sorted.begin(), sorted.end(),
              [](const CliCommand &a, const CliCommand &b) { return a.name < b.name; });
    return sorted;
}

const CliCommand *CommandRegistry::find(const QString &name)
{
    for (const CliCommand &c : list())
        if (c.name == name)
            return &c;
    return nullptr;
}
