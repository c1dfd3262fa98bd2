/*
 * Wraps a SimMeterRunner as a ControllerLink: writes go to the runner, its replies are passed on
 * only while the link is open, and opening can be made to fail per port name as busy or missing.
 */
#include "SimMeterLink.h"

SimMeterLink::SimMeterLink(SimChain &chain, const SimMeter::Config &config, QObject *parent)
    : ControllerLink(parent), m_runner(&chain, config)
{
    connect(&m_runner, &SimMeterRunner::replyReady, this, [this](const QByteArray &bytes) {
        if (m_open)
            emit bytesReceived(bytes);
    });
}

void SimMeterLink::failOpen(const QString &name, bool busy)
{
    m_failing.insert(name, busy);
}

bool SimMeterLink::open(const QString &target)
{
    m_error.clear();
    m_lastOpenBusy = false;
    const auto failing = m_failing.constFind(target);
    if (failing != m_failing.constEnd()) {
        // A failed open also closes a link already open, dropping its pending replies.
        close();
        m_lastOpenBusy = *failing;
        m_error = *failing ? QStringLiteral("%1: the port is held by another program").arg(target)
                           : QStringLiteral("%1: no such port").arg(target);
        return false;
    }
    m_target = target;
    if (!m_open) {
        m_open = true;
        emit connectedChanged(true);
    }
    return true;
}

void SimMeterLink::close()
{
    // Replies still queued are emptied rather than removed, so a running measurement still ends on
    // time.
    m_runner.dropPendingReplies();
    if (m_open) {
        m_open = false;
        emit connectedChanged(false);
    }
}

bool SimMeterLink::write(const QByteArray &bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return false;
    }
    m_runner.take(bytes);
    return true;
}
