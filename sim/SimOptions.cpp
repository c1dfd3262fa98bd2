/*
 * Turns the command line into a SimOptions: it defines the options, handles help and version, then
 * checks the link choice, numeric ranges, product, version and cabinet options, an optional INI
 * file of per-board overrides, fault rules and meter settings, building one board identity per
 * board. Every failure prints a message on stderr and sets exit code 2; help and version print on
 * stdout, set exit code 0 and also return false, so false means stop and the exit code tells why.
 * The result is written to out only after every check has passed, and a backup folder, when given,
 * replaces the board count and the identities built before it.
 */
#include "SimOptions.h"

#include "BackupWall.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>

#include "FaultInjector.h"

namespace {

// Always returns false, so callers can end a check with a single return fail(...).
bool fail(const QString &message, int *exitCode)
{
    QTextStream(stderr) << "krmsim: " << message << '\n';
    *exitCode = 2;
    return false;
}

// An option left out keeps the caller's default in out; a value that is not a whole number from
// min to max fails the parse.
bool intOption(const QCommandLineParser &p, const QString &name, int min, int max, int *out, int *exitCode)
{
    if (!p.isSet(name))
        return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max)
        return fail(QStringLiteral("--%1 must be a number from %2 to %3, not \"%4\"").arg(name).arg(min).arg(max).arg(p.value(name)), exitCode);
    *out = v;
    return true;
}

} // namespace

