/*
 * Implements the poscal command. runPoscal takes the first argument as the subcommand and hands
 * the rest to runSend, runColour or runState. Each of these builds a single frame: from a loaded
 * position-correction table, from three colour names, or from a state number. It passes that frame
 * with a label to CorrectionRun::sendOrPrint. Every argument is checked before the frame is built,
 * so a bad argument ends in a usage error or a failure and nothing goes out.
 */
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CorrectionRun.h"
#include "calibration/ColourExchange.h"
#include "calibration/PositionTable.h"

namespace {

// Default options apart from the label, which tells sendOrPrint which subcommand's run this is.
CorrectionRun::Options labelled(const QString &label)
{
    CorrectionRun::Options options;
    options.label = label;
    return options;
}

// The selector index of a colour word; -1 for any other word.
int colourIndex(const QString &word)
{
    if (word == QLatin1String("red"))
        return ColourExchange::Red;
    if (word == QLatin1String("green"))
        return ColourExchange::Green;
    if (word == QLatin1String("blue"))
        return ColourExchange::Blue;
    return -1;
}

// A single argument that starts with "--" is refused, so an option is never taken for the file
// name.
int runSend(CliContext &ctx, const QStringList &args)
{
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return ctx.usageError(QStringLiteral("send takes one position-correction file (.dat)"));
    QVector<quint16> entries;
    QString error;
    // load fills either the entries or the error; on failure its message becomes the exit message
    // and nothing is sent.
    if (!PositionTable::load(args.first(), &entries, &error))
        return ctx.fail(error);
    // The whole table travels as this one frame.
    return CorrectionRun::sendOrPrint(ctx, {PositionTable::frame(entries)}, labelled(QStringLiteral("poscal send")));
}

int runColour(CliContext &ctx, const QStringList &args)
{
    if (args.size() != 3)
        return ctx.usageError(QStringLiteral("colour takes the colours seen in states 1, 2 and 3: red|green|blue each"));
    // seen[i] holds the selector index of the colour named for state i+1; "red blue purple" stops
    // at state 3 with a usage error before any frame is built.
    int seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = colourIndex(args.at(i));
        if (seen[i] < 0)
            return ctx.usageError(QStringLiteral("state %1: '%2' is not red, green or blue").arg(i + 1).arg(args.at(i)));
    }
    QString error;
    // An empty frame means the three colours fit no order, for instance red red blue, and the
    // error says why.
    const QString frame = ColourExchange::exchangeFrame(seen[0], seen[1], seen[2], &error);
    if (frame.isEmpty())
        return ctx.fail(error);
    return CorrectionRun::sendOrPrint(ctx, {frame}, labelled(QStringLiteral("poscal colour")));
}

int runState(CliContext &ctx, const QStringList &args)
{
    const QString state = args.value(0);
    // Only the exact strings "1", "2" and "3" pass, so "01" or " 2" is refused and the toInt below
    // cannot fail.
    if (args.size() != 1 || (state != QLatin1String("1") && state != QLatin1String("2") && state != QLatin1String("3")))
        return ctx.usageError(QStringLiteral("state takes 1, 2 or 3"));
    return CorrectionRun::sendOrPrint(ctx, {ColourExchange::stateFrame(state.toInt())}, labelled(QStringLiteral("poscal state")));
}

// An unknown subcommand is reported by name; with no arguments at all the name in the message is
// empty.
int runPoscal(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    if (sub == QLatin1String("send"))
        return runSend(ctx, args.mid(1));
    if (sub == QLatin1String("colour"))
        return runColour(ctx, args.mid(1));
    if (sub == QLatin1String("state"))
        return runState(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Registers the command with its usage and help text; each subcommand checks its own argument
// count.
const CommandRegistrar kPoscal({
    QStringLiteral("poscal"),
    QStringLiteral("send FILE.dat | state 1|2|3 | colour S1 S2 S3"),
    QStringLiteral("Position calibration: the position-correction table and the light board's colour order"),
    QStringLiteral(
        "send FILE.dat\n"
        "    sends a position-correction file (INI: PosCal/Depth and the comma-separated decimal\n"
        "    entries PosCal/PosCalList) to every receiving card as one 1000 frame, each entry low\n"
        "    byte first. A Depth that differs from the number of entries, or an entry that is not\n"
        "    a decimal 0..65535, ends the command with exit 1 and its message; nothing is sent.\n"
        "state 1|2|3\n"
        "    shows the light board in state 1, 2 or 3 (1d00 at 0x1C, data 01, 02, 03) so the colour\n"
        "    it lights can be named.\n"
        "colour S1 S2 S3\n"
        "    sets the light board's colour order from the colours seen in states 1, 2 and 3, each\n"
        "    red, green or blue (1d00 at 0x1C, data 01..06). Two states of the same colour fit no\n"
        "    order: exit 1 with the message, nothing sent.\n"
        "--dry-run prints the frames as they would go out (board byte stamped, checksum appended)\n"
        "after the same checks, and sends nothing."),
    1,
    -1,
    runPoscal,
});

} // namespace
