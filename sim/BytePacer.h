#pragma once

#include <QByteArray>
#include <QElapsedTimer>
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

    void push(const QByteArray &bytes);
    void clear();
    bool isIdle() const { return m_queue.isEmpty(); }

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
    QElapsedTimer m_clock;
    QTimer m_timer;
    int m_timerFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
