/*
 * Implements the seam command. switch, save and solidify send fixed frame lists from SeamFrames.
 * set parses a grid, joints, a colour and a coefficient into a SeamJoints table, then sends the
 * grid frame followed by the entry frames. read sends the 3503 grid read, learns from the answer
 * how many entries there are, reads them with 3504, and prints or saves them. Every send goes
 * through CorrectionRun::sendOrPrint; for read its Options carry callbacks that share one SeamRead
 * state.
 */
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <memory>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "CorrectionRun.h"
#include "calibration/SeamFrames.h"
#include "calibration/SeamJoints.h"

namespace {

// Default options apart from the label passed to sendOrPrint.
CorrectionRun::Options labelled(const QString &label)
{
    CorrectionRun::Options options;
    options.label = label;
    return options;
}

// A colour's position in this list is the number set sends, and readText maps numbers back through
// it. The order therefore has to match the colour numbers SeamJoints uses.
const QStringList kColourNames = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"),
                                  QStringLiteral("white")};

// Parsed in base 10 and bounded to min..max, e.g. --rows 0 fails against 1..65535. A leading '+'
// is refused even though toInt would accept it.
bool wholeNumber(const CommandWords &w, const QString &name, int min, int max, int *out, QString *error)
{
    const QString text = w.value(name);
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < min || v > max || text.startsWith(QLatin1Char('+'))) {
        *error = QStringLiteral("--%1 expects a whole number %2..%3, not '%4'").arg(name).arg(min).arg(max).arg(text);
        return false;
    }
    *out = v;
    return true;
}

