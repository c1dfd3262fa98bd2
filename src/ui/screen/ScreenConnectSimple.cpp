// The simple screen of the connection page: a rectangle of equal cards, cabled per port
// block (simple setting) or per area with its own pattern and port (advanced setting).
#include "ScreenConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/Dialogs.h"
#include "screen/CablingPattern.h"
#include "screen/ScreenLimits.h"

QWidget *ScreenConnect::buildSimplePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page_SimpleScreen"));
    auto *layout = new QVBoxLayout(page);
    m_simpleNote = new QLabel(page);
    m_simpleNote->setObjectName(QStringLiteral("label_SimpleNote"));
    layout->addWidget(m_simpleNote);

    auto *fields = new QGridLayout;
    // Start coordinates may be 0 to kMaxPixel, card columns and rows 1 to kMaxByte, and card sizes
    // 1 to kMaxPixel. The defaults describe a 4 by 3 wall of 128 by 128 cards at the origin.
    m_coordX1 = numberEdit(page, "lineEdit_CoordX1", 0, int(ScreenLimits::kMaxPixel), QStringLiteral("0"));
    m_coordY1 = numberEdit(page, "lineEdit_CoordY1", 0, int(ScreenLimits::kMaxPixel), QStringLiteral("0"));
    m_columns1 = numberEdit(page, "lineEdit_ReceiveCardColumn1", 1, int(ScreenLimits::kMaxByte), QStringLiteral("4"));
    m_rows1 = numberEdit(page, "lineEdit_ReceiveCardRow1", 1, int(ScreenLimits::kMaxByte), QStringLiteral("3"));
    m_height1 = numberEdit(page, "lineEdit_ReceiveCardHeight1", 1, int(ScreenLimits::kMaxPixel), QStringLiteral("128"));
    m_width1 = numberEdit(page, "lineEdit_ReceiveCardWidth1", 1, int(ScreenLimits::kMaxPixel), QStringLiteral("128"));
    // These captions are created without text here; the grid only reserves their places.
    m_columns1Label = new QLabel(page);
    m_rows1Label = new QLabel(page);
    m_height1Label = new QLabel(page);
    m_width1Label = new QLabel(page);
    m_sendCard1 = sendingCardCombo(page, "comboBox_SendCardNum1");
    m_virtual1 = new QCheckBox(tr("虚拟模式"), page);
    m_virtual1->setObjectName(QStringLiteral("checkBox_VirtualModeOpen1"));
    auto *virtualSet = new QPushButton(tr("虚拟模式设置"), page);
    virtualSet->setObjectName(QStringLiteral("pushButton_VirtualModeSet1"));
    // The settings button starts disabled and follows the virtual checkbox through the toggled
    // connection, so it is enabled only while virtual mode is on.
    virtualSet->setEnabled(false);
    connect(m_virtual1, &QCheckBox::toggled, virtualSet, &QPushButton::setEnabled);
    connect(virtualSet, &QPushButton::clicked, this, &ScreenConnect::showVirtualModeNote);

    fields->addWidget(new QLabel(tr("起始X坐标："), page), 0, 0);
    fields->addWidget(m_coordX1, 0, 1);
    fields->addWidget(new QLabel(tr("起始Y坐标："), page), 0, 2);
    fields->addWidget(m_coordY1, 0, 3);
    fields->addWidget(m_columns1Label, 1, 0);
    fields->addWidget(m_columns1, 1, 1);
    fields->addWidget(m_rows1Label, 1, 2);
    fields->addWidget(m_rows1, 1, 3);
    fields->addWidget(m_width1Label, 2, 0);
    fields->addWidget(m_width1, 2, 1);
    fields->addWidget(m_height1Label, 2, 2);
    fields->addWidget(m_height1, 2, 3);
    fields->addWidget(new QLabel(tr("发送卡编号："), page), 3, 0);
    fields->addWidget(m_sendCard1, 3, 1);
    fields->addWidget(m_virtual1, 3, 2);
    fields->addWidget(virtualSet, 3, 3);
    layout->addLayout(fields);

    auto *patternRow = new QHBoxLayout;
    m_pattern = new QComboBox(page);
    m_pattern->setObjectName(QStringLiteral("comboBox_ConnectWay"));
    // The same list feeds each area's pattern combo, so a pattern index means the same thing on
    // both levels.
    m_pattern->addItems(CablingPattern::texts());
    patternRow->addWidget(new QLabel(tr("串线方式："), page));
    patternRow->addWidget(m_pattern);
    patternRow->addWidget(new QLabel(tr("（垂直为水平顺时针90度旋转）"), page));
    patternRow->addStretch(1);
    m_advancedButton = new QPushButton(page);
    m_advancedButton->setObjectName(QStringLiteral("pushButton_AdvancedSet"));
    connect(m_advancedButton, &QPushButton::clicked, this, &ScreenConnect::on_pushButton_AdvancedSet_clicked);
    patternRow->addWidget(m_advancedButton);
    layout->addLayout(patternRow);

    // Page 0 is the simple block table and page 1 is the area table. showSimpleLevel selects by
    // these indexes, so the addWidget order below matters.
    m_levelStack = new QStackedWidget(page);
    m_levelStack->setObjectName(QStringLiteral("stackedWidget_SetLevel"));

    // Simple setting: one block per port, stacked or side by side by the pattern.
    auto *blocks = new QGroupBox(tr("简单设置"), m_levelStack);
    auto *blockGrid = new QGridLayout(blocks);
    blockGrid->addWidget(new QLabel(tr("BNC口"), blocks), 0, 0);
    blockGrid->addWidget(new QLabel(tr("列数"), blocks), 0, 1);
    blockGrid->addWidget(new QLabel(tr("行数"), blocks), 0, 2);
    // Unlike the main column and row fields, which start at 1, each port block allows 0.
    for (int k = 0; k < 4; ++k) {
        const QByteArray n = QByteArray::number(k + 1);
        blockGrid->addWidget(new QLabel(QString::number(k + 1), blocks), k + 1, 0);
        m_portColumns[size_t(k)] = spinBox(blocks, "spinBox_PortColumns" + n, 0, int(ScreenLimits::kMaxByte), 0);
        m_portRows[size_t(k)] = spinBox(blocks, "spinBox_PortRows" + n, 0, int(ScreenLimits::kMaxByte), 0);
        blockGrid->addWidget(m_portColumns[size_t(k)], k + 1, 1);
        blockGrid->addWidget(m_portRows[size_t(k)], k + 1, 2);
    }
    m_levelStack->addWidget(blocks);

    // Advanced setting: the area table, then the arrangement pictures.
    auto *areas = new QGroupBox(tr("高级设置"), m_levelStack);
    auto *areaGrid = new QGridLayout(areas);
    const QStringList heads{tr("区域"), tr("列数"), tr("行数"), tr("串线方式"), SimpleScreen::portName()};
    for (int c = 0; c < heads.size(); ++c)
        areaGrid->addWidget(new QLabel(heads[c], areas), 0, c);
    using AreaSlot = void (ScreenConnect::*)(int);
    // Entry k is the slot for area k; each slot hard-codes its own area index.
    const AreaSlot patternSlots[] = {&ScreenConnect::ConnectWayChanged_Area1, &ScreenConnect::ConnectWayChanged_Area2,
                                     &ScreenConnect::ConnectWayChanged_Area3, &ScreenConnect::ConnectWayChanged_Area4};
    const AreaSlot portSlots[] = {&ScreenConnect::BNCNumChanged_Area1, &ScreenConnect::BNCNumChanged_Area2,
                                  &ScreenConnect::BNCNumChanged_Area3, &ScreenConnect::BNCNumChanged_Area4};
    for (int k = 0; k < 4; ++k) {
        const QByteArray n = QByteArray::number(k + 1);
        AreaRow &row = m_areaRows[size_t(k)];
        areaGrid->addWidget(new QLabel(tr("区域%1").arg(k + 1), areas), k + 1, 0);
        row.columns = spinBox(areas, "spinBox_AreaColumns" + n, 0, int(ScreenLimits::kMaxByte), 0);
        row.rows = spinBox(areas, "spinBox_AreaRows" + n, 0, int(ScreenLimits::kMaxByte), 0);
        row.pattern = new QComboBox(areas);
        row.pattern->setObjectName(QString::fromLatin1("comboBox_AreaConnectWay" + n));
        row.pattern->addItems(CablingPattern::texts());
        row.port = new QComboBox(areas);
        row.port->setObjectName(QString::fromLatin1("comboBox_AreaBNCNum" + n));
        for (int p = 1; p <= 4; ++p)
            row.port->addItem(QString::number(p));
        // Area k starts on port k + 1, so combo index i always means port i + 1.
        row.port->setCurrentIndex(k);
        areaGrid->addWidget(row.columns, k + 1, 1);
        areaGrid->addWidget(row.rows, k + 1, 2);
        areaGrid->addWidget(row.pattern, k + 1, 3);
        areaGrid->addWidget(row.port, k + 1, 4);
        // qOverload picks the int overload of currentIndexChanged.
        connect(row.pattern, qOverload<int>(&QComboBox::currentIndexChanged), this, patternSlots[k]);
        connect(row.port, qOverload<int>(&QComboBox::currentIndexChanged), this, portSlots[k]);
    }
    auto *arrange = new QHBoxLayout;
    arrange->addWidget(new QLabel(SimpleScreen::arrangementName(), areas));
    for (int mode = 0; mode < 3; ++mode) {
        auto *button = new QPushButton(areas);
        button->setObjectName(QStringLiteral("pushButton_BNCArrangeMode%1").arg(mode));
        button->setCheckable(true);
        button->setFixedSize(72, 48);
        button->setStyleSheet(
            QStringLiteral("border-image: url(:/NetPortArrange/images/BNCArrangeMode%1.png);").arg(mode));
        // Mode is captured by value, so each button sets its own arrangement.
        connect(button, &QPushButton::clicked, this, [this, mode] { setArrangement(mode); });
        m_arrangeButtons[size_t(mode)] = button;
        arrange->addWidget(button);
    }
    // The pictures fill the buttons, so the chosen one is also named in words.
    m_arrangeLabel = new QLabel(areas);
    m_arrangeLabel->setObjectName(QStringLiteral("label_ArrangeMode"));
    arrange->addWidget(m_arrangeLabel);
    arrange->addStretch(1);
    // Row 5 sits below the header in row 0 and the four area rows, and spans every column.
    areaGrid->addLayout(arrange, 5, 0, 1, heads.size());
    m_levelStack->addWidget(areas);
    layout->addWidget(m_levelStack);
    layout->addStretch(1);

    // The whole wall on port 1 until the user splits it: the common one-cable case needs no more.
    for (QLineEdit *edit : {m_columns1, m_rows1}) {
        // Port 1 follows the main columns and rows only while ports 2 to 4 are all zero. For
        // example, editing columns to 6 and rows to 2 sets port 1 to 6 by 2, but once port 3 has
        // one column, later edits leave port 1 alone. Text that is not a number gives 0.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            for (int k = 1; k < 4; ++k)
                if (m_portColumns[size_t(k)]->value() != 0 || m_portRows[size_t(k)]->value() != 0)
                    return;
            m_portColumns[0]->setValue(m_columns1->text().toInt());
            m_portRows[0]->setValue(m_rows1->text().toInt());
        });
    }
    // editingFinished has not fired yet, so port 1 is seeded with the same 4 by 3 the main fields
    // show.
    m_portColumns[0]->setValue(4);
    m_portRows[0]->setValue(3);
    // Run once so that one arrangement button is checked, the label has text, and the level stack
    // matches m_level before the page is first shown.
    setArrangement(0);
    showSimpleLevel();
    return page;
}

