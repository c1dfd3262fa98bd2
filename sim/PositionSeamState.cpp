/*
 * Keeps a board's position table, seam switch and save flags, seam grid and seam entries, and
 * answers the read and write frames for them. handle() serves reads from the stored state, padded
 * or cut to the requested length, and checks each write completely before storing it, so a refused
 * write leaves the state unchanged. Writing the grid drops the stored entries. The colour order
 * under 1d00 is not among the handled codes: observe() records it and isSummaryCode() adds it for
 * the summary.
 */
#include "PositionSeamState.h"

#include <QJsonObject>
#include <QStringList>

#include "SimRequest.h"
#include "SimStatus.h"

namespace {

const QString kPositionTable = QStringLiteral("1000");
const QString kColourOrder = QStringLiteral("1d00");
const QString kSeamSwitch = QStringLiteral("3501");
const QString kSeamSave = QStringLiteral("3502");
const QString kGrid = QStringLiteral("3503");
const QString kEntries = QStringLiteral("3504");
const QByteArray kColourOrderAddress = QByteArray::fromHex("1c000000");

// Always returns exactly length bytes starting at from, zero-filled past the end of the data. For
// example, 3 bytes read with length 5 gives those 3 followed by 2 zeros.
QByteArray sized(const QByteArray &data, qint64 from, int length)
{
    if (from >= data.size())
        return QByteArray(length, '\0');
    return data.mid(int(from), length).leftJustified(length, '\0');
}

// Reads the address bytes as a little-endian 32-bit number.
quint32 addressValue(const SimRequest &r)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uchar(r.address.at(i));
    return v;
}

PositionSeamState::Result refused(quint8 status, const QString &note)
{
    PositionSeamState::Result r;
    r.status = status;
    r.note = note;
    return r;
}

QString hex2(char value)
{
    return QStringLiteral("%1").arg(uchar(value), 2, 16, QLatin1Char('0'));
}

} // namespace

bool PositionSeamState::handles(const QString &code)
{
    static const QStringList kCodes = {kPositionTable, kSeamSwitch, kSeamSave, kGrid, kEntries};
    return kCodes.contains(code);
}

bool PositionSeamState::isSummaryCode(const QString &code)
{
    return handles(code) || code == kColourOrder;
}

void PositionSeamState::observe(const SimRequest &r)
{
    // Only a write to address 1c000000 that carries data sets the colour order.
    if (r.isWrite() && r.code == kColourOrder && r.address == kColourOrderAddress && !r.data.isEmpty())
        m_colourOrder = uchar(r.data.at(0));
}

quint16 PositionSeamState::gridValue(int i) const
{
    // Reads grid word i as little-endian; toJson() names words 0..3 rows, columns, unit width and
    // unit height.
    return quint16(uchar(m_grid.at(2 * i)) | (uchar(m_grid.at(2 * i + 1)) << 8));
}

QByteArray PositionSeamState::read(const SimRequest &r) const
{
    if (r.code == kPositionTable)
        return sized(m_table, 0, r.length);
    if (r.code == kSeamSwitch)
        return sized(QByteArray(1, m_seamOn ? '\x01' : '\x00'), 0, r.length);
    if (r.code == kSeamSave)
        return sized(QByteArray(1, m_seamSaved ? '\x01' : '\x00'), 0, r.length);
    if (r.code == kGrid) {
        const int count = entryCount();
        // A grid read returns the stored grid followed by the entry count in two little-endian
        // bytes, so 300 entries give 2c 01.
        return sized(m_grid + char(count & 0xFF) + char(count >> 8), 0, r.length);
    }
    if (r.code == kEntries)
        return sized(m_entries, qint64(addressValue(r)) * kEntryBytes, r.length);
    // Any other code reads as zeros of the requested length.
    return QByteArray(r.length, '\0');
}

