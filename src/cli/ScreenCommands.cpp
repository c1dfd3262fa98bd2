/*
 * Implements the screen command, whose four subcommands share option parsing through CommandWords.
 * send and simple turn a connection file or a simple-screen description into a ScreenLayout, then
 * into HDMI or BNC frames for ListSend::send. read starts a ScreenReader on a link session, and
 * the reader saves the layout it reads back. picture draws a layout into a file with WallPainter
 * without opening any link. Numbers are parsed here and range-checked through ScreenLimits, and
 * every refusal happens before a frame is built.
 */
#include <QFileInfo>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "ScreenReader.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"
#include "screen/ScreenLimits.h"
#include "screen/SimpleScreen.h"
#include "WallPainter.h"

namespace {

using Words = CommandWords;

// Thin wrapper over CommandWords::split. Options in `known` take one value; those in `repeatable`
// may be given more than once and are collected in w.values.
bool split(const QStringList &args, const QStringList &known, const QStringList &repeatable, Words *words,
           QString *error)
{
    return CommandWords::split(args, known, repeatable, words, error);
}

// A whole number as typed; the range is checked by the screen core, which names the value.
bool number(const QString &option, const QString &text, qint64 *out, QString *error)
{
    // Parsed in base 10 after trimming, so " 12 " passes while "0x10" and "1.5" are refused.
    bool ok = false;
    *out = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        *error = QStringLiteral("--%1 expects a whole number, not '%2'").arg(option, text);
    return ok;
}

// Port 0 means no BNC port was named, so the message speaks of any BNC port rather than a numbered
// one.
QString noCellsText(const QString &file, bool hdmi, int port)
{
    if (hdmi)
        return QStringLiteral("%1 has no cells on the HDMI output").arg(file);
    return port == 0 ? QStringLiteral("%1 has no cells on a BNC port").arg(file)
                     : QStringLiteral("%1 has no cells on BNC port %2").arg(file).arg(port);
}

// --output (hdmi or bnc; `fallback` when left out, required when empty) and --port (1..4 with
// bnc, 0 when not given), as send and picture take them. False with a usage message.
bool outputChoice(const Words &w, const QString &sub, const QString &fallback, bool *hdmi, int *port, QString *error)
{
    // send passes an empty fallback, so a missing --output gives "", which is neither hdmi nor bnc
    // and fails; picture passes "hdmi" and so defaults to it.
    const QString output = w.has(QStringLiteral("output")) ? w.value(QStringLiteral("output")) : fallback;
    *hdmi = output == QLatin1String("hdmi");
    if (!*hdmi && output != QLatin1String("bnc")) {
        *error = QStringLiteral("%1 needs --output hdmi or --output bnc").arg(sub);
        return false;
    }
    *port = 0;
    // --port with hdmi is refused rather than ignored, because the name would otherwise silently
    // do nothing.
    if (w.has(QStringLiteral("port"))) {
        if (*hdmi) {
            *error = QStringLiteral("--port chooses a BNC port; it goes with --output bnc");
            return false;
        }
        const QString text = w.value(QStringLiteral("port"));
        *port = text.toInt();
        // toInt yields 0 for non-numbers, which the lower bound catches. The length test rejects
        // forms toInt would still accept, such as "02" or "+3".
        if (*port < 1 || *port > 4 || text.size() != 1) {
            *error = QStringLiteral("--port expects a BNC port 1..4, not '%1'").arg(text);
            return false;
        }
    }
    return true;
}

int runSend(CliContext &ctx, const QStringList &args)
{
    Words w;
    QString error;
    // send allows only --output and --port; whatever split cannot place comes back as its message
    // and is shown as a usage error.
    if (!split(args, {"output", "port"}, {}, &w, &error))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("send needs one FILE.ini"));
    bool hdmi = true;
    int port = 0;
    // The initial hdmi and port values are overwritten by outputChoice whenever it succeeds.
    if (!outputChoice(w, QStringLiteral("send"), QString(), &hdmi, &port, &error))
        return ctx.usageError(error);

