/*
 * Registers the help command. With no argument it prints the general help text. With one argument
 * it looks that name up in the command registry and prints the command's own help. An unknown name
 * ends as a usage error.
 */
#include "CliContext.h"
#include "CommandRegistry.h"
#include "HelpText.h"

namespace {

int runHelp(CliContext &ctx)
{
    if (ctx.arguments().isEmpty()) {
        ctx.out() << HelpText::general();
        return kExitOk;
    }
    const CliCommand *command = CommandRegistry::find(ctx.arguments().first());
    if (!command)
        return ctx.usageError(QStringLiteral("unknown command '%1'").arg(ctx.arguments().first()));
    ctx.out() << HelpText::forCommand(*command);
    return kExitOk;
}

const CommandRegistrar kHelp({QStringLiteral("help"), QStringLiteral("[COMMAND]"),
                              QStringLiteral("Show the command list, or one command's details"), QString(), 0, 1,
                              runHelp});

} // namespace
