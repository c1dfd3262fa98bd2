/*
 * Converts the page's clock, duty and brightness texts into the integer values frames carry, and
 * back again. Texts are parsed in single precision through megahertz, which rejects non-positive
 * and non-finite values. Period ticks are the clock base of 500 per microsecond divided by the MHz
 * value and rounded half up. clockTicks splits those periods into high/low and first/second parts.
 */
#include "ClockMath.h"

#include <cmath>

namespace ClockMath {
namespace {

float megahertz(const QString &text, bool *ok)
{
    const float f = text.trimmed().toFloat(ok);
    // A toFloat failure is kept as it is; a parsed "0", "-5" or "inf" is turned into a failure
    // here.
    if (*ok && !(f > 0.0f && std::isfinite(f)))
        *ok = false;
    return f;
}

int half(int ticks)
{
    // Odd periods give the larger half to the first phase.
    return ticks % 2 ? roundHalfUp(ticks * 0.5) : ticks / 2;
}

// A register value in hundredths of a percent, as a decimal text ("94.45").
QString hundredths(int value)
{
    // Integer quotient and zero-padded remainder: 9445 gives "94.45" and 905 gives "9.05".
    return QString::number(value / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

int frequencyToKHz(const QString &mhzText)
{
    bool ok = false;
    const float f = megahertz(mhzText, &ok);
    if (!ok)
        return -1;
    const double khz = double(f) * 1000.0;
    // The value must fit in 16 bits, so 65.536 MHz or more is rejected.
    if (khz >= 65536.0)
        return -1;
    return int(khz);
}

int brightnessToValue(const QString &label)
{
    QString text = label;
    text.remove(QLatin1Char('%'));
    bool ok = false;
    // Parsed in single precision like the clock texts: 94.46 becomes 94.4599990..., so 9445.
    const double percent = double(text.trimmed().toFloat(&ok));
    if (!ok || percent < 0.0 || percent * 100.0 >= 65536.0)
        return -1;
    return int(percent * 100.0);
}

QString brightnessLabel(int value)
{
    return hundredths(value) + QLatin1Char('%');
}

QString brightnessFileText(int value)
{
    const QString label = brightnessLabel(value);
    if (brightnessToValue(label) == value)
        return label;
    // For 9445, "94.45%" parses to 9444, so "94.451%" is returned; it parses to about 9445.1,
    // which truncates to 9445.
    return hundredths(value) + QStringLiteral("1%");
}

int roundHalfUp(double x)
{
    return int(x + 0.5);
}

int periodTicks(const QString &mhzText)
{
    bool ok = false;
    const float f = megahertz(mhzText, &ok);
    // "12.5" gives 500 / 12.5 = 40 ticks. An invalid text gives 0, and every tick derived from it
    // is then 0.
    return ok ? roundHalfUp(kClockBase / f) : 0;
}

ClockTicks clockTicks(const QString &dclkText, const QString &dutyText, const QString &gclkText)
{
    ClockTicks t;
    t.dclkPeriod = periodTicks(dclkText);
    // "50" gives 0.5, so a 40-tick period has H 20 and L 20. A non-numeric duty text gives 0,
    // making the low phase the whole period.
    const float duty = dutyText.toInt() / 100.0f;
    t.dclkHigh = roundHalfUp(duty * t.dclkPeriod);
    t.dclkLow = t.dclkPeriod - t.dclkHigh;
    t.dclkFirst = half(t.dclkPeriod);
    t.dclkSecond = t.dclkPeriod - t.dclkFirst;
    t.dclkOdd = t.dclkPeriod % 2;
    t.gclkPeriod = periodTicks(gclkText);
    t.gclkFirst = half(t.gclkPeriod);
    t.gclkSecond = t.gclkPeriod - t.gclkFirst;
    t.gclkOdd = t.gclkPeriod % 2;
    return t;
}

int phaseDelay(int phase, int phaseCount, const QString &dclkText)
{
    bool ok = false;
    const float f = megahertz(dclkText, &ok);
    if (!ok || phaseCount <= 0)
        return 0;
    const int fraction = phase / phaseCount;
    return roundHalfUp(((fraction / double(f)) * 1000000.0) / 208.33);
}

bool hasDivisionCoefficient(const QString &dclkText)
{
    bool ok = false;
    const float f = megahertz(dclkText, &ok);
    // Exactly 4, 8 and 16 MHz are excluded.
    return ok && ((f > 4.0f && f < 8.0f) || (f > 8.0f && f < 16.0f));
}

} // namespace ClockMath
