#include "BytePacer.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <cmath>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {
// A long frame is handed on in pieces, as a UART's receive interrupt would.
constexpr qint64 kChunkNs = 5 * 1000 * 1000;
}

qint64 BytePacer::nowNs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

BytePacer::BytePacer(int baud, QObject *parent) : QObject(parent), m_bytesPerSecond(baud / 10)
{
    if (m_bytesPerSecond > 0)
        m_nsPerByte = 1e9 / m_bytesPerSecond;
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BytePacer::release);
#ifdef Q_OS_LINUX
    if (m_bytesPerSecond > 0) {
        m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_timerFd >= 0) {
            // The kernel may otherwise fire a timer up to 50 us late to group wake-ups; twice
            // per exchange that is a few percent of a short frame's wire time.
            ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
            m_notifier = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, [this] {
                quint64 expirations = 0;
                if (::read(m_timerFd, &expirations, sizeof expirations) == sizeof expirations)
                    release();
            });
        }
    }
#endif
}

BytePacer::~BytePacer()
{
#ifdef Q_OS_LINUX
    delete m_notifier;
    if (m_timerFd >= 0)
        ::close(m_timerFd);
#endif
}

void BytePacer::push(const QByteArray &bytes, qint64 notBeforeNs)
{
    if (bytes.isEmpty())
        return;
    if (m_bytesPerSecond <= 0) {
        emit released(bytes);
        return;
    }
    const qint64 now = nowNs();
    const bool wasIdle = m_queue.isEmpty();
    // The line starts on these bytes when it is done with the ones before.
    m_queueDoneNs = qMax(notBeforeNs >= 0 ? notBeforeNs : now, m_queueDoneNs) + qint64(bytes.size() * m_nsPerByte);
    m_queue += bytes;
    // Otherwise a release is already due and schedules the next one.
    if (wasIdle)
        schedule(qMin(m_queueDoneNs, now + kChunkNs));
}

void BytePacer::clear()
{
    m_queue.clear();
    m_queueDoneNs = 0;
    m_lastReleasedDoneNs = -1;
    m_timer.stop();
#ifdef Q_OS_LINUX
    if (m_timerFd >= 0) {
        const itimerspec off{};
        ::timerfd_settime(m_timerFd, 0, &off, nullptr);
    }
#endif
}

void BytePacer::schedule(qint64 dueNs)
{
    const qint64 waitNs = qMax<qint64>(1000, dueNs - nowNs());
#ifdef Q_OS_LINUX
    if (m_timerFd >= 0) {
        itimerspec due{};
        due.it_value.tv_sec = time_t(waitNs / 1000000000);
        due.it_value.tv_nsec = long(waitNs % 1000000000);
        if (::timerfd_settime(m_timerFd, 0, &due, nullptr) == 0)
            return;
    }
#endif
    m_timer.start(int((waitNs + 999999) / 1000000));
}

void BytePacer::release()
{
    if (m_queue.isEmpty())
        return;
    const qint64 now = nowNs();
    const qint64 leftNs = m_queueDoneNs - now;
    // Bytes still on the line: the last one ends at m_queueDoneNs, each earlier one a byte time before.
    const int onLine = leftNs <= 0 ? 0 : int(qMin<qint64>(m_queue.size(), qint64(std::ceil(leftNs / m_nsPerByte))));
    const int n = m_queue.size() - onLine;
    if (n > 0) {
        m_lastReleasedDoneNs = m_queueDoneNs - qint64(onLine * m_nsPerByte);
        const QByteArray chunk = m_queue.left(n);
        m_queue.remove(0, n);
        emit released(chunk);
    }
    if (!m_queue.isEmpty())
        schedule(qMin(m_queueDoneNs, now + kChunkNs));
}
