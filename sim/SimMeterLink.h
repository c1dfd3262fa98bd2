#pragma once

#include <QHash>
#include <QString>

#include "SimMeterRunner.h"
#include "link/ControllerLink.h"

// The simulated colour meter behind an in-process ControllerLink, for fast tests of the
// measurement loop: put a SimLink (the controller) and a SimMeterLink on the same SimChain
// and the meter measures what the controller was told to show. Each reply arrives as one
// bytesReceived from the event loop, never inside write().
class SimMeterLink : public ControllerLink
{
    Q_OBJECT
public:
    explicit SimMeterLink(SimChain &chain, const SimMeter::Config &config = SimMeter::Config(), QObject *parent = nullptr);

    bool open(const QString &target) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open; }
    bool write(const QByteArray &bytes) override;
    QString target() const override { return m_target; }
    QString errorString() const override { return m_error; }
    bool lastOpenBusy() const override { return m_lastOpenBusy; }

    // Opening `name` fails from now on: held by another program (busy) or not there at all.
    void failOpen(const QString &name, bool busy);
    // Scales the measuring time and the split gap; 0.01 makes a one-second measurement 10 ms.
    void setTimeScale(double scale) { m_runner.setTimeScale(scale); }
    // A --meter-fault rule; false with a message when it does not parse.
    bool addFault(const QString &rule, QString *error) { return m_runner.meter().addFault(rule, error); }
    SimMeter &meter() { return m_runner.meter(); }

private:
    SimMeterRunner m_runner;
    QHash<QString, bool> m_failing; // name -> busy
    QString m_target;
    QString m_error;
    bool m_open = false;
    bool m_lastOpenBusy = false;
};
