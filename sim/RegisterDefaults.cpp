#include "RegisterDefaults.h"

#include <QHash>
#include <QtMath>

namespace RegisterDefaults {
namespace {

// Receiving-card parameters carry their value most significant byte first.
QByteArray be(quint32 v, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, v >>= 8)
        out[i] = char(v & 0xFF);
    return out;
}

// Screen-connection values travel little-endian.
QByteArray le(quint32 v, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i, v >>= 8)
        out[i] = char(v & 0xFF);
    return out;
}

// 256 entries of a 2.2 power curve over 16 bits, little-endian, as "0c02".."0c05" carry them.
QByteArray gammaTable()
{
    QByteArray out;
    out.reserve(512);
    for (int i = 0; i < 256; ++i) {
        const auto v = quint32(qRound(65535.0 * qPow(i / 255.0, 2.2)));
        out += le(v, 2);
    }
    return out;
}

const QHash<QString, QByteArray> &cardParameters()
{
    static const QHash<QString, QByteArray> table{
        {QStringLiteral("5000"), be(3840, 2)},  // visual refresh rate, Hz
        {QStringLiteral("5100"), be(1, 1)},     // refresh multiplier
        {QStringLiteral("5d00"), be(12500, 2)}, // DCLK, kHz ("12.5")
        {QStringLiteral("5c01"), be(256, 2)},   // single-line GCLK count
        {QStringLiteral("5c00"), be(12500, 2)}, // GCLK, kHz
        {QStringLiteral("5f00"), be(0, 1)},     // DCLK phase
        {QStringLiteral("5500"), be(10, 1)},    // line blanking
        {QStringLiteral("5501"), be(0, 1)},     // GCLK doubling off
        {QStringLiteral("5700"), be(5, 1)},     // new-line moment
        {QStringLiteral("5200"), be(14, 1)},    // gray levels, bits
        {QStringLiteral("5e00"), be(50, 1)},    // DCLK duty, %
        {QStringLiteral("5800"), be(8500, 2)},  // brightness efficiency 85.00 %
        {QStringLiteral("5600"), be(10, 1)},    // afterglow end moment
        {QStringLiteral("0300"), be(0, 1)},     // chip: general IC, so the normal read list follows
        {QStringLiteral("0a00"), be(16, 1)},    // 16-scan
        {QStringLiteral("0900"), be(2, 1)},     // 74HC138 decoding
        {QStringLiteral("0d00"), be(1, 1)},     // cascade left to right
        {QStringLiteral("6f01"), be(16, 2)},    // connected IC amount
        {QStringLiteral("0400"), be(12500, 2)}, // ICND2065 division coefficient frequency
        {QStringLiteral("0c02"), gammaTable()},
        {QStringLiteral("0c03"), gammaTable()},
        {QStringLiteral("0c04"), gammaTable()},
        {QStringLiteral("0c05"), gammaTable()},
        {QStringLiteral("0002"), be(255, 1)},   // sending-card brightness, full
        {QStringLiteral("0302"), be(22, 1)},    // fixed gamma 2.2 (a zero is refused by the adjustment page)
        {QStringLiteral("0e02"), be(255, 1)},   // red, green, blue channel brightness, full
        {QStringLiteral("0f02"), be(255, 1)},
        {QStringLiteral("1002"), be(255, 1)},
        {QStringLiteral("0001"), le(1, 1)},     // standard screen
    };
    return table;
}

} // namespace

QByteArray value(const QString &code, const Context &c)
{
    // The standard screen: the boards side by side in one row, each showing its cabinet.
    if (code == QLatin1String("1701") || code == QLatin1String("1801"))
        return le(0, 2);
    if (code == QLatin1String("2801") || code == QLatin1String("3201"))
        return le(quint32(c.cabinetColumns), 2);
    if (code == QLatin1String("2701") || code == QLatin1String("3301"))
        return le(quint32(c.cabinetRows), 2);
    if (code == QLatin1String("2201"))
        return le(quint32(c.boardCount), 1);
    if (code == QLatin1String("2301"))
        return le(1, 1);
    if (code == QLatin1String("2401"))
        return le(0, 1);
    if (code == QLatin1String("3801"))
        return le(quint32((c.board - 1) * c.cabinetColumns), 2);
    if (code == QLatin1String("3901"))
        return le(0, 2);
    return cardParameters().value(code);
}

} // namespace RegisterDefaults
