// The standard screen of the connection page: the grid the user clicks the cards on, its
// fields, and the connection file that keeps it.
#include "ScreenConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ChangeStartNumDlg.h"
#include "ScrConnectTable.h"
#include "common/Dialogs.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenLimits.h"

// Builds the standard screen page and runs its edits: the coordinate, size and option fields feed
// m_grid, a ConnectionGrid holding the connection, and each change ends in refreshTable, which
// redraws ScrConnectTable from m_grid. Table clicks, the cell menu, the undo buttons and the
// start-number dialog hand their request to m_grid and pass the returned Outcome to applyOutcome,
// which shows any warning and redraws only when something changed. standardGeometry reads the
// fields for both rebuildGrid and saving. Loading writes the fields back through
// showStandardFields before giving the file's content to m_grid.
QWidget *ScreenConnect::buildStandardPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page_StandardScreen"));
    auto *layout = new QVBoxLayout(page);

    auto *fields = new QGridLayout;
    // Coordinates may be 0, but columns and rows start at 1; the defaults give a grid of 4 columns
    // by 3 rows starting at 0,0.
    m_coordX2 = numberEdit(page, "lineEdit_CoordX2", 0, int(ScreenLimits::kMaxPixel), QStringLiteral("0"));
    m_coordY2 = numberEdit(page, "lineEdit_CoordY2", 0, int(ScreenLimits::kMaxPixel), QStringLiteral("0"));
    m_columns2 = numberEdit(page, "lineEdit_ReceiveCardColumn2", 1, int(ScreenLimits::kMaxByte), QStringLiteral("4"));
    m_rows2 = numberEdit(page, "lineEdit_ReceiveCardRow2", 1, int(ScreenLimits::kMaxByte), QStringLiteral("3"));
    m_columns2Label = new QLabel(page);
    m_rows2Label = new QLabel(page);
    m_virtual2 = new QCheckBox(tr("虚拟模式"), page);
    m_virtual2->setObjectName(QStringLiteral("checkBox_VirtualModeOpen2"));
    auto *virtualSet = new QPushButton(tr("虚拟模式设置"), page);
    virtualSet->setObjectName(QStringLiteral("pushButton_VirtualModeSet2"));
    // The settings button stays disabled until the virtual-mode box is checked, and the toggled
    // connection keeps it following the box both ways.
    virtualSet->setEnabled(false);
    connect(m_virtual2, &QCheckBox::toggled, virtualSet, &QPushButton::setEnabled);
    connect(virtualSet, &QPushButton::clicked, this, &ScreenConnect::showVirtualModeNote);
    m_sendCard2 = sendingCardCombo(page, "comboBox_SendCardNum2");

    fields->addWidget(new QLabel(tr("起始X坐标："), page), 0, 0);
    fields->addWidget(m_coordX2, 0, 1);
    fields->addWidget(new QLabel(tr("起始Y坐标："), page), 0, 2);
    fields->addWidget(m_coordY2, 0, 3);
    fields->addWidget(m_columns2Label, 1, 0);
    fields->addWidget(m_columns2, 1, 1);
    fields->addWidget(m_rows2Label, 1, 2);
    fields->addWidget(m_rows2, 1, 3);
    fields->addWidget(new QLabel(tr("发送卡编号："), page), 2, 0);
    fields->addWidget(m_sendCard2, 2, 1);
    fields->addWidget(m_virtual2, 2, 2);
    fields->addWidget(virtualSet, 2, 3);
    layout->addLayout(fields);

    m_sizeGroup = new QGroupBox(page);
    m_sizeGroup->setObjectName(QStringLiteral("groupBox_RecCardSize"));
    auto *size = new QHBoxLayout(m_sizeGroup);
    // Card width and height run from 1 to kMaxPixel and start at 128 by 128.
    m_width2 = spinBox(m_sizeGroup, "spinBox_ReceiveCardWidth2", 1, int(ScreenLimits::kMaxPixel), 128);
    m_height2 = spinBox(m_sizeGroup, "spinBox_ReceiveCardHeight2", 1, int(ScreenLimits::kMaxPixel), 128);
    m_width2Label = new QLabel(m_sizeGroup);
    m_height2Label = new QLabel(m_sizeGroup);
    m_updateSize = new QPushButton(m_sizeGroup);
    m_updateSize->setObjectName(QStringLiteral("pushButton_UpdateRecCardSize"));
    size->addWidget(m_width2Label);
    size->addWidget(m_width2);
    size->addWidget(m_height2Label);
    size->addWidget(m_height2);
    size->addWidget(m_updateSize);
    layout->addWidget(m_sizeGroup);

    auto *tools = new QHBoxLayout;
    m_hideLine = new QCheckBox(tr("隐藏连线"), page);
    m_hideLine->setObjectName(QStringLiteral("checkBox_HideLine"));
    m_siteBlank = new QCheckBox(tr("位置留空"), page);
    m_siteBlank->setObjectName(QStringLiteral("checkBox_SiteBlank"));
    m_bncNum = new QComboBox(page);
    m_bncNum->setObjectName(QStringLiteral("comboBox_BNCNum"));
    // Index 0 stands for port 1; on_comboBox_BNCNum_currentIndexChanged adds 1 back, so index 3
    // selects port 4.
    for (int port = 1; port <= 4; ++port)
        m_bncNum->addItem(QString::number(port));
    auto *fallback = new QPushButton(tr("回退"), page);
    fallback->setObjectName(QStringLiteral("pushButton_Fallback"));
    m_undoBnc = new QPushButton(tr("撤销当前BNC口"), page);
    m_undoBnc->setObjectName(QStringLiteral("pushButton_UndoCurrentBNC"));
    auto *resetAll = new QPushButton(tr("全部重置"), page);
    resetAll->setObjectName(QStringLiteral("pushButton_ResetAll"));
    tools->addWidget(m_hideLine);
    tools->addWidget(m_siteBlank);
    tools->addStretch(1);
    tools->addWidget(new QLabel(tr("当前操作的BNC口"), page));
    tools->addWidget(m_bncNum);
    layout->addLayout(tools);
    // The undo buttons on a row of their own: with the English texts one row would not fit.
    auto *undo = new QHBoxLayout;
    undo->addStretch(1);
    undo->addWidget(fallback);
    undo->addWidget(m_undoBnc);
    undo->addWidget(resetAll);
    layout->addLayout(undo);

    auto *hint = new QLabel(tr("提示：鼠标左键点击配屏，右击撤销该端口的连接排布！"), page);
    hint->setObjectName(QStringLiteral("label_Hint"));
    layout->addWidget(hint);

    m_table = new ScrConnectTable(page);
    // Stretch 1 gives the table all the vertical space the rows above do not need.
    layout->addWidget(m_table, 1);

    // Parented to the screen and built once; On_Item_RightClicked pops it up only when the grid's
    // Outcome asks for a menu.
    m_cellMenu = new QMenu(this);
    m_cellMenu->setObjectName(QStringLiteral("menu_Cell"));
    QAction *changeSN = m_cellMenu->addAction(ConnectionGrid::changeStartNumberText());
    changeSN->setObjectName(QStringLiteral("action_changeSN"));
    QAction *clear = m_cellMenu->addAction(ConnectionGrid::clearCurrentPortText());
    clear->setObjectName(QStringLiteral("action_clear"));
    // One dialog reused for every change; its answer comes back through the ChangeStartNum
    // connection made below, not through a return value.
    m_startNumDialog = new ChangeStartNumDlg(this);

    // editingFinished fires on Enter or loss of focus, so the grid is rebuilt once per finished
    // field rather than on every keystroke.
    for (QLineEdit *edit : {m_coordX2, m_coordY2, m_columns2, m_rows2})
        connect(edit, &QLineEdit::editingFinished, this, &ScreenConnect::rebuildGrid);
    // Size changes only resize the cards through applyCardSize; the grid's columns, rows and
    // origin stay as they are.
    connect(m_width2, qOverload<int>(&QSpinBox::valueChanged), this, &ScreenConnect::applyCardSize);
    connect(m_height2, qOverload<int>(&QSpinBox::valueChanged), this, &ScreenConnect::applyCardSize);
    // Combo indices are 0-based and sending card numbers 1-based: index 0 selects card 1.
    connect(m_sendCard2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_grid.setSendingCard(index + 1);
        refreshTable();
    });
    connect(m_updateSize, &QPushButton::clicked, this, &ScreenConnect::on_pushButton_UpdateRecCardSize_clicked);
    connect(m_hideLine, &QCheckBox::toggled, this, &ScreenConnect::on_checkBox_HideLine_toggled);
    connect(m_bncNum, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ScreenConnect::on_comboBox_BNCNum_currentIndexChanged);
    connect(fallback, &QPushButton::clicked, this, &ScreenConnect::on_pushButton_Fallback_clicked);
    connect(m_undoBnc, &QPushButton::clicked, this, &ScreenConnect::on_pushButton_UndoCurrentBNC_clicked);
    connect(resetAll, &QPushButton::clicked, this, &ScreenConnect::on_pushButton_ResetAll_clicked);
    // Left clicks arrive as items, right clicks as positions in the viewport, which
    // On_Item_RightClicked turns into a cell.
    connect(m_table, &QTableWidget::itemClicked, this, &ScreenConnect::On_Item_LeftClicked);
    connect(m_table, &QWidget::customContextMenuRequested, this, &ScreenConnect::On_Item_RightClicked);
    connect(changeSN, &QAction::triggered, this, &ScreenConnect::On_action_changeSN_triggered);
    connect(clear, &QAction::triggered, this, &ScreenConnect::On_action_clear_triggered);
    connect(m_startNumDialog, &ChangeStartNumDlg::ChangeStartNum, this, &ScreenConnect::On_ChangeStartNum);
    return page;
}

