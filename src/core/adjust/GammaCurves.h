#pragma once

#include "CustomGammaParams.h"
#include "GammaTable.h"

// The power-law tables: the display adjustment's fixed gamma, the gamma page's custom curve
// and the HDR generator's common gamma. Builders refuse bad input with a message and leave
// `out` untouched.
namespace GammaCurves {

enum class FixedMode { A = 0, B = 1 };

// 65472 = 1023 x 64: a 10-bit full scale placed in the top bits of the 16-bit entry.
constexpr double kFullScale = 65472.0;

// 256 entries of (i / 255)^(g / 10) over kFullScale; mode A keeps the dark end at least
// linear (i x 64).
bool fixed(int gammaX10, FixedMode mode, GammaTable *out, QString *error);
// 256 entries by curve mode, before the compensation shift.
bool custom(const CustomGammaParams &params, GammaTable *out, QString *error);
// 0 below 0, `maximum` above xmax, else trunc((x / xmax)^(v / 10) x maximum + 0.5).
quint16 commonGamma(double x, double xmax, int gammaX10, quint16 maximum);
// The common gamma over a whole table: x = i, xmax = the last index, up to 65535.
bool commonTable(GammaTable::Depth depth, int gammaX10, GammaTable *out, QString *error);

} // namespace GammaCurves
