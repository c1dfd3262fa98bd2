#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of a command-line program (krmctl) to its end, with what it printed.
struct ProgramRun
{
    static constexpr int kCrashed = -1;
    static constexpr int kNotFinished = -2; // did not start, or hung and was killed

    int exitCode = kNotFinished;
    QString out;
    QString err;

    struct Options
    {
        // When set, the program gets its own settings and data folders below this folder.
        QString isolatedRoot;
        int timeoutMs = 60000;
        QByteArray input; // written to its standard input, which is then closed
    };

    static ProgramRun run(const QString &program, const QStringList &args, const Options &options);
    static ProgramRun run(const QString &program, const QStringList &args) { return run(program, args, Options()); }
};
