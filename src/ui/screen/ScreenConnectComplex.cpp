// The complex screen of the connection page: a free list of cards, one table row each.
#include "ScreenConnect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CplxScrnRecvCardSet.h"
#include "common/Dialogs.h"
#include "screen/ComplexScreen.h"

namespace {

// Column order is send card, port, receiving card, start X, start Y, width, height. complexRow
// maps positions to ScreenCard fields in this order, so the header labels, the dialog's signal
// arguments and setComplexRow must keep it too.
constexpr int kColumns = 7;

} // namespace

QWidget *ScreenConnect::buildComplexPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page_ComplexScreen"));
    auto *layout = new QVBoxLayout(page);
    m_virtual3 = new QCheckBox(tr("虚拟模式"), page);
    m_virtual3->setObjectName(QStringLiteral("checkBox_VirtualModeOpen3"));
    layout->addWidget(m_virtual3);

    m_complexTable = new QTableWidget(0, kColumns, page);
    m_complexTable->setObjectName(QStringLiteral("tableWidget_ComplexScreen"));
    m_complexTable->setHorizontalHeaderLabels({tr("发送卡编号"), tr("网口编号"), tr("接收卡编号"), tr("起始X坐标"),
                                               tr("起始Y坐标"), tr("宽度"), tr("高度")});
    // Whole-row single selection and no in-place editing mean cell texts change only through the
    // dialog round trip, where complexRow checks them before any row is written.
    m_complexTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_complexTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_complexTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_complexTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_complexTable, 1);

    auto *buttons = new QHBoxLayout;
    // One entry per button. The slot pointer doubles as the key that picks out the Edit and Delete
    // buttons once they are created.
    const struct {
        const char *name;
        QString text;
        void (ScreenConnect::*slot)();
    } list[] = {
        {"pushButton_Add", tr("添加"), &ScreenConnect::on_pushButton_Add_clicked},
        {"pushButton_Edit", tr("编辑"), &ScreenConnect::on_pushButton_Edit_clicked},
        {"pushButton_Delete", tr("删除"), &ScreenConnect::on_pushButton_Delete_clicked},
        {"pushButton_Clear", tr("清空"), &ScreenConnect::on_pushButton_Clear_clicked},
    };
    buttons->addStretch(1);
    for (const auto &b : list) {
        auto *button = new QPushButton(b.text, page);
        button->setObjectName(QString::fromLatin1(b.name));
        connect(button, &QPushButton::clicked, this, b.slot);
        buttons->addWidget(button);
        if (b.slot == &ScreenConnect::on_pushButton_Edit_clicked)
            m_editButton = button;
        else if (b.slot == &ScreenConnect::on_pushButton_Delete_clicked)
            m_deleteButton = button;
    }
    layout->addLayout(buttons);

    // One dialog, parented to the page, serves both add and edit. setAddMode or setEditMode is
    // called before each open to pick which signal it answers with.
    m_cardDialog = new CplxScrnRecvCardSet(this);
    connect(m_cardDialog, &CplxScrnRecvCardSet::Add, this, &ScreenConnect::On_Add_Clicked);
    connect(m_cardDialog, &CplxScrnRecvCardSet::Edit, this, &ScreenConnect::On_Edit_Clicked);
    connect(m_complexTable, &QTableWidget::itemSelectionChanged, this, &ScreenConnect::On_TableRow_selected);
    // Runs once by hand so that Edit and Delete start disabled while the table is empty.
    On_TableRow_selected();
    return page;
}

void ScreenConnect::On_TableRow_selected()
{
    // Edit and delete work on the selected row; without one they would have nothing to act on.
    const bool selected = !m_complexTable->selectedItems().isEmpty();
    m_editButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
}

// Each text is trimmed and parsed as a 64-bit integer, so " 12 " gives 12, while "" or "1.5" fails
// at once. The sending card, port and number are narrowed to int; the position and size stay
// 64-bit.
bool ScreenConnect::complexRow(const QStringList &texts, ScreenCard *card)
{
    // The dialog checked every value; a text that is not a number cannot reach here from it.
    QVector<qint64> v;
    for (const QString &t : texts) {
        bool ok = false;
        v << t.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    }
    // Parsing succeeds for any count of texts, so this rejects lists that are not exactly seven
    // long (six or eight numbers, for instance).
    if (v.size() != kColumns)
        return false;
    card->sendingCard = int(v[0]);
    card->port = int(v[1]);
    card->number = int(v[2]);
    card->x = v[3];
    card->y = v[4];
    card->width = v[5];
    card->height = v[6];
    return true;
}

