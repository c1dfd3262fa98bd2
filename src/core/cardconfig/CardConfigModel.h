#pragma once

#include <array>

#include <QString>

#include "DriverRegisters.h"
#include "model/ProdType.h"

// Module group of the configuration page: one field per control; combo fields hold the list
// position, spin boxes their value.
struct ModuleParams
{
    int chip = 0;               // comboBox_moduleChip ("通用IC" ... "未知")
    int oePolarity = 0;         // comboBox_OEpolarity
    int chipAmount = 16;        // spinBox_chipAmount
    int dataGroupNum = 2;       // spinBox_ModuleDataGroupNum
    int dataGroupWidth = 64;    // spinBox_DataGroupWidth
    int dataGroupHeight = 16;   // spinBox_DataGroupHeight
    int xnum = 64;              // spinBox_Xnum
    int ynum = 32;              // spinBox_Ynum
    int decode = 1;             // comboBox_decode, sent as position + 1
    int scan = 15;              // comboBox_scan ("静态" ... "32扫"), sent as position + 1
    int columnNum = 2;          // spinBox_columnNum
    int rowNum = 4;             // spinBox_rowNum
    int direction = 0;          // comboBoxDirection, sent as position + 1

    bool operator==(const ModuleParams &o) const;
};

// Basic (performance) group. Combo fields hold their text, as the page's combos do.
struct BasicParams
{
    QString refreshFreq = QStringLiteral("720");  // comboBoxRefreshFreq, item 0 (computed)
    QString refreshRate = QStringLiteral("1");    // comboBoxRefreshRate (multiplier)
    QString dclkFreq = QStringLiteral("12.5");    // comboBoxDCLKFreq
    QString singleLineGclkCnt = QStringLiteral("1024"); // comboBoxSingleLineGCLKCnt
    QString gclkFreq = QStringLiteral("12.5");    // comboBoxGCLKFreq
    QString dclkPhase = QStringLiteral("0");      // comboBoxDCLKPhase
    QString dutyRatio = QStringLiteral("50");     // comboBoxDCLKDutyRation
    int tDead = 0;                                // spinBoxTDead
    bool gclkDouble = false;                      // ChkOpenGCLKDouble
    int newLine = 0;                              // spinBoxNewLine
    int afterGlow = 0;                            // spinBoxAfterGlow
    QString grayLevels = QStringLiteral("14");    // comboBoxGrayLevels
    QString brightness = QStringLiteral("94.46%"); // labelBrightness
    // The register value behind the label when it came from the cards or a file, -1 while the
    // label is computed. Kept until the next recalculation: the two-decimal label cannot
    // always be parsed back to it, so sending the label again would step it down.
    int brightnessRegister = -1;
    int connectIcAmount = 16;                     // spinBox_ConnectICAmount
    int moduleChip2 = 0;                          // comboBox_moduleChip_2 (extended list)
    int scan2 = 15;                               // comboBox_scan_2 (extended list)
    QString sourceFrameRateHdmi = QStringLiteral("60"); // comboBoxSCrefresh_2
    QString sourceFrameRateBnc = QStringLiteral("60");  // comboBoxSCrefresh
    // Shown only; recomputed with the refresh rate.
    QString darkFieldTime;                        // label_DarkFieldTime
    QString deadTime;                             // LblDeadTime

    // What the brightness-efficiency frame carries: the kept register value, else the label's.
    int brightnessValue() const;
    bool operator==(const BasicParams &o) const;
};

// The ICND2065 page of the parameter stack (stack index 6).
struct Icnd2065Params
{
    QString refreshFreq = QStringLiteral("720");  // comboBoxRefreshFreq_ICND2065
    QString brightness = QStringLiteral("94.46%");
    QString grayLevels = QStringLiteral("14");    // comboBoxGrayLevels_ICND2065
    QString dclkFreq = QStringLiteral("12.5");    // comboBoxDCLKFreq_ICND2065
    QString dclkPhase = QStringLiteral("0");      // comboBoxDCLKPhase_ICND2065, "0" ... "9"
    QString dutyRatio = QStringLiteral("50");     // comboBoxDCLKDutyRation_ICND2065
    QString gclkFreq = QStringLiteral("12.5");
    QString refreshRate = QStringLiteral("1");    // comboBoxRefreshRate_ICND2065, "1" ... "32"
    // comboBoxFreqDivCoef_ICND2065: the frequency (MHz) of the chosen division coefficient R;
    // empty while none is chosen.
    QString freqDivCoef;
    int newLine = 0;                              // spinBoxNewLine_ICND2065
    int singleLineDclkCnt = 256;                  // spinBoxSingleLineDCLKCnt_ICND2065
    int newLine2 = 0;                             // spinBoxNewLine_ICND2065_2 (the one sent)
    int deadTimeLevel = 0;                        // spinBox_ICND2018DeadTimeLevel, 0..7
    bool deadTimeEnhance = false;                 // ChkICND2018DeadTimeEnhance

    bool operator==(const Icnd2065Params &o) const;
};

// The fifteen product-parameter texts, in record type order 00..0e.
enum class ProductField {
    ProductType, PixelConstitution, PixelInterval, PixelSize, ModuleSize, BoxSize, BoxMaterial,
    BoxWeight, GrayLevel, RefreshRate, Brightness, HorizontalViewAngle, VerticalViewAngle, Power,
    ProtectionLevel
};
constexpr int kProductFieldCount = 15;
using ProductTexts = std::array<QString, kProductFieldCount>;

// The whole configuration the page edits, sends, saves and reads back.
struct CardConfigModel
{
    int productType = PROD_TYPE_HDMI; // set by the main window; other values count as neither
    ModuleParams module;
    BasicParams basic;
    Icnd2065Params icnd;
    ProductTexts productHdmi;  // comboBox_ProductType_2, lineEdit_PixelConstitution_2, ...
    ProductTexts productBnc;   // lineEdit_ProductType, lineEdit_PixelConstitution, ...
    DriverRegisters registers;

    bool isHdmi() const { return productType == PROD_TYPE_HDMI; }
    bool isBnc() const { return productType == PROD_TYPE_BNC; }
    bool isIcnd2065() const;
    // Scan lines of comboBox_scan_2 for the refresh calculation: 40 and 48 for "40扫" and
    // "48扫", although their frames and files carry 33 and 34 (list position + 1).
    int scanLines() const;
    const ProductTexts &productTexts() const { return isBnc() ? productBnc : productHdmi; }
    ProductTexts &productTexts() { return isBnc() ? productBnc : productHdmi; }

    bool operator==(const CardConfigModel &o) const;
    bool operator!=(const CardConfigModel &o) const { return !(*this == o); }
};
