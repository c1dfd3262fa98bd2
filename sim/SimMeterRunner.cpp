/*
 * Keeps the meter's replies in a queue sorted by due time in nanoseconds and drives one precise
 * single-shot timer at the earliest entry. When it fires, every due entry is sent in order, ending
 * a measurement first when the entry marks one.
 */
#include "SimMeterRunner.h"

#include <QtMath>

SimMeterRunner::SimMeterRunner(SimChain *chain, const SimMeter::Config &config, QObject *parent)
    : QObject(parent), m_meter(chain, config)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimMeterRunner::sendDue);
}

void SimMeterRunner::take(const QByteArray &bytes)
{
    const qint64 now = m_clock.nsecsElapsed();
    for (const SimMeter::Reply &r : m_meter.feed(bytes)) {
        // The delay is scaled and rounded up to whole nanoseconds; with scale 0 every reply is due
        // at once, yet still sent only from the timer.
        const qint64 due = now + qint64(std::ceil(r.delayMs * m_scale * 1e6));
        int at = m_queue.size();
        while (at > 0 && m_queue.at(at - 1).dueNs > due)
            --at;
        m_queue.insert(at, Pending{due, r.bytes, r.endsMeasurement});
    }
    schedule();
}

void SimMeterRunner::dropPendingReplies()
{
    for (Pending &p : m_queue)
        p.bytes.clear();
}

void SimMeterRunner::sendDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    while (!m_queue.isEmpty() && m_queue.first().dueNs <= now) {
        const Pending p = m_queue.takeFirst();
        if (p.endsMeasurement)
            m_meter.finishMeasurement();
        if (!p.bytes.isEmpty())
            emit replyReady(p.bytes);
    }
    schedule();
}

void SimMeterRunner::schedule()
{
    if (m_queue.isEmpty())
        return;
    const qint64 waitNs = qMax<qint64>(0, m_queue.first().dueNs - m_clock.nsecsElapsed());
    // The wait is rounded up to whole milliseconds, so the head entry is due by the time the timer
    // fires.
    m_timer.start(int(qMin<qint64>((waitNs + 999999) / 1000000, INT_MAX)));
}
