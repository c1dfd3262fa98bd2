/*
 * Builds the configuration page's parameter widgets in code and binds them in both directions to a
 * CardConfigModel. The constructor creates the module group, the chip row, a stack of parameter
 * pages and the two product groups, all parented to the owner widget, then loads a default model
 * so no widget starts blank. Module combos are stored as indices and the timing combos as texts,
 * so the order of each ParamChoices list matters. Every write in fromModel goes through a helper
 * that holds a QSignalBlocker, so values derived inside this class, such as the box size, are
 * recomputed explicitly after a load. applyProductType decides which of the HDMI and BNC widgets
 * are visible.
 */
#include "CardConfigControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>

#include "common/CurrentPageStack.h"

#include "cardconfig/ParamChoices.h"

namespace {

// Each widget gets an object name from a Latin-1 literal, so it can be looked up by name with
// findChild.
QComboBox *makeCombo(const char *name, const QStringList &items, bool editable = false)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setEditable(editable);
    // Sized by its column, not by its longest English label, so the page keeps to the screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the combo reserves room for eight characters whatever its entries
    // hold.
    c->setMinimumContentsLength(8);
    return c;
}

// Each spin box gets an explicit range, and QSpinBox::setValue clamps into it: a model value of
// 300 in a 0..255 box is shown as 255 and read back by toModel as 255.
QSpinBox *makeSpin(const char *name, int min, int max)
{
    auto *s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    return s;
}

QLabel *makeLabel(const char *name, const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Selects the entry with this text. An editable combo shows any text; a fixed list takes a
// value read from a card that it does not offer as an extra entry, so the page shows the truth.
void setComboText(QComboBox *c, const QString &text)
{
    const QSignalBlocker block(c);
    // findText matches exactly and case-sensitively by default, so "720 " does not match "720".
    const int i = c->findText(text);
    if (i >= 0) {
        c->setCurrentIndex(i);
    } else if (c->isEditable()) {
        c->setEditText(text);
    } else if (!text.isEmpty()) {
        // An empty text is never appended, so a fixed list keeps its previous selection when the
        // model field is empty.
        c->addItem(text);
        c->setCurrentIndex(c->count() - 1);
    }
}

void setComboIndex(QComboBox *c, int index)
{
    const QSignalBlocker block(c);
    // A stored index outside the list is clamped instead of clearing the selection: with four
    // entries, 9 becomes 3 and -2 becomes 0.
    c->setCurrentIndex(qBound(0, index, c->count() - 1));
}

void setSpin(QSpinBox *s, int value)
{
    const QSignalBlocker block(s);
    s->setValue(value);
}

void setCheck(QCheckBox *c, bool on)
{
    const QSignalBlocker block(c);
    c->setChecked(on);
}

void setLine(QLineEdit *e, const QString &text)
{
    const QSignalBlocker block(e);
    // QLineEdit::setText clears the undo history and moves the cursor to the end, so an unchanged
    // text is left alone.
    if (e->text() != text)
        e->setText(text);
}

// Object-name suffixes of the product line edits. Entry i goes with label i of productLabels() and
// with index i of the model's product arrays, so these lists must change together.
const char *const kProductKeys[kProductFieldCount] = {
    "ProductType", "PixelConstitution", "PixelInterval", "PixelSize", "ModuleSize",
    "BoxSize", "BoxMaterial", "BoxWeight", "GrayLevel", "RefreshRate",
    "Brightness", "HorizontalViewAngle", "VerticalViewAngle", "Power", "ProtectionLevel"};

// Translated through the QObject context because the anonymous namespace has no class of its own.
// Entry 0 labels the product-type field, which the HDMI group shows as a combo instead of a line
// edit.
QStringList productLabels()
{
    return {QObject::tr("产品型号："), QObject::tr("像素构成："), QObject::tr("像素间距："), QObject::tr("像素尺寸："),
            QObject::tr("模组尺寸："), QObject::tr("箱体尺寸："), QObject::tr("箱体材质："), QObject::tr("箱体重量："),
            QObject::tr("灰度等级："), QObject::tr("刷新率："), QObject::tr("亮度："), QObject::tr("水平视角："),
            QObject::tr("垂直视角："), QObject::tr("功率："), QObject::tr("防护等级：")};
}

} // namespace

