#pragma once

#include <QElapsedTimer>
#include <QString>

#include "RequestFramer.h"
#include "SimResponder.h"
#include "link/ControllerLink.h"

// The simulated chain behind an in-process ControllerLink, for fast engine and page tests:
// no pty, no process. Replies arrive from the event loop (never inside write()), in pieces
// and with delays when faults ask for them; the close fault reports deviceLost.
class SimLink : public ControllerLink
{
    Q_OBJECT
public:
    explicit SimLink(const SimChain::Config &config = SimChain::Config(), quint32 seed = 1, QObject *parent = nullptr);

    bool open(const QString &target) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open; }
    bool write(const QByteArray &bytes) override;
    QString target() const override { return m_target; }
    QString errorString() const override { return m_error; }

    SimChain &chain() { return m_responder.chain(); }
    // Adds a fault rule (the --fault syntax); false with a message when it does not parse.
    bool addFault(const QString &rule, QString *error) { return m_responder.faults().addRule(rule, error); }

private:
    SimResponder m_responder;
    RequestFramer m_framer;
    QElapsedTimer m_clock;
    QString m_target;
    QString m_error;
    bool m_open = false;
    quint64 m_generation = 0; // replies scheduled before a close are not delivered after it
};
