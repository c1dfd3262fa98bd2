/*
 * Registers the correction command and routes its first word to one handler per subcommand. Each
 * handler checks its own words, builds frames with CorrectionFrames and passes them to
 * CorrectionRun. Reads collect replies through an onRead callback into shared state, which an
 * onFinished callback turns into output and an exit code. Upload and read ask BoardChoice for a
 * verdict first, so a list that needs one board is refused before anything goes out. After the
 * command name --port belongs to board-read, so every other subcommand refuses it.
 */
#include <QFileInfo>
#include <memory>

#include "BoardChoice.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "CorrectionRun.h"
#include "CorrectionSource.h"
#include "ListSend.h"
#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionChecks.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/CorrectionReadBack.h"
#include "calibration/GlobalCoefficients.h"

namespace {

// The read-back asks for rows x (columns x 18) bytes under "<rows><row>": rows + 1 must fit
// four hex digits and a row one frame's 16-bit length.
constexpr int kMaxReadRows = 65534;
// With 18 bytes a column, 65535 / 18 is 3640: a row of 3640 x 18 = 65520 bytes still fits the
// 16-bit length.
constexpr int kMaxReadColumns = 65535 / CorrectionFrames::kBytesPerColumn;

// Parses as a 64-bit value before the range test, so "99999999999" fails the range rather than
// wrapping into an int. Surrounding spaces are trimmed off, but the error quotes the text as
// given.
bool number(const CommandWords &w, const QString &name, int min, int max, int *out, QString *error)
{
    const QString text = w.value(name).trimmed();
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok || v < min || v > max) {
        *error = QStringLiteral("--%1 expects a whole number %2..%3, not '%4'").arg(name).arg(min).arg(max).arg(w.value(name));
        return false;
    }
    *out = int(v);
    return true;
}

// Only the exact lowercase words pass; "ON" or "1" is refused with the option's name in the
// message.
bool onOff(const QString &name, const QString &text, bool *out, QString *error)
{
    if (text == QLatin1String("on") || text == QLatin1String("off")) {
        *out = text == QLatin1String("on");
        return true;
    }
    *error = QStringLiteral("%1 expects on or off, not '%2'").arg(name, text);
    return false;
}

// Only the label is set; every other field keeps the default of CorrectionRun::Options.
CorrectionRun::Options labelled(const QString &label)
{
    CorrectionRun::Options options;
    options.label = label;
    return options;
}

int sendOrPrint(CliContext &ctx, const QStringList &frames, const CorrectionRun::Options &options)
{
    return CorrectionRun::sendOrPrint(ctx, frames, options);
}

