/*
 * Maps each external program to its registry key and default command, and reads the configured
 * command from the registry. Resolution uses a lookup the caller supplies, so it can run without
 * touching the real PATH. Only the calculator left at its default gets further fallbacks.
 */
#include "ExternalPrograms.h"

#include "AppSettings.h"

namespace ExternalPrograms {

QString settingKey(Program program)
{
    switch (program) {
    case Program::TestTool:
        return QStringLiteral("Programs/TestTool");
    case Program::Calculator:
        return QStringLiteral("Programs/Calculator");
    case Program::ShowPosition:
        // The break leaves ShowPosition to the return after the switch, which also answers any
        // value outside the enum.
        break;
    }
    return QStringLiteral("Programs/ShowPos");
}

QString defaultCommand(Program program)
{
    switch (program) {
    case Program::TestTool:
        return QStringLiteral("TestTool.exe");
    case Program::Calculator:
        return QStringLiteral("calc");
    case Program::ShowPosition:
        break;
    }
    return QStringLiteral("ShowPos.exe");
}

QString command(Program program)
{
    // Trimmed, so a value made only of spaces counts as unset.
    const QString value = AppSettings::registry()->value(settingKey(program)).toString().trimmed();
    return value.isEmpty() ? defaultCommand(program) : value;
}

QStringList desktopCalculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString resolve(Program program, const QString &command, const std::function<QString(const QString &)> &find)
{
    const QString found = find(command);
    // Kept as found when a path was found, when the program is not the calculator, or when the
    // user set something other than "calc"; a configured "mycalc" that is not found gives an empty
    // result.
    if (!found.isEmpty() || program != Program::Calculator || command != defaultCommand(program))
        return found;
    // "calc" is the Windows calculator; elsewhere the desktop's own one does the same job.
    for (const QString &name : desktopCalculators()) {
        // The first calculator found in the desktopCalculators order wins.
        const QString path = find(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace ExternalPrograms
