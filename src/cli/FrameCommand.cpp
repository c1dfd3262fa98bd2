#include "CliContext.h"
#include "CommandRegistry.h"

#include "protocol/FrameCodec.h"

namespace {

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    // Upper-case digits never reach here, because runFrame lower-cases each text first.
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f');
}

// Why the (lower-case) text cannot be checksummed as written, or an empty string.
QString problemWith(const QString &text)
{
    const QStringRef code = text.midRef(FrameCodec::kCodePos, 4);
    // Tells whether the four-character code at FrameCodec::kCodePos is one of the two that carry
    // text. A text too short to reach that position yields a shorter code, so it never matches.
    const bool textCode = code == QLatin1String("0203") || code == QLatin1String("3302");
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isHexDigit(c))
            continue;
        if (c == QLatin1Char('\\') && text.midRef(i, 2) == QLatin1String("\\u")) {
            // Elsewhere the checksum would not count "\u" as the EF byte it becomes on the wire.
            if (!textCode)
                return QStringLiteral("\"\\u\" groups are allowed only in frames with code 0203 or 3302");
            if (i % 2 != 0)
                return QStringLiteral("\"\\u\" at character %1 does not start a byte").arg(i + 1);
            // Skips the u, so only the backslash's position is checked.
            ++i;
            continue;
        }
        return QStringLiteral("character %1 ('%2') is not a hex digit").arg(i + 1).arg(c);
    }
    return QString();
}

int runFrame(CliContext &ctx)
{
    QStringList lines;
    // Every argument is checked before any line is printed. The error quotes the argument as
    // typed, not lower-cased.
    for (const QString &arg : ctx.arguments()) {
        const QString text = arg.toLower();
        const QString problem = problemWith(text);
        if (!problem.isEmpty())
            return ctx.usageError(QStringLiteral("'%1': %2").arg(arg, problem));
        lines << FrameCodec::withChecksum(text);
    }
    for (const QString &line : lines)
        ctx.out() << line << '\n';
    return kExitOk;
}

const CommandRegistrar kFrame({
    QStringLiteral("frame"),
    QStringLiteral("TEXT..."),
    QStringLiteral("Print each frame text with its checksum appended, lower case, one per line"),
    QStringLiteral(
        "TEXT is a frame without checksum as hex digits, e.g. 55aa000100fe0100000000010000000000010000.\n"
        "Frames with code 0203 or 3302 may carry text as \"\\u\" groups; each counts as the byte EF.\n"
        "A text shorter than 5 characters gets 555500. Nothing is printed when any TEXT is invalid."),
    1,
    -1,
    runFrame,
});

} // namespace
