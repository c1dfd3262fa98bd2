/*
 * Provides a non-modal tool window with a text label and a progress bar. The bar stays hidden
 * until setProgressVisible(true), and setProgress resizes it to each list's total.
 */
#include "WaitDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

WaitDialog::WaitDialog(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WaitDialog"));
    setWindowTitle(tr("请稍候"));
    setModal(false);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("labelWaitText"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBarList"));
    m_progress->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    setMinimumWidth(380);
}

void WaitDialog::setText(const QString &text)
{
    m_label->setText(text);
}

QString WaitDialog::text() const
{
    return m_label->text();
}

void WaitDialog::setProgress(int sent, int total)
{
    m_progress->setMaximum(qMax(1, total));
    // A maximum of at least 1 avoids a 0..0 range, which QProgressBar shows as a busy indicator. A
    // total of 0 gives maximum 1 and value 0; sent 12 of 10 is clamped to 10.
    m_progress->setValue(qBound(0, sent, qMax(1, total)));
}

void WaitDialog::setProgressVisible(bool visible)
{
    m_progress->setVisible(visible);
}