CardConfigControls::CardConfigControls(QWidget *owner) : QObject(owner)
{
    // fromModel, called last, touches every widget, so every builder has to run before it.
    buildModuleGroup(owner);
    buildChipRow(owner);
    m_stack = new CurrentPageStack(owner); // as tall as the chip's page, not the taller ICND2065 one
    m_stack->setObjectName(QStringLiteral("stackedWidget_Para"));
    // Added first, so it takes index kStackBasic, which is 0.
    m_stack->addWidget(buildBasicPage());
    // Pages 1..5 belong to driver ICs whose editors live in their own dialogs.
    while (m_stack->count() < kStackIcnd2065)
        m_stack->addWidget(new QWidget);
    // After the loop the stack holds pages 0 to 5, so this page lands at index kStackIcnd2065,
    // which is 6. Changing that constant changes how many blank pages are added.
    m_stack->addWidget(buildIcndPage());
    buildProductGroups(owner);
    // A default-constructed model goes through the same path as any later load. It fills the phase
    // list and the refresh item, and it replaces the placeholder "128" box-size texts.
    fromModel(CardConfigModel());
}

void CardConfigControls::buildModuleGroup(QWidget *owner)
{
    m_moduleGroup = new QGroupBox(tr("模组参数"), owner);
    m_moduleGroup->setObjectName(QStringLiteral("groupBox_Module"));
    auto *form = new QFormLayout(m_moduleGroup);
    // toModel stores the currentIndex of these combos. The item order that ParamChoices gives is
    // therefore the stored encoding, and reordering a list changes what a stored index means.
    moduleChip = makeCombo("comboBox_moduleChip", ParamChoices::labels(ParamChoices::moduleChips()));
    oePolarity = makeCombo("comboBox_OEpolarity", ParamChoices::labels(ParamChoices::oePolarities()));
    chipAmount = makeSpin("spinBox_chipAmount", 0, 255);
    dataGroupNum = makeSpin("spinBox_ModuleDataGroupNum", 0, 255);
    dataGroupWidth = makeSpin("spinBox_DataGroupWidth", 0, 255);
    dataGroupHeight = makeSpin("spinBox_DataGroupHeight", 0, 255);
    xnum = makeSpin("spinBox_Xnum", 0, 255);
    ynum = makeSpin("spinBox_Ynum", 0, 255);
    decode = makeCombo("comboBox_decode", ParamChoices::labels(ParamChoices::decodings()));
    scan = makeCombo("comboBox_scan", ParamChoices::labels(ParamChoices::scans()));
    columnNum = makeSpin("spinBox_columnNum", 0, 255);
    rowNum = makeSpin("spinBox_rowNum", 0, 255);
    direction = makeCombo("comboBoxDirection", ParamChoices::labels(ParamChoices::directions()));
    // These texts last only until the constructor's fromModel call runs updateBoxSize.
    boxWidth = makeLabel("labelBoxWidth", QStringLiteral("128"));
    boxHeight = makeLabel("labelBoxHeight", QStringLiteral("128"));
    form->addRow(tr("模组芯片："), moduleChip);
    form->addRow(tr("OE极性："), oePolarity);
    form->addRow(tr("每组芯片数："), chipAmount);
    form->addRow(tr("模组数据组数："), dataGroupNum);
    form->addRow(tr("数据组宽度："), dataGroupWidth);
    form->addRow(tr("数据组高度："), dataGroupHeight);
    form->addRow(tr("模组宽度："), xnum);
    form->addRow(tr("模组高度："), ynum);
    form->addRow(tr("译码方式："), decode);
    form->addRow(tr("扫描方式："), scan);
    form->addRow(tr("模组列数："), columnNum);
    form->addRow(tr("模组行数："), rowNum);
    form->addRow(tr("级联方向："), direction);
    auto *size = new QHBoxLayout;
    size->addWidget(boxWidth);
    size->addWidget(new QLabel(QStringLiteral("×")));
    size->addWidget(boxHeight);
    size->addStretch(1);
    form->addRow(tr("箱体大小："), size);
    // Editing any of the four factors refreshes the box size at once. Loading blocks these
    // signals, which is why fromModel calls updateBoxSize itself.
    for (QSpinBox *s : {xnum, ynum, columnNum, rowNum})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, &CardConfigControls::updateBoxSize);
}

