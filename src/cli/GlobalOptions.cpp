/*
 * Parses krmctl's command line into the global options, the command name and the command's own
 * words. parse walks the arguments once. The first plain word becomes the command, and later plain
 * words, plus options the global table does not know, go to the command. Known global options are
 * validated by apply as they appear, and the first error ends the parse. A command can claim
 * option names through ownOptionsOf, which is asked once when the command word is seen, so those
 * names pass through to it even when a global option has the same name.
 */
#include "GlobalOptions.h"

#include "protocol/FrameCodec.h"

namespace {

struct OptionSpec
{
    QLatin1String name;
    bool takesValue;
};

// Lists each global option with whether it takes a value. findOption searches this table, so a
// name not listed here is never applied.
const OptionSpec kOptions[] = {
    {QLatin1String("port"), true},   {QLatin1String("scan-extra"), true}, {QLatin1String("listen"), true},
    {QLatin1String("wait"), true},   {QLatin1String("board"), true},      {QLatin1String("product"), true},
    {QLatin1String("yes"), false},   {QLatin1String("dry-run"), false},   {QLatin1String("help"), false},
    {QLatin1String("json"), false},
};

const OptionSpec *findOption(const QString &name)
{
    for (const OptionSpec &o : kOptions)
        if (name == o.name)
            return &o;
    return nullptr;
}

bool parsePort(const QString &text, quint16 &port)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 10);
    // Accepts decimal only. A leading plus is refused explicitly, as is anything above 65535.
    if (!ok || v > 0xFFFF || text.startsWith(QLatin1Char('+')))
        return false;
    port = quint16(v);
    return true;
}

// [HOST:]PORT, with an IPv6 host in brackets: "[::1]:5200".
QString parseListen(const QString &value, GlobalOptions &o)
{
    // Without brackets, a single colon splits host from port. With no colon, or with several as in
    // an unbracketed IPv6 address, the whole value is taken as the port, so "::1:5200" fails as a
    // port.
    QString host, port = value;
    if (value.startsWith(QLatin1Char('['))) {
        const int close = value.indexOf(QStringLiteral("]:"));
        if (close < 0)
            return QStringLiteral("--listen expects [HOST:]PORT, e.g. 5200 or [::1]:5200, not '%1'").arg(value);
        // For "[::1]:5200", close is 4, giving host "::1" and port "5200".
        host = value.mid(1, close - 1);
        port = value.mid(close + 2);
    } else if (value.count(QLatin1Char(':')) == 1) {
        host = value.section(QLatin1Char(':'), 0, 0);
        port = value.section(QLatin1Char(':'), 1);
    }
    if (!parsePort(port, o.listenPort))
        return QStringLiteral("--listen: '%1' is not a TCP port (0..65535)").arg(port);
    // An empty host leaves listenHost as it was. Note that the port is stored before the host is
    // checked.
    if (!host.isEmpty() && !o.listenHost.setAddress(host))
        return QStringLiteral("--listen: '%1' is not an IP address").arg(host);
    o.listen = true;
    return QString();
}

QString apply(const QString &name, const QString &value, ParsedCommandLine &p)
{
    GlobalOptions &o = p.options;
    if (name == QLatin1String("port")) {
        if (value.trimmed().isEmpty())
            return QStringLiteral("--port needs a port name");
        o.port = value.trimmed();
    } else if (name == QLatin1String("scan-extra")) {
        // Names accumulate over repeated --scan-extra, trimmed, with blanks and duplicates
        // dropped: "a, b,,a" adds a and b.
        for (const QString &n : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!n.trimmed().isEmpty() && !o.scanExtra.contains(n.trimmed()))
                o.scanExtra << n.trimmed();
    } else if (name == QLatin1String("listen")) {
        return parseListen(value, o);
    } else if (name == QLatin1String("wait")) {
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        // A day is far beyond any controller operation; larger values are typing errors.
        if (!ok || !(seconds >= 0) || seconds > 86400)
            return QStringLiteral("--wait expects seconds (0 to 86400), not '%1'").arg(value);
        // Rounds to the nearest millisecond: 1.5 gives 1500, and 0.0004 gives 0.
        o.waitMs = int(seconds * 1000 + 0.5);
    } else if (name == QLatin1String("board")) {
        if (value.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            o.allBoards = true;
            // Under all, board also becomes 1, the board that detect probes.
            o.board = 1;
        } else {
            bool ok = false;
            const int n = value.toInt(&ok, 10);
            // A signed form such as "+3" is refused along with zero and numbers above kMaxBoard.
            if (!ok || n < 1 || n > GlobalOptions::kMaxBoard || value.startsWith(QLatin1Char('+')))
                return QStringLiteral("--board expects 'all' or a board number 1..%1, not '%2'")
                    .arg(GlobalOptions::kMaxBoard)
                    .arg(value);
            o.allBoards = false;
            o.board = n;
        }
    } else if (name == QLatin1String("product")) {
        if (value.compare(QLatin1String("hdmi"), Qt::CaseInsensitive) == 0)
            o.product = GlobalOptions::Product::Hdmi;
        else if (value.compare(QLatin1String("bnc"), Qt::CaseInsensitive) == 0)
            o.product = GlobalOptions::Product::Bnc;
        else
            return QStringLiteral("--product expects hdmi or bnc, not '%1'").arg(value);
    } else if (name == QLatin1String("yes")) {
        o.yes = true;
    } else if (name == QLatin1String("dry-run")) {
        o.dryRun = true;
    } else if (name == QLatin1String("help")) {
        p.help = true;
    } else if (name == QLatin1String("json")) {
        o.json = true;
    }
    return QString();
}

} // namespace

