#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

// Lets bytes through no faster than a serial line of `baud` (8N1: baud / 10 bytes per
// second). A byte is released when the line has finished shifting it, to the microsecond
// where the system allows (a Linux timerfd; elsewhere millisecond timers), so short
// request/reply exchanges take their wire time and not a timer tick more. A baud of 0
// lets everything through at once.
class BytePacer : public QObject
{
    Q_OBJECT
public:
    explicit BytePacer(int baud, QObject *parent = nullptr);
    ~BytePacer() override;

    // notBeforeNs: the moment these bytes could first go on the line (a reply, when the
    // request's last byte arrived), on the monotonic clock of nowNs(); -1 means now.
    void push(const QByteArray &bytes, qint64 notBeforeNs = -1);
    void clear();
    bool isIdle() const { return m_queue.isEmpty(); }
    // When the line finished shifting the last byte released so far.
    qint64 lastReleasedDoneNs() const { return m_lastReleasedDoneNs; }

    static qint64 nowNs();

signals:
    void released(const QByteArray &bytes);

private:
    void release();
    void schedule(qint64 dueNs);

    int m_bytesPerSecond;
    double m_nsPerByte = 0;
    QByteArray m_queue;
    // When the line will have shifted out the last queued byte.
    qint64 m_queueDoneNs = 0;
    qint64 m_lastReleasedDoneNs = -1;
    QTimer m_timer;
    int m_timerFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
