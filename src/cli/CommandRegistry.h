#pragma once

#include <QList>

#include "CliCommand.h"

// The commands of this krmctl binary. Registration happens during static initialisation,
// which is why the CLI sources are linked into the executable directly, not via a library
// (a linker drops unreferenced registrars from a static library).
class CommandRegistry
{
public:
    static void add(const CliCommand &command);
    // Sorted by name.
    static QList<CliCommand> commands();
    // nullptr when there is no such command.
    static const CliCommand *find(const QString &name);

private:
    static QList<CliCommand> &list();
};

struct CommandRegistrar
{
    explicit CommandRegistrar(const CliCommand &command) { CommandRegistry::add(command); }
};