void ScreenConnect::showVirtualModeNote()
{
    // The pixel arrangement of virtual mode is set on the receiving cards' own page.
    dialogs()->information(this, tr("提示"), tr("虚拟模式的像素排列在此版本中不可设置。"));
}

// The checks short-circuit: the first failing field leaves its message in error, and out is not
// written. Columns and rows are read as 64-bit and pass gridSize before being narrowed to int. The
// sending card is 1-based, so combo index 0 gives card 1.
bool ScreenConnect::simpleModel(SimpleScreen *out, QString *error) const
{
    SimpleScreen s;
    qint64 columns = 0;
    qint64 rows = 0;
    if (!fieldNumber(m_coordX1, ScreenLimits::startXName(), &s.startX, error)
        || !fieldNumber(m_coordY1, ScreenLimits::startYName(), &s.startY, error)
        || !fieldNumber(m_columns1, ScreenLimits::columnsName(), &columns, error)
        || !fieldNumber(m_rows1, ScreenLimits::rowsName(), &rows, error)
        || !fieldNumber(m_width1, ScreenLimits::widthName(), &s.cardWidth, error)
        || !fieldNumber(m_height1, ScreenLimits::heightName(), &s.cardHeight, error)
        || !ScreenLimits::gridSize(columns, ScreenLimits::columnsName(), error)
        || !ScreenLimits::gridSize(rows, ScreenLimits::rowsName(), error))
        return false;
    s.columns = int(columns);
    s.rows = int(rows);
    s.virtualMode = m_virtual1->isChecked();
    s.sendingCard = m_sendCard1->currentIndex() + 1;
    s.level = m_level;
    s.pattern = m_pattern->currentIndex();
    for (int k = 0; k < 4; ++k)
        s.ports[size_t(k)] = {m_portColumns[size_t(k)]->value(), m_portRows[size_t(k)]->value()};
    // Pattern and port come from m_areas; columns and rows are overwritten from the spin boxes
    // below.
    s.areas = m_areas;
    for (int k = 0; k < 4; ++k) {
        s.areas[size_t(k)].columns = m_areaRows[size_t(k)].columns->value();
        s.areas[size_t(k)].rows = m_areaRows[size_t(k)].rows->value();
    }
    s.arrangement = m_arrangement;
    *out = s;
    return true;
}

