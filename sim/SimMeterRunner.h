#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "SimMeter.h"

// Runs a SimMeter in the event loop: takes the line's bytes and emits each reply as one
// write when it is due, in order, never from inside take(). Shared by krmsim's meter pty and
// the in-process SimMeterLink, so both answer alike.
class SimMeterRunner : public QObject
{
    Q_OBJECT
public:
    SimMeterRunner(SimChain *chain, const SimMeter::Config &config, QObject *parent = nullptr);

    SimMeter &meter() { return m_meter; }
    // Multiplies the measuring time and the split gap (fast tests); the reply still names the
    // unscaled measuring time, as the meter would.
    void setTimeScale(double scale) { m_scale = qMax(0.0, scale); }
    void take(const QByteArray &bytes);
    // The port went away: replies not yet written are lost, but a measurement under way still
    // ends on time, as it does in a meter nobody listens to.
    void dropPendingReplies();

signals:
    void replyReady(const QByteArray &bytes);

private:
    struct Pending
    {
        qint64 dueNs = 0;
        QByteArray bytes; // empty once dropped
        bool endsMeasurement = false;
    };
    void sendDue();
    void schedule();

    SimMeter m_meter;
    QList<Pending> m_queue; // by due time; equal times keep their order
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_scale = 1.0;
};
