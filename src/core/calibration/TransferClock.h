#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

// The progress and the time left of a long transfer, from the frames sent so far.
class TransferClock
{
    Q_DECLARE_TR_FUNCTIONS(TransferClock)
public:
    void start(int total);
    void update(int sent);
    int percent() const;
    // -1 until enough has gone out to tell.
    qint64 msLeft() const;
    // Pure part, for tests: the time left at the rate so far.
    static qint64 msLeft(int sent, int total, qint64 elapsedMs);
    // "剩余时间：mm:ss", "剩余时间：h:mm:ss" above an hour, "剩余时间：--:--" while unknown.
    static QString leftText(qint64 ms);

private:
    QElapsedTimer m_clock;
    int m_total = 0;
    int m_sent = 0;
};