void CardConfigControls::buildChipRow(QWidget *owner)
{
    m_chipRow = new QWidget(owner);
    m_chipRow->setObjectName(QStringLiteral("widget_ChipRow"));
    auto *form = new QFormLayout(m_chipRow);
    form->setContentsMargins(0, 0, 0, 0);
    moduleChip2 = makeCombo("comboBox_moduleChip_2", ParamChoices::labels(ParamChoices::moduleChips2()));
    scan2 = makeCombo("comboBox_scan_2", ParamChoices::labels(ParamChoices::scans2()));
    connectIcAmount = makeSpin("spinBox_ConnectICAmount", 0, 65535);
    sourceRateHdmi = makeCombo("comboBoxSCrefresh_2", {QStringLiteral("50"), QStringLiteral("60")}, true);
    // The HDMI source may run at any whole rate; the recalculation divides by it.
    sourceRateHdmi->setValidator(new QIntValidator(1, 1000, sourceRateHdmi));
    // Both source-rate rows always exist in the form. applyProductType shows at most one of them:
    // the editable combo for HDMI products, this fixed list for BNC ones.
    sourceRateBnc = makeCombo("comboBoxSCrefresh", ParamChoices::sourceFrameRatesBnc());
    form->addRow(tr("模组芯片："), moduleChip2);
    form->addRow(tr("扫描方式："), scan2);
    form->addRow(tr("级联IC数量："), connectIcAmount);
    form->addRow(tr("信号源刷新率(Hz)："), sourceRateHdmi);
    form->addRow(tr("信号源刷新率(Hz)："), sourceRateBnc);
}

QWidget *CardConfigControls::buildBasicPage()
{
    // The pages are created without a parent; adding them to the stack reparents them.
    auto *page = new QGroupBox(tr("性能参数"));
    page->setObjectName(QStringLiteral("groupBox_Performance"));
    auto *form = new QFormLayout(page);
    // A single placeholder item. fromModel replaces its text with the model's rate and keeps it
    // selected, so the combo displays a value but offers no choice.
    refreshFreq = makeCombo("comboBoxRefreshFreq", {QStringLiteral("720")});
    refreshRate = makeCombo("comboBoxRefreshRate", ParamChoices::refreshRates());
    dclkFreq = makeCombo("comboBoxDCLKFreq", ParamChoices::dclkFreqs());
    singleLineGclkCnt = makeCombo("comboBoxSingleLineGCLKCnt", ParamChoices::singleLineGclkCnts());
    gclkFreq = makeCombo("comboBoxGCLKFreq", ParamChoices::gclkFreqs());
    // Starts empty; fromModel fills it with the phases that belong to the loaded DCLK frequency.
    dclkPhase = makeCombo("comboBoxDCLKPhase", {});
    dutyRatio = makeCombo("comboBoxDCLKDutyRation", ParamChoices::dutyRatios());
    tDead = makeSpin("spinBoxTDead", 0, 255);
    // deadTime, brightness and darkFieldTime are labels with no editor. toModel copies their
    // displayed text back into the model, so values set elsewhere survive a round trip.
    deadTime = makeLabel("LblDeadTime", QString());
    gclkDouble = new QCheckBox(tr(" 开启"));
    gclkDouble->setObjectName(QStringLiteral("ChkOpenGCLKDouble"));
    newLine = makeSpin("spinBoxNewLine", 0, 255);
    afterGlow = makeSpin("spinBoxAfterGlow", 0, 255);
    grayLevels = makeCombo("comboBoxGrayLevels", ParamChoices::grayLevels());
    brightness = makeLabel("labelBrightness", QString());
    darkFieldTime = makeLabel("label_DarkFieldTime", QString());
    form->addRow(tr("视觉刷新率(Hz)："), refreshFreq);
    form->addRow(tr("刷新倍率："), refreshRate);
    form->addRow(tr("DCLK频率(MHz)："), dclkFreq);
    form->addRow(tr("单行GCLK数："), singleLineGclkCnt);
    form->addRow(tr("GCLK频率(MHz)："), gclkFreq);
    form->addRow(tr("DCLK相位："), dclkPhase);
    form->addRow(tr("DCLK占空比(%)："), dutyRatio);
    // The dead-time spin box and its label share one form row.
    auto *dead = new QHBoxLayout;
    dead->addWidget(tDead);
    dead->addWidget(deadTime);
    form->addRow(tr("行消隐时间："), dead);
    form->addRow(tr("GCLK倍频："), gclkDouble);
    form->addRow(tr("换行时刻："), newLine);
    form->addRow(tr("余晖控制结束时刻："), afterGlow);
    form->addRow(tr("灰度级数："), grayLevels);
    form->addRow(tr("亮度有效率："), brightness);
    form->addRow(tr("黑场时间："), darkFieldTime);
    return page;
}