int runUpload(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    // No flags and no repeatable options: each of these may appear once and needs a value.
    if (!CommandWords::split(args, {"cabinet", "product-name", "box-type", "box-description", "columns", "rows"}, {}, &w,
                             &error))
        return ctx.usageError(error);
    // No plain word at all is let through here; the missing file is reported by the checks below.
    if (w.plain.size() > 1)
        return ctx.usageError(QStringLiteral("upload takes one file, not %1").arg(w.plain.size()));
    // Required but may be empty: has() is true for --product-name "" with an empty value.
    if (!w.has(QStringLiteral("product-name")))
        return ctx.usageError(QStringLiteral("upload needs --product-name NAME (its first 8 characters go into the "
                                             "header; --product-name \"\" sends zeros)"));
    CorrectionUpload upload;
    upload.boxType = w.value(QStringLiteral("box-type"));
    upload.boxDescription = w.value(QStringLiteral("box-description"));
    upload.filePath = w.plain.value(0);
    // Columns and rows left out count as 0, so the checks name them in their turn.
    for (const QString &name : {QStringLiteral("columns"), QStringLiteral("rows")}) {
        int v = 0;
        // Any non-negative int passes here; the at-least-100 rule is left to CorrectionChecks, so
        // its message comes in the page's order.
        if (w.has(name) && !number(w, name, 0, INT_MAX, &v, &error))
            return ctx.usageError(error);
        (name == QLatin1String("columns") ? upload.columns : upload.rows) = v;
    }
    // -1 is only a starting value: load is told separately whether --cabinet was given, so any
    // int, negative ones too, can be the cabinet ID.
    int cabinet = -1;
    if (w.has(QStringLiteral("cabinet")) && !number(w, QStringLiteral("cabinet"), INT_MIN, INT_MAX, &cabinet, &error))
        return ctx.usageError(error);

    // The checks run before the file is read, so a missing box type is reported even when the file
    // is bad as well.
    const QString problem = CorrectionChecks::firstProblem(upload);
    if (!problem.isEmpty())
        return ctx.fail(problem);
    QStringList blocks;
    const CorrectionSource::Outcome loaded =
        CorrectionSource::load(upload.filePath, w.has(QStringLiteral("cabinet")), cabinet, &blocks, &error);
    // Load separates usage errors (exit 2) from failures (exit 1); any other outcome goes on with
    // blocks filled.
    if (loaded == CorrectionSource::Outcome::UsageError)
        return ctx.usageError(error);
    if (loaded == CorrectionSource::Outcome::Failed)
        return ctx.fail(error);

    // Built before the dry-run branch, so --dry-run passes every check and the file load before it
    // prints the list.
    const QStringList frames = CorrectionFrames::uploadList(blocks, w.value(QStringLiteral("product-name")));
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, frames);
    // Called without an output list, only for its verdict: a list refused under all boards ends
    // here, before the log is written or anything is sent. start still gets the frames as built.
    const int refused = BoardChoice::stamp(ctx, frames, nullptr);
    if (refused != kExitOk)
        return refused;
    const QString log = CoefficientFile::sentLogPath();
    // The log is written before the upload starts, so it also records the blocks of an upload that
    // fails later.
    if (!CoefficientFile::appendToSentLog(blocks, &error)) {
        ctx.err() << "krmctl correction: warning: cannot add the blocks to " << log << ": " << error
                  << "; the upload goes on\n";
        ctx.err().flush();
    }
    CorrectionRun::Options options;
    options.label = QStringLiteral("upload");
    options.progress = true;
    return CorrectionRun::start(ctx, frames, options);
}

