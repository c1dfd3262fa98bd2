/*
 * Merges reports from the detector, the command engine and the network link into one State plus a
 * Cause and a tried flag; textsFor() derives both status-strip texts from them. Serial reports
 * count only while the serial link is chosen, and network reports only while the network link is.
 * set() emits changed only on a real change, while lost() always emits.
 */
#include "ConnectionState.h"

#include "SystemDetector.h"
#include "engine/CommandEngine.h"
#include "link/ControllerLink.h"

ConnectionState::ConnectionState(QObject *parent) : QObject(parent) {}

void ConnectionState::watch(CommandEngine *engine, SystemDetector *detector, ControllerLink *network)
{
    m_engine = engine;
    m_network = network;
    if (detector) {
        connect(detector, &SystemDetector::searchStarted, this, &ConnectionState::searchStarted);
        connect(detector, &SystemDetector::searchEnded, this, &ConnectionState::searchEnded);
        // A count that finds no board means the controller that was there no longer answers.
        connect(detector, &SystemDetector::enumerationFinished, this, [this](int count) {
            // Only an established connection is turned into a loss; a zero count in any other
            // state leaves the state alone.
            if (count == 0 && m_state == State::Connected)
                lost(Cause::Disconnected);
        });
        connect(detector, &SystemDetector::serialIndicator, this, [this](bool on) {
            // Only "on" is acted on; a serial indicator going off does not change the state here.
            if (on && m_link == Link::Serial)
                connected();
        });
    }
    if (engine) {
        connect(engine, &CommandEngine::serialConnectedChanged, this, [this](bool on) {
            if (on && m_link == Link::Serial)
                connected();
        });
        connect(engine, &CommandEngine::connectionLost, this,
                [this](bool deviceGone) { lost(deviceGone ? Cause::DeviceGone : Cause::Disconnected); });
        // The cards reset after an upgrade and are looked for again.
        connect(engine, &CommandEngine::resetWaitChanged, this, [this](bool waiting) {
            // Waiting for the reset shows Searching; the end of the wait counts as connected, with
            // no probe result checked here.
            if (waiting)
                searchStarted();
            else
                connected();
        });
    }
    if (network) {
        connect(network, &ControllerLink::connectedChanged, this, [this](bool on) {
            // Network reports are ignored while the serial link is chosen, and a drop counts as a
            // loss only from Connected.
            if (m_link != Link::Network)
                return;
            if (on)
                connected();
            else if (m_state == State::Connected)
                lost(Cause::Disconnected);
        });
    }
}

bool ConnectionState::linkConnected() const
{
    // The chosen link decides which source answers; a source that was never watched or has been
    // destroyed counts as not connected.
    if (m_link == Link::Network)
        return m_network && m_network->isConnected();
    return m_engine && m_engine->serialConnected();
}

void ConnectionState::setLink(Link link)
{
    if (link == m_link)
        return;
    m_link = link;
    if (m_state == State::Searching)
        return; // the search under way ends with its own answer
    set(linkConnected() ? State::Connected : State::NotConnected);
}

void ConnectionState::searchStarted()
{
    set(State::Searching);
}

void ConnectionState::searchEnded(bool found)
{
    // tried stays true from here on, so NotConnected no longer shows the initialisation texts.
    m_tried = true;
    set(found ? State::Connected : State::NotConnected);
}

void ConnectionState::connected()
{
    m_tried = true;
    set(State::Connected);
}

void ConnectionState::lost(Cause cause)
{
    m_tried = true;
    m_cause = cause;
    // Emitted even when already lost: the cause (and so the text) may differ.
    m_state = State::Lost;
    emit changed(m_state);
}

void ConnectionState::set(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed(m_state);
}

ConnectionState::Texts ConnectionState::textsFor(State state, Link link, Cause cause, bool tried)
{
    // The Searching, Connected and Lost texts ignore tried; only NotConnected splits, showing the
    // initialisation texts until something has been tried and the chosen link's text afterwards.
    switch (state) {
    case State::Searching:
        return {tr("正在连接。。。"), tr(" 等待连接 ")};
    case State::Connected:
        return {QStringLiteral("Tarvo KRM1.0"), tr(" 系统已连接 ")};
    case State::Lost:
        return {cause == Cause::DeviceGone ? tr("串口连接失败") : tr("断开连接"), tr("等待系统连接")};
    case State::NotConnected:
        break;
    }
    if (!tried)
        return {tr("等待系统连接"), tr("系统初始化")};
    return {link == Link::Network ? tr("网络未连接") : tr("串口未连接"), tr("等待系统连接")};
}