QWidget *CardConfigControls::buildIcndPage()
{
    auto *page = new QGroupBox(tr("ICND2065性能参数"));
    page->setObjectName(QStringLiteral("groupBox_ICND2065"));
    auto *form = new QFormLayout(page);
    // Unlike the basic page, the ICND refresh rate is typed: the combo is editable, and its
    // validator limits input to whole numbers from 0 to 65535.
    icndRefreshFreq = makeCombo("comboBoxRefreshFreq_ICND2065", {QStringLiteral("720")}, true);
    icndRefreshFreq->setValidator(new QIntValidator(0, 65535, icndRefreshFreq));
    icndBrightness = makeLabel("labelBrightness_ICND2065", QString());
    icndGrayLevels = makeCombo("comboBoxGrayLevels_ICND2065", ParamChoices::grayLevels());
    // The ICND2065 takes DCLK frequencies beyond the common list.
    icndDclkFreq = makeCombo("comboBoxDCLKFreq_ICND2065", ParamChoices::dclkFreqs(), true);
    icndDclkPhase = makeCombo("comboBoxDCLKPhase_ICND2065", ParamChoices::icndPhases());
    icndDutyRatio = makeCombo("comboBoxDCLKDutyRation_ICND2065", ParamChoices::dutyRatios());
    icndGclkFreq = makeCombo("comboBoxGCLKFreq_ICND2065", ParamChoices::gclkFreqs());
    icndRefreshRate = makeCombo("comboBoxRefreshRate_ICND2065", ParamChoices::icndRefreshRates());
    // One empty, editable item, so the coefficient is typed. toModel trims the spaces around it.
    icndFreqDivCoef = makeCombo("comboBoxFreqDivCoef_ICND2065", {QString()}, true);
    icndNewLine = makeSpin("spinBoxNewLine_ICND2065", 0, 255);
    icndSingleLineDclkCnt = makeSpin("spinBoxSingleLineDCLKCnt_ICND2065", 0, 65535);
    icndNewLine2 = makeSpin("spinBoxNewLine_ICND2065_2", 0, 255);
    // The range matches the "(0~7)" hint beside it, so a loaded level of 9 is shown and read back
    // as 7.
    icndDeadTimeLevel = makeSpin("spinBox_ICND2018DeadTimeLevel", 0, 7);
    icndDeadTimeEnhance = new QCheckBox(tr("消隐增强"));
    icndDeadTimeEnhance->setObjectName(QStringLiteral("ChkICND2018DeadTimeEnhance"));
    form->addRow(tr("视觉刷新率(Hz)："), icndRefreshFreq);
    form->addRow(tr("亮度有效率："), icndBrightness);
    form->addRow(tr("灰度级数："), icndGrayLevels);
    form->addRow(tr("DCLK频率(MHz)："), icndDclkFreq);
    form->addRow(tr("DCLK相位："), icndDclkPhase);
    form->addRow(tr("DCLK占空比(%)："), icndDutyRatio);
    form->addRow(tr("GCLK频率(MHz)："), icndGclkFreq);
    form->addRow(tr("刷新倍率："), icndRefreshRate);
    form->addRow(tr("分频系数R(MHz)："), icndFreqDivCoef);
    form->addRow(tr("换行时刻："), icndNewLine);
    form->addRow(tr("单行DCLK数："), icndSingleLineDclkCnt);
    form->addRow(tr("换行时刻2："), icndNewLine2);
    auto *level = new QHBoxLayout;
    level->addWidget(icndDeadTimeLevel);
    level->addWidget(new QLabel(QStringLiteral("(0~7)")));
    form->addRow(tr("消隐电位等级："), level);
    // An empty label keeps the check box in the field column.
    form->addRow(QString(), icndDeadTimeEnhance);
    return page;
}

