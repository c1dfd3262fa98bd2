/*
 * Builds the first wizard step as three groups of combo and spin boxes: the module's facts, how
 * many modules a receiving card carries and in which direction, and the card's work mode. Each
 * combo stores its answer as an index into its choice list, so item order must match what
 * ISetSettings and WizardFrames expect. load fills the widgets from the saved answers. leave
 * writes them back, reports the chosen chip through setConfig, and sends the start list built from
 * the answers and the registers given to setDriverRegisters.
 */
#include "ISetWizard1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cardconfig/BoardInfo.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/WizardFrames.h"

namespace {
// Creates a named combo holding the items in the given order, so an item's index is the stored
// answer.
QComboBox *combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}
// QSpinBox clamps setValue to this range, so a saved value outside it shows as the nearest bound;
// for example, a stored chipsPerGroup of 0 shows as 1.
QSpinBox *spin(QWidget *parent, const char *name, int min, int max)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    return s;
}
} // namespace

ISetWizard1::ISetWizard1(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导1"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard1"));
    auto *module = new QGroupBox(tr("模块信息"), this);
    auto *form = new QFormLayout(module);
    m_chip = combo(module, "comboBox_moduleChip", ParamChoices::labels(WizardFrames::moduleChips()));
    m_dataType = combo(module, "comboBox_dataType", ParamChoices::labels(BoardInfo::dataTypes()));
    m_oe = combo(module, "comboBox_OEpolarity", ParamChoices::labels(ParamChoices::oePolarities()));
    m_boardType = combo(module, "comboBox_boardType", ParamChoices::labels(BoardInfo::boardTypes()));
    // Chips x 16 outputs make a line of the module; the width register holds a byte.
    m_chipsPerGroup = spin(module, "spinBox_chipAmount", 1, 15);
    // The upper bound is 65535, the largest unsigned 16-bit value.
    m_points = spin(module, "spinBox_points", 1, 65535);
    m_decoding = combo(module, "comboBox_decode", ParamChoices::labels(BoardInfo::decodings()));
    m_scan = combo(module, "comboBox_scan", ParamChoices::labels(ParamChoices::scans()));
    form->addRow(tr("模块芯片："), m_chip);
    form->addRow(tr("数据类型："), m_dataType);
    form->addRow(tr("O E 极性："), m_oe);
    form->addRow(tr("灯板类型："), m_boardType);
    form->addRow(tr("一组数据单色驱动芯片数："), m_chipsPerGroup);
    form->addRow(tr("点数(虚拟屏按实点设置) ："), m_points);
    form->addRow(tr("行译码方式："), m_decoding);
    form->addRow(tr("扫描方式："), m_scan);

    auto *card = new QGroupBox(tr("接收卡带载模块"), this);
    auto *cardForm = new QFormLayout(card);
    // These are the rows and columns of modules on one card, each from 1 to 255.
    m_rows = spin(card, "spinBox_rowNum", 1, 255);
    m_columns = spin(card, "spinBox_columnNum", 1, 255);
    m_direction = combo(card, "comboBoxDirection", ParamChoices::labels(ParamChoices::directions()));
    cardForm->addRow(tr("行数："), m_rows);
    cardForm->addRow(tr("列数："), m_columns);
    cardForm->addRow(tr("模块级联方向（从显示屏正面看）"), m_direction);

    auto *mode = new QGroupBox(tr("接收卡工作模式"), this);
    auto *modeForm = new QFormLayout(mode);
    QStringList hubs;
    // The hub items are the texts 0 to 7, so an item's index equals its mode number.
    for (int i = 0; i < 8; ++i)
        hubs << QString::number(i);
    m_hub = combo(mode, "comboBox_hub", hubs);
    // The afterglow signal uses the same polarity choices as OE.
    m_afterGlow = combo(mode, "comboBox_afterGlow", ParamChoices::labels(ParamChoices::oePolarities()));
    modeForm->addRow(tr("Hub模式："), m_hub);
    modeForm->addRow(tr("余晖控制信号极性："), m_afterGlow);

    auto *columns = new QHBoxLayout;
    columns->addWidget(module);
    auto *right = new QVBoxLayout;
    right->addWidget(card);
    right->addWidget(mode);
    right->addStretch(1);
    columns->addLayout(right);
    body()->addLayout(columns);
    // This is the first step, so there is nothing to go back to.
    backButton()->setEnabled(false);
    // Called last, once every widget it fills exists.
    load();
}

void ISetWizard1::load()
{
    const WizardAnswers &a = settings()->answers();
    m_chip->setCurrentIndex(a.moduleChip);
    m_dataType->setCurrentIndex(a.dataType);
    m_oe->setCurrentIndex(a.oePolarity);
    m_boardType->setCurrentIndex(a.boardType);
    m_chipsPerGroup->setValue(a.chipsPerGroup);
    m_points->setValue(a.points);
    m_decoding->setCurrentIndex(a.decoding);
    m_scan->setCurrentIndex(a.scan);
    m_rows->setValue(a.moduleRows);
    m_columns->setValue(a.moduleColumns);
    m_direction->setCurrentIndex(a.direction);
    m_hub->setCurrentIndex(a.hub);
    m_afterGlow->setCurrentIndex(a.afterGlow);
}

// Indices outside a combo's range, such as -1, are ignored and leave that combo as loaded; nothing
// reaches the settings until leave.
void ISetWizard1::setConfigScan(int moduleChip, int scan)
{
    if (moduleChip >= 0 && moduleChip < m_chip->count())
        m_chip->setCurrentIndex(moduleChip);
    if (scan >= 0 && scan < m_scan->count())
        m_scan->setCurrentIndex(scan);
}

bool ISetWizard1::leave()
{
    // Every answer is written before the frames are built, because startList reads them back from
    // s->answers(). The chip sent with setConfig is read back through getModuleChip rather than
    // taken from the combo. The method always returns true, so leaving this step is never refused.
    ISetSettings *s = settings();
    s->setModuleChip(m_chip->currentIndex());
    s->setDataType(m_dataType->currentIndex());
    s->setOEPolarity(m_oe->currentIndex());
    s->setBoardType(m_boardType->currentIndex());
    s->setChipsPerGroup(m_chipsPerGroup->value());
    s->setPoints(m_points->value());
    s->setDecoding(m_decoding->currentIndex());
    s->setScan(m_scan->currentIndex());
    s->setModuleRows(m_rows->value());
    s->setModuleColumns(m_columns->value());
    s->setDirection(m_direction->currentIndex());
    s->setHub(m_hub->currentIndex());
    s->setAfterGlow(m_afterGlow->currentIndex());
    emit setConfig(s->getModuleChip());
    emit Send(WizardFrames::startList(s->answers(), m_registers));
    return true;
}
