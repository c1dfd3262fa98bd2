#pragma once

#include <QHash>
#include <QLabel>
#include <QPointer>

class CommandEngine;
class QStackedWidget;

// One line under the pages that says how the list a page handed out ended: sending, done,
// or failed and why. Pages with an outcome text of their own are not watched. Each page keeps
// its own line, shown again when the user comes back to it.
class PageOutcomeLine : public QLabel
{
    Q_OBJECT
public:
    explicit PageOutcomeLine(QStackedWidget *pages, QWidget *parent = nullptr);

    // Before the page's Send reaches the engine, so a list the engine drops is told apart.
    void watch(QWidget *page);
    void setEngine(CommandEngine *engine);
    QString textOf(QWidget *page) const { return m_texts.value(page); }

    static QString busyText();
    static QString sendingText();
    static QString doneText();
    static QString failedText(const QString &reason);

private slots:
    void pageSent();

private:
    void setTextOf(QWidget *page, const QString &text);
    void listEnded(bool ok, const QString &reason);

    QStackedWidget *m_pages;
    CommandEngine *m_engine = nullptr;
    QPointer<QWidget> m_owner;
    QHash<QWidget *, QString> m_texts;
};
