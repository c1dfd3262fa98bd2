#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

#include "FrameLog.h"
#include "RequestFramer.h"
#include "SimOptions.h"
#include "SimResponder.h"

class BytePacer;
class SimMeterRunner;
class SimTransport;

// Runs the chain behind a transport: frames the incoming bytes, lets the chain answer,
// applies the faults, paces and schedules the replies, logs, and dumps upgrade images.
// With a meter pty, the colour meter answers on its own line and measures the same chain.
class SimSession : public QObject
{
    Q_OBJECT
public:
    explicit SimSession(const SimOptions &options, QObject *parent = nullptr);
    ~SimSession() override;

    bool start(QString *error);
    // What every board holds as JSON (BoardStateDump), to the --state-file (when given) and, with
    // toStdout, to standard output.
    void dumpState(bool toStdout);
    QByteArray stateJson();

private:
    struct Pending
    {
        qint64 due = 0;
        QByteArray bytes;
        QByteArray logged; // the whole reply, logged with its first piece
    };

    void onBytes(const QByteArray &bytes);
    void onFrame(const QByteArray &frame);
    void sendDue();
    void onReady(const QString &where);
    void onLinkLost();
    void dumpImage(const SimChain::CompletedImage &image);
    bool startMeter(QString *error);

    SimOptions m_options;
    SimResponder m_responder;
    FrameLog m_log;
    RequestFramer m_framer;
    std::unique_ptr<SimTransport> m_transport;
    std::unique_ptr<SimTransport> m_meterTransport;
    SimMeterRunner *m_meter = nullptr;
    BytePacer *m_inPacer = nullptr;
    BytePacer *m_outPacer = nullptr;
    QElapsedTimer m_clock;
    QTimer m_sendTimer;
    QTimer m_idleTimer;
    QList<Pending> m_queue;
    // While the in-pacer hands on bytes: when their last one arrived on the paced line. A
    // reply sent at once starts on the line from there, as the device would have started it,
    // not after the simulator's own wake-up.
    qint64 m_replyNotBeforeNs = -1;
    bool m_announced = false;
};
