#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

#include "FaultInjector.h"
#include "FrameLog.h"
#include "RequestFramer.h"
#include "SimChain.h"
#include "SimOptions.h"

class BytePacer;
class SimTransport;

// Runs the chain behind a transport: frames the incoming bytes, lets the chain answer,
// applies the faults, paces and schedules the replies, logs, and dumps upgrade images.
class SimSession : public QObject
{
    Q_OBJECT
public:
    explicit SimSession(const SimOptions &options, QObject *parent = nullptr);
    ~SimSession() override;

    bool start(QString *error);

private:
    struct Pending
    {
        qint64 due = 0;
        QByteArray bytes;
        QString logLine; // the whole reply, logged with its first piece
    };

    void onBytes(const QByteArray &bytes);
    void onFrame(const QByteArray &frame);
    void schedule(const QByteArray &reply, const FaultInjector::Plan &plan);
    void sendDue();
    void onReady(const QString &where);
    void onLinkLost();
    void dumpImage(const SimChain::CompletedImage &image);

    SimOptions m_options;
    SimChain m_chain;
    FaultInjector m_faults;
    FrameLog m_log;
    RequestFramer m_framer;
    std::unique_ptr<SimTransport> m_transport;
    BytePacer *m_inPacer = nullptr;
    BytePacer *m_outPacer = nullptr;
    QElapsedTimer m_clock;
    QTimer m_sendTimer;
    QTimer m_idleTimer;
    QList<Pending> m_queue;
    qint64 m_silentUntil = -1; // -1 answering; 0 silent for good; else until that time
    bool m_announced = false;
};