PositionSeamState::Result PositionSeamState::handle(const SimRequest &r)
{
    // Reads never fail.
    if (!r.isWrite()) {
        Result res;
        res.data = read(r);
        return res;
    }
    if (r.code == kEntries)
        return writeEntries(r);
    const int size = r.data.size();
    if (r.code == kPositionTable) {
        // The whole position table is replaced; its size must be even and non-zero.
        if (size == 0 || size % 2 != 0)
            return refused(SimStatus::kDataLenError, QStringLiteral("1000 table of %1 bytes refused (two bytes an entry)").arg(size));
        m_table = r.data;
        return {};
    }
    if (r.code == kGrid) {
        if (size != kGridBytes)
            return refused(SimStatus::kDataLenError, QStringLiteral("3503 write of %1 bytes refused (takes 8)").arg(size));
        m_grid = r.data;
        // A new grid discards every stored entry.
        m_entries.clear();
        return {};
    }
    // What remains takes one byte. Any code other than 3501 reaching this point is treated as
    // 3502.
    if (size != 1)
        return refused(SimStatus::kDataLenError, QStringLiteral("%1 write of %2 bytes refused (takes 1)").arg(r.code).arg(size));
    const char value = r.data.at(0);
    if (r.code == kSeamSwitch) {
        if (value != 0x00 && value != 0x01)
            return refused(SimStatus::kParameterErr, QStringLiteral("3501 value %1 is neither 00 nor 01").arg(hex2(value)));
        m_seamOn = value == 0x01;
        return {};
    }
    // The save flag can only be set, never cleared, by a write.
    if (value != 0x01)
        return refused(SimStatus::kParameterErr, QStringLiteral("3502 value %1 is not 01").arg(hex2(value)));
    m_seamSaved = true;
    return {};
}

// Entries are whole 6-byte records written from the address index. The start may not lie beyond
// the stored count, so no gaps appear, and the last entry must stay below kMaxEntries. Example:
// with 2 entries stored, 12 bytes at address 1 overwrite entry 1 and append entry 2, leaving 3.
PositionSeamState::Result PositionSeamState::writeEntries(const SimRequest &r)
{
    const int size = r.data.size();
    if (size == 0 || size % kEntryBytes != 0)
        return refused(SimStatus::kDataLenError,
                       QStringLiteral("3504 write of %1 bytes refused (six bytes an entry)").arg(size));
    const quint32 first = addressValue(r);
    const int count = entryCount();
    if (first > quint32(count))
        return refused(SimStatus::kParameterErr,
                       QStringLiteral("3504 entries from %1 would leave a gap after the %2 stored").arg(first).arg(count));
    const int n = size / kEntryBytes;
    if (first + quint32(n) > quint32(kMaxEntries))
        return refused(SimStatus::kParameterErr,
                       QStringLiteral("3504 entries %1..%2 pass the last entry %3").arg(first).arg(first + n - 1).arg(kMaxEntries - 1));
    // Every record's direction (0..1) and colour (0..2) is checked before anything is stored, so a
    // bad record leaves all entries as they were.
    for (int i = 0; i < n; ++i) {
        const char direction = r.data.at(i * kEntryBytes + 2);
        const char colour = r.data.at(i * kEntryBytes + 3);
        if (uchar(direction) > 1 || uchar(colour) > 2)
            return refused(SimStatus::kParameterErr, QStringLiteral("3504 entry %1: direction %2 or colour %3 unknown")
                                                         .arg(first + quint32(i))
                                                         .arg(hex2(direction), hex2(colour)));
    }
    const int from = int(first) * kEntryBytes;
    const int end = from + size;
    // The buffer only grows, so overwriting earlier entries keeps the later ones.
    if (end > m_entries.size())
        m_entries.resize(end);
    m_entries.replace(from, size, r.data);
    return {};
}

QJsonObject PositionSeamState::toJson() const
{
    const QJsonObject grid{{QStringLiteral("rows"), int(gridValue(0))},
                           {QStringLiteral("columns"), int(gridValue(1))},
                           {QStringLiteral("unitWidth"), int(gridValue(2))},
                           {QStringLiteral("unitHeight"), int(gridValue(3))}};
    // The position depth is the number of two-byte entries in the position table.
    return QJsonObject{
        {QStringLiteral("position"),
         QJsonObject{{QStringLiteral("depth"), int(m_table.size() / 2)}, {QStringLiteral("colourOrder"), m_colourOrder}}},
        {QStringLiteral("seam"), QJsonObject{{QStringLiteral("switch"), m_seamOn},
                                             {QStringLiteral("saved"), m_seamSaved},
                                             {QStringLiteral("grid"), grid},
                                             {QStringLiteral("entries"), entryCount()}}}};
}
