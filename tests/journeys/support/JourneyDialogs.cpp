/*
 * Records each warning, critical, information and question box as a Message in call order and
 * answers the other dialogs from public fields; texts() gives just the texts, as Journey::start()
 * keeps them.
 */
#include "JourneyDialogs.h"

QStringList JourneyDialogs::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

void JourneyDialogs::warning(QWidget *, const QString &title, const QString &text)
{
    messages.append({QStringLiteral("warning"), title, text});
}

void JourneyDialogs::critical(QWidget *, const QString &title, const QString &text)
{
    messages.append({QStringLiteral("critical"), title, text});
}

void JourneyDialogs::information(QWidget *, const QString &title, const QString &text)
{
    messages.append({QStringLiteral("information"), title, text});
}

bool JourneyDialogs::question(QWidget *, const QString &title, const QString &text)
{
    messages.append({QStringLiteral("question"), title, text});
    // Scripted answers are used first, in order, each only once; after that every question gets
    // `answer`.
    return answers.isEmpty() ? answer : answers.takeFirst();
}

QString JourneyDialogs::password(QWidget *, const QString &, const QString &, bool *ok)
{
    // No journey enters a guarded mode yet: a prompt is a cancelled one.
    if (ok)
        *ok = false;
    return QString();
}
