#pragma once

#include <QStringList>

// The choices the configuration page offers, list position 0 first, and what depends on them.
namespace ParamChoices {

constexpr int kChip2Icnd2065 = 6;   // comboBox_moduleChip_2 "ICND2065"
constexpr int kChip2Unknown = 7;    // "未知": a read back stops there
constexpr int kChip2Mbi5353 = 4;
constexpr int kScan2Lines40 = 32;   // "40扫"
constexpr int kScan2Lines48 = 33;   // "48扫"

const QStringList &moduleChips();       // comboBox_moduleChip
const QStringList &moduleChips2();      // comboBox_moduleChip_2
const QStringList &oePolarities();
const QStringList &decodings();
const QStringList &scans();             // comboBox_scan, 32 entries
const QStringList &scans2();            // comboBox_scan_2, 34 entries
const QStringList &directions();
const QStringList &refreshRates();      // comboBoxRefreshRate
const QStringList &dclkFreqs();         // comboBoxDCLKFreq, 48 entries
const QStringList &gclkFreqs();         // comboBoxGCLKFreq, 29 entries
const QStringList &singleLineGclkCnts();
const QStringList &dutyRatios();
const QStringList &grayLevels();        // comboBoxGrayLevels
const QStringList &icndRefreshRates();  // comboBoxRefreshRate_ICND2065
const QStringList &icndPhases();        // comboBoxDCLKPhase_ICND2065
const QStringList &parTypes();          // comboBox_ParType
const QStringList &sourceFrameRatesBnc(); // comboBoxSCrefresh

// What a list value is called in the language in use: the lists above (and the board file's
// own lists) hold stored values; combos show labels and code compares values or positions.
QString label(const QString &value);
QStringList labels(const QStringList &values);

// Scan lines of an extended-list position (40 and 48 for the last two).
int scanLinesOfScan2(int position);
// The extended-list position of a file's Performance/scan: list position + 1 (33 and 34 for
// "40扫" and "48扫"), and 40 and 48, which earlier files of ours carried. -1 for any other.
int scan2PositionOfFileValue(int value);

// Highest DCLK phase offered for a DCLK frequency text, -1 for a text not in the list.
int maxDclkPhase(const QString &dclkText);
// "0" ... "M" for the frequency.
QStringList dclkPhases(const QString &dclkText);
// The phase kept after the DCLK frequency changes: the previous one while still offered, else M.
QString phaseAfterDclkChange(const QString &previousPhase, const QString &newDclkText);

} // namespace ParamChoices