void CardConfigControls::buildProductGroups(QWidget *owner)
{
    const QStringList labels = productLabels();
    m_productHdmiGroup = new QGroupBox(tr("产品参数"), owner);
    m_productHdmiGroup->setObjectName(QStringLiteral("groupBox_ProductPara_2"));
    m_productBncGroup = new QGroupBox(tr("产品参数"), owner);
    m_productBncGroup->setObjectName(QStringLiteral("groupBox_ProductPara"));
    auto *hdmi = new QFormLayout(m_productHdmiGroup);
    auto *bnc = new QFormLayout(m_productBncGroup);
    // On the HDMI side the product type is an editable combo whose list comes from
    // setProductNames. The BNC side uses a line edit here, like its other fields.
    productTypeHdmi = makeCombo("comboBox_ProductType_2", {}, true);
    hdmi->addRow(labels.at(0), productTypeHdmi);
    for (int i = 0; i < kProductFieldCount; ++i) {
        const QString key = QString::fromLatin1(kProductKeys[i]);
        auto *b = new QLineEdit;
        b->setObjectName(QStringLiteral("lineEdit_") + key);
        bnc->addRow(labels.at(i), b);
        productBnc[size_t(i)] = b;
        // productHdmi[0] is never filled and stays null, because the combo above takes its place.
        // toModel and fromModel skip that slot for the same reason.
        if (i == 0)
            continue;
        auto *h = new QLineEdit;
        // The "_2" suffix keeps each HDMI edit's object name distinct from its BNC twin.
        h->setObjectName(QStringLiteral("lineEdit_") + key + QStringLiteral("_2"));
        hdmi->addRow(labels.at(i), h);
        productHdmi[size_t(i)] = h;
    }
}

void CardConfigControls::updateBoxSize()
{
    // Each side is the module size times the module count: 64 and 4 columns give 256. The 0..255
    // ranges keep each product at most 65025.
    boxWidth->setText(QString::number(xnum->value() * columnNum->value()));
    boxHeight->setText(QString::number(ynum->value() * rowNum->value()));
}

void CardConfigControls::applyProductType(int productType)
{
    // Any other type hides both sets: the four HDMI chip-row fields, the BNC rate and both product
    // groups.
    const bool hdmi = productType == PROD_TYPE_HDMI;
    const bool bnc = productType == PROD_TYPE_BNC;
    for (QWidget *w : {static_cast<QWidget *>(moduleChip2), static_cast<QWidget *>(scan2),
                       static_cast<QWidget *>(connectIcAmount), static_cast<QWidget *>(sourceRateHdmi)}) {
        w->setVisible(hdmi);
        // QFormLayout does not hide a row's label together with its field, so each label is looked
        // up and toggled as well. The cast relies on buildChipRow having given the row a
        // QFormLayout.
        if (auto *l = qobject_cast<QFormLayout *>(m_chipRow->layout())->labelForField(w))
            l->setVisible(hdmi);
    }
    sourceRateBnc->setVisible(bnc);
    if (auto *l = qobject_cast<QFormLayout *>(m_chipRow->layout())->labelForField(sourceRateBnc))
        l->setVisible(bnc);
    m_productHdmiGroup->setVisible(hdmi);
    m_productBncGroup->setVisible(bnc);
}