void ScreenConnect::setComplexRow(int row, const QStringList &texts)
{
    for (int c = 0; c < kColumns; ++c)
        m_complexTable->setItem(row, c, new QTableWidgetItem(texts.value(c)));
}

// Rebuilt from the cell texts on every call. A missing item becomes an empty string, fails
// parsing, and drops its row.
QVector<ScreenCard> ScreenConnect::complexRows() const
{
    QVector<ScreenCard> rows;
    for (int r = 0; r < m_complexTable->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < kColumns; ++c) {
            const QTableWidgetItem *item = m_complexTable->item(r, c);
            texts << (item ? item->text() : QString());
        }
        ScreenCard card;
        if (const_cast<ScreenConnect *>(this)->complexRow(texts, &card))
            rows << card;
    }
    return rows;
}

void ScreenConnect::on_pushButton_Add_clicked()
{
    m_cardDialog->setAddMode();
    m_cardDialog->open();
}

// Texts that do not parse are ignored without a message. A card already present, as judged by
// ComplexScreen::contains over the current valid rows, is refused with a warning; otherwise it is
// appended as a new last row.
void ScreenConnect::On_Add_Clicked(const QString &sendcardnum, const QString &netportnum,
                                   const QString &receivecardnum, const QString &startcoordx,
                                   const QString &startcoordy, const QString &receivewidth,
                                   const QString &receiveheight)
{
    const QStringList texts{sendcardnum, netportnum, receivecardnum, startcoordx, startcoordy, receivewidth,
                            receiveheight};
    ScreenCard card;
    if (!complexRow(texts, &card))
        return;
    if (ComplexScreen::contains(complexRows(), card)) {
        warn(ComplexScreen::duplicateText());
        return;
    }
    const int row = m_complexTable->rowCount();
    m_complexTable->insertRow(row);
    setComplexRow(row, texts);
}

void ScreenConnect::on_pushButton_Edit_clicked()
{
    // currentRow() is -1 when no row is current, such as on an empty table.
    const int row = m_complexTable->currentRow();
    if (row < 0) {
        dialogs()->information(this, tr("提示"), tr("请先选择要编辑的一行。"));
        return;
    }
    QStringList texts;
    for (int c = 0; c < kColumns; ++c)
        texts << (m_complexTable->item(row, c) ? m_complexTable->item(row, c)->text() : QString());
    m_cardDialog->setEditMode(texts);
    m_cardDialog->open();
}

// Writes to whatever row is current when the dialog answers, not necessarily the row that filled
// it. The row index goes to contains because the card being edited is itself among complexRows().
void ScreenConnect::On_Edit_Clicked(const QString &sendcardnum, const QString &netportnum,
                                    const QString &receivecardnum, const QString &startcoordx,
                                    const QString &startcoordy, const QString &receivewidth,
                                    const QString &receiveheight)
{
    const int row = m_complexTable->currentRow();
    if (row < 0)
        return;
    const QStringList texts{sendcardnum, netportnum, receivecardnum, startcoordx, startcoordy, receivewidth,
                            receiveheight};
    ScreenCard card;
    if (!complexRow(texts, &card))
        return;
    if (ComplexScreen::contains(complexRows(), card, row)) {
        warn(ComplexScreen::duplicateText());
        return;
    }
    setComplexRow(row, texts);
}

void ScreenConnect::on_pushButton_Delete_clicked()
{
    const int row = m_complexTable->currentRow();
    if (row < 0)
        return;
    // The row is removed only when the question dialog answers yes.
    if (dialogs()->question(this, tr("删除确认"), tr("确定删除这一行数据？\n\n")))
        m_complexTable->removeRow(row);
}

void ScreenConnect::on_pushButton_Clear_clicked()
{
    // An empty table returns without asking. Otherwise setRowCount(0) drops every row and its
    // items once confirmed.
    if (m_complexTable->rowCount() == 0)
        return;
    if (dialogs()->question(this, tr("清除确认"), tr("确定清空接收卡的信息？\n\n")))
        m_complexTable->setRowCount(0);
}