QString GlobalOptions::boardByte() const
{
    // Under all, frames address ff; otherwise they carry the board number as FrameCodec::hexByte
    // writes it.
    return allBoards ? QStringLiteral("ff") : FrameCodec::hexByte(board);
}

int GlobalOptions::prodType() const
{
    // Hdmi gives 0 and Bnc gives 1; Unset falls out of the switch to -1.
    switch (product) {
    case Product::Hdmi:
        return 0;
    case Product::Bnc:
        return 1;
    case Product::Unset:
        break;
    }
    return -1;
}

// Example: "--board 3 gamma fixed --gamma 2.2 --mode A" applies board 3, makes gamma the command,
// and passes fixed, --gamma, 2.2, --mode and A to it as arguments, since gamma and mode are not
// global names.
ParsedCommandLine ParsedCommandLine::parse(const QStringList &args,
                                            const std::function<QStringList(const QString &)> &ownOptionsOf)
{
    ParsedCommandLine p;
    QStringList commandOwns;
    bool optionsEnded = false;
    bool haveCommand = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" and every word after "--" are plain words. The first plain word becomes the
        // command even when it follows "--".
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            if (haveCommand) {
                p.arguments << arg;
            } else {
                p.command = arg;
                haveCommand = true;
                if (ownOptionsOf)
                    commandOwns = ownOptionsOf(arg);
            }
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // -h sets help wherever it appears before "--".
        if (arg == QLatin1String("-h")) {
            p.help = true;
            continue;
        }
        // Before the command, such words are errors, since no command is there to take them.
        if (!arg.startsWith(QLatin1String("--"))) {
            // Single-dash words (negative numbers, a command's short options) belong to the command.
            if (!haveCommand) {
                p.error = QStringLiteral("unknown option '%1'").arg(arg);
                return p;
            }
            p.arguments << arg;
            continue;
        }
        const int eq = arg.indexOf(QLatin1Char('='));
        // The name is the text between "--" and any "=": "--wait=2" gives wait.
        const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
        // Before the command word, commandOwns is empty, so a name is always looked up among the
        // global options there.
        const OptionSpec *opt = commandOwns.contains(name) ? nullptr : findOption(name);
        if (!opt) {
            if (!haveCommand) {
                p.error = QStringLiteral("unknown option '%1'").arg(arg);
                return p;
            }
            p.arguments << arg; // the command's own option
            continue;
        }
        QString value;
        if (opt->takesValue) {
            if (eq >= 0) {
                value = arg.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The value is the next word whatever it looks like, so "--port --json" takes
                // "--json" as the port name.
                value = args.at(++i);
            } else {
                p.error = QStringLiteral("option --%1 needs a value").arg(name);
                return p;
            }
        } else if (eq >= 0) {
            p.error = QStringLiteral("option --%1 takes no value").arg(name);
            return p;
        }
        // apply returns an empty string on success, so any text here ends the parse with that
        // message.
        p.error = apply(name, value, p);
        if (!p.error.isEmpty())
            return p;
    }
    return p;
}

QString globalOptionsHelp()
{
    return QStringLiteral(
        "  --port NAME            use this serial port for the controller instead of scanning\n"
        "  --scan-extra NAMES     extra serial port names for the scan, comma-separated\n"
        "                         (e.g. a simulator's pty); repeatable\n"
        "  --listen [HOST:]PORT   use the network link: listen for the controller on TCP PORT\n"
        "                         (HOST: the local address to listen on; IPv6 in brackets)\n"
        "  --wait SECONDS         how long to wait for the controller (fractions allowed)\n"
        "  --board all|N          the board to address: all boards (default), or board N (1..254);\n"
        "                         detect probes board 1 under all\n"
        "  --product hdmi|bnc     the product type of the connected system; default: the\n"
        "                         window's choice (setting System/ProdType), else hdmi\n"
        "  --yes                  answer yes to every question instead of asking\n"
        "  --dry-run              print the frames an operation would send, send nothing\n"
        "  --json                 commands that read print one JSON document on stdout instead\n"
        "                         of text (keys in the README); messages stay on stderr\n"
        "  -h, --help             this help; after a command, that command's help\n");
}
