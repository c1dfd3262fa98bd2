#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CommandEngine;
class ControllerLink;
class SystemDetector;

// The one answer to "is the controller there?" that the status strip shows. Detection, the
// engine and the links each know a piece (a search under way, a device gone, a send that
// got no reply); they report here and both texts of the strip are derived from the result,
// so the two labels can never tell different stories.
class ConnectionState : public QObject
{
    Q_OBJECT
public:
    enum class State { NotConnected, Searching, Connected, Lost };
    Q_ENUM(State)
    enum class Link { Serial, Network };
    Q_ENUM(Link)
    // Why a connection ended: the serial device vanished, or the link was given up or stopped answering.
    enum class Cause { DeviceGone, Disconnected };

    struct Texts
    {
        QString connectText; // the strip's first label
        QString statusLabel; // the strip's second label
    };

    explicit ConnectionState(QObject *parent = nullptr);

    // Follows what they report; any may be null.
    void watch(CommandEngine *engine, SystemDetector *detector, ControllerLink *network);

    State state() const { return m_state; }
    Link link() const { return m_link; }
    Texts texts() const { return textsFor(m_state, m_link, m_cause, m_tried); }
    // tried: a search has ended at least once (before that nothing has failed yet).
    static Texts textsFor(State state, Link link, Cause cause, bool tried);

public slots:
    // The strip's link choice; the state becomes that link's.
    void setLink(Link link);
    void searchStarted();
    void searchEnded(bool found);
    void connected();
    void lost(Cause cause);

signals:
    void changed(ConnectionState::State state);

private:
    void set(State state);
    bool linkConnected() const;

    State m_state = State::NotConnected;
    Link m_link = Link::Serial;
    Cause m_cause = Cause::Disconnected;
    bool m_tried = false;
    QPointer<CommandEngine> m_engine;
    QPointer<ControllerLink> m_network;
};