void CardConfigControls::setProductNames(const QStringList &names)
{
    // Read before clear(), which drops the current text.
    const QString current = productTypeHdmi->currentText();
    // The blocker covers clear and addItems, so rebuilding the list emits nothing. setComboText
    // then restores the previous text, which an editable combo shows even if the new list lacks
    // it.
    const QSignalBlocker block(productTypeHdmi);
    productTypeHdmi->clear();
    productTypeHdmi->addItems(names);
    setComboText(productTypeHdmi, current);
}

void CardConfigControls::toModel(CardConfigModel &model) const
{
    ModuleParams &m = model.module;
    // Module choices are stored as indices; the timing choices below are stored as their displayed
    // texts.
    m.chip = moduleChip->currentIndex();
    m.oePolarity = oePolarity->currentIndex();
    m.chipAmount = chipAmount->value();
    m.dataGroupNum = dataGroupNum->value();
    m.dataGroupWidth = dataGroupWidth->value();
    m.dataGroupHeight = dataGroupHeight->value();
    m.xnum = xnum->value();
    m.ynum = ynum->value();
    m.decode = decode->currentIndex();
    m.scan = scan->currentIndex();
    m.columnNum = columnNum->value();
    m.rowNum = rowNum->value();
    m.direction = direction->currentIndex();

    BasicParams &b = model.basic;
    b.refreshFreq = refreshFreq->currentText();
    b.refreshRate = refreshRate->currentText();
    b.dclkFreq = dclkFreq->currentText();
    b.singleLineGclkCnt = singleLineGclkCnt->currentText();
    b.gclkFreq = gclkFreq->currentText();
    b.dclkPhase = dclkPhase->currentText();
    b.dutyRatio = dutyRatio->currentText();
    b.tDead = tDead->value();
    b.gclkDouble = gclkDouble->isChecked();
    b.newLine = newLine->value();
    b.afterGlow = afterGlow->value();
    b.grayLevels = grayLevels->currentText();
    b.brightness = brightness->text();
    b.connectIcAmount = connectIcAmount->value();
    b.moduleChip2 = moduleChip2->currentIndex();
    b.scan2 = scan2->currentIndex();
    b.sourceFrameRateHdmi = sourceRateHdmi->currentText();
    b.sourceFrameRateBnc = sourceRateBnc->currentText();
    b.darkFieldTime = darkFieldTime->text();
    b.deadTime = deadTime->text();

    Icnd2065Params &c = model.icnd;
    c.refreshFreq = icndRefreshFreq->currentText();
    c.brightness = icndBrightness->text();
    c.grayLevels = icndGrayLevels->currentText();
    c.dclkFreq = icndDclkFreq->currentText();
    c.dclkPhase = icndDclkPhase->currentText();
    c.dutyRatio = icndDutyRatio->currentText();
    c.gclkFreq = icndGclkFreq->currentText();
    c.refreshRate = icndRefreshRate->currentText();
    // Surrounding spaces are trimmed because the coefficient is typed by hand.
    c.freqDivCoef = icndFreqDivCoef->currentText().trimmed();
    c.newLine = icndNewLine->value();
    c.singleLineDclkCnt = icndSingleLineDclkCnt->value();
    c.newLine2 = icndNewLine2->value();
    c.deadTimeLevel = icndDeadTimeLevel->value();
    c.deadTimeEnhance = icndDeadTimeEnhance->isChecked();

    // Slot 0 of the HDMI product texts comes from the combo, not from a line edit.
    model.productHdmi[0] = productTypeHdmi->currentText();
    for (int i = 0; i < kProductFieldCount; ++i) {
        model.productBnc[size_t(i)] = productBnc[size_t(i)]->text();
        if (i > 0)
            model.productHdmi[size_t(i)] = productHdmi[size_t(i)]->text();
    }
}

