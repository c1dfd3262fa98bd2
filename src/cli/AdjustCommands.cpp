#include "AdjustReader.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "ListSend.h"
#include "adjust/ColourTemperature.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"

namespace {

using Channel = DisplayAdjustFrames::Channel;

// A whole number as typed; its range is checked by the builders, which name the value.
bool integer(const QString &what, const QString &text, int *out, QString *error)
{
    bool ok = false;
    // Parsed as 64-bit, so a value such as "3000000000" is reported instead of wrapping; base 10
    // refuses "0x10", and trimming accepts " 12 ".
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > INT_MAX) {
        *error = QStringLiteral("%1 expects a whole number, not '%2'").arg(what, text);
        return false;
    }
    *out = int(v);
    return true;
}

// The words after the subcommand, exactly `count` of them and no option.
bool plainWords(CliContext &ctx, const QStringList &args, int count, const QString &usage, QStringList *out, int *exit)
{
    CommandWords w;
    QString error;
    // Both option sets are empty, so nothing but plain words is expected.
    if (!CommandWords::split(args, {}, {}, &w, &error)) {
        *exit = ctx.usageError(error);
        return false;
    }
    // A wrong word count gives the subcommand's own usage text.
    if (w.plain.size() != count) {
        *exit = ctx.usageError(usage);
        return false;
    }
    *out = w.plain;
    return true;
}

int sendOrFail(CliContext &ctx, const QStringList &frames, const QString &error)
{
    // An empty list or any empty frame means a builder failed; its error is reported and nothing
    // is sent, so a list never goes out partly built.
    if (frames.isEmpty() || frames.contains(QString()))
        return ctx.fail(error);
    return ListSend::send(ctx, frames);
}

int runBrightness(CliContext &ctx, const QStringList &args)
{
    QStringList words;
    int exit = kExitOk;
    if (!plainWords(ctx, args, 1, QStringLiteral("brightness needs one value 0..255"), &words, &exit))
        return exit;
    int value = 0;
    QString error;
    if (!integer(QStringLiteral("brightness"), words[0], &value, &error))
        return ctx.usageError(error);
    // The value goes to the builder unchecked; the builder's range check fills in the error.
    return sendOrFail(ctx, {DisplayAdjustFrames::brightnessFrame(value, &error)}, error);
}

int runColourTemperature(CliContext &ctx, const QStringList &args)
{
    QStringList words;
    int exit = kExitOk;
    if (!plainWords(ctx, args, 1, QStringLiteral("colortemp needs one value in kelvin, 4000..9500 in steps of 100"),
                    &words, &exit))
        return exit;
    int kelvin = 0;
    QString error;
    if (!integer(QStringLiteral("colortemp"), words[0], &kelvin, &error))
        return ctx.usageError(error);
    // The check runs before indexFromKelvin, so only a value checkKelvin accepts becomes a preset
    // index.
    if (!ColourTemperature::checkKelvin(kelvin, &error))
        return ctx.fail(error);
    return sendOrFail(ctx, DisplayAdjustFrames::colourTemperatureFrames(ColourTemperature::indexFromKelvin(kelvin), &error),
                      error);
}

int runGain(CliContext &ctx, const QStringList &args)
{
    QStringList words;
    int exit = kExitOk;
    if (!plainWords(ctx, args, 3, QStringLiteral("gain needs three slider values R G B"), &words, &exit))
        return exit;
    QStringList frames;
    QString error;
    const Channel channels[3] = {Channel::Red, Channel::Green, Channel::Blue};
    // All three channels are parsed and built before any sending, so one value the builder refuses
    // means no frame goes out.
    for (int c = 0; c < 3; ++c) {
        int slider = 0;
        if (!integer(QStringLiteral("gain"), words[c], &slider, &error))
            return ctx.usageError(error);
        const QString frame = DisplayAdjustFrames::gainFrame(channels[c], slider, &error);
        if (frame.isEmpty())
            return ctx.fail(error);
        frames << frame;
    }
    return ListSend::send(ctx, frames);
}

int runSave(CliContext &ctx, const QStringList &args)
{
    QStringList words;
    int exit = kExitOk;
    if (!plainWords(ctx, args, 1, QStringLiteral("save needs one FILE.ini"), &words, &exit))
        return exit;
    DisplayAdjustFile::Content content;
    QString error;
    // A file that does not load fails the command before any frame is built.
    if (!DisplayAdjustFile::load(words[0], &content, &error))
        return ctx.fail(error);
    return sendOrFail(ctx, DisplayAdjustFrames::saveToHardwareList(content.model, &error), error);
}

int runAdjust(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    // The first word chooses the handler, which gets the remaining words; with no arguments the
    // subcommand is empty and is reported as unknown.
    if (sub == QLatin1String("brightness"))
        return runBrightness(ctx, args.mid(1));
    if (sub == QLatin1String("colortemp"))
        return runColourTemperature(ctx, args.mid(1));
    if (sub == QLatin1String("gain"))
        return runGain(ctx, args.mid(1));
    if (sub == QLatin1String("save"))
        return runSave(ctx, args.mid(1));
    if (sub == QLatin1String("read"))
        return AdjustReader::command(ctx, args.mid(1), AdjustReader::Kind::DisplayAdjust);
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Registered under the name adjust during static initialisation, together with its usage and help
// texts.
const CommandRegistrar kAdjust({
    QStringLiteral("adjust"),
    QStringLiteral("brightness N | colortemp K | gain R G B | save FILE.ini | read --out FILE.ini"),
    QStringLiteral("Brightness, colour temperature, current gain; save to hardware; read back"),
    QStringLiteral(
        "brightness N\n"
        "    the screen brightness, 0..255 (255 is 100 %), as the 0002 frame.\n"
        "colortemp K\n"
        "    a colour temperature preset, 4000..9500 K in steps of 100: the preset's red, green\n"
        "    and blue channel brightness as the 0e02, 0f02, 1002 frames (6500 K is 243 254 122).\n"
        "gain R G B\n"
        "    the red, green and blue current-gain slider values, 0..63 each (shown as\n"
        "    s x 2.97 + 12.5 %), to every receiving card as 1202, 1302, 1402.\n"
        "save FILE.ini\n"
        "    loads a display adjustment file and saves its values in the hardware: brightness,\n"
        "    gamma mode (with fixed gamma also its mode and value), the colour temperature's red,\n"
        "    green and blue, then the save triggers 4001 and 4101.\n"
        "read --out FILE.ini\n"
        "    reads brightness, gamma, the gamma tables and the channel brightness back and writes\n"
        "    a display adjustment file; with custom gamma it holds the table as the gamma page\n"
        "    computed it (the cards' table shifted back by Ymax's compensation bits). Channel\n"
        "    values that match no preset give 4000 K.\n"
        "Values out of range are refused with exit 1 before any frame is built. --dry-run prints\n"
        "the frames as they would go out (board byte stamped, checksum appended) and sends nothing."),
    1,
    -1,
    runAdjust,
});

} // namespace
