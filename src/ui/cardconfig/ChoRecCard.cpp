/*
 * Shows the known receiving cards in a read-only table where one row can be selected at a time,
 * and keeps the chosen address in two spin boxes. Picking a row copies that card's port and number
 * into the spin boxes. port() and card() read only the spin boxes, so a typed address wins over
 * the table. SenToRecCard reuses the whole dialog and changes only its title, object name and OK
 * text.
 */
#include "ChoRecCard.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cardconfig/SingleCardFrames.h"

ChoRecCard::ChoRecCard(const QVector<ScreenCard> &cards, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChoRecCard"));
    setWindowTitle(tr("请选择接收卡"));
    // A card on the HDMI output has no port address of its own.
    for (const ScreenCard &c : cards)
        if (c.port >= SingleCardFrames::kMinPort && c.port <= SingleCardFrames::kMaxPort)
            m_cards << c;

    // Filtering before the table is sized keeps row i of m_cards equal to table row i, which
    // onRowChosen relies on.
    m_table = new QTableWidget(m_cards.size(), 4, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels({tr("接收卡位置"), tr("发送卡序号"), tr("网口序号"), tr("接收卡序号")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < m_cards.size(); ++row) {
        const ScreenCard &c = m_cards.at(row);
        const QStringList texts{QStringLiteral("(%1, %2)").arg(c.x).arg(c.y), QString::number(c.sendingCard),
                                QString::number(c.port), QString::number(c.number)};
        for (int col = 0; col < texts.size(); ++col)
            m_table->setItem(row, col, new QTableWidgetItem(texts.at(col)));
    }
    // Only the new row is taken from currentCellChanged; the column and the previous cell are
    // ignored.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { onRowChosen(row); });

    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("spinBox_Port"));
    m_port->setRange(SingleCardFrames::kMinPort, SingleCardFrames::kMaxPort);
    m_port->setPrefix(tr("网口序号") + QLatin1Char(' '));
    m_card = new QSpinBox(this);
    m_card->setObjectName(QStringLiteral("spinBox_Card"));
    // QSpinBox::setValue clamps into these ranges, so a card number above kMaxCard fills in as
    // kMaxCard.
    m_card->setRange(SingleCardFrames::kMinCard, SingleCardFrames::kMaxCard);
    m_card->setPrefix(tr("接收卡序号") + QLatin1Char(' '));

    auto *address = new QHBoxLayout;
    address->addWidget(new QLabel(tr("请设置接收卡地址：")));
    address->addWidget(m_port);
    address->addWidget(m_card);
    address->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(address);
    layout->addWidget(buttons);
    resize(560, 360);
    // The first row is selected only after the spin boxes exist, because the selection fires
    // onRowChosen(0) and the address starts as the first card's. With no cards, the spin boxes
    // keep their starting values.
    if (!m_cards.isEmpty())
        m_table->selectRow(0);
}

int ChoRecCard::port() const
{
    return m_port->value();
}

int ChoRecCard::card() const
{
    return m_card->value();
}

void ChoRecCard::setAddress(int port, int card)
{
    m_port->setValue(port);
    m_card->setValue(card);
}

void ChoRecCard::onRowChosen(int row)
{
    // A row of -1, which arrives when no cell is current, changes nothing.
    if (row >= 0 && row < m_cards.size())
        setAddress(m_cards.at(row).port, m_cards.at(row).number);
}

SenToRecCard::SenToRecCard(const QVector<ScreenCard> &cards, QWidget *parent) : ChoRecCard(cards, parent)
{
    setObjectName(QStringLiteral("SenToRecCard"));
    setWindowTitle(tr("发送到接收卡"));
    okButton()->setText(tr("发送"));
}