bool SimOptions::parse(const QStringList &arguments, SimOptions *out, int *exitCode)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Plays a chain of LED controller boards on a pseudo-terminal or as a TCP client of TarvoKRM,\n"
        "answering command frames like the hardware, with faults on demand."));
    p.addHelpOption();
    p.addVersionOption();
    // For the numeric options the default given here is only help text, because intOption returns
    // early unless the option was set; product, by contrast, reads value() and gets "hdmi" when
    // absent.
    p.addOptions({
        {QStringLiteral("pty"), QStringLiteral("Create a pseudo-terminal and a symlink to it at <path>."), QStringLiteral("path")},
        {QStringLiteral("connect"), QStringLiteral("Connect to TarvoKRM's network server at <host:port>, retrying until it listens."), QStringLiteral("host:port")},
        {QStringLiteral("boards"), QStringLiteral("Boards (sending cards) in the chain, 1-254 (default 3)."), QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("product"), QStringLiteral("Product type: hdmi (broadcast frames unanswered) or bnc (answered). Default hdmi."), QStringLiteral("hdmi|bnc"), QStringLiteral("hdmi")},
        {QStringLiteral("receivers"), QStringLiteral("Receiving cards behind each board, 0-65535 (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("baud"), QStringLiteral("Pace the bytes sent and accepted to <n>/10 bytes per second (8N1). 0 = unpaced (default)."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("log"), QStringLiteral("Append every frame in and out, one line each with a timestamp, to <file>."), QStringLiteral("file")},
        {QStringLiteral("fault"), QStringLiteral("Inject a fault; repeatable. ") + FaultInjector::syntaxHelp(), QStringLiteral("rule")},
        {QStringLiteral("seed"), QStringLiteral("Seed for fault probabilities and garbage bytes (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("reset-ms"), QStringLiteral("Silence after an accepted upgrade end frame, in ms (default 3000)."), QStringLiteral("ms"), QStringLiteral("3000")},
        {QStringLiteral("dump-firmware"), QStringLiteral("Write each received upgrade image to <dir>/board<N>-<mcu|fpga>-<sending|receiving>.bin."), QStringLiteral("dir")},
        {QStringLiteral("fpga-version"), QStringLiteral("FPGA version bytes of every board, e.g. 2.1.0 (up to 20 numbers)."), QStringLiteral("list")},
        {QStringLiteral("mcu-version"), QStringLiteral("MCU version bytes of every board, e.g. 1.3.0."), QStringLiteral("list")},
        {QStringLiteral("cabinet-type"), QStringLiteral("Cabinet type text (default P3.9)."), QStringLiteral("text")},
        {QStringLiteral("cabinet-id"), QStringLiteral("Cabinet ID text; default: the board number."), QStringLiteral("text")},
        {QStringLiteral("cabinet-columns"), QStringLiteral("Cabinet pixel columns (default 128)."), QStringLiteral("n")},
        {QStringLiteral("cabinet-rows"), QStringLiteral("Cabinet pixel rows (default 128)."), QStringLiteral("n")},
        {QStringLiteral("cabinet-description"), QStringLiteral("Cabinet description text (default krmsim)."), QStringLiteral("text")},
        {QStringLiteral("from-backup"), QStringLiteral("Start with what a wall backup folder (krmctl wall backup) holds: its board count, version records, configuration, screen connection, gamma and adjustment."), QStringLiteral("dir")},
        {QStringLiteral("config"), QStringLiteral("INI file with per-board groups [Board1], [Board2] ... (keys FpgaVersion, McuVersion, Product, CabinetType, CabinetId, PixelColumns, PixelRows, Description); they override the options above."), QStringLiteral("file")},
        {QStringLiteral("state-file"), QStringLiteral("Keep what every board holds (display adjustment, receiving-card and driver-IC registers, HDMI layout, correction, position, seams, module, stored images) as JSON in <file>, rewritten after each write but bulk data. SIGUSR1 prints the same JSON."), QStringLiteral("file")},
        {QStringLiteral("meter-pty"), QStringLiteral("Also play the colour meter (CS-2000, ASCII lines) on a pseudo-terminal of its own with a symlink at <path>; it measures what the chain shows. Needs --pty or --connect."), QStringLiteral("path")},
        {QStringLiteral("meter-board"), QStringLiteral("The board whose wall the meter measures (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("meter-peak"), QStringLiteral("Luminance of full white at full brightness, in cd/m2 (default 800)."), QStringLiteral("cd"), QStringLiteral("800")},
        {QStringLiteral("meter-time-ms"), QStringLiteral("The meter's measuring time in ms (default 1000)."), QStringLiteral("ms"), QStringLiteral("1000")},
        {QStringLiteral("meter-fault"), QStringLiteral("Make the meter misbehave; repeatable. ") + SimMeter::faultHelp() + QStringLiteral(". Example: refuse=SPMS"), QStringLiteral("rule")},
        {QStringLiteral("ready-file"), QStringLiteral("Write the link name to <file> once the simulator listens (pty) or is connected (TCP)."), QStringLiteral("file")},
    });
    // Unknown options and missing option values are reported with the parser's own text and end
    // with exit code 2.
    if (!p.parse(arguments))
        return fail(p.errorText(), exitCode);
    // Help and version return false with exit code 0, so the caller stops without an error.
    if (p.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << p.helpText();
        *exitCode = 0;
        return false;
    }
    if (p.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << "krmsim " << QCoreApplication::applicationVersion() << '\n';
        *exitCode = 0;
        return false;
    }
    // No positional arguments are accepted; the first stray one is named in the message.
    if (!p.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(p.positionalArguments().first()), exitCode);

    SimOptions o;
    o.ptyPath = p.value(QStringLiteral("pty"));
    if (p.isSet(QStringLiteral("connect"))) {
        const QString v = p.value(QStringLiteral("connect"));
        // The last colon splits host from port, so "localhost:7000" gives host "localhost" and
        // port 7000; no colon, or a colon at position 0, leaves ok false and fails.
        const int colon = v.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int port = colon > 0 ? v.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || port < 1 || port > 65535)
            return fail(QStringLiteral("--connect needs HOST:PORT, not \"%1\"").arg(v), exitCode);
        o.connectHost = v.left(colon);
        o.connectPort = quint16(port);
    }
    o.meterPtyPath = p.value(QStringLiteral("meter-pty"));
    // Checked before the exactly-one rule below, so a meter pty with no link gets its own message.
    if (!o.meterPtyPath.isEmpty() && o.ptyPath.isEmpty() && o.connectHost.isEmpty())
        return fail(QStringLiteral("--meter-pty needs the controller link beside it: add --pty PATH or --connect HOST:PORT"), exitCode);
    // Paths are compared in absolute form, so "./a" and "a" count as the same.
    if (!o.meterPtyPath.isEmpty() && QFileInfo(o.meterPtyPath).absoluteFilePath() == QFileInfo(o.ptyPath).absoluteFilePath())
        return fail(QStringLiteral("--meter-pty and --pty need different paths"), exitCode);
    // Giving both a pty and a connect target fails here, as does giving neither.
    if (o.ptyPath.isEmpty() == o.connectHost.isEmpty())
        return fail(QStringLiteral("give exactly one of --pty PATH and --connect HOST:PORT"), exitCode);

    // reset-ms and seed are parsed into plain ints, so the range check runs before they are stored
    // in their own types.
    int resetMs = 3000;
    int seed = 1;
    // Short-circuit evaluation stops at the first bad option, whose message has already been
    // printed.
    if (!intOption(p, QStringLiteral("boards"), 1, SimChain::kMaxBoards, &o.chain.boards, exitCode)
        || !intOption(p, QStringLiteral("receivers"), 0, 65535, &o.chain.receivers, exitCode)
        || !intOption(p, QStringLiteral("baud"), 0, 100000000, &o.baud, exitCode)
        || !intOption(p, QStringLiteral("reset-ms"), 0, 3600000, &resetMs, exitCode)
        || !intOption(p, QStringLiteral("seed"), 0, INT_MAX, &seed, exitCode))
        return false;
    o.chain.resetMs = resetMs;
    o.seed = quint32(seed);
    // product always has a value, "hdmi" by default, and is compared case-insensitively.
    const QString product = p.value(QStringLiteral("product")).toLower();
    if (product == QLatin1String("hdmi"))
        o.chain.product = SimChain::Product::Hdmi;
    else if (product == QLatin1String("bnc"))
        o.chain.product = SimChain::Product::Bnc;
    else
        return fail(QStringLiteral("--product is hdmi or bnc, not \"%1\"").arg(product), exitCode);

    // Options set here form the base identity copied to every board; only the cabinet ID differs
    // per board, unless the INI file overrides more.
    BoardIdentity base;
    base.product = o.chain.product == SimChain::Product::Hdmi ? QStringLiteral("HDMI") : QStringLiteral("BNC");
    QString error;
    if (p.isSet(QStringLiteral("fpga-version")) && !BoardIdentity::parseVersion(p.value(QStringLiteral("fpga-version")), &base.fpgaVersion, &error))
        return fail(error, exitCode);
    if (p.isSet(QStringLiteral("mcu-version")) && !BoardIdentity::parseVersion(p.value(QStringLiteral("mcu-version")), &base.mcuVersion, &error))
        return fail(error, exitCode);
    if (p.isSet(QStringLiteral("cabinet-type")))
        base.cabinetType = p.value(QStringLiteral("cabinet-type"));
    if (p.isSet(QStringLiteral("cabinet-description")))
        base.description = p.value(QStringLiteral("cabinet-description"));
    if (!intOption(p, QStringLiteral("cabinet-columns"), 0, 65535, &base.pixelColumns, exitCode)
        || !intOption(p, QStringLiteral("cabinet-rows"), 0, 65535, &base.pixelRows, exitCode))
        return false;
    // ini stays null without --config; iniOwner keeps the settings alive for the rest of the
    // parse.
    QSettings *ini = nullptr;
    QScopedPointer<QSettings> iniOwner;
    if (p.isSet(QStringLiteral("config"))) {
        const QString path = p.value(QStringLiteral("config"));
        if (!QFileInfo(path).isReadable())
            return fail(QStringLiteral("cannot read the config file %1").arg(path), exitCode);
        iniOwner.reset(new QSettings(path, QSettings::IniFormat));
        iniOwner->setIniCodec("UTF-8");
        if (iniOwner->status() != QSettings::NoError)
            return fail(QStringLiteral("the config file %1 is not a valid INI file").arg(path), exitCode);
        ini = iniOwner.data();
        // Groups must be Board1 upward with no leading zero: "Board07" and "Board0" fail the
        // pattern, while "Board300" matches it but exceeds kMaxBoards.
        static const QRegularExpression boardGroup(QStringLiteral("^Board([1-9][0-9]{0,2})$"));
        // A group for a board beyond the chosen board count passes this check and is simply never
        // read.
        for (const QString &group : ini->childGroups()) {
            const QRegularExpressionMatch m = boardGroup.match(group);
            if (!m.hasMatch() || m.captured(1).toInt() > SimChain::kMaxBoards)
                return fail(QStringLiteral("%1: unknown group [%2]; groups are [Board1] to [Board254]").arg(path, group), exitCode);
        }
        // Keys outside any group are the top-level keys; the first one found is named.
        if (!ini->childKeys().isEmpty())
            return fail(QStringLiteral("%1: key \"%2\" outside a [BoardN] group").arg(path, ini->childKeys().first()), exitCode);
    }
    for (int b = 1; b <= o.chain.boards; ++b) {
        BoardIdentity id = base;
        // The cabinet ID defaults to the board number as text ("1", "2", ...); a --cabinet-id
        // value is given to every board alike.
        id.cabinetId = p.isSet(QStringLiteral("cabinet-id")) ? p.value(QStringLiteral("cabinet-id")) : QString::number(b);
        // Command-line values are validated before the INI group is applied, so a bad option is
        // reported even when the file would override it.
        QString problem = id.validate();
        if (problem.isEmpty() && ini) {
            ini->beginGroup(QStringLiteral("Board%1").arg(b));
            // readSettings may fail without a message, so a generic one is supplied to make sure
            // the failure is still reported.
            if (!id.readSettings(*ini, &problem) && problem.isEmpty())
                problem = QStringLiteral("invalid entry");
            ini->endGroup();
        }
        if (!problem.isEmpty())
            return fail(QStringLiteral("board %1: %2").arg(b).arg(problem), exitCode);
        o.chain.identities << id;
    }

    // A throwaway injector only checks that each rule parses; the rule texts themselves are kept
    // in the options.
    FaultInjector check;
    for (const QString &rule : p.values(QStringLiteral("fault"))) {
        if (!check.addRule(rule, &error))
            return fail(error, exitCode);
        o.faults << rule;
    }
    // meter-board is bounded by the board count settled so far; with --from-backup it is adjusted
    // again below to the backup's count.
    if (!intOption(p, QStringLiteral("meter-board"), 1, o.chain.boards, &o.meter.board, exitCode)
        || !intOption(p, QStringLiteral("meter-time-ms"), 0, SimMeter::kMaxMeasureMs, &o.meter.measureMs, exitCode))
        return false;
    if (p.isSet(QStringLiteral("meter-peak"))) {
        bool ok = false;
        o.meter.peak = p.value(QStringLiteral("meter-peak")).toDouble(&ok);
        // !(peak > 0.0) rejects zero and negative values and would also reject NaN.
        if (!ok || !(o.meter.peak > 0.0) || o.meter.peak > 1e6)
            return fail(QStringLiteral("--meter-peak must be a luminance above 0 and up to 1000000 cd/m2, not \"%1\"").arg(p.value(QStringLiteral("meter-peak"))), exitCode);
    }
    // The meter's noise uses the same seed as the chain.
    o.meter.seed = o.seed;
    for (const QString &rule : p.values(QStringLiteral("meter-fault"))) {
        if (!SimMeter::checkFault(rule, &error))
            return fail(error, exitCode);
        o.meterFaults << rule;
    }
    o.logPath = p.value(QStringLiteral("log"));
    o.dumpDir = p.value(QStringLiteral("dump-firmware"));
    o.readyFile = p.value(QStringLiteral("ready-file"));
    o.stateFile = p.value(QStringLiteral("state-file"));
    if (p.isSet(QStringLiteral("from-backup"))) {
        // The backup decides the board count and each board's record; the options above give way.
        o.fromBackup = p.value(QStringLiteral("from-backup"));
        // Identities built from the options are discarded, since configure fills the chain from
        // the backup.
        o.chain.identities.clear();
        // The product asked for is remembered because configure may replace it with the backup's.
        const SimChain::Product asked = o.chain.product;
        if (!BackupWall::configure(o.fromBackup, &o.chain, &error))
            return fail(error, exitCode);
        // The backup's product type holds unless --product says another.
        if (p.isSet(QStringLiteral("product")) && o.chain.product != asked)
            return fail(QStringLiteral("--product %1 does not fit the backup, taken on a %2 product")
                            .arg(product, o.chain.product == SimChain::Product::Bnc ? QStringLiteral("bnc") : QStringLiteral("hdmi")),
                        exitCode);
        // A meter board valid for the option count may exceed the backup's count; it then falls
        // back to board 1 rather than failing.
        if (o.meter.board > o.chain.boards)
            o.meter.board = 1;
    }
    *out = o;
    // Returns true only when every check has passed, after out has been filled.
    return true;
}
