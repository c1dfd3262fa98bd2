#pragma once

#include <QString>

// Conversions between the page's texts and the values its frames carry.
namespace ClockMath {

constexpr int kClockBase = 500;  // N: ticks of the card's clock base per microsecond

// A clock text in MHz as the kHz value sent: parsed in single precision and multiplied by
// 1000 in double, truncated, so "31.3" gives 31299. -1 for a text that is not a number > 0.
int frequencyToKHz(const QString &mhzText);
// The brightness-efficiency label ("94.46%") as percent x 100 the same way, truncated (9445).
// -1 when invalid.
int brightnessToValue(const QString &label);
// The label shown for a register value read from the cards: percent with two decimals.
QString brightnessLabel(int value);
// A label text that brightnessToValue turns back into exactly this value. The two-decimal
// label does not always (9445 shows as "94.45%", which parses to 9444); a third decimal of 1
// then lifts it clear of the truncation ("94.451%").
QString brightnessFileText(int value);
// x + 0.5 truncated toward zero, for the positive values of the tick formulas.
int roundHalfUp(double x);

struct ClockTicks
{
    int dclkPeriod = 0;   // T
    int dclkHigh = 0;     // H
    int dclkLow = 0;      // T - H
    int dclkFirst = 0;    // h
    int dclkSecond = 0;   // T - h
    int dclkOdd = 0;      // T mod 2
    int gclkPeriod = 0;   // G
    int gclkFirst = 0;    // g
    int gclkSecond = 0;   // G - g
    int gclkOdd = 0;      // G mod 2
};

// Ticks of one DCLK period, or 0 for a text that is not a frequency.
int periodTicks(const QString &mhzText);
ClockTicks clockTicks(const QString &dclkText, const QString &dutyText, const QString &gclkText);
// Register 0x89. phase / phaseCount is taken in whole numbers, as the cards have always been
// sent it; with the list "0" ... "M" it is 0 for every choice.
int phaseDelay(int phase, int phaseCount, const QString &dclkText);

// An ICND2065 division coefficient R exists only for a DCLK strictly inside 4..8 or 8..16 MHz.
bool hasDivisionCoefficient(const QString &dclkText);

} // namespace ClockMath