bool ScreenConnect::standardGeometry(StandardScreen *out, QString *error) const
{
    StandardScreen s;
    qint64 columns = 0;
    qint64 rows = 0;
    // The checks run in order and stop at the first failure, leaving its message in error; numbers
    // are parsed first, then their ranges checked.
    if (!fieldNumber(m_coordX2, ScreenLimits::startXName(), &s.startX, error)
        || !fieldNumber(m_coordY2, ScreenLimits::startYName(), &s.startY, error)
        || !fieldNumber(m_columns2, ScreenLimits::columnsName(), &columns, error)
        || !fieldNumber(m_rows2, ScreenLimits::rowsName(), &rows, error)
        || !ScreenLimits::pixel(s.startX, ScreenLimits::startXName(), error)
        || !ScreenLimits::pixel(s.startY, ScreenLimits::startYName(), error)
        || !ScreenLimits::gridSize(columns, ScreenLimits::columnsName(), error)
        || !ScreenLimits::gridSize(rows, ScreenLimits::rowsName(), error))
        return false;
    // Reached only after gridSize has accepted both values, so narrowing the 64-bit values to int
    // keeps them.
    s.columns = int(columns);
    s.rows = int(rows);
    s.cardWidth = m_width2->value();
    s.cardHeight = m_height2->value();
    s.hideLine = m_hideLine->isChecked();
    s.virtualMode = m_virtual2->isChecked();
    s.siteBlank = m_siteBlank->isChecked();
    // Same 0-based to 1-based step as the combo's own handler.
    s.sendingCard = m_sendCard2->currentIndex() + 1;
    *out = s;
    return true;
}

