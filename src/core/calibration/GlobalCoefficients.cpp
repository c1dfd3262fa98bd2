/*
 * Packs the nine 16-bit coefficients into 18 data bytes and unpacks them again. Each value is
 * stored low byte first, in the fixed order that `names` gives.
 */
#include "GlobalCoefficients.h"

#include "protocol/FrameCodec.h"

QStringList GlobalCoefficients::names()
{
    return {QStringLiteral("Cr"),  QStringLiteral("Cgr"), QStringLiteral("Cbr"), QStringLiteral("Crg"), QStringLiteral("Cg"),
            QStringLiteral("Cbg"), QStringLiteral("Crb"), QStringLiteral("Cgb"), QStringLiteral("Cb")};
}

QString GlobalCoefficients::dataText() const
{
    QString text;
    for (const quint16 v : values)
        text += FrameCodec::le16(v);
    return text;
}

bool GlobalCoefficients::fromData(const QString &hex, GlobalCoefficients *out)
{
    // Needs 36 hex digits; any digits after them are ignored.
    if (hex.size() < 36)
        return false;
    GlobalCoefficients c;
    for (int i = 0; i < 9; ++i) {
        bool okLow = false, okHigh = false;
        const uint low = hex.mid(i * 4, 2).toUInt(&okLow, 16);
        const uint high = hex.mid(i * 4 + 2, 2).toUInt(&okHigh, 16);
        if (!okLow || !okHigh)
            return false;
        // For example, at i = 0 the digits "3412" give low 0x34 and high 0x12, so the value is
        // 0x1234.
        c.values[size_t(i)] = quint16(high << 8 | low);
    }
    *out = c;
    return true;
}
