#pragma once

#include <QString>
#include <QVector>

// One gamma table: 8-, 10- or 12-bit input (256, 1024 or 4096 entries), each an unsigned
// 16-bit output level. Every builder, file and frame works on this one type.
class GammaTable
{
public:
    enum class Depth { Bits8 = 8, Bits10 = 10, Bits12 = 12 };

    GammaTable() : GammaTable(Depth::Bits8) {}
    explicit GammaTable(Depth depth) : m_depth(depth), m_entries(entryCount(depth)) {}

    static int entryCount(Depth depth) { return 1 << int(depth); }
    // False for a count that is no table's length.
    static bool depthForCount(int count, Depth *depth);
    // Checks the length and that every value is 0..65535; `out` is only written on success.
    static bool fromValues(const QVector<qint64> &values, GammaTable *out, QString *error);

    Depth depth() const { return m_depth; }
    int size() const { return m_entries.size(); }
    quint16 at(int i) const { return m_entries.at(i); }
    void set(int i, quint16 value) { m_entries[i] = value; }
    const QVector<quint16> &entries() const { return m_entries; }

    // Lowercase hex, each entry four digits low byte first (0x1234 is "3412").
    QString text() const;
    // The leading zero bits of Ymax in a 16-bit word: the left shift that makes a table
    // computed up to Ymax fill the 16 bits the cards expect.
    static int compensationShift(quint16 ymax);
    // Every entry shifted left by `bits`; refuses, naming the entry, when one would lose bits.
    bool shifted(int bits, GammaTable *out, QString *error) const;

    bool operator==(const GammaTable &o) const { return m_depth == o.m_depth && m_entries == o.m_entries; }
    bool operator!=(const GammaTable &o) const { return !(*this == o); }

private:
    Depth m_depth;
    QVector<quint16> m_entries;
};
