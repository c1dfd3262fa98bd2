/*
 * Tracks the progress of a long frame transfer and estimates the time left by extrapolating the
 * rate seen so far. start() must come first: it sets the total and starts the timer. update()
 * records the frames sent, and percent() and msLeft() read that shared state. leftText() turns an
 * estimate into display text.
 */
#include "TransferClock.h"

void TransferClock::start(int total)
{
    m_total = total;
    m_sent = 0;
    m_clock.start();
}

void TransferClock::update(int sent)
{
    m_sent = sent;
}

int TransferClock::percent() const
{
    // Multiplies in 64 bits before dividing, so a large sent count cannot overflow. For example,
    // 37 of 200 frames gives 18.
    return m_total > 0 ? int(qint64(m_sent) * 100 / m_total) : 0;
}

qint64 TransferClock::msLeft() const
{
    return m_clock.isValid() ? msLeft(m_sent, m_total, m_clock.elapsed()) : -1;
}

qint64 TransferClock::msLeft(int sent, int total, qint64 elapsedMs)
{
    // The first frame is the short header: no rate can be told from it.
    if (sent < 2 || total <= 0 || elapsedMs <= 0)
        return -1;
    if (sent >= total)
        return 0;
    // Linear extrapolation with rounding to the nearest millisecond. For example, 10 of 40 frames
    // after 5000 ms gives 5000*30/10 = 15000.
    return qint64(double(elapsedMs) * (total - sent) / sent + 0.5);
}

QString TransferClock::leftText(qint64 ms)
{
    if (ms < 0)
        return tr("剩余时间：") + QStringLiteral("--:--");
    // Rounds up to whole seconds, so 1 ms still shows 00:01.
    const qint64 s = (ms + 999) / 1000;
    const QString mmss = QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return tr("剩余时间：") + (s >= 3600 ? QString::number(s / 3600) + QLatin1Char(':') + mmss : mmss);
}
