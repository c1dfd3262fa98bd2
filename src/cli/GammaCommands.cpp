/*
 * Implements the gamma command and its subcommands. fixed and custom build table frames from typed
 * parameters, hdr computes an HLG or PQ table, send loads a .gamdat file, read hands off to
 * AdjustReader, and plot draws a file's table to PNG. Each subcommand splits its words with
 * CommandWords and reports malformed or missing options as usage errors. Range checks are left to
 * the gamma core, whose failures return through ctx.fail. Built frames go to ListSend::send,
 * except when hdr only saves or prints its table, or when plotting, which never touches the
 * controller.
 */
#include <QFileInfo>
#include <cmath>

#include "AdjustReader.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "ListSend.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "adjust/HdrCurves.h"
#include "GammaChart.h"

namespace {

// A whole number as typed; the range is checked by the gamma core, which names the value.
bool integer(const CommandWords &w, const QString &option, int *out, QString *error)
{
    const QString text = w.value(option);
    bool ok = false;
    // Parsing into 64 bits lets values beyond int's range be refused here instead of wrapping:
    // "3000000000" is rejected, while " 42 " gives 42 after trimming.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > INT_MAX) {
        *error = QStringLiteral("--%1 expects a whole number, not '%2'").arg(option, text);
        return false;
    }
    *out = int(v);
    return true;
}

bool required(CliContext &ctx, const CommandWords &w, const QStringList &names, const QString &sub, int *exit)
{
    // Options are checked in the order given, so the message names the first missing one.
    for (const QString &name : names) {
        if (!w.has(name)) {
            *exit = ctx.usageError(QStringLiteral("%1 needs --%2").arg(sub, name));
            return false;
        }
    }
    return true;
}

