#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The nine global colour-correction coefficients, 16 bits each.
struct GlobalCoefficients
{
    // In the order Cr, Cgr, Cbr, Crg, Cg, Cbg, Crb, Cgb, Cb.
    std::array<quint16, 9> values{};

    static QStringList names();
    // 18 bytes, each value low byte first.
    QString dataText() const;
    // A "3305" read reply's data (at least 18 bytes); false for anything shorter or not hex.
    static bool fromData(const QString &hex, GlobalCoefficients *out);

    bool operator==(const GlobalCoefficients &o) const { return values == o.values; }
};
