#pragma once

#include <QByteArray>
#include <QList>

#include "FaultInjector.h"
#include "SimChain.h"

class FrameLog;

// The chain plus its faults: one request in, the reply pieces out with their delays.
// Shared by the krmsim program and the in-process SimLink, so both behave alike.
class SimResponder
{
public:
    SimResponder(const SimChain::Config &config, quint32 seed);

    struct Piece
    {
        int delayMs = 0; // from the moment the request was taken
        QByteArray bytes;
    };

    struct Outcome
    {
        QList<Piece> pieces;   // empty: no answer
        QByteArray reply;      // the whole reply as sent (faults applied), for the log
        bool closeLink = false;
        QList<SimChain::CompletedImage> images;
    };

    // nowMs is a monotonic clock (reboot silences and the silent fault use it).
    Outcome respond(const QByteArray &frame, qint64 nowMs);

    SimChain &chain() { return m_chain; }
    FaultInjector &faults() { return m_faults; }
    void setLog(FrameLog *log) { m_log = log; }

private:
    void note(const QString &text);

    SimChain m_chain;
    FaultInjector m_faults;
    FrameLog *m_log = nullptr;
    qint64 m_silentUntil = -1; // -1 answering; 0 silent for good; else until that time
};
