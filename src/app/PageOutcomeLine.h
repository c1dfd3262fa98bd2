#pragma once

#include <QHash>
#include <QLabel>
#include <QSet>

#include "engine/ListOutcome.h"

class CommandEngine;
class QStackedWidget;

// One line under the pages that says how the lists a page handed out ended: sending, waiting
// in line, done, failed and why, or not sent because an earlier list failed. Pages with an
// outcome text of their own are not watched. Each page keeps its own line, shown again when
// the user comes back to it.
class PageOutcomeLine : public QLabel
{
    Q_OBJECT
public:
    explicit PageOutcomeLine(QStackedWidget *pages, QWidget *parent = nullptr);

    // Before the page's Send reaches the engine, so a list that waits is told apart.
    void watch(QWidget *page);
    void setEngine(CommandEngine *engine);
    QString textOf(QWidget *page) const { return m_texts.value(page); }

    static QString queuedText();
    static QString sendingText();
    static QString doneText();
    static QString failedText(const QString &reason);
    static QString notSentText(const QString &reason);

private slots:
    void pageSent();

private:
    void setTextOf(QWidget *page, const QString &text);
    void listEnded(const ListOutcome &outcome);
    QWidget *watchedPageOf(QObject *origin) const;

    QStackedWidget *m_pages;
    CommandEngine *m_engine = nullptr;
    QSet<QWidget *> m_watched;
    QHash<QWidget *, int> m_outstanding;
    QHash<QWidget *, QString> m_texts;
};
