#pragma once

#include <QCoreApplication>

// The ranges gamma inputs must keep and the messages that name a value outside them: a plain
// conversion would wrap such a value into a different, valid-looking frame.
class GammaLimits
{
    Q_DECLARE_TR_FUNCTIONS(GammaLimits)
public:
    static constexpr qint64 kMaxEntry = 0xFFFF;
    static constexpr qint64 kMaxByte = 0xFF;
    // Tenths, one byte on the wire; 0 would raise every entry to full output.
    static constexpr qint64 kMinGammaX10 = 1;
    static constexpr qint64 kMaxGammaX10 = 0xFF;
    // Luminances in cd/m2; ST 2084 ends at 10000.
    static constexpr double kMaxLuminance = 10000.0;

    static bool inRange(qint64 value, qint64 lo, qint64 hi, const QString &what, QString *error);
    static QString outOfRangeText(const QString &what, qint64 value, qint64 lo, qint64 hi);
    static QString entryOutOfRangeText(int index, qint64 value);
    static QString shiftOverflowText(int index, int value, int shift, int largest);
    static QString xOrderText(int xmin, int xmax);
    static QString yOrderText(int ymin, int ymax);
    static QString tableLengthText(int count);

    static QString gammaValueName() { return tr("Gamma值"); }
    static QString curveModeName() { return tr("曲线模式"); }
    static QString pictureQualityName() { return tr("画面质量"); }
    static QString fixedModeName() { return tr("固定Gamma模式"); }
};