// Writes only the six edit fields and the pattern. The level, port blocks, areas, sending card and
// virtual mode keep their current values. setText does not emit editingFinished, so port 1 is not
// resynchronised here. A pattern index that CablingPattern rejects leaves the combo as it was.
void ScreenConnect::showSimple(const SimpleScreen &s)
{
    m_coordX1->setText(QString::number(s.startX));
    m_coordY1->setText(QString::number(s.startY));
    m_columns1->setText(QString::number(s.columns));
    m_rows1->setText(QString::number(s.rows));
    m_width1->setText(QString::number(s.cardWidth));
    m_height1->setText(QString::number(s.cardHeight));
    if (CablingPattern::valid(s.pattern))
        m_pattern->setCurrentIndex(s.pattern);
}

void ScreenConnect::on_pushButton_AdvancedSet_clicked()
{
    m_level = m_level == SimpleScreen::Level::Simple ? SimpleScreen::Level::Advanced : SimpleScreen::Level::Simple;
    showSimpleLevel();
}

void ScreenConnect::showSimpleLevel()
{
    const bool advanced = m_level == SimpleScreen::Level::Advanced;
    m_levelStack->setCurrentIndex(advanced ? 1 : 0);
    // The caption names the setting the button switches to.
    m_advancedButton->setText(advanced ? tr("简单设置") : tr("高级设置"));
    // In advanced mode each area carries its own pattern, so the single pattern combo is disabled.
    m_pattern->setEnabled(!advanced);
}