int runRead(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    // append is the only flag here; --append=yes is refused as a value given to a flag.
    if (!CommandWords::split(args, {"rows", "columns", "out", "product-name"}, {}, &w, &error, {"append"}))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    // Any of the three missing gives the same message, naming the whole required form.
    for (const char *name : {"rows", "columns", "out"})
        if (!w.has(QLatin1String(name)))
            return ctx.usageError(QStringLiteral("read needs --rows R --columns C --out FILE.txt"));
    int rows = 0, columns = 0;
    // Rows 1..65534 and columns 1..3640 keep the request inside the limits above; --product-name
    // is optional and empty when left out.
    if (!number(w, QStringLiteral("rows"), 1, kMaxReadRows, &rows, &error)
        || !number(w, QStringLiteral("columns"), 1, kMaxReadColumns, &columns, &error))
        return ctx.usageError(error);
    const QStringList frames = CorrectionFrames::readBackList(rows, columns, w.value(QStringLiteral("product-name")));
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, frames);

    const QString out = w.value(QStringLiteral("out"));
    const bool append = w.has(QStringLiteral("append"));
    const QFileInfo info(out);
    // Both file checks come after the dry-run return, so --dry-run with an existing --out file
    // still prints the frames.
    if (!QFileInfo(info.absolutePath()).isDir())
        return ctx.fail(QStringLiteral("no such folder: %1").arg(info.absolutePath()));
    if (info.exists() && !append)
        return ctx.fail(QStringLiteral("%1 exists; --append adds the rows read to it").arg(out));

    // Shared by both callbacks, which outlive this function; the collector lives as long as the
    // last callback holding it.
    auto readBack = std::make_shared<CorrectionReadBack>();
    readBack->start(rows, columns);
    CorrectionRun::Options options;
    options.label = QStringLiteral("read");
    options.progress = true;
    // Every reply goes to take together with its code, whatever the code is.
    options.onRead = [readBack](const QString &code, const QString &data) { readBack->take(code, data); };
    // Returns the exit code: kExitFailed through fail, else kExitOk. ctx is captured by reference,
    // so the context must live until this runs.
    options.onFinished = [&ctx, readBack, out, append]() {
        // A partial read saves nothing: with 10 rows asked and 9 received the command fails and
        // the file is left as it was.
        if (!readBack->isComplete())
            return ctx.fail(QStringLiteral("%1 of %2 rows came back; nothing saved").arg(readBack->received()).arg(readBack->expected()));
        // Checked again because another process may create the file while the read runs; the
        // earlier check alone would let this run add to it.
        if (!append && QFileInfo::exists(out))
            return ctx.fail(QStringLiteral("%1 appeared while reading; nothing saved").arg(out));
        QString error;
        if (!CoefficientFile::append(out, readBack->blocks(), &error))
            return ctx.fail(QStringLiteral("cannot write %1: %2").arg(out, error));
        // On success only the file name goes to stdout.
        ctx.out() << out << '\n';
        return kExitOk;
    };
    // The verdict comes after the file checks, so a bad folder is reported before a missing
    // --board.
    const int refused = BoardChoice::stamp(ctx, frames, nullptr);
    if (refused != kExitOk)
        return refused;
    return CorrectionRun::start(ctx, frames, options);
}

int runGlobal(CliContext &ctx, const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("set")) {
        const QStringList values = args.mid(1);
        if (values.size() != 9)
            return ctx.usageError(QStringLiteral("global set needs nine values (%1), 0..65535 each")
                                      .arg(GlobalCoefficients::names().join(QLatin1Char(' '))));
        GlobalCoefficients c;
        for (int i = 0; i < 9; ++i) {
            bool ok = false;
            // toUInt accepts values above 16 bits, so the range test does the limiting; a leading
            // '+' is refused outright, so "+5" fails while "5" passes.
            const uint v = values.at(i).toUInt(&ok, 10);
            if (!ok || v > 0xFFFF || values.at(i).startsWith(QLatin1Char('+')))
                return ctx.usageError(QStringLiteral("%1 expects 0..65535, not '%2'").arg(GlobalCoefficients::names().at(i), values.at(i)));
            // Index i matches GlobalCoefficients::names().at(i), both in the error messages and in
            // global read's output.
            c.values[size_t(i)] = quint16(v);
        }
        return sendOrPrint(ctx, {CorrectionFrames::globalSetFrame(c)}, labelled(QStringLiteral("global set")));
    }
    if (sub == QLatin1String("read")) {
        if (args.size() != 1)
            return ctx.usageError(QStringLiteral("global read takes no arguments"));
        // Shared so both callbacks see the same string after this function has returned.
        auto read = std::make_shared<QString>();
        CorrectionRun::Options options;
        options.label = QStringLiteral("global read");
        options.onRead = [read](const QString &code, const QString &data) {
            // Only the 3305 reply is kept; a second 3305 reply overwrites the first.
            if (code == QLatin1String("3305"))
                *read = data;
        };
        options.onFinished = [&ctx, read]() {
            GlobalCoefficients c;
            // An empty string means no 3305 reply came; any other failure of fromData is reported
            // as a wrong length, quoting the reply.
            if (!GlobalCoefficients::fromData(*read, &c))
                return ctx.fail(read->isEmpty() ? QStringLiteral("no answer to the 3305 read")
                                                : QStringLiteral("the 3305 reply '%1' is not 18 bytes").arg(*read));
            QStringList pairs;
            for (int i = 0; i < 9; ++i)
                pairs << GlobalCoefficients::names().at(i) + QLatin1Char('=') + QString::number(c.values[size_t(i)]);
            // One line of name=value pairs, e.g. Cr=4096 Cgr=0 ... Cb=4096.
            ctx.out() << pairs.join(QLatin1Char(' ')) << '\n';
            return kExitOk;
        };
        return sendOrPrint(ctx, {CorrectionFrames::globalReadFrame()}, options);
    }
    return ctx.usageError(QStringLiteral("global takes set V1 ... V9 or read, not '%1'").arg(sub));
}

