#pragma once

#include <QCoreApplication>
#include <QList>
#include <functional>

#include "engine/ListOutcome.h"

// The lists a page handed out, oldest first, each with what the page does once it knows how that
// list ended. The engine tells a sender its lists' outcomes in the order they were handed in, so
// an outcome always belongs to the oldest entry. A page records success only in such a reaction.
class SentLists
{
public:
    using Then = std::function<void(const ListOutcome &)>;

    // What the next list handed out is for; set just before it is handed out.
    void next(Then then) { m_next = std::move(then); }
    // The page handed a list out: connected to its own Send before anybody else is.
    void handedOut()
    {
        m_line.append(std::move(m_next));
        m_next = nullptr;
    }
    // An outcome arrived from the window.
    void ended(const ListOutcome &outcome)
    {
        if (m_line.isEmpty())
            return;
        const Then then = m_line.takeFirst();
        if (then)
            then(outcome);
    }
    // Lists handed out whose outcome is not known yet.
    int pending() const { return m_line.size(); }

    // Why a list did not reach the wall, in a few words for a page's status line.
    static QString whyNot(const ListOutcome &outcome)
    {
        if (outcome.end == ListOutcome::End::Done && !outcome.refusals.isEmpty())
            return QCoreApplication::translate("SentLists", "板卡拒绝了%1条指令").arg(outcome.refusals.size());
        return outcome.reason.trimmed().isEmpty() ? QCoreApplication::translate("SentLists", "发送失败")
                                                  : outcome.reason.trimmed();
    }

private:
    QList<Then> m_line;
    Then m_next;
};
