/*
 * Builds the text lines of the command view: format() joins time, label, byte text and gap, and
 * next() feeds it the gap measured from the time kept from its own previous call.
 */
#include "CommandViewLine.h"

#include "protocol/FrameCodec.h"

QString CommandViewLine::label(Direction direction, bool tcp)
{
    if (direction == Direction::Out)
        return tcp ? QStringLiteral("     OUT(TCP) ") : QStringLiteral("     OUT     ");
    return tcp ? QStringLiteral("IN(TCP)") : QStringLiteral("     IN        ");
}

QString CommandViewLine::format(const QDateTime &time, Direction direction, bool tcp,
                                const QByteArray &bytes, qint64 msSincePrevious)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + label(direction, tcp)
        + FrameCodec::bytesToViewText(bytes) + QStringLiteral("%1").arg(msSincePrevious, 10)
        + QStringLiteral("ms");
}

QString CommandViewLine::next(const QDateTime &time, Direction direction, bool tcp,
                              const QByteArray &bytes)
{
    // The first line, with no previous time, shows a gap of 0; a time earlier than the previous
    // one gives a negative gap.
    const qint64 gap = m_previous.isValid() ? m_previous.msecsTo(time) : 0;
    m_previous = time;
    return format(time, direction, tcp, bytes, gap);
}