    ConnectionFile::Content content;
    if (!ConnectionFile::load(w.plain.first(), &content, &error))
        return ctx.fail(error);
    // layoutOn picks the cells for the chosen output; port 0 stands for no port named.
    const ScreenLayout layout = ConnectionFile::layoutOn(content, hdmi, port);
    // An empty layout is refused here only for bnc. For hdmi the frame builder below decides,
    // failing with its own error when it returns no frames.
    if (!hdmi && layout.cards.isEmpty())
        return ctx.fail(noCellsText(w.plain.first(), hdmi, port));
    // An empty frame list always means failure, with error set by the builder.
    const QStringList frames = hdmi ? ScreenFrames::hdmi(layout, &error) : ScreenFrames::bnc(layout, &error);
    if (frames.isEmpty())
        return ctx.fail(error);
    // ListSend::send takes the frames from here, and its result is the exit code.
    return ListSend::send(ctx, frames);
}

int runSimple(CliContext &ctx, const QStringList &args)
{
    Words w;
    QString error;
    // The five required options are checked after split, because split only knows which options
    // are allowed, not which are needed.
    const QStringList required{"columns", "rows", "card-width", "card-height", "pattern"};
    if (!split(args, required + QStringList{"x", "y", "sending-card"}, {"block"}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    for (const QString &name : required)
        if (!w.has(name))
            return ctx.usageError(QStringLiteral("simple needs --%1").arg(name));

    // Defaults for the optional values: x and y start at 0 and the sending card at 1. The required
    // ones are always overwritten.
    qint64 columns = 0, rows = 0, width = 0, height = 0, pattern = 0, x = 0, y = 0, sendingCard = 1;
    // This table pairs each option name with its variable so that one loop parses them all. Absent
    // optional options are skipped and keep their defaults.
    const struct
    {
        const char *name;
        qint64 *out;
    } fields[] = {{"columns", &columns}, {"rows", &rows},   {"card-width", &width}, {"card-height", &height},
                  {"pattern", &pattern}, {"x", &x},         {"y", &y},              {"sending-card", &sendingCard}};
    for (const auto &f : fields) {
        const QString name = QLatin1String(f.name);
        if (w.has(name) && !number(name, w.value(name), f.out, &error))
            return ctx.usageError(error);
    }
    // Columns, rows and sending card must lie in 1..kMaxByte, and the pattern must pass
    // ScreenLimits::pattern. Width, height, x and y go on to the SimpleScreen unchecked here.
    // Out-of-range values are failures, not usage errors.
    if (!ScreenLimits::inRange(columns, 1, ScreenLimits::kMaxByte, ScreenLimits::columnsName(), &error)
        || !ScreenLimits::inRange(rows, 1, ScreenLimits::kMaxByte, ScreenLimits::rowsName(), &error)
        || !ScreenLimits::pattern(pattern, &error)
        || !ScreenLimits::inRange(sendingCard, 1, ScreenLimits::kMaxByte, QStringLiteral("--sending-card"), &error))
        return ctx.fail(error);

    SimpleScreen screen;
    screen.level = SimpleScreen::Level::Simple;
    screen.columns = int(columns);
    screen.rows = int(rows);
    screen.cardWidth = width;
    screen.cardHeight = height;
    screen.pattern = int(pattern);
    screen.startX = x;
    screen.startY = y;
    screen.sendingCard = int(sendingCard);
    // Every --block given, in the order QMultiMap hands them back.
    const QStringList blocks = w.values.values(QStringLiteral("block"));
    // Without --block, port 1 (index 0) carries the whole columns x rows grid.
    if (blocks.isEmpty())
        screen.ports[0] = SimpleScreen::Block{int(columns), int(rows)};
    // QMultiMap hands repeated values back newest first.
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it) {
        // "2:4:3" gives port 2 with 4 columns and 3 rows; "2:4" or "2:4:3:1" fails the part count
        // and gets the usage message.
        const QStringList parts = it->split(QLatin1Char(':'));
        qint64 v[3] = {0, 0, 0};
        if (parts.size() != 3 || !number(QStringLiteral("block"), parts[0], &v[0], &error)
            || !number(QStringLiteral("block"), parts[1], &v[1], &error)
            || !number(QStringLiteral("block"), parts[2], &v[2], &error))
            return ctx.usageError(QStringLiteral("--block expects PORT:COLUMNS:ROWS, e.g. 2:4:3, not '%1'").arg(*it));
        // The port must be 1..4; columns and rows go through gridSize, and its error names which
        // of the two was wrong.
        if (!ScreenLimits::inRange(v[0], 1, 4, SimpleScreen::portName(), &error)
            || !ScreenLimits::gridSize(v[1], ScreenLimits::columnsName(), &error)
            || !ScreenLimits::gridSize(v[2], ScreenLimits::rowsName(), &error))
            return ctx.fail(error);
        // ports is indexed by port minus one. A block that already has a size means the same port
        // was named twice.
        SimpleScreen::Block &block = screen.ports[size_t(v[0] - 1)];
        if (block.columns != 0 || block.rows != 0)
            return ctx.usageError(QStringLiteral("--block: port %1 given twice").arg(v[0]));
        block = SimpleScreen::Block{int(v[1]), int(v[2])};
    }
    // layout returns the cards of every block. An empty result with no error message gets the
    // generic text instead.
    const ScreenLayout layout = screen.layout(&error);
    if (layout.cards.isEmpty())
        return ctx.fail(error.isEmpty() ? QStringLiteral("no block has cards; nothing to send") : error);
    // simple always sends BNC cutting tables, never HDMI frames.
    const QStringList frames = ScreenFrames::bnc(layout, &error);
    if (frames.isEmpty())
        return ctx.fail(error);
    return ListSend::send(ctx, frames);
}

int runRead(CliContext &ctx, const QStringList &args)
{
    Words w;
    QString error;
    // read allows only --out and --cards.
    if (!split(args, {"out", "cards"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    if (!w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("read needs --out FILE.ini"));
    const QString out = w.value(QStringLiteral("out"));
    qint64 cards = 0;
    const bool cardsGiven = w.has(QStringLiteral("cards"));
    if (cardsGiven) {
        if (!number(QStringLiteral("cards"), w.value(QStringLiteral("cards")), &cards, &error))
            return ctx.usageError(error);
        // A given card count must be 1..kMaxHdmiCard; a bad value fails before any link is opened.
        if (!ScreenLimits::inRange(cards, 1, ScreenLimits::kMaxHdmiCard, ScreenLimits::cardCountName(), &error))
            return ctx.fail(error);
    }
    // A dry run talks to no boards and so cannot count them, which is why --cards is required
    // here. The printed frames are the read list for N cards.
    if (ctx.options().dryRun) {
        if (!cardsGiven)
            return ctx.usageError(QStringLiteral("--dry-run finds no cards to count: give --cards N"));
        return ListSend::printDryRun(ctx, ScreenFrames::readList(int(cards), &error));
    }
    // Counting the boards scans serial ports, which --listen rules out, so the count has to be
    // given.
    if (!cardsGiven && ctx.options().listen)
        return ctx.usageError(QStringLiteral("counting the cards scans serial ports; with --listen give --cards N"));
    // Only the folder of --out is checked up front, so a bad path fails before connecting. The
    // file itself is written by the reader once everything has been read.
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return ctx.fail(QStringLiteral("no such folder: %1").arg(QFileInfo(out).absolutePath()));

    // The ScreenReader's QObject parent is the session, so the session owns it. The reader
    // finishes the command itself when its read completes.
    LinkSession *session = ListSend::newSession(ctx);
    auto *reader = new ScreenReader(ctx, session, out);
    // With --cards the read starts for that many cards once connected; otherwise it starts for the
    // count found by counting the boards.
    if (cardsGiven)
        return ListSend::whenConnected(ctx, session, [reader, cards] { reader->start(int(cards)); });
    return ListSend::whenCounted(ctx, session, [reader](int count) { reader->start(count); });
}

// Draws without a controller: --dry-run and the link options change nothing here.
int runPicture(CliContext &ctx, const QStringList &args)
{
    Words w;
    QString error;
    // picture allows --output, --port and --out; the input file is the one plain word.
    if (!split(args, {"output", "port", "out"}, {}, &w, &error))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("picture needs one FILE.ini"));
    if (!w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("picture needs --out FILE.png or --out FILE.svg"));
    bool hdmi = true;
    int port = 0;
    // Unlike send, picture falls back to hdmi when --output is left out.
    if (!outputChoice(w, QStringLiteral("picture"), QStringLiteral("hdmi"), &hdmi, &port, &error))
        return ctx.usageError(error);

    ConnectionFile::Content content;
    if (!ConnectionFile::load(w.plain.first(), &content, &error))
        return ctx.fail(error);
    const ScreenLayout layout = ConnectionFile::layoutOn(content, hdmi, port);
    // An empty layout is refused for both outputs here, because there would be nothing to draw.
    if (layout.cards.isEmpty())
        return ctx.fail(noCellsText(w.plain.first(), hdmi, port));
    const QString out = w.value(QStringLiteral("out"));
    if (!WallPainter::savePicture(layout, out, &error))
        return ctx.fail(error);
    // On success the path written is printed on stdout.
    ctx.out() << out << '\n';
    return kExitOk;
}

// Dispatches on the first argument; an unknown or missing subcommand is a usage error naming it.
int runScreen(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    if (sub == QLatin1String("send"))
        return runSend(ctx, args.mid(1));
    if (sub == QLatin1String("simple"))
        return runSimple(ctx, args.mid(1));
    if (sub == QLatin1String("read"))
        return runRead(ctx, args.mid(1));
    if (sub == QLatin1String("picture"))
        return runPicture(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Along with the usage and help text, the registry gets the name "port" and a test that is true
// only for picture. The help text ties the first to --port meaning the BNC port after the command
// name, and describes picture as needing no controller.
const CommandRegistrar kScreen({
    QStringLiteral("screen"),
    QStringLiteral("send FILE.ini --output hdmi|bnc [--port 1..4] | simple --columns N --rows M "
                   "--card-width W --card-height H --pattern P [...] | read --out FILE.ini [--cards N] | "
                   "picture FILE.ini --out FILE.png|FILE.svg [--output hdmi|bnc] [--port 1..4]"),
    QStringLiteral("Send, lay out, read back or draw the screen connection (cutting tables)"),
    QStringLiteral(
        "send FILE.ini --output hdmi|bnc [--port 1..4]\n"
        "    loads a connection file and selects its cells in file order on the output, as the\n"
        "    screen connection page does when loading; hdmi sends the HDMI frames (seven\n"
        "    screen-wide, then four per card addressed to its number), bnc the cutting tables\n"
        "    of --port (default 1). A file whose per-port lists (BNC1CoordXList ...) hold cells\n"
        "    sends each port's own list instead, every port that has cells when --port is left\n"
        "    out; hdmi then leaves those cells out.\n"
        "simple --columns N --rows M --card-width W --card-height H --pattern P\n"
        "       [--x X] [--y Y] [--sending-card S] [--block PORT:COLUMNS:ROWS]...\n"
        "    a simple screen in the simple setting, cabled in pattern P (0..7): without --block\n"
        "    the whole N x M block on port 1; with blocks, port k gets its block, the blocks\n"
        "    stacked downwards (patterns 0-3) or side by side (4-7) in port order. Sends the\n"
        "    cutting tables of every port that has cards.\n"
        "read --out FILE.ini [--cards N]\n"
        "    reads the HDMI layout of cards 1..N back (N from counting the boards, or --cards)\n"
        "    and saves it as a connection file that screen send takes.\n"
        "picture FILE.ini --out FILE.png|FILE.svg [--output hdmi|bnc] [--port 1..4]\n"
        "    draws the wiring picture of the cells send would send on the output (default\n"
        "    hdmi): one cell per card with its sending card, port, number and rectangle in\n"
        "    the port's colour, arrows in cabling order from a dot at each output's first\n"
        "    card, the wall's size in the title. PNG or SVG by the suffix; needs no display\n"
        "    and no controller (--dry-run draws all the same). An earlier file is replaced\n"
        "    only when the new one is complete.\n"
        "After the command name --port is the BNC port; put the serial port before it:\n"
        "krmctl --port /dev/ttyUSB0 screen send wall.ini --output bnc --port 2.\n"
        "Values out of range (start or size beyond 0..65535, more than 255 columns, rows or\n"
        "cards, a pattern beyond 0..7) are refused with exit 1 before any frame is built.\n"
        "--dry-run prints the frames as they would go out (board byte stamped, checksum\n"
        "appended) and sends nothing; read --dry-run needs --cards."),
    1,
    -1,
    runScreen,
    {QStringLiteral("port")},
    [](const QStringList &args) { return args.value(0) == QLatin1String("picture"); },
});

} // namespace
