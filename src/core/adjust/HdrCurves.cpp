#include "HdrCurves.h"

#include <cmath>

#include "GammaLimits.h"

namespace {

// BT.2100 HLG constants a, b, c.
constexpr double kHlgA = 0.17883277;
constexpr double kHlgB = 0.28466892;
constexpr double kHlgC = 0.55991073;

// ST 2084 constants.
constexpr double kPqM1 = 0.1593017578125;
constexpr double kPqM2 = 78.84375;
constexpr double kPqC1 = 0.8359375;
constexpr double kPqC2 = 18.8515625;
constexpr double kPqC3 = 18.6875;

quint16 toEntry(double fraction)
{
    // One rounding for every entry, dark or bright: a second rule for a band of display light
    // (3..100 cd/m2) would put steps into the curve where the band starts and ends.
    const double v = std::floor(fraction * 65535.0 + 0.5);
    return quint16(std::min(65535.0, std::max(0.0, v)));
}

} // namespace

double HdrCurves::hlgSceneLight(double x)
{
    if (x <= 0.5)
        return x * x / 3.0;
    return (std::exp((x - kHlgC) / kHlgA) + kHlgB) / 12.0;
}

double HdrCurves::hlgSystemGamma(double peak, double surround)
{
    if (peak >= 1000.0)
        return 1.2 + 0.42 * std::log10(peak / 1000.0);
    return 1.0 + 0.2 * std::log10(peak / surround);
}

double HdrCurves::pqDisplayLight(double x)
{
    const double p = std::pow(x, 1.0 / kPqM2);
    return std::pow(std::max(p - kPqC1, 0.0) / (kPqC2 - kPqC3 * p), 1.0 / kPqM1);
}

QString HdrCurves::luminanceText(const QString &what, double value)
{
    return tr("%1 %2 超出范围（0～%3）！").arg(what).arg(value).arg(GammaLimits::kMaxLuminance);
}

bool HdrCurves::table(Standard standard, double peak, double surround, GammaTable::Depth depth, GammaTable *out,
                      QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (peak == 0.0 || surround == 0.0)
        return fail(zeroText());
    // NaN fails both comparisons, so it is refused here too.
    if (!(peak > 0.0 && peak <= GammaLimits::kMaxLuminance))
        return fail(luminanceText(peakName(), peak));
    if (!(surround > 0.0 && surround <= GammaLimits::kMaxLuminance))
        return fail(luminanceText(surroundName(), surround));
    if (depth == GammaTable::Depth::Bits8)
        return fail(depthText());

    GammaTable t(depth);
    const double n = t.size();
    if (standard == Standard::Hlg) {
        const double gamma = hlgSystemGamma(peak, surround);
        // Display light peak x E^gamma, normalised to 65535 at x = 1 (where the peak cancels).
        const double top = std::pow(hlgSceneLight(1.0), gamma);
        for (int i = 0; i < t.size(); ++i)
            t.set(i, toEntry(std::pow(hlgSceneLight(i / n), gamma) / top));
    } else {
        for (int i = 0; i < t.size(); ++i)
            t.set(i, toEntry(pqDisplayLight(i / n)));
    }
    *out = t;
    return true;
}
