#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Lets bytes through no faster than a serial line of `baud` (8N1: baud / 10 bytes per
// second). A baud of 0 lets everything through at once.
class BytePacer : public QObject
{
    Q_OBJECT
public:
    explicit BytePacer(int baud, QObject *parent = nullptr);

    void push(const QByteArray &bytes);
    void clear();
    bool isIdle() const { return m_queue.isEmpty(); }

signals:
    void released(const QByteArray &bytes);

private:
    void tick();

    int m_bytesPerSecond;
    QByteArray m_queue;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_credit = 0.0;
};
