/*
 * Builds a wall view inside a scroll area, sizes its grid from the cabinet and light-board spin
 * boxes, and lets the operator draw, zoom, pick joints, set a coefficient per colour, show a solid
 * test colour on a second screen, and switch or save the adjustment on the cards.
 * LightBoardGrid::compute turns the spin box values into rows, columns and unit size. currentGrid
 * adds a joint-count limit and warns when it fails, while showGridInfo only writes the reason into
 * a label. Each send that needs its result first gives a callback to m_sent.next and then emits
 * Send. The window reports how the list ended through listEnded, which passes the outcome to
 * m_sent.
 */
#include "LightDarkLineAdjustDialog.h"

#include "ui_LightDarkLineAdjustDialog.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "TestImageWindow.h"
#include "calibration/LightBoardGrid.h"
#include "calibration/SeamFrames.h"
#include "calibration/SeamJoints.h"
#include "common/Dialogs.h"
#include "maker/TopologyLegend.h"
#include "maker/TopologyMainDlg.h"

namespace {
// Zoom steps in percent of the units' pixel size.
const int kScales[] = {5, 10, 15, 25, 35, 50, 75, 100, 150, 200, 300, 400};
} // namespace

LightDarkLineAdjustDialog::LightDarkLineAdjustDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::LightDarkLineAdjustDialog)
{
    ui->setupUi(this);
    // First in line, so every list is recorded before it reaches the engine.
    connect(this, &LightDarkLineAdjustDialog::Send, this, [this] { m_sent.handedOut(); });
    // The view is created without a parent; setWidget gives it to the scroll area, which then owns
    // and deletes it.
    m_view = new TopologyMainDlg;
    ui->scrollArea_Topology->setWidget(m_view);
    ui->scrollArea_Topology->setBackgroundRole(QPalette::Dark);
    // These stretch factors give any spare height and width to the view rather than to the side
    // controls.
    ui->verticalLayout_Dialog->setStretchFactor(ui->horizontalLayout_View, 1);
    ui->horizontalLayout_View->setStretchFactor(ui->scrollArea_Topology, 1);
    // In the column beside the view, under the buttons, where it stays in sight on a small screen.
    ui->verticalLayout_Side->insertWidget(1, new TopologyLegend(this));
    // The status text can hold long save messages, and this cap stops it from widening the side
    // column beyond the hardware group.
    ui->label_Status->setMaximumWidth(ui->groupBox_Hardware->sizeHint().width());

    // Way 0 picks joints in the view, way 1 takes every joint of the wall at once.
    m_ways = new QButtonGroup(this);
    // The ids 0 and 1 are the values SlotBtnGroupAdjWaySel tests, where only 0 means picking by
    // hand.
    m_ways->addButton(ui->radioButton_AdjWayPick, 0);
    m_ways->addButton(ui->radioButton_AdjWayAll, 1);
    connect(m_ways, &QButtonGroup::idClicked, this, &LightDarkLineAdjustDialog::SlotBtnGroupAdjWaySel);
    m_colours = new QButtonGroup(this);
    // The button ids are the SeamJoints colour values, so checkedId and idClicked can go straight
    // to the view and to previewColour.
    m_colours->addButton(ui->radioButton_Red, SeamJoints::Red);
    m_colours->addButton(ui->radioButton_Green, SeamJoints::Green);
    m_colours->addButton(ui->radioButton_Blue, SeamJoints::Blue);
    m_colours->addButton(ui->radioButton_White, SeamJoints::White);
    connect(m_colours, &QButtonGroup::idClicked, this, &LightDarkLineAdjustDialog::SlotBtnGroupAdjColorSel);

    // Seams are a few percent too light or too dark: half to one and a half times, in steps of 0.001.
    ui->horizontalScrollBar_AdjustCoef->setRange(500, 1500);
    // The bar's value is the coefficient times 1000, so 1000 means 1.000, and the value slot
    // divides it back.
    ui->horizontalScrollBar_AdjustCoef->setValue(1000);
    // toggled fires only on a change, so the handler is called by hand to match the board spin
    // boxes to the box's starting state.
    on_checkBox_LightBoardAdjust_toggled(ui->checkBox_LightBoardAdjust->isChecked());
    // This applies way 0's control states, so the pick controls and the view's interaction start
    // enabled.
    SlotBtnGroupAdjWaySel(0);
    m_view->setAdjustColour(m_colours->checkedId());
    fillScreens();
    // The screen list is rebuilt whenever a display is plugged in or removed.
    connect(qApp, &QGuiApplication::screenAdded, this, &LightDarkLineAdjustDialog::fillScreens);
    connect(qApp, &QGuiApplication::screenRemoved, this, &LightDarkLineAdjustDialog::fillScreens);
    showGridInfo();
}

