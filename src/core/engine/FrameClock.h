#pragma once

#include <QDateTime>
#include <limits>

// Local wall time for the traffic signals, cheap enough for every frame. Asking the C
// library for local time stats the zone file on each call, which cost more than the rest
// of a frame's handling together; the zone offset is looked up at most once a second and
// the rest is arithmetic on the epoch time. Around a daylight-saving switch a line may keep
// the old offset for up to a second.
class FrameClock
{
public:
    QDateTime now();

private:
    qint64 m_offsetCheckedAt = std::numeric_limits<qint64>::min();
    int m_offsetSeconds = 0;
};
