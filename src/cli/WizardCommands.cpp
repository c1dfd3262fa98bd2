// The smart setting wizard's first step from the command line: light a module with what is
// known of it, as the wizard's step 1 does.
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "ListSend.h"
#include "cardconfig/BoardInfo.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/WizardFrames.h"

namespace {

// One numeric command-line option: the range the typed value must fall in, the WizardAnswers
// member it lands in through a pointer to member, and an offset subtracted before storing.
struct NumberOption
{
    const char *name;
    int min;
    int max;
    int WizardAnswers::*field;
    int offset; // what the user types minus what the answer holds
};

// Each row is accepted as --name. The range is checked on the typed value, before the offset:
// --scan 16 passes 1..32 and is stored as 15, while --scan 0 is refused.
const NumberOption kNumbers[] = {
    {"chips-per-group", 1, 15, &WizardAnswers::chipsPerGroup, 0},
    {"points", 1, 65535, &WizardAnswers::points, 0},
    {"scan", 1, 32, &WizardAnswers::scan, 1},
    {"rows", 1, 255, &WizardAnswers::moduleRows, 0},
    {"columns", 1, 255, &WizardAnswers::moduleColumns, 0},
    {"oe", 0, 1, &WizardAnswers::oePolarity, 0},
    {"hub", 0, 255, &WizardAnswers::hub, 0},
    {"afterglow", 0, 1, &WizardAnswers::afterGlow, 0},
};

// An option whose value picks a position in `choices`. The choices come from cardconfig calls, so
// these rows are built inside runStart rather than as a static table like kNumbers.
struct ListOption
{
    const char *name;
    QStringList choices;
    int WizardAnswers::*field;
};

int runStart(CliContext &ctx, const QStringList &args)
{
    // The names of both tables form the `known` set given to split, so every option name is
    // refused unless it appears in one of these tables.
    const QList<ListOption> lists = {
        {"chip", WizardFrames::moduleChips(), &WizardAnswers::moduleChip},
        {"data-type", BoardInfo::dataTypes(), &WizardAnswers::dataType},
        {"board-type", BoardInfo::boardTypes(), &WizardAnswers::boardType},
        {"decoding", BoardInfo::decodings(), &WizardAnswers::decoding},
        {"direction", ParamChoices::directions(), &WizardAnswers::direction},
    };
    QStringList known;
    for (const NumberOption &o : kNumbers)
        known << QLatin1String(o.name);
    for (const ListOption &o : lists)
        known << QLatin1String(o.name);
    CommandWords w;
    QString error;
    // Faults found while splitting, such as an unknown name, reach the user through usageError
    // with split's own message.
    if (!CommandWords::split(args, known, {}, &w, &error))
        return ctx.usageError(error);
    // Only --name value pairs are taken; the first bare word is named in the refusal.
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));

    // Answers start at WizardAnswers' defaults, and an option left out keeps its default.
    WizardAnswers a;
    for (const NumberOption &o : kNumbers) {
        const QString name = QLatin1String(o.name);
        if (!w.has(name))
            continue;
        bool ok = false;
        const QString text = w.value(name);
        // Base 10 only. The extra '+' test refuses a leading plus sign, so only plain digits with
        // an optional minus get past this check.
        const int v = text.toInt(&ok, 10);
        if (!ok || v < o.min || v > o.max || text.startsWith(QLatin1Char('+')))
            return ctx.usageError(QStringLiteral("--%1 expects a whole number %2..%3, not '%4'").arg(name).arg(o.min).arg(o.max).arg(text));
        // Writes through the member pointer, so the table row alone decides which answer changes.
        a.*o.field = v - o.offset;
    }
    for (const ListOption &o : lists) {
        const QString name = QLatin1String(o.name);
        if (!w.has(name))
            continue;
        // A list position or the text the list shows.
        const QString text = w.value(name);
        bool ok = false;
        // A number is read as a position first; only text that does not parse is looked up, by
        // exact match, among the choices.
        int v = text.toInt(&ok, 10);
        if (!ok)
            v = o.choices.indexOf(text);
        // indexOf's -1 for an unknown text and an out-of-range position meet the same refusal,
        // which lists 0..size-1 and every choice.
        if (v < 0 || v >= o.choices.size())
            return ctx.usageError(QStringLiteral("--%1 expects 0..%2 or one of: %3").arg(name).arg(o.choices.size() - 1).arg(o.choices.join(QStringLiteral(", "))));
        a.*o.field = v;
    }
    // The answers go to startList with default-constructed DriverRegisters, and ListSend::send
    // delivers the resulting list.
    return ListSend::send(ctx, WizardFrames::startList(a, DriverRegisters()));
}

// The first argument names the subcommand and the rest are its options; only "start" is known.
int runWizard(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    if (sub == QLatin1String("start"))
        return runStart(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// The minimum of 1 makes main refuse a bare "wizard"; the maximum of -1 lifts the upper limit,
// since main checks maxArgs only when it is 0 or more.
const CommandRegistrar kWizard({
    QStringLiteral("wizard"),
    QStringLiteral("start [--chip C] [--data-type T] [--board-type B] [--chips-per-group N] [--points P] "
                   "[--decoding D] [--scan LINES] [--rows R] [--columns C] [--direction D] [--oe 0|1] [--hub H] "
                   "[--afterglow 0|1]"),
    QStringLiteral("Light a module with the smart setting's start list"),
    QStringLiteral("start sends the list the smart setting wizard's first step sends: the module's lighting\n"
                   "      mode from the answers given (the rest at their defaults: generic IC, parallel drive,\n"
                   "      4 chips per group, 2048 points, 74HC138, 16 scan lines, one module, left to\n"
                   "      right), then the chip's driver setup. List options take a position or the text\n"
                   "      the wizard shows (--chip MBI5153). --dry-run prints the frames instead."),
    1,
    -1,
    runWizard,
});

} // namespace