LightDarkLineAdjustDialog::~LightDarkLineAdjustDialog()
{
    // m_testImage is a QPointer, so it reads null once the window is gone, and deleting null does
    // nothing.
    delete m_testImage;
    delete ui;
}

bool LightDarkLineAdjustDialog::testImageShown() const
{
    return m_testImage && m_testImage->isVisible();
}

// The size spin boxes only refresh the grid summary; nothing is redrawn until Draw is pressed.
void LightDarkLineAdjustDialog::on_spinBox_BoxRowCount_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_spinBox_BoxColumnCount_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_spinBox_LightBoardWidth_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_spinBox_LightBoardHeight_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_pushButton_Draw_clicked()
{
    LightBoardGrid grid;
    // The view keeps its current zoom. When currentGrid fails it has already warned, and the old
    // drawing stays.
    if (currentGrid(&grid))
        m_view->topologyDraw(grid.rows, grid.columns, m_view->scale(), grid.unitWidth, grid.unitHeight);
}

void LightDarkLineAdjustDialog::on_checkBox_LightBoardAdjust_toggled(bool checked)
{
    ui->spinBox_LightBoardWidth->setEnabled(checked);
    ui->spinBox_LightBoardHeight->setEnabled(checked);
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_toolButton_ZoomIn_clicked()
{
    // upper_bound finds the first step strictly above the current scale, so 50 goes to 75 and an
    // off-step 60 also goes to 75. At 400 or above the result is end, and the scale stays at 400.
    const int *next = std::upper_bound(std::begin(kScales), std::end(kScales), m_view->scale());
    zoom(next == std::end(kScales) ? kScales[std::size(kScales) - 1] : *next);
}

void LightDarkLineAdjustDialog::on_toolButton_ZoomOut_clicked()
{
    // lower_bound finds the first step at or above the current scale, and the one before it is the
    // next smaller. So 50 goes to 35 and 60 goes to 50, while 5 or less stays at 5.
    const int *at = std::lower_bound(std::begin(kScales), std::end(kScales), m_view->scale());
    zoom(at == std::begin(kScales) ? kScales[0] : *(at - 1));
}

void LightDarkLineAdjustDialog::on_toolButton_Clear_clicked()
{
    m_view->topologyClear();
}

void LightDarkLineAdjustDialog::on_spinBox_BoxWidth_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_spinBox_BoxHeight_valueChanged(int)
{
    showGridInfo();
}

void LightDarkLineAdjustDialog::on_horizontalScrollBar_AdjustCoef_valueChanged(int value)
{
    // A bar value of 1234 gives 1.234, shown with three decimals. The view gets the cabinet counts
    // and sizes, not the light-board grid.
    const float coefficient = float(value / 1000.0);
    ui->label_AdjustCoef->setText(QString::number(double(coefficient), 'f', 3));
    m_view->LightDarkLineAdjust(ui->spinBox_BoxRowCount->value(), ui->spinBox_BoxColumnCount->value(),
                                ui->spinBox_BoxWidth->value(), ui->spinBox_BoxHeight->value(), coefficient);
}

void LightDarkLineAdjustDialog::pushButton_DefaultAdjCoef()
{
    // Going through the bar sends the default through the value slot, which updates both the label
    // and the view. If the bar already holds that value, no signal fires.
    ui->horizontalScrollBar_AdjustCoef->setValue(SeamJoints::kDefault);
}

void LightDarkLineAdjustDialog::on_pushButton_ShowHDMIImage_clicked()
{
    // The same button shows and hides the image, and its caption tells which it will do next.
    if (testImageShown()) {
        hideTestImage();
        return;
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    // On the only screen the image would cover this dialog and the operator could not reach it.
    if (screens.size() < 2) {
        warn(tr("请先将电脑显示设置切换到扩展模式"));
        return;
    }
    // The window is created once, as a child of this dialog, and is reused after it has been
    // hidden.
    if (!m_testImage)
        m_testImage = new TestImageWindow(this);
    m_testImage->setColour(TopologyMainDlg::previewColour(m_colours->checkedId()));
    // If the combo index is not a valid screen, for example -1 after a change of screens, the
    // image goes to the last screen.
    m_testImage->showOn(screens.value(ui->comboBox_DisplayScreen->currentIndex(), screens.last()));
    ui->pushButton_ShowHDMIImage->setText(tr("隐藏图像"));
}

void LightDarkLineAdjustDialog::hideTestImage()
{
    // Hiding keeps the window for the next show; only the caption is reset.
    if (m_testImage)
        m_testImage->hide();
    ui->pushButton_ShowHDMIImage->setText(tr("显示图像"));
}

// The three controls of picking joints by hand; the whole wall needs only its select-all button.
void LightDarkLineAdjustDialog::SlotBtnGroupAdjWaySel(int id)
{
    const bool pick = id == 0;
    ui->checkBox_RowDirectSel->setEnabled(pick);
    ui->checkBox_ColumnDirectSel->setEnabled(pick);
    ui->widget_SelectMode->setEnabled(pick);
    ui->pushButton_SelectAll->setEnabled(!pick);
    // With the whole wall taken at once, the view stops reacting to picks.
    m_view->setInteractive(pick);
}

void LightDarkLineAdjustDialog::SlotBtnGroupAdjColorSel(int id)
{
    m_view->setAdjustColour(id);
    // A test image that already exists, shown or not, follows the adjust colour so it matches the
    // joints being tuned.
    if (m_testImage)
        m_testImage->setColour(TopologyMainDlg::previewColour(id));
}

void LightDarkLineAdjustDialog::on_checkBox_RowDirectSel_toggled(bool checked)
{
    m_view->setRowDirection(checked);
}

void LightDarkLineAdjustDialog::on_checkBox_ColumnDirectSel_toggled(bool checked)
{
    m_view->setColumnDirection(checked);
}

void LightDarkLineAdjustDialog::on_pushButton_DefaultAdjCoef_clicked()
{
    pushButton_DefaultAdjCoef();
}

void LightDarkLineAdjustDialog::on_pushButton_SaveToHardware_clicked()
{
    // The save describes the drawn joints, so with no drawing there is nothing to send.
    if (!m_view->isDrawn()) {
        warn(tr("请先绘制屏体！"));
        return;
    }
    const SeamJoints &joints = m_view->joints();
    const QVector<SeamJoints::Entry> entries = joints.entries();
    if (entries.size() > SeamJointFrames::kMaxEntries) {
        warn(tr("调节过的接缝系数有%1项，接收卡最多保存%2项，请把一部分恢复为默认系数后再保存。")
                 .arg(entries.size())
                 .arg(SeamJointFrames::kMaxEntries));
        return;
    }
    // The grid is taken from the view's drawing, not from the spin boxes, so the save matches what
    // was drawn even if the sizes were changed since.
    SeamJointFrames::Grid grid;
    grid.rows = joints.rows();
    grid.columns = joints.columns();
    grid.unitWidth = m_view->unitWidth();
    grid.unitHeight = m_view->unitHeight();
    // The button stays disabled until the callback below runs, and isSaving reports the same state
    // to the window.
    m_saving = true;
    ui->pushButton_SaveToHardware->setEnabled(false);
    ui->label_Status->setText(tr("正在保存到硬件，请勿进行其他操作!"));
    m_sent.next([this](const ListOutcome &outcome) {
        if (outcome.reachedWall()) {
            SlotSendCommandFinish();
            return;
        }
        // Aborted clears the status first, and the line after it then writes the reason, so this
        // order keeps the reason on screen.
        SlotSendCommandAborted();
        ui->label_Status->setText(tr("未保存到硬件：%1").arg(SentLists::whyNot(outcome)));
    });
    // The callback was registered just before this emit, so it is paired with this list.
    emit Send(SeamJointFrames::saveToHardwareList(grid, entries, m_productName));
}

void LightDarkLineAdjustDialog::on_comboBox_DisplayScreen_currentIndexChanged(int index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Negative indices are ignored. fillScreens blocks this combo's signals, so only the
    // operator's choices reach this handler.
    if (index < 0)
        return;
    if (screens.size() < 2) {
        warn(tr("请先将电脑显示设置切换到扩展模式"));
        return;
    }
    if (testImageShown())
        m_testImage->showOn(screens.value(index, screens.last()));
}

void LightDarkLineAdjustDialog::on_pushButton_AdjustSwitch_clicked()
{
    // The caption follows what the cards took, not what was asked.
    const bool wanted = !m_adjustOn;
    // On failure m_adjustOn is kept, so the next click asks for the same state again.
    m_sent.next([this, wanted](const ListOutcome &outcome) {
        if (!outcome.reachedWall())
            return;
        m_adjustOn = wanted;
        ui->pushButton_AdjustSwitch->setText(m_adjustOn ? tr("关闭调节") : tr("打开调节"));
    });
    emit Send({SeamFrames::switchFrame(wanted)});
}

void LightDarkLineAdjustDialog::on_Btn_Save_clicked()
{
    // No callback is registered here, so this dialog shows nothing about this list's result.
    emit Send(SeamFrames::saveList());
}

void LightDarkLineAdjustDialog::SlotSendCommandFinish()
{
    // Both slots are public, and this guard makes a call outside a save change nothing.
    if (!m_saving)
        return;
    m_saving = false;
    ui->pushButton_SaveToHardware->setEnabled(true);
    ui->label_Status->setText(tr("已保存到硬件"));
}

void LightDarkLineAdjustDialog::SlotSendCommandAborted()
{
    if (!m_saving)
        return;
    m_saving = false;
    ui->pushButton_SaveToHardware->setEnabled(true);
    ui->label_Status->clear();
}

void LightDarkLineAdjustDialog::on_radioButton_Select_toggled(bool checked)
{
    // toggled fires for the button being unchecked as well as the one being checked, so only the
    // checked one acts.
    if (checked)
        m_view->setSelectMode(true);
}

void LightDarkLineAdjustDialog::on_radioButton_CancelSelect_toggled(bool checked)
{
    if (checked)
        m_view->setSelectMode(false);
}

void LightDarkLineAdjustDialog::on_checkBox_ShowBoxNum_toggled(bool checked)
{
    m_view->setShowNumbers(checked);
}

void LightDarkLineAdjustDialog::on_pushButton_SelectAll_clicked()
{
    m_view->selectAll();
}

bool LightDarkLineAdjustDialog::currentGrid(LightBoardGrid *grid)
{
    // compute may reject the sizes and give a reason, which is shown as a warning box here.
    LightBoardGrid::Wall wall;
    wall.boxRows = ui->spinBox_BoxRowCount->value();
    wall.boxColumns = ui->spinBox_BoxColumnCount->value();
    wall.boxWidth = ui->spinBox_BoxWidth->value();
    wall.boxHeight = ui->spinBox_BoxHeight->value();
    wall.lightBoards = ui->checkBox_LightBoardAdjust->isChecked();
    wall.boardWidth = ui->spinBox_LightBoardWidth->value();
    wall.boardHeight = ui->spinBox_LightBoardHeight->value();
    QString why;
    if (!LightBoardGrid::compute(wall, grid, &why)) {
        warn(why);
        return false;
    }
    // A joint index travels in 16 bits.
    if (qint64(grid->rows - 1) * grid->columns > SeamJoints::kMaxJoints
        || qint64(grid->rows) * (grid->columns - 1) > SeamJoints::kMaxJoints) {
        // Horizontal joints number (rows−1)×columns and vertical ones rows×(columns−1); 3 rows by
        // 4 columns gives 8 and 9. The products are taken in qint64 so large counts cannot
        // overflow int.
        warn(tr("单元太多：%1 行 × %2 列，每个方向最多%3条接缝，请加大灯板尺寸。")
                 .arg(grid->rows)
                 .arg(grid->columns)
                 .arg(SeamJoints::kMaxJoints));
        return false;
    }
    return true;
}

// Zooming redraws the grid of the current sizes, checked as for drawing; with nothing drawn
// there is nothing to zoom.
void LightDarkLineAdjustDialog::zoom(int scale)
{
    LightBoardGrid grid;
    // Because the grid is rebuilt, a zoom after changed sizes also applies those sizes.
    if (currentGrid(&grid) && m_view->isDrawn())
        m_view->topologyScale(grid.rows, grid.columns, scale, grid.unitWidth, grid.unitHeight);
}

void LightDarkLineAdjustDialog::showGridInfo()
{
    const bool boards = ui->checkBox_LightBoardAdjust->isChecked();
    // The braced list fills Wall in its member order, taking the same controls that currentGrid
    // names field by field.
    LightBoardGrid::Wall wall{ui->spinBox_BoxRowCount->value(), ui->spinBox_BoxColumnCount->value(),
                              ui->spinBox_BoxWidth->value(),    ui->spinBox_BoxHeight->value(),
                              boards,                           ui->spinBox_LightBoardWidth->value(),
                              ui->spinBox_LightBoardHeight->value()};
    LightBoardGrid grid;
    QString why;
    // This runs on every spin box change, so a failure goes to the label instead of a warning box.
    // There is no joint-count check here, so Draw may still refuse a grid shown in the label.
    if (!LightBoardGrid::compute(wall, &grid, &why)) {
        ui->label_GridInfo->setText(why);
        return;
    }
    ui->label_GridInfo->setText(tr("%1 行 × %2 列，每个 %3 × %4 像素")
                                    .arg(grid.rows)
                                    .arg(grid.columns)
                                    .arg(grid.unitWidth)
                                    .arg(grid.unitHeight));
}

void LightDarkLineAdjustDialog::fillScreens()
{
    // Without the blocker, clear, addItem and setCurrentIndex would fire the index slot, which
    // warns on a single screen and moves a shown image.
    const QSignalBlocker block(ui->comboBox_DisplayScreen);
    ui->comboBox_DisplayScreen->clear();
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens.at(i)->geometry();
        // Screens are listed from 1 with their pixel size, for example "显示屏2 (1920 × 1080)".
        ui->comboBox_DisplayScreen->addItem(tr("显示屏%1").arg(i + 1) + QStringLiteral(" (%1 × %2)").arg(g.width()).arg(g.height()));
    }
    // The wall is usually the second display, the operator's the first.
    ui->comboBox_DisplayScreen->setCurrentIndex(screens.size() > 1 ? 1 : 0);
}

void LightDarkLineAdjustDialog::warn(const QString &text)
{
    // Without injected Dialogs, a single static Dialogs is used, and it is shared by every
    // instance of this dialog.
    static Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, QStringLiteral("warning"), text);
}
