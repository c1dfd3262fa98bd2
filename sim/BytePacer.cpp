#include "BytePacer.h"

namespace {
constexpr int kTickMs = 5;
}

BytePacer::BytePacer(int baud, QObject *parent) : QObject(parent), m_bytesPerSecond(baud / 10)
{
    m_timer.setInterval(kTickMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BytePacer::tick);
}

void BytePacer::push(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_bytesPerSecond <= 0) {
        emit released(bytes);
        return;
    }
    m_queue += bytes;
    if (!m_timer.isActive()) {
        // A first byte goes out at once, as the line starts shifting it immediately.
        m_credit = 1.0;
        m_clock.start();
        m_timer.start();
        tick();
    }
}

void BytePacer::clear()
{
    m_queue.clear();
    m_timer.stop();
}

void BytePacer::tick()
{
    m_credit += m_clock.restart() * m_bytesPerSecond / 1000.0;
    const int n = qMin(m_queue.size(), int(m_credit));
    if (n > 0) {
        m_credit -= n;
        const QByteArray chunk = m_queue.left(n);
        m_queue.remove(0, n);
        emit released(chunk);
    }
    if (m_queue.isEmpty())
        m_timer.stop();
}