int runFlash(CliContext &ctx, const QStringList &args)
{
    // Exactly one word; on and off share one frame builder that takes a bool.
    if (args.size() != 1)
        return ctx.usageError(QStringLiteral("flash takes one of on, off, save, detect"));
    const QString what = args.first();
    if (what == QLatin1String("on") || what == QLatin1String("off"))
        return sendOrPrint(ctx, {CorrectionFrames::flashSwitchFrame(what == QLatin1String("on"))}, labelled(QStringLiteral("flash")));
    if (what == QLatin1String("save"))
        return sendOrPrint(ctx, {CorrectionFrames::flashSaveFrame()}, labelled(QStringLiteral("flash")));
    if (what != QLatin1String("detect"))
        return ctx.usageError(QStringLiteral("flash takes on, off, save or detect, not '%1'").arg(what));
    auto state = std::make_shared<QString>();
    CorrectionRun::Options options;
    options.label = QStringLiteral("flash detect");
    options.onRead = [state](const QString &code, const QString &data) {
        if (code == QLatin1String("3403"))
            *state = data.left(2).toLower();
    };
    options.onFinished = [&ctx, state]() {
        // 00 prints off and 01 prints on; any other state, or no reply, fails with exit 1.
        if (*state != QLatin1String("00") && *state != QLatin1String("01"))
            return ctx.fail(state->isEmpty() ? QStringLiteral("no answer to the 3403 read")
                                             : QStringLiteral("the flash state %1 is neither 00 nor 01").arg(*state));
        ctx.out() << (*state == QLatin1String("01") ? "on" : "off") << '\n';
        return kExitOk;
    };
    return sendOrPrint(ctx, {CorrectionFrames::flashDetectFrame()}, options);
}

int runSwitch(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"brightness", "chroma"}, {}, &w, &error))
        return ctx.usageError(error);
    // Both switches must be given each time; no form changes only one of them.
    if (!w.plain.isEmpty() || !w.has(QStringLiteral("brightness")) || !w.has(QStringLiteral("chroma")))
        return ctx.usageError(QStringLiteral("switch needs --brightness on|off --chroma on|off"));
    bool brightness = false, chroma = false;
    if (!onOff(QStringLiteral("--brightness"), w.value(QStringLiteral("brightness")), &brightness, &error)
        || !onOff(QStringLiteral("--chroma"), w.value(QStringLiteral("chroma")), &chroma, &error))
        return ctx.usageError(error);
    return sendOrPrint(ctx, CorrectionFrames::calibrationSwitchFrames(brightness, chroma), labelled(QStringLiteral("switch")));
}

// Range 1..max with a leading '+' refused outright; 0 is refused, which runBoardRead relies on to
// mean "no port waiting".
bool cardNumber(const QString &option, const QString &text, int max, int *out, QString *error)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < 1 || v > max || text.startsWith(QLatin1Char('+'))) {
        *error = QStringLiteral("%1 expects a whole number 1..%2, not '%3'").arg(option).arg(max).arg(text);
        return false;
    }
    *out = v;
    return true;
}

