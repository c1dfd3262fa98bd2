#pragma once

#include <QCoreApplication>

#include "GammaTable.h"

// The HDR tables: HLG (ITU-R BT.2100) and PQ (SMPTE ST 2084) over 1024 or 4096 input levels,
// x = i / entries, outputs scaled to 65535 and rounded half up.
class HdrCurves
{
    Q_DECLARE_TR_FUNCTIONS(HdrCurves)
public:
    enum class Standard { Hlg = 0, Pq = 1 };

    // HLG inverse OETF: scene light E of signal x (0..1).
    static double hlgSceneLight(double x);
    // 1.2 + 0.42 log10(peak / 1000) from 1000 cd/m2 up; dimmer displays by their surround.
    static double hlgSystemGamma(double peak, double surround);
    // PQ EOTF: display light of signal x as a fraction of 10000 cd/m2.
    static double pqDisplayLight(double x);

    // Refuses a zero or negative luminance, or one beyond 10000 cd/m2, and a depth below 10
    // bits; `out` is only written on success.
    static bool table(Standard standard, double peak, double surround, GammaTable::Depth depth, GammaTable *out,
                      QString *error);

    static QString emptyText() { return tr("显示器亮度值和环境亮度值不能为空，请重新输入！"); }
    static QString zeroText() { return tr("显示器亮度值和环境亮度值不可为0，请重新输入！"); }
    static QString peakName() { return tr("显示器亮度"); }
    static QString surroundName() { return tr("环境亮度"); }
    static QString depthText() { return tr("HDR Gamma表只有10位和12位两种！"); }
    static QString luminanceText(const QString &what, double value);
};
