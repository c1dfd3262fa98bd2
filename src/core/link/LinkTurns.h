#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// The one owner of the controller link's traffic. Detection (probes, enumeration, record
// reads) and engine lists take turns: whoever holds the turn is the only one writing, so a
// reply always reaches whoever sent the request. A user that finds the link taken waits
// in line; the turn passes to the first in line the moment its holder releases it.
class LinkTurns : public QObject
{
    Q_OBJECT
public:
    enum class User { None, Engine, Detection };

    using QObject::QObject;

    // True when the turn is the caller's now (free, or already held by the same user);
    // otherwise granted() runs later, on the event loop, with the turn already held for
    // the caller. The grant is dropped if context is deleted first.
    bool take(User user, QObject *context, std::function<void()> granted);
    // Gives the turn up; the first in line gets it. A release by a non-holder is ignored.
    void release(User user);
    // Forgets a waiting request of this user (a list that will not be sent after all).
    void withdraw(User user);

    User holder() const { return m_holder; }
    bool isHeldBy(User user) const { return m_holder == user; }
    bool isWaiting(User user) const;

signals:
    void holderChanged(LinkTurns::User holder);

private:
    struct Waiter
    {
        User user;
        QPointer<QObject> context;
        std::function<void()> granted;
    };

    void setHolder(User user);

    User m_holder = User::None;
    QList<Waiter> m_waiting;
};
