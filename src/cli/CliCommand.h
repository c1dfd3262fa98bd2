#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CliContext;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Returned by a handler that finishes later from the event loop through CliContext::finish().
constexpr int kExitPending = -1;

// One krmctl command. Each command lives in its own file and registers itself there with a
// CommandRegistrar; nothing else needs editing to add one.
struct CliCommand
{
    QString name;
    QString synopsis;    // the arguments after the name, e.g. "TEXT..."
    QString summary;     // one line for the command list
    QString description; // further lines for "krmctl <command> --help"; may be empty
    int minArgs = 0;
    int maxArgs = -1; // -1: no limit
    std::function<int(CliContext &)> run;
    // Options of the command that share a global option's name (screen's --port 1..4): after
    // the command name they belong to the command, before it to the global options.
    QStringList ownOptions = {};
    // True for arguments that draw text (a picture): main then starts a QGuiApplication on the
    // offscreen platform instead of the console application every other command runs in.
    std::function<bool(const QStringList &)> paints = {};
    // True for arguments that draw with widgets (a chart): main then starts a QApplication, on
    // the offscreen platform as for paints.
    std::function<bool(const QStringList &)> widgets = {};
};
