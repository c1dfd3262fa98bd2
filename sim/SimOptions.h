#pragma once

#include <QString>
#include <QStringList>

#include "SimChain.h"
#include "SimMeter.h"

// Everything krmsim is told on its command line (and in its --config file).
struct SimOptions
{
    SimChain::Config chain;
    QString ptyPath;
    QString connectHost;
    quint16 connectPort = 0;
    int baud = 0;
    QString logPath;
    QStringList faults;
    quint32 seed = 1;
    QString dumpDir;
    QString readyFile;
    QString stateFile;
    QString fromBackup;       // a wall backup folder the chain starts with
    QString meterPtyPath;     // the colour meter's own pty; empty: no meter
    SimMeter::Config meter;
    QStringList meterFaults;

    // Parses the arguments (argv[0] first). On --help/--version prints and sets *exitCode 0;
    // on an error prints the message and sets *exitCode 2. Returns false in both cases.
    static bool parse(const QStringList &arguments, SimOptions *out, int *exitCode);
};