void ScreenConnect::showStandardFields(const StandardScreen &s)
{
    // setText does not emit editingFinished, so filling the fields triggers no rebuildGrid.
    m_coordX2->setText(QString::number(s.startX));
    m_coordY2->setText(QString::number(s.startY));
    m_columns2->setText(QString::number(s.columns));
    m_rows2->setText(QString::number(s.rows));
    // Blocked because each setValue would run applyCardSize, and the first would apply the new
    // width with the old height.
    const QSignalBlocker bw(m_width2);
    const QSignalBlocker bh(m_height2);
    m_width2->setValue(int(s.cardWidth));
    m_height2->setValue(int(s.cardHeight));
}

void ScreenConnect::rebuildGrid()
{
    StandardScreen s;
    QString error;
    if (!standardGeometry(&s, &error)) {
        // Half-typed fields keep the grid the user had; the send names the field.
        return;
    }
    // Every field is pushed, not just the edited one, so the grid always matches the whole form
    // after a rebuild.
    m_grid.setGrid(s.startX, s.startY, s.columns, s.rows);
    m_grid.setCardSize(s.cardWidth, s.cardHeight);
    m_grid.setSendingCard(s.sendingCard);
    m_grid.setHideLine(s.hideLine);
    refreshTable();
}

void ScreenConnect::applyCardSize()
{
    m_grid.setCardSize(m_width2->value(), m_height2->value());
    refreshTable();
}

void ScreenConnect::refreshTable()
{
    // m_table exists only once buildStandardPage has run; until then there is nothing to redraw.
    if (m_table)
        m_table->showGrid(m_grid);
}

void ScreenConnect::applyOutcome(const ConnectionGrid::Outcome &outcome)
{
    // The warning is shown even when the grid did change, and before the redraw.
    if (!outcome.warning.isEmpty())
        warn(outcome.warning);
    if (outcome.changed)
        refreshTable();
}

