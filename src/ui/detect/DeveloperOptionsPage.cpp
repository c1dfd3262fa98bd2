/*
 * Builds a page with one button, whose click is relayed to GetCardCount, and a label showing the
 * card count, which setBoardCount rewrites.
 */
#include "DeveloperOptionsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeveloperOptionsPage::DeveloperOptionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeveloperOptionsPage"));
    auto *button = new QPushButton(tr("读板卡数量"), this);
    button->setObjectName(QStringLiteral("pushButton_GetCardCount"));
    // The label reads 0 until setBoardCount is first called.
    m_count = new QLabel(tr("板卡数量：%1").arg(0), this);
    m_count->setObjectName(QStringLiteral("labelCardCount"));
    connect(button, &QPushButton::clicked, this, &DeveloperOptionsPage::GetCardCount);
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(m_count);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
}

void DeveloperOptionsPage::setBoardCount(int count)
{
    // Uses the same translated pattern as the constructor, so the label text stays consistent.
    m_count->setText(tr("板卡数量：%1").arg(count));
}
