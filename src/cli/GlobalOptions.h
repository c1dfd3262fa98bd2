#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <functional>

// Link and behaviour options shared by every command, parsed once before the command runs.
struct GlobalOptions
{
    enum class Product { Unset, Hdmi, Bnc };

    QString port;          // --port NAME: this serial port instead of a scan
    QStringList scanExtra; // --scan-extra NAMES: extra port names for the scan (comma-separated)
    bool listen = false;   // --listen [HOST:]PORT: use the network link
    QHostAddress listenHost{QHostAddress::Any};
    quint16 listenPort = 0;
    int waitMs = -1;       // --wait SECONDS; -1 when not given
    // --board all|N. All boards by default, as the window's board selection starts ("全部").
    bool allBoards = true;
    int board = 1;          // --board N (1..254); also the board detect probes under "all"
    Product product = Product::Unset; // --product hdmi|bnc; unset: the window's setting
    bool yes = false;       // --yes: answer yes to every question
    bool dryRun = false;    // --dry-run: show the frames, send nothing
    bool json = false;      // --json: a reading command prints one JSON document on stdout

    // The board byte of a frame: "ff" for all boards, else the board number.
    QString boardByte() const;
    // The engine's board selection: 0 all boards, N board N.
    int boardSelection() const { return allBoards ? 0 : board; }
    // PROD_TYPE: 0 HDMI, 1 BNC; -1 when not given.
    int prodType() const;

    static constexpr int kMaxBoard = 254;
};

// Splits a command line into global options, the command name and the command's arguments.
// Global options may stand before or after the command name; "--" ends option parsing.
struct ParsedCommandLine
{
    GlobalOptions options;
    QString command;
    QStringList arguments;
    bool help = false;
    QString error; // non-empty on a usage error

    // ownOptionsOf(command) names the options that command keeps for itself (see CliCommand).
    static ParsedCommandLine parse(const QStringList &args,
                                   const std::function<QStringList(const QString &)> &ownOptionsOf = nullptr);
};

// The option lines of the help text.
QString globalOptionsHelp();
