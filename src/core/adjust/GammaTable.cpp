/*
 * Implements GammaTable's checked construction from raw values, its hex text and the compensation
 * shift. Values arrive as qint64 and are range-checked before narrowing; fromValues and shifted
 * fill a new table and assign `out` only once every entry passes.
 */
#include "GammaTable.h"

#include "GammaLimits.h"
#include "protocol/FrameCodec.h"

bool GammaTable::depthForCount(int count, Depth *depth)
{
    // Tries 256, 1024 and 4096 in turn; any other count, 0 included, matches none and leaves
    // `depth` untouched.
    for (Depth d : {Depth::Bits8, Depth::Bits10, Depth::Bits12}) {
        if (entryCount(d) == count) {
            *depth = d;
            return true;
        }
    }
    return false;
}

bool GammaTable::fromValues(const QVector<qint64> &values, GammaTable *out, QString *error)
{
    Depth depth = Depth::Bits8;
    if (!depthForCount(values.size(), &depth)) {
        if (error)
            *error = GammaLimits::tableLengthText(values.size());
        return false;
    }
    GammaTable table(depth);
    for (int i = 0; i < values.size(); ++i) {
        // The index named in the message is zero-based.
        if (values[i] < 0 || values[i] > GammaLimits::kMaxEntry) {
            if (error)
                *error = GammaLimits::entryOutOfRangeText(i, values[i]);
            return false;
        }
        table.m_entries[i] = quint16(values[i]);
    }
    *out = table;
    return true;
}

QString GammaTable::text() const
{
    QString out;
    out.reserve(m_entries.size() * 4);
    for (quint16 v : m_entries)
        out += FrameCodec::le16(v);
    return out;
}

int GammaTable::compensationShift(quint16 ymax)
{
    int n = 0;
    // Counts zero bits from the top down to the first set bit: 0x0FFF gives 4, 0x8000 gives 0, and
    // 0 gives 16.
    for (int bit = 15; bit >= 0 && !(ymax & (1u << bit)); --bit)
        ++n;
    return n;
}

bool GammaTable::shifted(int bits, GammaTable *out, QString *error) const
{
    GammaTable table(m_depth);
    // Largest entry that keeps all its bits: shift 4 allows up to 0x0FFF, which becomes 0xFFF0; a
    // shift of 16 or more leaves no room, so only zero entries pass and stay 0.
    const quint32 ymax = bits >= 16 ? 0 : quint32(0xFFFF) >> bits;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] > ymax) {
            if (error)
                *error = GammaLimits::shiftOverflowText(i, m_entries[i], bits, int(ymax));
            return false;
        }
        table.m_entries[i] = bits >= 16 ? 0 : quint16(quint32(m_entries[i]) << bits);
    }
    *out = table;
    return true;
}
