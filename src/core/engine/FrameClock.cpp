/*
 * Caches the local zone offset for up to kOffsetCheckMs and builds each time from epoch
 * milliseconds plus that offset.
 */
#include "FrameClock.h"

namespace {
constexpr qint64 kOffsetCheckMs = 1000;
}

QDateTime FrameClock::now()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Also when the clock was set back.
    if (ms < m_offsetCheckedAt || ms - m_offsetCheckedAt >= kOffsetCheckMs) {
        m_offsetSeconds = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc();
        m_offsetCheckedAt = ms;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_offsetSeconds);
}