// "1.1", "0.95", "65.535": at most three decimals, so the thousandths are exact.
bool coefficient(const QString &text, int *permille, QString *error)
{
    // One or two integer digits, then up to three decimals padded with zeros. "1.1" gives 1000 +
    // 100 = 1100, "0.95" gives 950, "7" gives 7000 and "65.535" gives 65535. "65.536" (65536) and
    // "99" (99000) exceed 0xFFFF and are refused, and "1." fails the pattern.
    static const QRegularExpression kForm(QStringLiteral("^([0-9]{1,2})(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = kForm.match(text);
    const int v = m.hasMatch() ? m.captured(1).toInt() * 1000 + m.captured(2).leftJustified(3, QLatin1Char('0')).toInt() : -1;
    if (v < 0 || v > 0xFFFF) {
        *error = QStringLiteral("--coefficient expects a decimal 0.000..65.535 with at most three decimals, not '%1'").arg(text);
        return false;
    }
    *permille = v;
    return true;
}

// One --joint: "all", or row|column:LINE[.POSITION], 1-based as the seam view numbers them.
bool selectJoint(const QString &text, SeamJoints *joints, QString *error)
{
    // "all" selects every joint of the grid, in both directions.
    if (text == QLatin1String("all")) {
        joints->selectAll();
        return true;
    }
    // At most five digits per number, so toInt cannot overflow; "row:2" and "row:2.5" both match.
    static const QRegularExpression kForm(QStringLiteral("^(row|column):([0-9]{1,5})(?:\\.([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = kForm.match(text);
    if (!m.hasMatch()) {
        *error = QStringLiteral("--joint expects all, row:LINE[.POSITION] or column:LINE[.POSITION], not '%1'").arg(text);
        return false;
    }
    const bool row = m.captured(1) == QLatin1String("row");
    const int line = m.captured(2).toInt();
    // A grid of R rows has R - 1 row boundaries. With 3 rows the valid lines are 1..2; with 1 row,
    // lines is 0 and the "no boundary" message is used.
    const int lines = row ? joints->rows() - 1 : joints->columns() - 1;
    if (line < 1 || line > lines) {
        *error = lines < 1 ? QStringLiteral("--joint %1: a grid of one %2 has no %2 boundary").arg(text, m.captured(1))
                           : QStringLiteral("--joint %1: the %2 boundaries are 1..%3").arg(text, m.captured(1)).arg(lines);
        return false;
    }
    const SeamJoint::Direction d = row ? SeamJoint::Row : SeamJoint::Column;
    if (m.captured(3).isEmpty()) {
        // With no position the whole boundary line is selected, converted to 0-based.
        joints->setLineSelected(d, line - 1, true);
        return true;
    }
    const int position = m.captured(3).toInt();
    // Positions along a row boundary run over the columns. In a 4 x 5 grid, row:2.5 is valid and
    // row:2.6 is not.
    const int positions = row ? joints->columns() : joints->rows();
    if (position < 1 || position > positions) {
        *error = QStringLiteral("--joint %1: a %2 boundary has positions 1..%3 (the unit %4)")
                     .arg(text, m.captured(1))
                     .arg(positions)
                     .arg(row ? QStringLiteral("columns") : QStringLiteral("rows"));
        return false;
    }
    // Column joints are addressed row first, so position and line swap places compared with
    // rowJoint.
    joints->setSelected(row ? joints->rowJoint(line - 1, position - 1) : joints->columnJoint(position - 1, line - 1), true);
    return true;
}

int runSet(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"rows", "columns", "unit-width", "unit-height", "colour", "coefficient"}, {"joint"}, &w,
                             &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    // --rows, --columns, at least one --joint and --coefficient are needed; unit sizes and colour
    // are optional.
    for (const char *name : {"rows", "columns", "joint", "coefficient"})
        if (!w.has(QLatin1String(name)))
            return ctx.usageError(QStringLiteral("set needs --rows R --columns C --joint J... --coefficient X"));
    SeamJointFrames::Grid grid;
    // Unit width and height keep the Grid's own values when not given. Every refusal here is a
    // usage error.
    if (!wholeNumber(w, QStringLiteral("rows"), 1, 0xFFFF, &grid.rows, &error)
        || !wholeNumber(w, QStringLiteral("columns"), 1, 0xFFFF, &grid.columns, &error)
        || (w.has(QStringLiteral("unit-width")) && !wholeNumber(w, QStringLiteral("unit-width"), 0, 0xFFFF, &grid.unitWidth, &error))
        || (w.has(QStringLiteral("unit-height")) && !wholeNumber(w, QStringLiteral("unit-height"), 0, 0xFFFF, &grid.unitHeight, &error)))
        return ctx.usageError(error);
    // A joint's index travels in 16 bits.
    const qint64 rowJoints = qint64(grid.rows - 1) * grid.columns;
    // With 3 rows and 4 columns there are 2 x 4 = 8 row joints and 3 x 3 = 9 column joints. qint64
    // keeps 65535 x 65534 from overflowing.
    const qint64 columnJoints = qint64(grid.rows) * (grid.columns - 1);
    // The larger of the two counts must not exceed kMaxJoints; the message states kMaxJoints - 1
    // as the highest joint number.
    if (std::max(rowJoints, columnJoints) > SeamJoints::kMaxJoints)
        return ctx.usageError(QStringLiteral("a grid of %1 x %2 has %3 row and %4 column joints; a joint number goes up to %5")
                                  .arg(grid.rows).arg(grid.columns).arg(rowJoints).arg(columnJoints).arg(SeamJoints::kMaxJoints - 1));
    // Without --colour, white is used; an unknown word gives index -1 and is refused below.
    const int colour = w.has(QStringLiteral("colour")) ? int(kColourNames.indexOf(w.value(QStringLiteral("colour"))))
                                                       : int(SeamJoints::White);
    if (colour < 0)
        return ctx.usageError(QStringLiteral("--colour expects red, green, blue or white, not '%1'").arg(w.value(QStringLiteral("colour"))));
    int permille = 0;
    // --coefficient is known to be present, since the check above requires it.
    if (!coefficient(w.value(QStringLiteral("coefficient")), &permille, &error))
        return ctx.usageError(error);

    SeamJoints joints;
    // The table is sized first because selectJoint checks every line and position against it.
    joints.reset(grid.rows, grid.columns);
    for (const QString &joint : w.values.values(QStringLiteral("joint")))
        if (!selectJoint(joint, &joints, &error))
            return ctx.usageError(error);
    // Every selected joint gets the same colour and coefficient.
    joints.applyToSelected(colour, permille);
    const QVector<SeamJoints::Entry> entries = joints.entries();
    // The entry count is checked after selection, since "all" on a large grid can give more
    // entries than the cards hold.
    if (entries.size() > SeamJointFrames::kMaxEntries)
        return ctx.fail(QStringLiteral("%1 coefficients (a joint and a colour each); the cards hold at most %2")
                            .arg(entries.size())
                            .arg(SeamJointFrames::kMaxEntries));
    // The grid frame goes first, then the entry frames in the order entries() returns them.
    QStringList frames{SeamJointFrames::gridFrame(grid)};
    frames += SeamJointFrames::entryFrames(entries);
    return CorrectionRun::sendOrPrint(ctx, frames, labelled(QStringLiteral("seam set")));
}

// The grid line, then one line per entry in the cards' order, in the notation set takes.
bool readText(const SeamJointFrames::Grid &grid, const QVector<SeamJoints::Entry> &entries, QString *text, QString *error)
{
    SeamJoints joints;
    // A table of the read grid's size gives the line and position of each joint index that came
    // back.
    joints.reset(grid.rows, grid.columns);
    QString out = QStringLiteral("grid rows %1 columns %2 unit-width %3 unit-height %4 entries %5\n")
                      .arg(grid.rows)
                      .arg(grid.columns)
                      .arg(grid.unitWidth)
                      .arg(grid.unitHeight)
                      .arg(grid.entryCount);
    for (int i = 0; i < entries.size(); ++i) {
        const SeamJoints::Entry &e = entries.at(i);
        const bool row = e.joint.direction == SeamJoint::Row;
        // An index outside the grid, e.g. row joint 5 in a 2 x 2 grid that has only two, stops the
        // whole output before lineOf or positionOf is used.
        if (!joints.contains(e.joint)) {
            *error = QStringLiteral("entry %1 names %2 joint %3, which a grid of %4 x %5 does not have; nothing written")
                         .arg(i + 1)
                         .arg(row ? QStringLiteral("row") : QStringLiteral("column"))
                         .arg(e.joint.index)
                         .arg(grid.rows)
                         .arg(grid.columns);
            return false;
        }
        // Line and position are printed 1-based, so a joint set with row:2.5 reads back as "row
        // 2.5".
        out += QStringLiteral("%1 %2.%3 %4 %5\n")
                   .arg(row ? QStringLiteral("row") : QStringLiteral("column"))
                   .arg(joints.lineOf(e.joint) + 1)
                   .arg(joints.positionOf(e.joint) + 1)
                   .arg(kColourNames.at(e.colour), SeamJoints::coefficientText(e.permille));
    }
    *text = out;
    return true;
}

// State shared through a shared_ptr by read's three callbacks. gridData holds the raw 3503 answer,
// gridTaken marks that next has already run, and error keeps the first failure.
struct SeamRead
{
    QString gridData;
    bool gridTaken = false;
    SeamJointFrames::Grid grid;
    QVector<SeamJoints::Entry> entries;
    QString error;
};

int runRead(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"out"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    const QString out = w.value(QStringLiteral("out"));
    // Without --out the table goes to stdout. A --out that is empty, names a folder, or lies in a
    // missing folder is refused before anything is read.
    if (w.has(QStringLiteral("out"))) {
        const QFileInfo info(out);
        if (out.isEmpty() || info.isDir())
            return ctx.usageError(QStringLiteral("--out needs a file name"));
        if (!QFileInfo(info.absolutePath()).isDir())
            return ctx.fail(QStringLiteral("no such folder: %1").arg(info.absolutePath()));
    }
    // Under --dry-run only the grid read: the entry reads depend on its answer.
    if (ctx.options().dryRun)
        return CorrectionRun::sendOrPrint(ctx, {SeamJointFrames::gridReadFrame()}, CorrectionRun::Options());

    // One state object is captured by every callback, so what onRead stores is what next and
    // onFinished see.
    auto state = std::make_shared<SeamRead>();
    CorrectionRun::Options options;
    options.label = QStringLiteral("seam read");
    // The 3503 answer is kept raw for next to parse. 3504 answers are lowercased and parsed into
    // entries, and once an error is set later answers are ignored so the first message stays.
    options.onRead = [state](const QString &code, const QString &data) {
        if (code == QLatin1String("3503"))
            state->gridData = data;
        else if (code == QLatin1String("3504") && state->error.isEmpty())
            SeamJointFrames::parseEntries(data.toLower(), &state->entries, &state->error);
    };
    // gridTaken makes next yield the entry reads only on its first call. That call, every later
    // one and any failure return an empty list.
    options.next = [state]() {
        if (state->gridTaken)
            return QStringList();
        state->gridTaken = true;
        if (state->gridData.isEmpty()) {
            state->error = QStringLiteral("no answer to the 3503 read");
            return QStringList();
        }
        // A grid answer that does not parse leaves its message in state->error for onFinished.
        if (!SeamJointFrames::parseGrid(state->gridData, &state->grid, &state->error))
            return QStringList();
        // The number of entry reads follows the entry count the cards reported.
        return SeamJointFrames::entryReadFrames(state->grid.entryCount);
    };
    // Checks run in order: any recorded error, then the entry count, e.g. "10 of 12 entries came
    // back". Nothing is printed or written unless every check passes.
    options.onFinished = [&ctx, state, out]() {
        if (!state->error.isEmpty())
            return ctx.fail(state->error);
        if (state->entries.size() != state->grid.entryCount)
            return ctx.fail(QStringLiteral("%1 of %2 entries came back; nothing written")
                                .arg(state->entries.size())
                                .arg(state->grid.entryCount));
        QString text;
        QString error;
        if (!readText(state->grid, state->entries, &text, &error))
            return ctx.fail(error);
        if (out.isEmpty()) {
            ctx.out() << text;
            return kExitOk;
        }
        // QSaveFile replaces out only on commit, so a failed write leaves any earlier file as it
        // was.
        QSaveFile f(out);
        const QByteArray bytes = text.toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            return ctx.fail(QStringLiteral("cannot write %1: %2").arg(out, f.errorString()));
        ctx.out() << out << '\n';
        return kExitOk;
    };
    // The first list holds only the grid read; the entry reads arrive later through next.
    return CorrectionRun::sendOrPrint(ctx, {SeamJointFrames::gridReadFrame()}, options);
}

int runSeam(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    // switch takes exactly one word, on or off, and sends one frame.
    if (sub == QLatin1String("switch")) {
        const QString state = rest.value(0);
        if (rest.size() != 1 || (state != QLatin1String("on") && state != QLatin1String("off")))
            return ctx.usageError(QStringLiteral("switch takes on or off"));
        return CorrectionRun::sendOrPrint(ctx, {SeamFrames::switchFrame(state == QLatin1String("on"))},
                                          labelled(QStringLiteral("seam switch")));
    }
    if (sub == QLatin1String("save")) {
        CommandWords w;
        QString error;
        if (!CommandWords::split(rest, {"product-name"}, {}, &w, &error))
            return ctx.usageError(error);
        // --product-name is required but may be empty, and it is the only word save accepts.
        if (!w.plain.isEmpty() || !w.has(QStringLiteral("product-name")))
            return ctx.usageError(QStringLiteral("save needs --product-name NAME (its first 8 characters go into the "
                                                 "header; --product-name \"\" sends zeros)"));
        // The name is passed on as given; the help text says only its first 8 characters reach the
        // header.
        return CorrectionRun::sendOrPrint(ctx, SeamFrames::saveToHardwareList(w.value(QStringLiteral("product-name"))),
                                          labelled(QStringLiteral("seam save")));
    }
    if (sub == QLatin1String("solidify")) {
        // solidify sends its fixed list and refuses any argument.
        if (!rest.isEmpty())
            return ctx.usageError(QStringLiteral("solidify takes no arguments"));
        return CorrectionRun::sendOrPrint(ctx, SeamFrames::saveList(), labelled(QStringLiteral("seam solidify")));
    }
    if (sub == QLatin1String("set"))
        return runSet(ctx, rest);
    if (sub == QLatin1String("read"))
        return runRead(ctx, rest);
    // An unknown or missing subcommand is a usage error naming it.
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Registers the seam command with its usage and help text; each subcommand checks its own
// arguments.
const CommandRegistrar kSeam({
    QStringLiteral("seam"),
    QStringLiteral("switch on|off | save --product-name NAME | solidify | set --rows R --columns C --joint J... "
                   "--coefficient X [options] | read [--out FILE]"),
    QStringLiteral("Light and dark seam adjustment: the switch, the joint coefficients, saving them in the cards"),
    QStringLiteral(
        "switch on|off\n"
        "    turns the seam adjustment of the receiving cards on or off (3501 01/00).\n"
        "save --product-name NAME\n"
        "    saves the adjustment in the cards: the header (3402, the first 8 characters of NAME)\n"
        "    and 3502 01.\n"
        "solidify\n"
        "    the solidify series: 4001 at 70000000 to the sending card and 4101 at e0000000 to the\n"
        "    receiving cards, each with 00 then 01.\n"
        "set --rows R --columns C [--unit-width W --unit-height H] [--colour red|green|blue|white]\n"
        "    --joint J [--joint J]... --coefficient X\n"
        "    replaces the joint table of the cards: the grid (3503: R x C units of W x H pixels, 0\n"
        "    when not given), then X for the colour (default white: red, green and blue) of every\n"
        "    joint named (3504; every other joint keeps 1.000). J is all, row:LINE[.POSITION] or\n"
        "    column:LINE[.POSITION], 1-based: row:2 is every joint between unit rows 2 and 3,\n"
        "    row:2.5 only the one under unit column 5; column:3.1 the joint between unit columns 3\n"
        "    and 4 in unit row 1. X is a decimal 0.000..65.535 with at most three decimals.\n"
        "    save then keeps the table in the cards.\n"
        "read [--out FILE]\n"
        "    reads the joint table (3503, then 3504 for its entries) and prints it:\n"
        "      grid rows R columns C unit-width W unit-height H entries N\n"
        "      row|column LINE.POSITION red|green|blue X.XXX      (one line per entry)\n"
        "    --out writes the same lines to FILE instead (replaced whole, atomically) and prints\n"
        "    its name. Reads go to board 1 under all boards.\n"
        "A frame the cards refuse (a status other than 00) ends the command with exit 1.\n"
        "--dry-run prints the frames as they would go out (board byte stamped, checksum appended)\n"
        "after the same checks, and sends nothing; for read only the grid read."),
    1,
    -1,
    runSeam,
});

} // namespace