void CardConfigControls::fromModel(const CardConfigModel &model)
{
    const ModuleParams &m = model.module;
    // Each setter blocks its widget's signals, so no connected slot runs during the load,
    // updateBoxSize included.
    setComboIndex(moduleChip, m.chip);
    setComboIndex(oePolarity, m.oePolarity);
    setSpin(chipAmount, m.chipAmount);
    setSpin(dataGroupNum, m.dataGroupNum);
    setSpin(dataGroupWidth, m.dataGroupWidth);
    setSpin(dataGroupHeight, m.dataGroupHeight);
    setSpin(xnum, m.xnum);
    setSpin(ynum, m.ynum);
    setComboIndex(decode, m.decode);
    setComboIndex(scan, m.scan);
    setSpin(columnNum, m.columnNum);
    setSpin(rowNum, m.rowNum);
    setComboIndex(direction, m.direction);
    updateBoxSize();

    const BasicParams &b = model.basic;
    {
        // Item 0 carries the computed rate; the list offers nothing else.
        const QSignalBlocker block(refreshFreq);
        refreshFreq->setItemText(0, b.refreshFreq);
        refreshFreq->setCurrentIndex(0);
    }
    setComboText(refreshRate, b.refreshRate);
    setComboText(dclkFreq, b.dclkFreq);
    setComboText(singleLineGclkCnt, b.singleLineGclkCnt);
    setComboText(gclkFreq, b.gclkFreq);
    {
        const QSignalBlocker block(dclkPhase);
        dclkPhase->clear();
        // The phase list depends on the DCLK frequency, so it is rebuilt from the model's
        // frequency text before the phase is chosen. The combo is not editable, so a stored phase
        // missing from the new list is appended to it.
        dclkPhase->addItems(ParamChoices::dclkPhases(b.dclkFreq));
    }
    setComboText(dclkPhase, b.dclkPhase);
    setComboText(dutyRatio, b.dutyRatio);
    setSpin(tDead, b.tDead);
    setCheck(gclkDouble, b.gclkDouble);
    setSpin(newLine, b.newLine);
    setSpin(afterGlow, b.afterGlow);
    setComboText(grayLevels, b.grayLevels);
    // QLabel has no text-change signal, so labels are set directly without a blocker.
    brightness->setText(b.brightness);
    setSpin(connectIcAmount, b.connectIcAmount);
    setComboIndex(moduleChip2, b.moduleChip2);
    setComboIndex(scan2, b.scan2);
    // The HDMI rate combo is editable and shows any stored rate as typed text. The BNC list is
    // fixed, so an unknown rate is appended to it.
    setComboText(sourceRateHdmi, b.sourceFrameRateHdmi);
    setComboText(sourceRateBnc, b.sourceFrameRateBnc);
    darkFieldTime->setText(b.darkFieldTime);
    deadTime->setText(b.deadTime);

    const Icnd2065Params &c = model.icnd;
    setComboText(icndRefreshFreq, c.refreshFreq);
    icndBrightness->setText(c.brightness);
    setComboText(icndGrayLevels, c.grayLevels);
    setComboText(icndDclkFreq, c.dclkFreq);
    // Unlike the basic page, the ICND phase list is fixed at construction and is not rebuilt from
    // the frequency.
    setComboText(icndDclkPhase, c.dclkPhase);
    setComboText(icndDutyRatio, c.dutyRatio);
    setComboText(icndGclkFreq, c.gclkFreq);
    setComboText(icndRefreshRate, c.refreshRate);
    setComboText(icndFreqDivCoef, c.freqDivCoef);
    setSpin(icndNewLine, c.newLine);
    setSpin(icndSingleLineDclkCnt, c.singleLineDclkCnt);
    setSpin(icndNewLine2, c.newLine2);
    setSpin(icndDeadTimeLevel, c.deadTimeLevel);
    setCheck(icndDeadTimeEnhance, c.deadTimeEnhance);

    // The combo is editable, so a product name missing from the current list still appears as its
    // edit text.
    setComboText(productTypeHdmi, model.productHdmi[0]);
    for (int i = 0; i < kProductFieldCount; ++i) {
        setLine(productBnc[size_t(i)], model.productBnc[size_t(i)]);
        if (i > 0)
            setLine(productHdmi[size_t(i)], model.productHdmi[size_t(i)]);
    }
}
