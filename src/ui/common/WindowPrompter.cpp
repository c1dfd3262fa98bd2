/*
 * Each call fetches the Dialogs through the stored function at that moment and shows it over the
 * stored parent, so a Dialogs swapped in later is used.
 */
#include "WindowPrompter.h"

#include "common/Dialogs.h"

void WindowPrompter::warning(const QString &title, const QString &text)
{
    m_dialogs().warning(m_parent, title, text);
}

void WindowPrompter::critical(const QString &title, const QString &text)
{
    m_dialogs().critical(m_parent, title, text);
}

void WindowPrompter::information(const QString &title, const QString &text)
{
    m_dialogs().information(m_parent, title, text);
}

bool WindowPrompter::question(const QString &title, const QString &text)
{
    return m_dialogs().question(m_parent, title, text);
}
