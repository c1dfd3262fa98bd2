#pragma once

#include <array>

#include <QObject>

#include "cardconfig/CardConfigModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QWidget;

// The parameter widgets of the configuration page, generated from the core's choice lists,
// and the two-way binding between them and a CardConfigModel. Filling never emits the
// widgets' change signals, so values loaded or read back never start a recalculation.
class CardConfigControls : public QObject
{
    Q_OBJECT
public:
    // Parameter stack pages: 0 the common basic parameters, 6 the ICND2065 page.
    static constexpr int kStackBasic = 0;
    static constexpr int kStackIcnd2065 = 6;

    explicit CardConfigControls(QWidget *owner);

    QGroupBox *moduleGroup() const { return m_moduleGroup; }
    QWidget *chipRow() const { return m_chipRow; }
    QStackedWidget *paramStack() const { return m_stack; }
    QGroupBox *productGroupHdmi() const { return m_productHdmiGroup; }
    QGroupBox *productGroupBnc() const { return m_productBncGroup; }

    // Everything the widgets show, into the model; fields without a widget stay as they are.
    void toModel(CardConfigModel &model) const;
    void fromModel(const CardConfigModel &model);
    // Shows the widgets that belong to the product type.
    void applyProductType(int productType);
    void setProductNames(const QStringList &names);

    // Module group
    QComboBox *moduleChip = nullptr;
    QComboBox *oePolarity = nullptr;
    QSpinBox *chipAmount = nullptr;
    QSpinBox *dataGroupNum = nullptr;
    QSpinBox *dataGroupWidth = nullptr;
    QSpinBox *dataGroupHeight = nullptr;
    QSpinBox *xnum = nullptr;
    QSpinBox *ynum = nullptr;
    QComboBox *decode = nullptr;
    QComboBox *scan = nullptr;
    QSpinBox *columnNum = nullptr;
    QSpinBox *rowNum = nullptr;
    QComboBox *direction = nullptr;
    QLabel *boxWidth = nullptr;
    QLabel *boxHeight = nullptr;

    // Chip row above the parameter stack
    QComboBox *moduleChip2 = nullptr;
    QComboBox *scan2 = nullptr;
    QSpinBox *connectIcAmount = nullptr;
    QComboBox *sourceRateHdmi = nullptr;
    QComboBox *sourceRateBnc = nullptr;

    // Basic page
    QComboBox *refreshFreq = nullptr;
    QComboBox *refreshRate = nullptr;
    QComboBox *dclkFreq = nullptr;
    QComboBox *singleLineGclkCnt = nullptr;
    QComboBox *gclkFreq = nullptr;
    QComboBox *dclkPhase = nullptr;
    QComboBox *dutyRatio = nullptr;
    QSpinBox *tDead = nullptr;
    QLabel *deadTime = nullptr;
    QCheckBox *gclkDouble = nullptr;
    QSpinBox *newLine = nullptr;
    QSpinBox *afterGlow = nullptr;
    QComboBox *grayLevels = nullptr;
    QLabel *brightness = nullptr;
    QLabel *darkFieldTime = nullptr;

    // ICND2065 page
    QComboBox *icndRefreshFreq = nullptr;
    QLabel *icndBrightness = nullptr;
    QComboBox *icndGrayLevels = nullptr;
    QComboBox *icndDclkFreq = nullptr;
    QComboBox *icndDclkPhase = nullptr;
    QComboBox *icndDutyRatio = nullptr;
    QComboBox *icndGclkFreq = nullptr;
    QComboBox *icndRefreshRate = nullptr;
    QComboBox *icndFreqDivCoef = nullptr;
    QSpinBox *icndNewLine = nullptr;
    QSpinBox *icndSingleLineDclkCnt = nullptr;
    QSpinBox *icndNewLine2 = nullptr;
    QSpinBox *icndDeadTimeLevel = nullptr;
    QCheckBox *icndDeadTimeEnhance = nullptr;

    // Product parameter texts; index 0 of the HDMI set is the editable product combo.
    QComboBox *productTypeHdmi = nullptr;
    std::array<QLineEdit *, kProductFieldCount> productHdmi{};
    std::array<QLineEdit *, kProductFieldCount> productBnc{};

private:
    void buildModuleGroup(QWidget *owner);
    void buildChipRow(QWidget *owner);
    QWidget *buildBasicPage();
    QWidget *buildIcndPage();
    void buildProductGroups(QWidget *owner);
    void updateBoxSize();

    QGroupBox *m_moduleGroup = nullptr;
    QWidget *m_chipRow = nullptr;
    QStackedWidget *m_stack = nullptr;
    QGroupBox *m_productHdmiGroup = nullptr;
    QGroupBox *m_productBncGroup = nullptr;
};
