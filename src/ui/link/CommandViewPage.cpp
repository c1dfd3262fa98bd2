/*
 * Shows the frame log in a read-only, monospaced view of at most kMaxLines lines, with a button
 * that empties it. Callers add lines with appendLine, and contents returns the whole text. Each
 * time the page is shown it jumps to the newest line.
 */
#include "CommandViewPage.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// An upgrade sends tens of thousands of frames; keep the view bounded.
constexpr int kMaxLines = 50000;
} // namespace

CommandViewPage::CommandViewPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommandViewPage"));
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("plainTextEdit_IoDetail"));
    m_view->setReadOnly(true);
    // Once the cap is reached, the oldest lines drop off the top as new ones arrive.
    m_view->setMaximumBlockCount(kMaxLines);
    // Long frames wrap at the bytes' spaces: every line is read from its start without
    // scrolling sideways.
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *clearButton = new QPushButton(tr("清空"), this);
    clearButton->setObjectName(QStringLiteral("pushButton_ClearIoDetail"));
    connect(clearButton, &QPushButton::clicked, this, &CommandViewPage::clear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(clearButton, 0, Qt::AlignRight);
}

void CommandViewPage::appendLine(const QString &line)
{
    m_view->appendPlainText(line);
}

void CommandViewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showNewest();
}

void CommandViewPage::showNewest()
{
    // The cursor moves to the end first, and then the horizontal bar is reset. This keeps the last
    // line in view while every line is shown from its start.
    m_view->moveCursor(QTextCursor::End);
    m_view->ensureCursorVisible();
    m_view->horizontalScrollBar()->setValue(0);
}

QString CommandViewPage::contents() const
{
    return m_view->toPlainText();
}

void CommandViewPage::clear()
{
    m_view->clear();
}
