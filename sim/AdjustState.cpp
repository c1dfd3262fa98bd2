/*
 * Keeps the display-adjustment writes a simulated board receives and answers reads of gamma tables
 * from them. observe() sorts each write: table codes are rebuilt in m_tables section by section,
 * with m_sections holding the next section index expected, while the codes in kValues are decoded
 * into an int under the value's name. value() and table() fall back to RegisterDefaults for
 * anything never written, and toJson() joins both into the state dump. A table section is appended
 * only after section 0 and every section before it have arrived.
 */
#include "AdjustState.h"

#include <QJsonArray>
#include <QStringList>

#include "RegisterDefaults.h"
#include "SimRequest.h"

namespace {

// One adjustment register: its frame code, the name used in m_values and toJson(), and how many
// data bytes the value takes.
struct Value
{
    const char *code;
    const char *name;
    int bytes;
};

// One-byte values unless said; the test brightness and gray test levels take two bytes.
const Value kValues[] = {
    {"0002", "brightness", 1},       {"0102", "gammaMode", 1},        {"0202", "fixedGammaMode", 1},
    {"0302", "fixedGamma", 1},       {"0402", "curveMode", 1},        {"0502", "xmin", 1},
    {"0602", "xmax", 1},             {"0702", "ymin", 2},             {"0802", "ymax", 2},
    {"0902", "customGamma", 1},      {"0a02", "pictureQuality", 1},   {"0e02", "red", 1},
    {"0f02", "green", 1},            {"1002", "blue", 1},             {"1102", "vr", 1},
    {"1202", "gainRed", 1},          {"1302", "gainGreen", 1},        {"1402", "gainBlue", 1},
    {"1602", "vrEnabled", 1},        {"1702", "brightnessSync", 1},   {"1802", "gainSync", 1},
    {"1902", "testRed", 2},          {"1a02", "testGreen", 2},        {"1b02", "testBlue", 2},
    {"1103", "grayWhite", 2},        {"0e03", "grayRed", 2},          {"0f03", "grayGreen", 2},
    {"1003", "grayBlue", 2}};

// Linear search over kValues; nullptr for a code not listed, which observe() treats as a frame it
// does not keep.
const Value *byCode(const QString &code)
{
    for (const Value &v : kValues) {
        if (code == QLatin1String(v.code))
            return &v;
    }
    return nullptr;
}

// nullptr here makes value() answer 0 for a name not in kValues.
const Value *byName(const QString &name)
{
    for (const Value &v : kValues) {
        if (name == QLatin1String(v.name))
            return &v;
    }
    return nullptr;
}

bool isTableCode(const QString &code)
{
    // The gamma table codes; these are handled by section, never through kValues.
    static const QStringList kTables = {QStringLiteral("0c02"), QStringLiteral("0c03"), QStringLiteral("0c04"),
                                        QStringLiteral("0c05"), QStringLiteral("0c06"), QStringLiteral("0c07"),
                                        QStringLiteral("0c08")};
    return kTables.contains(code);
}

quint32 littleEndian(const QByteArray &bytes)
{
    quint32 v = 0;
    // Walks from the last byte back, so the first byte is least significant: bytes 01 02 give
    // 0x0201 = 513; past four bytes the first bytes shift out of the quint32.
    for (int i = bytes.size() - 1; i >= 0; --i)
        v = (v << 8) | uchar(bytes.at(i));
    return v;
}

QVector<quint16> entries(const QByteArray &bytes)
{
    // Byte pairs as little-endian 16-bit entries; an odd trailing byte is dropped, so 5 bytes give
    // 2 entries.
    QVector<quint16> out(bytes.size() / 2);
    for (int i = 0; i < out.size(); ++i)
        out[i] = quint16(uchar(bytes.at(2 * i)) | (uchar(bytes.at(2 * i + 1)) << 8));
    return out;
}

} // namespace

bool AdjustState::isAdjustCode(const QString &code)
{
    return isTableCode(code) || byCode(code);
}

bool AdjustState::observe(const SimRequest &r)
{
    // Reads return false so the caller answers them another way.
    if (!r.isWrite())
        return false;
    if (isTableCode(r.code)) {
        // The address of a table write is its section index.
        const quint32 section = littleEndian(r.address);
        // Section 0 replaces any earlier table and resets the count to 1, so a new table never
        // mixes with an old one.
        if (section == 0) {
            m_tables.insert(r.code, r.data);
            m_sections.insert(r.code, 1);
        } else if (m_tables.contains(r.code) && section == quint32(m_sections.value(r.code))) {
            m_tables[r.code] += r.data;
            m_sections[r.code] += 1;
        }
        return true;
    }
    const Value *v = byCode(r.code);
    // An unknown code or empty data is not taken.
    if (!v || r.data.isEmpty())
        return false;
    // Only the value's own byte count is read: a one-byte brightness write of ff 00 stores 255.
    m_values.insert(QLatin1String(v->name), int(littleEndian(r.data.left(v->bytes))));
    // Remembers which gray test frame came last, for lastGrayCode().
    if (QByteArray(v->name).startsWith("gray"))
        m_lastGray = r.code;
    return true;
}

bool AdjustState::readTable(const SimRequest &r, QByteArray *out) const
{
    // Answers only a read at address 0 of a table already written; everything else is left to the
    // register memory.
    if (!r.isRead() || !isTableCode(r.code) || littleEndian(r.address) != 0 || !m_tables.contains(r.code))
        return false;
    *out = m_tables.value(r.code).left(r.length).leftJustified(r.length, '\0');
    return true;
}

int AdjustState::value(const QString &name) const
{
    const auto it = m_values.constFind(name);
    // A written value wins over the register default.
    if (it != m_values.constEnd())
        return *it;
    const Value *v = byName(name);
    if (!v)
        return 0;
    // Never written: what the register memory answers for it (most significant byte first).
    const QByteArray def = RegisterDefaults::value(QLatin1String(v->code), RegisterDefaults::Context());
    quint32 n = 0;
    // Default bytes fewer than the value's width simply give a smaller number.
    for (char c : def.left(v->bytes))
        n = (n << 8) | uchar(c);
    return int(n);
}

QStringList AdjustState::valueNames()
{
    QStringList names;
    for (const Value &v : kValues)
        names << QLatin1String(v.name);
    return names;
}

QVector<quint16> AdjustState::table(const QString &code) const
{
    const auto it = m_tables.constFind(code);
    if (it != m_tables.constEnd())
        return entries(*it);
    // A never-written table decodes the register default bytes the same little-endian way.
    return entries(RegisterDefaults::value(code, RegisterDefaults::Context()));
}

QStringList AdjustState::writtenTables() const
{
    QStringList codes = m_tables.keys();
    // Sorted so the dump lists tables in a stable order.
    codes.sort();
    return codes;
}

QJsonObject AdjustState::toJson() const
{
    QJsonObject o;
    for (const QString &name : valueNames())
        o.insert(name, value(name));
    o.insert(QStringLiteral("grayLast"), m_lastGray);
    QStringList codes = writtenTables();
    // "0c02" is always in the dump, from its default when never written.
    if (!codes.contains(QStringLiteral("0c02")))
        codes.prepend(QStringLiteral("0c02"));
    QJsonObject tables;
    for (const QString &code : codes) {
        QJsonArray list;
        for (quint16 e : table(code))
            list.append(int(e));
        tables.insert(code, list);
    }
    o.insert(QStringLiteral("tables"), tables);
    return o;
}
