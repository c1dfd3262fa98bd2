/*
 * Implements the image command, which stores a picture in a numbered slot of the sending card or
 * reads one back to a file. send loads the picture, optionally scales it, turns it into the slot's
 * frame list and hands that list to CorrectionRun. read sends a single header read; once its reply
 * parses, it queues the section reads the header describes, then assembles the sections and saves
 * the picture. Both subcommands go through CorrectionRun::sendOrPrint, which also covers
 * --dry-run.
 */
#include <QDir>
#include <QSize>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "CorrectionRun.h"
#include "StoredImagePicture.h"
#include "screen/StoredImageFrames.h"

namespace {

// Parses --slot as an integer and returns false for text that is not a number. The range is not
// checked here; read checks it itself.
bool slotOf(const CommandWords &w, int *slot)
{
    bool ok = false;
    *slot = w.value(QStringLiteral("slot")).toInt(&ok);
    return ok;
}

// Base run options with a label and progress turned on; read adds its callbacks on top of these.
CorrectionRun::Options labelled(const QString &label)
{
    CorrectionRun::Options o;
    o.label = label;
    o.progress = true;
    return o;
}

int runSend(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {QStringLiteral("slot"), QStringLiteral("when"), QStringLiteral("size")}, {}, &w, &error))
        return ctx.usageError(error);
    int slot = 0;
    if (w.plain.size() != 1 || !w.has(QStringLiteral("slot")) || !slotOf(w, &slot))
        return ctx.usageError(QStringLiteral("send takes one image file and --slot N"));
    const QString when = w.has(QStringLiteral("when")) ? w.value(QStringLiteral("when")) : QStringLiteral("startup");
    if (when != QLatin1String("startup") && when != QLatin1String("signal-loss"))
        return ctx.usageError(QStringLiteral("--when is startup or signal-loss, not '%1'").arg(when));
    QSize size;
    if (w.has(QStringLiteral("size"))) {
        // "1920x1080" splits into exactly two parts. "1920" or "1920x1080x2" leave the ok flags
        // false and are refused. A zero or negative side is refused through isEmpty.
        const QStringList parts = w.value(QStringLiteral("size")).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        if (parts.size() == 2)
            size = QSize(parts.at(0).toInt(&okW), parts.at(1).toInt(&okH));
        if (!okW || !okH || size.isEmpty())
            return ctx.usageError(QStringLiteral("--size is WIDTHxHEIGHT, e.g. 1920x1080"));
    }
    QImage picture;
    if (!StoredImagePicture::load(w.plain.first(), &picture, &error))
        return ctx.fail(error);
    const StoredImage image = StoredImagePicture::fromImage(picture, size);
    const QStringList frames = StoredImageFrames::sendList(
        image, slot, when == QLatin1String("startup") ? StoredImageFrames::When::Startup : StoredImageFrames::When::SignalLoss,
        &error);
    // An empty list means sendList refused the image or the slot, and its error text is reported.
    if (frames.isEmpty())
        return ctx.fail(error);
    return CorrectionRun::sendOrPrint(ctx, frames, labelled(QStringLiteral("image send")));
}

// The header first; its answer says how many sections to read.
int runRead(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {QStringLiteral("slot"), QStringLiteral("out")}, {}, &w, &error))
        return ctx.usageError(error);
    int slot = 0;
    if (!w.plain.isEmpty() || !w.has(QStringLiteral("slot")) || !slotOf(w, &slot) || !w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("read takes --slot N and --out FILE.png"));
    if (slot < StoredImageFrames::kMinSlot || slot > StoredImageFrames::kMaxSlot)
        return ctx.fail(StoredImageFrames::slotText());
    const QString out = w.value(QStringLiteral("out"));
    // Shared by the three callbacks through a shared_ptr, because they run after runRead has
    // returned.
    struct State
    {
        bool haveHeader = false;
        QString headerError;
        StoredImageFrames::Header header;
        QStringList sections;
    };
    auto state = std::make_shared<State>();
    CorrectionRun::Options o = labelled(QStringLiteral("image read"));
    o.onRead = [state](const QString &code, const QString &data) {
        // Once a header parses, later 4300 replies are ignored. A failed parse leaves haveHeader
        // false and keeps the reason. Section data from 4301 replies is appended in arrival order.
        if (code == QLatin1String("4300") && !state->haveHeader) {
            state->haveHeader = StoredImageFrames::parseHeader(data, &state->header, &state->headerError);
        } else if (code == QLatin1String("4301")) {
            state->sections << data;
        }
    };
    // The section reads are handed out once: only after a good header and before any section has
    // arrived. In every other case no further frames are returned.
    o.next = [state, slot]() -> QStringList {
        if (!state->haveHeader || !state->sections.isEmpty())
            return {};
        return StoredImageFrames::sectionReadFrames(state->header, slot);
    };
    // Without a good header the slot counts as empty, giving exit 1 with the default message
    // unless parsing gave a reason. Otherwise the sections are assembled and saved, and the output
    // path is printed with native separators.
    o.onFinished = [&ctx, state, out]() {
        if (!state->haveHeader)
            return ctx.fail(state->headerError.isEmpty() ? StoredImageFrames::tr("此编号没有预存画面。") : state->headerError);
        StoredImage image;
        QString why;
        if (!StoredImageFrames::assemble(state->header, state->sections, &image, &why)
            || !StoredImagePicture::save(StoredImagePicture::toImage(image), out, &why))
            return ctx.fail(why);
        ctx.out() << QDir::toNativeSeparators(out) << '\n';
        ctx.out().flush();
        return kExitOk;
    };
    // Only the header read goes out first, and that is all a --dry-run prints for read.
    return CorrectionRun::sendOrPrint(ctx, {StoredImageFrames::headerReadFrame(slot)}, o);
}

int runImage(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    // The words after the subcommand are handed on. An empty or unknown subcommand is a usage
    // error.
    if (sub == QLatin1String("send"))
        return runSend(ctx, args.mid(1));
    if (sub == QLatin1String("read"))
        return runRead(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

const CommandRegistrar kImage({
    QStringLiteral("image"),
    QStringLiteral("send FILE --slot N [--when startup|signal-loss] [--size WxH] | read --slot N --out FILE.png"),
    QStringLiteral("Stored images: a picture the sending card shows at start-up or on input signal loss"),
    QStringLiteral(
        "send FILE --slot N [--when startup|signal-loss] [--size WxH]\n"
        "    sends a PNG, JPEG or BMP picture into slot N (1..8) of the sending card of --board N,\n"
        "    shown at start-up (default) or when the input signal is lost; --size scales it to\n"
        "    the screen first. Frames in docs/STORED-IMAGES.md.\n"
        "read --slot N --out FILE.png\n"
        "    reads slot N back and writes it as a picture (PNG, or BMP/JPEG by the suffix);\n"
        "    an empty slot ends with exit 1.\n"
        "--dry-run prints the frames as they would go out (for read, the header read only)."),
    1,
    -1,
    runImage,
    {},
    [](const QStringList &) { return true; },
});

} // namespace
