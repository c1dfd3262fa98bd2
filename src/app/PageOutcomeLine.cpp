/*
 * Keeps one status line under a stack of pages that reports how the command lists each watched
 * page sent have ended. watch connects a page's Send(QStringList) signal to pageSent, which counts
 * one more outstanding list for that page and stores a queued or sending text. setEngine hooks the
 * engine's listEnded, which maps the outcome's origin back to a watched page, lowers that page's
 * count and picks a done, failed or not-sent text. Texts are stored per page in m_texts, and
 * setTextOf redisplays the current page's text, hiding the label when that text is empty.
 */
#include "PageOutcomeLine.h"

#include "engine/CommandEngine.h"

#include <QStackedWidget>

PageOutcomeLine::PageOutcomeLine(QStackedWidget *pages, QWidget *parent) : QLabel(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("labelPageOutcome"));
    setWordWrap(true);
    setContentsMargins(8, 2, 8, 2);
    hide();
    // Passing no page stores nothing; it only refreshes the label from the newly current page's
    // stored text.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] { setTextOf(nullptr, QString()); });
}

QString PageOutcomeLine::queuedText()
{
    return tr("将在当前指令发送完成后发送");
}

QString PageOutcomeLine::sendingText()
{
    return tr("正在发送。。。");
}

QString PageOutcomeLine::doneText()
{
    return tr("发送完成！");
}

QString PageOutcomeLine::failedText(const QString &reason)
{
    // An empty reason gives the bare failure text, so there is no dangling colon.
    return reason.isEmpty() ? tr("发送失败！") : tr("发送失败：%1").arg(reason);
}

QString PageOutcomeLine::notSentText(const QString &reason)
{
    return tr("未发送：%1").arg(reason);
}

void PageOutcomeLine::watch(QWidget *page)
{
    // Any page with the common Send signal, including pages added later in the stack's list.
    if (page->metaObject()->indexOfSignal("Send(QStringList)") < 0)
        return;
    m_watched.insert(page);
    // A string-based connect, because the signal is found by its signature rather than through a
    // known page type.
    connect(page, SIGNAL(Send(QStringList)), this, SLOT(pageSent()));
    // Dropping the destroyed page's entries keeps a later widget at the same address from
    // inheriting its count or text.
    connect(page, &QObject::destroyed, this, [this, page] {
        m_watched.remove(page);
        m_outstanding.remove(page);
        m_texts.remove(page);
    });
}

void PageOutcomeLine::setEngine(CommandEngine *engine)
{
    m_engine = engine;
    connect(engine, &CommandEngine::listEnded, this, &PageOutcomeLine::listEnded);
}

void PageOutcomeLine::pageSent()
{
    auto *page = qobject_cast<QWidget *>(sender());
    if (!page)
        return;
    // With no engine set, or an idle engine, the list counts as sending rather than waiting behind
    // another.
    const bool behind = m_engine && m_engine->isBusy();
    // One count per Send: two sends before the first ends give 2, so the first Done leaves 1 and
    // the line does not yet say done.
    ++m_outstanding[page];
    setTextOf(page, behind ? queuedText() : sendingText());
}

QWidget *PageOutcomeLine::watchedPageOf(QObject *origin) const
{
    // Walks up the parent chain, so an origin inside a page, such as one of its child widgets,
    // maps to the first watched ancestor; with none, the outcome is ignored.
    for (QObject *o = origin; o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && m_watched.contains(w))
            return w;
    }
    return nullptr;
}

void PageOutcomeLine::listEnded(const ListOutcome &outcome)
{
    QWidget *page = watchedPageOf(outcome.origin);
    if (!page)
        return;
    // The count never goes below zero, even when an outcome arrives that no counted Send matches.
    const int left = qMax(0, m_outstanding.value(page) - 1);
    m_outstanding.insert(page, left);
    switch (outcome.end) {
    case ListOutcome::End::Replaced:
        return; // its newer value is still on its way
    // Refusals always override the text; a plain Done replaces only a sending or queued text, and
    // only once nothing is outstanding.
    case ListOutcome::End::Done:
        if (!outcome.refusals.isEmpty())
            setTextOf(page, tr("发送完成，但板卡拒绝了%1条指令！").arg(outcome.refusals.size()));
        else if (left == 0 && (textOf(page) == sendingText() || textOf(page) == queuedText()))
            // A failure or refusal of an earlier list of the same action stays on the line.
            setTextOf(page, doneText());
        return;
    // Both ends show the failure text with the outcome's reason.
    case ListOutcome::End::Failed:
    case ListOutcome::End::Refused:
        setTextOf(page, failedText(outcome.reason));
        return;
    case ListOutcome::End::NotSent:
        setTextOf(page, notSentText(outcome.reason));
        return;
    }
}

void PageOutcomeLine::setTextOf(QWidget *page, const QString &text)
{
    if (page)
        m_texts.insert(page, text);
    // An outcome for a page in the background is stored but not shown until that page becomes
    // current; a page with no entry gives an empty text, which hides the line.
    const QString shown = m_texts.value(m_pages->currentWidget());
    setText(shown);
    setVisible(!shown.isEmpty());
}
