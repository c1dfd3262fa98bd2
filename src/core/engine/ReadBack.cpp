/*
 * Sorts read-back command codes into the kinds the pages receive and turns hexadecimal data text
 * into numbers or byte-swapped groups.
 */
#include "ReadBack.h"

namespace ReadBack {

bool isValueCode(const QString &code)
{
    static const QStringList kCodes = {
        QStringLiteral("0002"), QStringLiteral("0102"), QStringLiteral("0202"), QStringLiteral("0302"),
        QStringLiteral("0402"), QStringLiteral("0502"), QStringLiteral("0602"), QStringLiteral("0702"),
        QStringLiteral("0802"), QStringLiteral("0902"), QStringLiteral("0a02"), QStringLiteral("0d02"),
        QStringLiteral("0e02"), QStringLiteral("0f02"), QStringLiteral("1002")};
    return kCodes.contains(code);
}

bool isGroupCode(const QString &code)
{
    return code == QLatin1String("0c02") || code == QLatin1String("0c03") || code == QLatin1String("0c04")
        || code == QLatin1String("0c05");
}

bool isScreenConnectCode(const QString &code)
{
    static const QStringList kCodes = {
        QStringLiteral("0001"), QStringLiteral("0101"), QStringLiteral("0201"), QStringLiteral("0401"),
        QStringLiteral("0501"), QStringLiteral("0601"), QStringLiteral("0701"), QStringLiteral("0a01"),
        QStringLiteral("1701"), QStringLiteral("1801"), QStringLiteral("2201"), QStringLiteral("2301"),
        QStringLiteral("2401"), QStringLiteral("2701"), QStringLiteral("2801"), QStringLiteral("3201"),
        QStringLiteral("3301"), QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("d001")};
    return kCodes.contains(code);
}

bool isStatusBarCode(const QString &code)
{
    return code == QLatin1String("a100") || code == QLatin1String("a200") || code == QLatin1String("b300");
}

int hexValue(const QString &data)
{
    bool ok = false;
    // Example: "0102030405" keeps "02030405", giving 0x02030405; empty or non-hexadecimal text
    // gives 0.
    const uint v = data.right(8).toUInt(&ok, 16);
    return ok ? int(v) : 0;
}

QStringList swappedGroups(const QString &data)
{
    QStringList out;
    // Only whole four-digit groups count; a trailing one to three digits are dropped, so "3412785"
    // gives just "1234".
    for (int i = 0; i + 4 <= data.size(); i += 4)
        out << data.mid(i + 2, 2) + data.mid(i, 2);
    return out;
}

qint64 littleEndianValue(const QString &data)
{
    quint64 v = 0;
    // Integer division ignores an odd last digit; text longer than sixteen digits uses only its
    // first eight bytes.
    const int bytes = qMin(8, int(data.size() / 2));
    // Walks from the last byte to the first, shifting each in, so "3412" gives 0x1234; any pair
    // that is not hexadecimal makes the whole result 0.
    for (int i = bytes - 1; i >= 0; --i) {
        bool ok = false;
        const uint b = data.midRef(2 * i, 2).toUInt(&ok, 16);
        if (!ok)
            return 0;
        v = (v << 8) | b;
    }
    return qint64(v);
}

} // namespace ReadBack