int runFixed(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    int exit = kExitOk;
    if (!CommandWords::split(args, {"gamma", "mode"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    if (!required(ctx, w, {"gamma", "mode"}, QStringLiteral("fixed"), &exit))
        return exit;
    const QString text = w.value(QStringLiteral("gamma"));
    bool ok = false;
    const double gamma = text.trimmed().toDouble(&ok);
    // 2.2 times 10 is not exactly 22 in binary, but it lies within the 1e-6 tolerance, so lround
    // yields 22. The 1e6 bound keeps the rounded value well inside int.
    const double tenths = gamma * 10.0;
    // The cards take the value in tenths; 2.25 would go out as something the user did not type.
    if (!ok || !std::isfinite(tenths) || std::fabs(tenths - std::round(tenths)) > 1e-6
        || std::fabs(tenths) > 1e6)
        return ctx.usageError(QStringLiteral("--gamma expects a decimal with at most one digit after the point, "
                                             "e.g. 2.2, not '%1'").arg(text));
    // The mode is matched case-insensitively, while the error quotes the value as typed.
    const QString mode = w.value(QStringLiteral("mode")).toUpper();
    if (mode != QLatin1String("A") && mode != QLatin1String("B"))
        return ctx.usageError(QStringLiteral("--mode expects A or B, not '%1'").arg(w.value(QStringLiteral("mode"))));
    const QStringList frames = GammaFrames::fixedList(
        int(std::lround(tenths)), mode == QLatin1String("A") ? GammaCurves::FixedMode::A : GammaCurves::FixedMode::B,
        &error);
    // An empty list means the core refused the value, and error then holds its message.
    if (frames.isEmpty())
        return ctx.fail(error);
    return ListSend::send(ctx, frames);
}

int runCustom(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    int exit = kExitOk;
    const QStringList names{"curve", "xmin", "xmax", "ymin", "ymax", "value"};
    // picture-quality is accepted by split but is not among the required names, which makes it the
    // one optional option.
    if (!CommandWords::split(args, names + QStringList{"picture-quality"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    if (!required(ctx, w, names, QStringLiteral("custom"), &exit))
        return exit;
    CustomGammaParams p;
    // The chain stops at the first bad value, so error names that option. picture-quality is
    // parsed only when it was given.
    if (!integer(w, QStringLiteral("curve"), &p.curveMode, &error) || !integer(w, QStringLiteral("xmin"), &p.xmin, &error)
        || !integer(w, QStringLiteral("xmax"), &p.xmax, &error) || !integer(w, QStringLiteral("ymin"), &p.ymin, &error)
        || !integer(w, QStringLiteral("ymax"), &p.ymax, &error)
        || !integer(w, QStringLiteral("value"), &p.gammaX10, &error)
        || (w.has(QStringLiteral("picture-quality"))
            && !integer(w, QStringLiteral("picture-quality"), &p.pictureQuality, &error)))
        return ctx.usageError(error);
    const QStringList frames = GammaFrames::customList(p, &error);
    if (frames.isEmpty())
        return ctx.fail(error);
    return ListSend::send(ctx, frames);
}

// A luminance as typed: empty and zero get the gamma page's own messages.
bool luminance(CliContext &ctx, const CommandWords &w, const QString &option, double *out, int *exit)
{
    // Empty text fails with the HDR core's own message and the failure exit code, not a usage
    // error. Zero passes on, so the core can judge it.
    const QString text = w.value(option).trimmed();
    if (text.isEmpty()) {
        *exit = ctx.fail(HdrCurves::emptyText());
        return false;
    }
    bool ok = false;
    *out = text.toDouble(&ok);
    // Text that does not parse, or that parses to an infinite or NaN value, is a usage error.
    if (!ok || !std::isfinite(*out)) {
        *exit = ctx.usageError(QStringLiteral("--%1 expects a luminance in cd/m2, e.g. 1000, not '%2'").arg(option, text));
        return false;
    }
    return true;
}

int runHdr(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    int exit = kExitOk;
    if (!CommandWords::split(args, {"peak", "surround", "bits", "out"}, {}, &w, &error, {"print"}))
        return ctx.usageError(error);
    // Exactly one plain word is required, and it must be hlg or pq in lower case.
    if (w.plain.size() != 1 || (w.plain.first() != QLatin1String("hlg") && w.plain.first() != QLatin1String("pq")))
        return ctx.usageError(QStringLiteral("hdr needs hlg or pq"));
    if (!required(ctx, w, {"peak", "surround"}, QStringLiteral("hdr"), &exit))
        return exit;
    double peak = 0.0;
    double surround = 0.0;
    if (!luminance(ctx, w, QStringLiteral("peak"), &peak, &exit) || !luminance(ctx, w, QStringLiteral("surround"), &surround, &exit))
        return exit;
    // The default depth is 10 bits; --bits accepts only the exact texts 10 and 12.
    GammaTable::Depth depth = GammaTable::Depth::Bits10;
    if (w.has(QStringLiteral("bits"))) {
        const QString bits = w.value(QStringLiteral("bits"));
        if (bits == QLatin1String("12"))
            depth = GammaTable::Depth::Bits12;
        else if (bits != QLatin1String("10"))
            return ctx.usageError(QStringLiteral("--bits expects 10 or 12, not '%1'").arg(bits));
    }
    const HdrCurves::Standard standard =
        w.plain.first() == QLatin1String("hlg") ? HdrCurves::Standard::Hlg : HdrCurves::Standard::Pq;
    GammaTable table;
    // Peak and surround are range-checked by the core here, not by this command.
    if (!HdrCurves::table(standard, peak, surround, depth, &table, &error))
        return ctx.fail(error);

    const bool print = w.has(QStringLiteral("print"));
    const bool save = w.has(QStringLiteral("out"));
    // The file keeps the HDR standard and both luminances next to the table, and plot --hdr later
    // uses them to redraw the curve.
    if (save) {
        GammaFile::Content content;
        content.table = table;
        content.hdrStandard = standard;
        content.peak = peak;
        content.surround = surround;
        if (!GammaFile::save(content, w.value(QStringLiteral("out")), &error))
            return ctx.fail(error);
    }
    if (print) {
        for (quint16 v : table.entries())
            ctx.out() << v << '\n';
    }
    // Saving and printing can be combined, and either one replaces sending.
    if (print || save)
        return kExitOk;
    // The one table goes out as the red, green and blue tables alike.
    return ListSend::send(ctx, GammaFrames::colourList(table, table, table));
}

int runSendFile(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {}, {}, &w, &error))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("send needs one FILE.gamdat"));
    GammaFile::Content content;
    if (!GammaFile::load(w.plain.first(), &content, &error))
        return ctx.fail(error);
    // The custom table frames come from the file's parameters and table. The colour tables follow
    // only when the file holds them.
    QStringList frames = GammaFrames::customList(content.params, content.table, &error);
    if (frames.isEmpty())
        return ctx.fail(error);
    if (content.hasColours)
        frames += GammaFrames::colourList(content.red, content.green, content.blue);
    return ListSend::send(ctx, frames);
}

// Draws without a controller: --dry-run and the link options change nothing here.
int runPlot(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"out", "width", "height"}, {}, &w, &error, {"hdr"}))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("plot needs one FILE.gamdat"));
    if (!w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("plot needs --out FILE.png"));
    // Width and height are read only when given; otherwise the 800 x 600 default stays.
    QSize size(800, 600);
    if ((w.has(QStringLiteral("width")) && !integer(w, QStringLiteral("width"), &size.rwidth(), &error))
        || (w.has(QStringLiteral("height")) && !integer(w, QStringLiteral("height"), &size.rheight(), &error)))
        return ctx.usageError(error);
    GammaFile::Content content;
    if (!GammaFile::load(w.plain.first(), &content, &error))
        return ctx.fail(error);
    GammaPlotModel model;
    model.table = content.table;
    model.hasColours = content.hasColours;
    model.red = content.red;
    model.green = content.green;
    model.blue = content.blue;
    // The file's gamma value drives the comparison power curve drawn beside the table.
    model.comparisonGammaX10 = content.params.gammaX10;
    if (w.has(QStringLiteral("hdr"))) {
        // The HDR curve is recomputed from the settings saved with the file, at the table's own
        // depth.
        model.hasHdr = HdrCurves::table(content.hdrStandard, content.peak, content.surround, content.table.depth(),
                                        &model.hdr, &error);
        if (!model.hasHdr)
            return ctx.fail(error);
    }
    if (!GammaChart::savePng(model, w.value(QStringLiteral("out")), size, &error))
        return ctx.fail(error);
    return kExitOk;
}