// Each QPoint is x = column, y = row; cells with no item are skipped, and the card size is applied
// once after the last cell.
void ScreenConnect::replayCells(const QVector<QPoint> &cells)
{
    for (const QPoint &cell : cells) {
        QTableWidgetItem *item = m_table->item(cell.y(), cell.x());
        if (!item)
            continue;
        // The click count before and after is the only sign of whether the grid took the click.
        const int before = m_grid.clicks().size();
        // As if clicked: the table's own signal, so a replay runs exactly the click's path.
        emit m_table->itemClicked(item);
        // Example: for (0,0), (1,0), (5,9), if (1,0) is refused then (5,9) is never tried.
        if (m_grid.clicks().size() == before)
            break; // refused (shown to the user); the order after it would be wrong
    }
    on_pushButton_UpdateRecCardSize_clicked();
}

void ScreenConnect::On_Item_LeftClicked(QTableWidgetItem *item)
{
    const QPoint cell = m_table->cellOf(item);
    const ConnectionGrid::Outcome outcome = m_grid.leftClick(cell);
    applyOutcome(outcome);
    if (outcome.changed) {
        item->setSelected(true);
        m_table->clearSelection();
    }
}

void ScreenConnect::On_Item_RightClicked(const QPoint &pos)
{
    // pos is in viewport coordinates; the cell is remembered in m_menuCell before the menu opens.
    const QPoint cell = m_table->cellAt(pos);
    const ConnectionGrid::Outcome outcome = m_grid.rightClick(cell);
    applyOutcome(outcome);
    if (outcome.openMenu) {
        m_menuCell = cell;
        // Mapped from the viewport, not the table, because that is where pos is measured.
        m_cellMenu->popup(m_table->viewport()->mapToGlobal(pos));
    }
}

void ScreenConnect::On_action_changeSN_triggered()
{
    // open() returns at once; the new number arrives later through ChangeStartNum to
    // On_ChangeStartNum.
    m_startNumDialog->open();
}

void ScreenConnect::On_ChangeStartNum(int n)
{
    applyOutcome(m_grid.changeStartNumber(n));
}

void ScreenConnect::On_action_clear_triggered()
{
    applyOutcome(m_grid.clearCurrentOutput());
}

void ScreenConnect::on_pushButton_Fallback_clicked()
{
    applyOutcome(m_grid.goBack());
}

void ScreenConnect::on_pushButton_UndoCurrentBNC_clicked()
{
    // In HDMI mode the button does nothing; the menu's clear action has no such check.
    if (!m_grid.hdmiMode())
        applyOutcome(m_grid.clearCurrentOutput());
}

void ScreenConnect::on_pushButton_ResetAll_clicked()
{
    applyOutcome(m_grid.resetAll());
}

void ScreenConnect::on_comboBox_BNCNum_currentIndexChanged(int index)
{
    // Index 0 to 3 becomes port 1 to 4; the redraw shows the newly current port.
    m_grid.setCurrentPort(index + 1);
    refreshTable();
}

void ScreenConnect::on_pushButton_UpdateRecCardSize_clicked()
{
    applyCardSize();
}

void ScreenConnect::on_checkBox_HideLine_toggled(bool checked)
{
    m_grid.setHideLine(checked);
    refreshTable();
}

void ScreenConnect::SlotSavaToFile()
{
    // Emitted before the file dialog, so listeners hear it even when the user cancels.
    emit SavaToFile();
    const QString path = m_chooser.save(this, tr("另存为"), ConnectionFile::fileFilter());
    if (path.isEmpty())
        return;
    StandardScreen screen;
    QString error;
    // Geometry and options come from the fields as they stand now, the cells and start numbers
    // from the grid.
    if (!standardGeometry(&screen, &error)) {
        warn(error);
        return;
    }
    screen.cells = m_grid.screen().cells;
    screen.startNumbers = m_grid.screen().startNumbers;
    // The grid's fileCells go in as a separate argument beside the screen.
    if (!ConnectionFile::save(screen, m_grid.fileCells(), path, &error))
        warn(error);
}

void ScreenConnect::SlotLoadFromFile()
{
    // Emitted before the file dialog, as with saving.
    emit LoadFromFile();
    const QString path = m_chooser.open(this, tr("打开"), ConnectionFile::fileFilter());
    if (path.isEmpty())
        return;
    ConnectionFile::Content content;
    QString error;
    if (!ConnectionFile::load(path, &content, &error)) {
        warn(error);
        return;
    }
    {
        // Blocked so the toggle handler does not set the flag and redraw the old grid before the
        // file is applied; the scope ends the block at once.
        const QSignalBlocker bh(m_hideLine);
        m_hideLine->setChecked(content.screen.hideLine);
    }
    showStandardFields(content.screen);
    applyOutcome(m_grid.applyFile(content));
    // Redraws even when applyOutcome did not, since the fields now show the file's values.
    refreshTable();
}
