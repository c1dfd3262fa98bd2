/*
 * Applies the command-line board selection to a frame list through BoardStamper. It returns
 * kExitOk with the stamped frames, or a usage error naming the frame code when the stamper
 * refuses.
 */
#include "BoardChoice.h"

#include "CliContext.h"
#include "engine/BoardStamper.h"
#include "protocol/FrameCodec.h"

namespace BoardChoice {

int stamp(CliContext &ctx, const QStringList &frames, QStringList *stamped)
{
    const BoardStamper::Result r = BoardStamper::stamp(frames, ctx.options().boardSelection());
    // stamped may be null when only the check is wanted.
    if (r.refusal.isEmpty()) {
        if (stamped)
            *stamped = r.frames;
        return kExitOk;
    }
    QString code;
    // Names the first frame with code 3302 or 3403; if none is found, code holds the last frame's
    // code.
    for (const QString &f : frames) {
        code = f.mid(FrameCodec::kCodePos, 4);
        if (code == QLatin1String("3302") || code == QLatin1String("3403"))
            break;
    }
    return ctx.usageError(QStringLiteral("%1 Frames with code %2 cannot go to all boards (the default): give --board N.")
                              .arg(r.refusal, code));
}

} // namespace BoardChoice
