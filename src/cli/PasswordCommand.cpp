#include "CliContext.h"
#include "CommandRegistry.h"

#include "settings/PasswordSetting.h"

#include <QTextStream>

namespace {

// The new password comes from standard input, never from the command line, where it would
// stay in the shell history and the process list.
int runPassword(CliContext &ctx)
{
    const QString action = ctx.arguments().value(0);
    if (action == QLatin1String("reset")) {
        PasswordSetting::reset();
        ctx.err() << "The mode password is back to the factory default.\n";
        return kExitOk;
    }
    if (action != QLatin1String("set"))
        return ctx.usageError(QStringLiteral("'%1': expected set or reset").arg(action));
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (password.isEmpty())
        return ctx.fail(QStringLiteral("no password on standard input; nothing changed"));
    PasswordSetting::set(password);
    ctx.err() << "The mode password was changed.\n";
    return kExitOk;
}

const CommandRegistrar kPassword({
    QStringLiteral("password"),
    QStringLiteral("set|reset"),
    QStringLiteral("Change the password of the factory, debug and developer modes"),
    QStringLiteral("set: reads the new password from the first line of standard input and stores only a\n"
                   "salted hash of it. reset: forgets it, so the factory default applies again."),
    1,
    1,
    runPassword,
});

} // namespace
