/*
 * Stands in for the user in tests: every prompt is logged in order with its kind, title and text,
 * and question() takes its answer from a queue that answer() fills. Tests read the log through
 * prompts(), texts() or count(). clear() empties the log but leaves any queued answers in place.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "engine/Prompter.h"

// Records every prompt; questions take their answers from a queue (No when it is empty).
class ScriptedPrompter : public Prompter
{
public:
    struct Prompt
    {
        QString kind, title, text;
    };

    void warning(const QString &title, const QString &text) override { m_log.append({"warning", title, text}); }
    void critical(const QString &title, const QString &text) override { m_log.append({"critical", title, text}); }
    void information(const QString &title, const QString &text) override
    {
        m_log.append({"information", title, text});
    }
    bool question(const QString &title, const QString &text) override
    {
        m_log.append({"question", title, text});
        // Answers are used once, oldest first; once the queue runs out every question gets false.
        return m_answers.isEmpty() ? false : m_answers.takeFirst();
    }

    void answer(bool yes) { m_answers.append(yes); }
    const QList<Prompt> &prompts() const { return m_log; }
    QStringList texts() const
    {
        QStringList out;
        for (const Prompt &p : m_log)
            out << p.text;
        return out;
    }
    int count(const QString &kind) const
    {
        int n = 0;
        for (const Prompt &p : m_log)
            n += p.kind == kind;
        return n;
    }
    void clear() { m_log.clear(); }

private:
    QList<Prompt> m_log;
    QList<bool> m_answers;
};
