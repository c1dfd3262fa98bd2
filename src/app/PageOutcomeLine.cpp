#include "PageOutcomeLine.h"

#include "engine/CommandEngine.h"

#include <QStackedWidget>

PageOutcomeLine::PageOutcomeLine(QStackedWidget *pages, QWidget *parent) : QLabel(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("labelPageOutcome"));
    setWordWrap(true);
    setContentsMargins(8, 2, 8, 2);
    hide();
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] { setTextOf(nullptr, QString()); });
}

QString PageOutcomeLine::busyText()
{
    return tr("正在发送其他指令，请稍后再试！");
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
    return reason.isEmpty() ? tr("发送失败！") : tr("发送失败：%1").arg(reason);
}

void PageOutcomeLine::watch(QWidget *page)
{
    // Any page with the common Send signal, including pages added later in the stack's list.
    if (page->metaObject()->indexOfSignal("Send(QStringList)") < 0)
        return;
    connect(page, SIGNAL(Send(QStringList)), this, SLOT(pageSent()));
}

void PageOutcomeLine::setEngine(CommandEngine *engine)
{
    m_engine = engine;
    connect(engine, &CommandEngine::listFinished, this, [this] { listEnded(true, QString()); });
    connect(engine, &CommandEngine::listAborted, this, [this](const QString &reason) { listEnded(false, reason); });
}

void PageOutcomeLine::pageSent()
{
    auto *page = qobject_cast<QWidget *>(sender());
    if (!page)
        return;
    if (m_engine && m_engine->isBusy()) {
        setTextOf(page, busyText());
        return;
    }
    m_owner = page;
    setTextOf(page, sendingText());
}

void PageOutcomeLine::listEnded(bool ok, const QString &reason)
{
    QWidget *page = m_owner;
    m_owner = nullptr;
    if (!page)
        return;
    if (ok && m_engine && !m_engine->refusals().isEmpty())
        setTextOf(page, tr("发送完成，但板卡拒绝了%1条指令！").arg(m_engine->refusals().size()));
    else
        setTextOf(page, ok ? doneText() : failedText(reason));
}

void PageOutcomeLine::setTextOf(QWidget *page, const QString &text)
{
    if (page)
        m_texts.insert(page, text);
    const QString shown = m_texts.value(m_pages->currentWidget());
    setText(shown);
    setVisible(!shown.isEmpty());
}