// The index is stored as given; these slots do no range check.
void ScreenConnect::ConnectWayChanged_Area1(int index) { m_areas[0].pattern = index; }
void ScreenConnect::ConnectWayChanged_Area2(int index) { m_areas[1].pattern = index; }
void ScreenConnect::ConnectWayChanged_Area3(int index) { m_areas[2].pattern = index; }
void ScreenConnect::ConnectWayChanged_Area4(int index) { m_areas[3].pattern = index; }
void ScreenConnect::BNCNumChanged_Area1(int index) { areaPortChosen(0, index); }
void ScreenConnect::BNCNumChanged_Area2(int index) { areaPortChosen(1, index); }
void ScreenConnect::BNCNumChanged_Area3(int index) { areaPortChosen(2, index); }
void ScreenConnect::BNCNumChanged_Area4(int index) { areaPortChosen(3, index); }

void ScreenConnect::areaPortChosen(int area, int index)
{
    // index + 1 turns combo index 0 to 3 into port 1 to 4.
    SimpleScreen::choosePort(m_areas, area, index + 1);
    // All four combos are refreshed, so any other area whose port choosePort changed also shows
    // its new value.
    showAreaPorts();
}

void ScreenConnect::showAreaPorts()
{
    for (int k = 0; k < 4; ++k) {
        QComboBox *combo = m_areaRows[size_t(k)].port;
        // Blocking signals stops setCurrentIndex from re-entering the BNCNumChanged slots and
        // calling choosePort again for every area.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(m_areas[size_t(k)].port - 1);
    }
}

// Checks only the matching button, which makes the three behave as an exclusive group. The label
// clamps mode with qBound, so a mode of 5 still shows the last name, but m_arrangement keeps 5 and
// no button is checked.
void ScreenConnect::setArrangement(int mode)
{
    m_arrangement = mode;
    for (int m = 0; m < 3; ++m)
        m_arrangeButtons[size_t(m)]->setChecked(m == mode);
    const QString names[] = {tr("从左到右"), tr("从上到下"), tr("田字形")};
    m_arrangeLabel->setText(names[qBound(0, mode, 2)]);
}