// --port P --card C pairs, in order: each card is named by its output port and its number.
int runBoardRead(CliContext &ctx, const QStringList &args)
{
    QList<CorrectionFrames::CardLocation> cards;
    // Holds the --port waiting for its --card; 0 means none is waiting, a value cardNumber never
    // yields.
    int port = 0;
    QString error;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args.at(i);
        QString value;
        const int eq = name.indexOf(QLatin1Char('='));
        // A word starting with "--" that holds '=' is split for any name: "--port=3" gives name
        // "--port" and value "3"; unknown names are refused below.
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        } else if (name == QLatin1String("--port") || name == QLatin1String("--card")) {
            if (i + 1 >= args.size())
                return ctx.usageError(QStringLiteral("option %1 needs a value").arg(name));
            value = args.at(++i);
        } else {
            return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(name));
        }
        if (name == QLatin1String("--port")) {
            // Two ports in a row are refused: "--port 1 --port 2" stops at the second with "--port
            // 1 has no --card after it".
            if (port > 0)
                return ctx.usageError(QStringLiteral("--port %1 has no --card after it").arg(port));
            // Output ports fit one byte, 1..255.
            if (!cardNumber(name, value, 0xFF, &port, &error))
                return ctx.usageError(error);
        } else if (name == QLatin1String("--card")) {
            if (port == 0)
                return ctx.usageError(QStringLiteral("--card %1 needs its --port before it").arg(value));
            int card = 0;
            // Card numbers fit 16 bits, 1..65535.
            if (!cardNumber(name, value, 0xFFFF, &card, &error))
                return ctx.usageError(error);
            cards.append({port, card});
            // Resetting port makes each --card use up its own --port, so "--port 1 --card 2 --card
            // 3" refuses the second card.
            port = 0;
        } else {
            return ctx.usageError(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    // A trailing --port with no --card after it is refused too.
    if (port > 0)
        return ctx.usageError(QStringLiteral("--port %1 has no --card after it").arg(port));
    if (cards.isEmpty())
        return ctx.usageError(QStringLiteral("board-read needs --port P --card C for each card"));
    return sendOrPrint(ctx, CorrectionFrames::boardFlashReadFrames(cards), labelled(QStringLiteral("board-read")));
}

int runCorrection(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    // ownOptions hands every --port after the command name to this command, so the check below
    // refuses --port and --port=... anywhere in the arguments unless the subcommand is board-read.
    const QString sub = args.value(0);
    // After the command name --port belongs to board-read (an output port).
    if (sub != QLatin1String("board-read"))
        for (const QString &arg : args)
            if (arg == QLatin1String("--port") || arg.startsWith(QLatin1String("--port=")))
                return ctx.usageError(QStringLiteral("--port after 'correction' is board-read's output port; give the "
                                                     "serial port before the command: krmctl --port NAME correction ..."));
    if (sub == QLatin1String("board-read"))
        return runBoardRead(ctx, args.mid(1));
    // Subcommands without options check their count inline: reset-coord and save take nothing
    // after their name.
    if (sub == QLatin1String("reset-coord")) {
        if (args.size() != 1)
            return ctx.usageError(QStringLiteral("reset-coord takes no arguments"));
        return sendOrPrint(ctx, CorrectionFrames::resetCoordinateFrames(), labelled(QStringLiteral("reset-coord")));
    }
    if (sub == QLatin1String("upload"))
        return runUpload(ctx, args.mid(1));
    if (sub == QLatin1String("read"))
        return runRead(ctx, args.mid(1));
    if (sub == QLatin1String("global"))
        return runGlobal(ctx, args.mid(1));
    if (sub == QLatin1String("flash"))
        return runFlash(ctx, args.mid(1));
    if (sub == QLatin1String("switch"))
        return runSwitch(ctx, args.mid(1));
    if (sub == QLatin1String("save")) {
        if (args.size() != 1)
            return ctx.usageError(QStringLiteral("save takes no arguments"));
        return sendOrPrint(ctx, {CorrectionFrames::saveCalibrationFrame()}, labelled(QStringLiteral("save")));
    }
    // An unknown subcommand, an empty one too, is a usage error with exit 2.
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// minArgs 1 demands a subcommand and maxArgs -1 leaves the count to each handler; "port" in
// ownOptions lets board-read take --port after the command name.
const CommandRegistrar kCorrection({
    QStringLiteral("correction"),
    QStringLiteral("upload FILE [options] | read --rows R --columns C --out FILE.txt | global set V1..V9 | global read "
                   "| flash on|off|save|detect | switch --brightness on|off --chroma on|off | save "
                   "| board-read --port P --card C [--port P --card C]... | reset-coord"),
    QStringLiteral("Brightness and chroma correction: coefficient upload and read-back, global coefficients, flash"),
    QStringLiteral(
        "upload FILE.txt|FILE.db [--cabinet ID] --product-name NAME --box-type T --box-description D\n"
        "       --columns C --rows R\n"
        "    sends a coefficient file to the receiving cards: the header (3402, the first 8\n"
        "    characters of NAME), the start (3202), one 3302 frame per line (text file) or per row\n"
        "    of the cabinet (database), the end (3202). The calibration page's checks come first, in\n"
        "    its order, each ending the command with exit 1: box type, box description, columns\n"
        "    and rows at least 100, a file given. A text line that is not an even run of hex digits\n"
        "    is refused with its line number before anything is sent. A database (an SQLite file,\n"
        "    or any name ending in .db) needs --cabinet with the catalogue's CabinetID unless it\n"
        "    holds one cabinet. The blocks are added to sendAdjustDataFromFile.txt in the trace\n"
        "    folder (a failure is a warning; the upload goes on). Progress on stderr.\n"
        "read --rows R --columns C --out FILE.txt [--append] [--product-name NAME]\n"
        "    reads the coefficients back: R rows (1..65534) of C x 18 bytes (C 1..3640) and writes\n"
        "    them one a line (CR LF) to a new FILE.txt, atomically; an existing FILE.txt is refused\n"
        "    unless --append adds the rows to its end. Nothing is written unless every row came\n"
        "    back. Prints the file name.\n"
        "global set Cr Cgr Cbr Crg Cg Cbg Crb Cgb Cb\n"
        "    the nine global colour coefficients, 0..65535 each (3305).\n"
        "global read\n"
        "    prints them in one line: Cr=4096 Cgr=0 ... Cb=4096.\n"
        "flash on|off|save|detect\n"
        "    switches the light-board flash on or off (3401 01/00), saves it (3401 02), or reads\n"
        "    its state (3403) and prints on or off.\n"
        "switch --brightness on|off --chroma on|off\n"
        "    the calibration switch: brightness correction (3002) and chroma correction (3102).\n"
        "save\n"
        "    saves the calibration coefficients in the cards (3304).\n"
        "board-read --port P --card C [--port P --card C]...\n"
        "    tells each located card (output port P 1..255, card number C 1..65535 on it) to load\n"
        "    its coefficients from the light-board flash: one 4002 frame per card, in the order\n"
        "    given. After the command name --port is the output port: give the serial port before\n"
        "    it (krmctl --port /dev/ttyUSB0 correction board-read --port 1 --card 2).\n"
        "reset-coord\n"
        "    starts the calibration coordinates again from the first pixel (3801 and 3901, data 01,\n"
        "    to every receiving card).\n"
        "Frames with code 3302 (upload, read) and 3403 (flash detect) must go to one board: give\n"
        "--board N; under all boards (the default) they are refused, as the window refuses them.\n"
        "A frame the cards refuse (a status other than 00) ends the command with exit 1.\n"
        "--dry-run prints the frames as they would go out (board byte stamped, checksum appended)\n"
        "after the same checks, and sends and writes nothing."),
    1,
    -1,
    runCorrection,
    {QStringLiteral("port")},
});

} // namespace
