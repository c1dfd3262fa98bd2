/*
 * A dialog that shows text appended by its owner in a read-only view of at most kMaxLines lines,
 * with a button that clears it. Closing the window emits CloseMonitor so the owner can stop
 * feeding it.
 */
#include "SerialPortMonitor.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A monitor left open for a day must not grow without bound.
constexpr int kMaxLines = 20000;
} // namespace

SerialPortMonitor::SerialPortMonitor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SerialPortMonitor"));
    setWindowTitle(tr("串口监视"));
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("plainTextEdit_Monitor"));
    m_view->setReadOnly(true);
    // Past the cap, the oldest lines drop off as new text arrives.
    m_view->setMaximumBlockCount(kMaxLines);
    auto *clear = new QPushButton(tr("清空"), this);
    clear->setObjectName(QStringLiteral("pushButton_ClearMonitor"));
    connect(clear, &QPushButton::clicked, this, &SerialPortMonitor::on_pushButton_ClearMonitor_clicked);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(clear, 0, Qt::AlignRight);
    resize(640, 420);
}

void SerialPortMonitor::appendText(const QString &text)
{
    m_view->appendPlainText(text);
}

QString SerialPortMonitor::contents() const
{
    return m_view->toPlainText();
}

void SerialPortMonitor::on_pushButton_ClearMonitor_clicked()
{
    m_view->clear();
}

void SerialPortMonitor::closeEvent(QCloseEvent *event)
{
    // The signal is emitted before the base handler runs, so the owner hears of the close before
    // the dialog hides.
    emit CloseMonitor();
    QDialog::closeEvent(event);
}
