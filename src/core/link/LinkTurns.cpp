/*
 * Hands the single turn on the link between the engine and detection. take() grants it at once
 * only when it is free and nobody waits, otherwise it queues the caller. release() passes the turn
 * to the first waiter whose context still lives and runs that waiter's callback later on the event
 * loop.
 */
#include "LinkTurns.h"

#include <QTimer>

bool LinkTurns::take(User user, QObject *context, std::function<void()> granted)
{
    if (m_holder == user)
        return true;
    // A free turn still goes to the line when others wait, so a new caller cannot get ahead of
    // them.
    if (m_holder == User::None && m_waiting.isEmpty()) {
        setHolder(user);
        return true;
    }
    m_waiting.append({user, context, std::move(granted)});
    return false;
}

void LinkTurns::release(User user)
{
    if (m_holder != user || user == User::None)
        return;
    while (!m_waiting.isEmpty()) {
        Waiter next = m_waiting.takeFirst();
        // Waiters whose context was deleted are dropped without getting the turn.
        if (!next.context)
            continue;
        // Handed over at once, so nobody can slip in before the one who waited.
        setHolder(next.user);
        QTimer::singleShot(0, this, [this, next] {
            // If the turn moved on before the event loop ran this, the callback is skipped.
            if (m_holder != next.user)
                return;
            if (!next.context) {
                release(next.user); // its owner is gone: the turn passes on
                return;
            }
            next.granted();
        });
        return;
    }
    setHolder(User::None);
}

void LinkTurns::withdraw(User user)
{
    // Walking backwards keeps removeAt from shifting entries not yet checked; every waiting
    // request of the user goes, not just the first.
    for (int i = m_waiting.size() - 1; i >= 0; --i) {
        if (m_waiting.at(i).user == user)
            m_waiting.removeAt(i);
    }
}

bool LinkTurns::isWaiting(User user) const
{
    for (const Waiter &w : m_waiting) {
        if (w.user == user)
            return true;
    }
    return false;
}

void LinkTurns::setHolder(User user)
{
    if (m_holder == user)
        return;
    m_holder = user;
    emit holderChanged(user);
}
