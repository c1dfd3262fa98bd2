#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The programs the window starts for the user (the test tool, the calculator, the position
// viewer). Each one's command is a registry value, so a site can point it at wherever the
// program lives; unset, it is the program's plain name looked up on the PATH.
namespace ExternalPrograms {

enum class Program { TestTool, Calculator, ShowPosition };

QString settingKey(Program program);     // "Programs/TestTool", "Programs/Calculator", "Programs/ShowPos"
QString defaultCommand(Program program); // "TestTool.exe", "calc", "ShowPos.exe"
// The registry value, or the default when it is unset or blank.
QString command(Program program);

// Calculators of the Linux desktops, tried in this order when "calc" is not there.
QStringList desktopCalculators();

// What to run for the command: find(name) answers the executable's path or an empty text.
// The calculator left at its default falls back to a desktop calculator; a command the user
// set is taken as it is. Empty when nothing runnable was found.
QString resolve(Program program, const QString &command, const std::function<QString(const QString &)> &find);

} // namespace ExternalPrograms
