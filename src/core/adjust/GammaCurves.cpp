/*
 * Builds gamma tables from power laws. Each builder checks its inputs through GammaLimits or
 * CustomGammaParams::validate, fills a fresh table entry by entry, and only then copies it to out.
 * commonGamma is the single-value form that commonTable is built from.
 */
#include "GammaCurves.h"

#include <cmath>

#include "GammaLimits.h"

namespace GammaCurves {

namespace {

quint16 roundHalfUp(double v)
{
    // Halves round up: 2.5 gives 3, and 2.4 gives 2.
    return quint16(std::floor(v + 0.5));
}

bool gammaValue(int gammaX10, QString *error)
{
    return GammaLimits::inRange(gammaX10, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10,
                                GammaLimits::gammaValueName(), error);
}

} // namespace

bool fixed(int gammaX10, FixedMode mode, GammaTable *out, QString *error)
{
    if (!gammaValue(gammaX10, error)
        || !GammaLimits::inRange(int(mode), 0, 1, GammaLimits::fixedModeName(), error))
        return false;
    // Mode B has the same 256 input levels as mode A: the fixed gamma serves 8-bit sources only.
    GammaTable table(GammaTable::Depth::Bits8);
    for (int i = 0; i < table.size(); ++i) {
        // With gamma 2.2 at i = 1, the power gives about 0.33, which rounds to 0; mode A lifts it
        // to 64. At i = 255 both modes give 65472.
        const quint16 power = roundHalfUp(kFullScale * std::pow(i / 255.0, gammaX10 / 10.0));
        table.set(i, mode == FixedMode::A ? std::max<quint16>(quint16(i * 64), power) : power);
    }
    *out = table;
    return true;
}

bool custom(const CustomGammaParams &p, GammaTable *out, QString *error)
{
    if (!p.validate(error))
        return false;
    const double exponent = p.exponent();
    // Only a Ymax below the full scale can cut the curve.
    const bool capped = p.ymax < 65473;
    GammaTable table(GammaTable::Depth::Bits8);
    for (int i = 0; i < table.size(); ++i) {
        const double power = std::pow(i / 255.0, exponent);
        int v = 0;
        switch (p.curveMode) {
        case 0:
            // Curve mode 0 is flat at Ymin below Xmin and at Ymax above Xmax, and runs the power
            // curve between them, reaching Ymax exactly at Xmax. The cap after the switch
            // therefore applies only to the other modes.
            if (i < p.xmin)
                v = p.ymin;
            else if (i > p.xmax) // the curve would climb past Ymax, and past 16 bits
                v = p.ymax;
            else
                v = roundHalfUp(p.ymin + (p.ymax - p.ymin) * std::pow(double(i - p.xmin) / (p.xmax - p.xmin), exponent));
            break;
        case 1:
            v = std::max(i * 64, int(roundHalfUp(kFullScale * power)));
            break;
        default:
            v = roundHalfUp(kFullScale * power);
            break;
        }
        if (p.curveMode != 0 && capped)
            v = std::min(v, p.ymax);
        table.set(i, quint16(v));
    }
    *out = table;
    return true;
}

quint16 commonGamma(double x, double xmax, int gammaX10, quint16 maximum)
{
    if (x < 0)
        return 0;
    if (x > xmax)
        return maximum;
    // Adding 0.5 before truncating rounds to the nearest value for the non-negative results here;
    // x equal to xmax gives maximum.
    return quint16(std::trunc(std::pow(x / xmax, gammaX10 / 10.0) * maximum + 0.5));
}

bool commonTable(GammaTable::Depth depth, int gammaX10, GammaTable *out, QString *error)
{
    if (!gammaValue(gammaX10, error))
        return false;
    GammaTable table(depth);
    const double last = table.size() - 1;
    // Over 1024 entries, index 0 gives 0 and index 1023 gives 65535.
    for (int i = 0; i < table.size(); ++i)
        table.set(i, commonGamma(i, last, gammaX10, 0xFFFF));
    *out = table;
    return true;
}

} // namespace GammaCurves