int runGamma(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    // A missing subcommand gives an empty sub, which lands in the unknown-subcommand error. Each
    // branch gets only the words after the subcommand.
    const QString sub = args.value(0);
    if (sub == QLatin1String("fixed"))
        return runFixed(ctx, args.mid(1));
    if (sub == QLatin1String("custom"))
        return runCustom(ctx, args.mid(1));
    if (sub == QLatin1String("hdr"))
        return runHdr(ctx, args.mid(1));
    if (sub == QLatin1String("send"))
        return runSendFile(ctx, args.mid(1));
    if (sub == QLatin1String("read"))
        return AdjustReader::command(ctx, args.mid(1), AdjustReader::Kind::Gamma);
    if (sub == QLatin1String("plot"))
        return runPlot(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// The final entry is a test on the command's arguments that is true only for the plot subcommand.
const CommandRegistrar kGamma({
    QStringLiteral("gamma"),
    QStringLiteral("fixed --gamma G --mode A|B | custom --curve 0|1|2 --xmin A --xmax B --ymin C --ymax D --value V "
                   "[...] | hdr hlg|pq [...] | send|plot FILE | read --out FILE.gamdat"),
    QStringLiteral("Send gamma tables: fixed, custom, HDR (HLG, PQ) or from a .gamdat file; read one back or plot one"),
    QStringLiteral(
        "fixed --gamma G --mode A|B\n"
        "    the fixed gamma table of 256 entries, (i/255)^G over 65472; mode A keeps the dark\n"
        "    end at least linear (i x 64). G in tenths, e.g. 2.2. Sends the 0c02 table frame.\n"
        "custom --curve 0|1|2 --xmin A --xmax B --ymin C --ymax D --value V [--picture-quality 1|2]\n"
        "    the custom table (curve 0 between the limits, 1 with a linear floor, 2 a plain power\n"
        "    curve; V the gamma value in tenths, a quarter of it with --picture-quality 1, the\n"
        "    default is 2), shifted left by the leading zero bits of Ymax, as the 0c02 frame;\n"
        "    then the parameter frames 0102 (custom gamma) and 0402..0a02.\n"
        "hdr hlg|pq --peak P --surround S [--bits 10|12] [--out FILE.gamdat] [--print]\n"
        "    an HDR table (HLG per BT.2100, PQ per ST 2084) of 1024 entries, 4096 with --bits 12;\n"
        "    P and S the display's peak and the surround luminance in cd/m2. --print writes the\n"
        "    entries to stdout, one a line; --out saves a .gamdat file. With neither, sends the\n"
        "    table as the separate red, green and blue tables (0c06, 0c07, 0c08).\n"
        "send FILE.gamdat\n"
        "    loads a gamma table file and sends its table (0c02, shifted by Ymax as for custom)\n"
        "    and its parameter frames, then its red, green and blue tables when it has them.\n"
        "read --out FILE.gamdat\n"
        "    reads the parameters 0402..0a02 and the table 0c02 back and writes a gamma table\n"
        "    file: the table shifted back by Ymax's compensation bits, as it was computed.\n"
        "plot FILE.gamdat --out FILE.png [--width W] [--height H] [--hdr]\n"
        "    draws the file's table as the gamma page shows it: output (0..65535) against input,\n"
        "    the red, green and blue tables when they differ, and the power law of the file's gamma\n"
        "    value for comparison; --hdr adds the HDR curve of the file's HDR settings. 800 x 600\n"
        "    unless given; no controller is needed (--dry-run draws all the same). An earlier\n"
        "    picture stays as it was when the new one cannot be written.\n"
        "Tables longer than 256 entries travel in one frame whose length field holds their size\n"
        "in bytes. Values out of range, Xmin >= Xmax or Ymin > Ymax are refused with exit 1\n"
        "before any frame is built. --dry-run prints the frames as they would go out (board\n"
        "byte stamped, checksum appended) and sends nothing."),
    1,
    -1,
    runGamma,
    {},
    {},
    [](const QStringList &args) { return args.value(0) == QLatin1String("plot"); },
});

} // namespace
