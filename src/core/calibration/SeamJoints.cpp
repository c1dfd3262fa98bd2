/*
 * Keeps the seam view's selection and per-joint coefficients in index space, and converts them to
 * and from the cards' "3503" grid frames and "3504" entry frames. Joint indices follow the grid
 * size set by reset, so a new size drops both selection and coefficients. A coefficient is stored
 * only while it differs from the default. entries flattens the stored coefficients in sorted
 * order, and entryFrames splits that list into frames of 64 entries. parseEntries appends what it
 * decodes, so several read replies collect into one list.
 */
#include "SeamJoints.h"

#include <algorithm>
#include <climits>

#include "SeamFrames.h"
#include "protocol/Command.h"
#include "protocol/FrameCodec.h"

void SeamJoints::reset(int rows, int columns)
{
    // Negative sizes become 0, which leaves the grid with no joints.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == m_rows && columns == m_columns)
        return;
    m_rows = rows;
    m_columns = columns;
    m_selected.clear();
    m_coefficients.clear();
}

int SeamJoints::jointCount(SeamJoint::Direction d) const
{
    if (m_rows <= 0 || m_columns <= 0)
        return 0;
    // A grid read from the cards may be 65535 x 65535: the product does not fit an int.
    const qint64 n = d == SeamJoint::Row ? qint64(m_rows - 1) * m_columns : qint64(m_rows) * (m_columns - 1);
    return int(std::min<qint64>(n, INT_MAX));
}

bool SeamJoints::contains(const SeamJoint &j) const
{
    return j.index >= 0 && j.index < jointCount(j.direction);
}

int SeamJoints::lineOf(const SeamJoint &j) const
{
    if (j.direction == SeamJoint::Row)
        return m_columns > 0 ? j.index / m_columns : 0;
    return m_columns > 1 ? j.index % (m_columns - 1) : 0;
}

int SeamJoints::positionOf(const SeamJoint &j) const
{
    if (j.direction == SeamJoint::Row)
        return m_columns > 0 ? j.index % m_columns : 0;
    return m_columns > 1 ? j.index / (m_columns - 1) : 0;
}

void SeamJoints::setSelected(const SeamJoint &j, bool on)
{
    // Joints outside the grid are ignored, so the selection holds only valid joints.
    if (!contains(j))
        return;
    if (on)
        m_selected.insert(j);
    else
        m_selected.remove(j);
}

void SeamJoints::setLineSelected(SeamJoint::Direction d, int line, bool on)
{
    if (d == SeamJoint::Row) {
        // A grid with n rows has n - 1 row boundaries. A line outside that range selects nothing.
        if (line < 0 || line >= m_rows - 1)
            return;
        for (int c = 0; c < m_columns; ++c)
            setSelected(rowJoint(line, c), on);
    } else {
        if (line < 0 || line >= m_columns - 1)
            return;
        for (int r = 0; r < m_rows; ++r)
            setSelected(columnJoint(r, line), on);
    }
}

void SeamJoints::selectAll()
{
    // The loop depends on Row and Column being 0 and 1.
    for (int d = SeamJoint::Row; d <= SeamJoint::Column; ++d)
        for (int i = 0; i < jointCount(SeamJoint::Direction(d)); ++i)
            m_selected.insert({SeamJoint::Direction(d), i});
}

QVector<SeamJoint> SeamJoints::selected() const
{
    // QSet iteration order is unspecified. Sorting gives the joints ordered by direction, then
    // index.
    QVector<SeamJoint> out(m_selected.begin(), m_selected.end());
    std::sort(out.begin(), out.end());
    return out;
}

int SeamJoints::coefficient(const SeamJoint &j, int colour) const
{
    const auto it = m_coefficients.constFind(j);
    // A joint with nothing stored reads as the default, and so does White or any colour out of
    // range.
    if (it == m_coefficients.constEnd() || colour < Red || colour > Blue)
        return kDefault;
    return it->at(colour);
}

void SeamJoints::setCoefficient(const SeamJoint &j, int colour, int permille)
{
    // White is accepted here, unlike in coefficient().
    if (!contains(j) || colour < Red || colour > White)
        return;
    // The value is clamped to what the 16-bit coefficient field carries.
    permille = std::clamp(permille, 0, 0xFFFF);
    auto it = m_coefficients.find(j);
    if (it == m_coefficients.end())
        it = m_coefficients.insert(j, QVector<int>(3, kDefault));
    if (colour == White)
        it->fill(permille);
    else
        (*it)[colour] = permille;
    // A joint whose colours are all back at the default is removed. The hash then holds only
    // joints that differ.
    if (std::all_of(it->cbegin(), it->cend(), [](int v) { return v == kDefault; }))
        m_coefficients.erase(it);
}

int SeamJoints::applyToSelected(int colour, int permille)
{
    for (const SeamJoint &j : m_selected)
        setCoefficient(j, colour, permille);
    // The count is the size of the selection, whether or not a value actually changed.
    return m_selected.size();
}

QVector<SeamJoints::Entry> SeamJoints::entries() const
{
    // Sorting the keys puts the entries in joint order, then colour order.
    QVector<SeamJoint> joints(m_coefficients.keyBegin(), m_coefficients.keyEnd());
    std::sort(joints.begin(), joints.end());
    QVector<Entry> out;
    for (const SeamJoint &j : joints) {
        const QVector<int> &v = m_coefficients.value(j);
        for (int c = Red; c <= Blue; ++c)
            if (v.at(c) != kDefault)
                out.append({j, c, v.at(c)});
    }
    return out;
}

bool SeamJoints::setEntries(const QVector<Entry> &entries, QString *error)
{
    for (const Entry &e : entries) {
        // Every entry is checked before anything changes, so one bad entry leaves the coefficients
        // untouched.
        if (!contains(e.joint) || e.colour < Red || e.colour > Blue || e.permille < 0 || e.permille > 0xFFFF) {
            *error = tr("接缝系数与当前网格不符：%1方向第%2条接缝")
                         .arg(e.joint.direction == SeamJoint::Row ? tr("行") : tr("列"))
                         .arg(e.joint.index);
            return false;
        }
    }
    // Entries at the default add nothing, because setCoefficient erases all-default joints.
    m_coefficients.clear();
    for (const Entry &e : entries)
        setCoefficient(e.joint, e.colour, e.permille);
    return true;
}

QString SeamJoints::coefficientText(int permille)
{
    // For example, 1234 gives "1.234" and 1000 gives "1.000".
    return QString::number(permille / 1000.0, 'f', 3);
}

namespace SeamJointFrames {
namespace {

QString seamFrame(const QString &code, bool write, quint32 address, int length, const QString &data)
{
    Command c;
    c.setCode(code);
    // Direction "01" writes and "00" reads.
    c.setDirection(write ? QStringLiteral("01") : QStringLiteral("00"));
    c.setAddress(FrameCodec::le32(address));
    c.setLength(FrameCodec::le16(quint16(length)));
    c.setData(data);
    return c.frameText();
}

int le16At(const QString &data, int byte)
{
    bool ok1 = false;
    bool ok2 = false;
    // Reads bytes byte and byte + 1, low byte first; e.g. "3412" at byte 0 gives 0x1234. The
    // result is -1 when either byte is missing or unreadable.
    const int lo = data.midRef(byte * 2, 2).toInt(&ok1, 16);
    const int hi = data.midRef(byte * 2 + 2, 2).toInt(&ok2, 16);
    return ok1 && ok2 ? hi << 8 | lo : -1;
}

bool isHex(const QString &data)
{
    return std::all_of(data.cbegin(), data.cend(), [](QChar c) { return FrameCodec::hexDigitValue(c) >= 0; });
}

} // namespace

QString gridFrame(const Grid &grid)
{
    // The write carries 8 bytes, four fields; the entry count appears only in the 10-byte read
    // reply.
    return seamFrame(QStringLiteral("3503"), true, 0, 8,
                     FrameCodec::le16(quint16(grid.rows)) + FrameCodec::le16(quint16(grid.columns))
                         + FrameCodec::le16(quint16(grid.unitWidth)) + FrameCodec::le16(quint16(grid.unitHeight)));
}

QString entriesText(const QVector<SeamJoints::Entry> &entries)
{
    QString out;
    out.reserve(entries.size() * kEntryBytes * 2);
    for (const SeamJoints::Entry &e : entries)
        out += FrameCodec::le16(quint16(e.joint.index)) + FrameCodec::hexByte(e.joint.direction)
               + FrameCodec::hexByte(e.colour) + FrameCodec::le16(quint16(e.permille));
    return out;
}

QStringList entryFrames(const QVector<SeamJoints::Entry> &entries)
{
    QStringList out;
    // For example, 150 entries give frames at entries 0 (64 entries), 64 (64) and 128 (22).
    for (int first = 0; first < entries.size(); first += kEntriesPerFrame) {
        const QVector<SeamJoints::Entry> part = entries.mid(first, kEntriesPerFrame);
        out << seamFrame(QStringLiteral("3504"), true, quint32(first), part.size() * kEntryBytes, entriesText(part));
    }
    return out;
}

QStringList saveToHardwareList(const Grid &grid, const QVector<SeamJoints::Entry> &entries, const QString &productName)
{
    // The grid goes first because writing it clears the cards' joint table. The entries follow,
    // then the save frames.
    QStringList out{gridFrame(grid)};
    out += entryFrames(entries);
    out += SeamFrames::saveToHardwareList(productName);
    return out;
}

QString gridReadFrame()
{
    return seamFrame(QStringLiteral("3503"), false, 0, kGridReadBytes, QString());
}

QStringList entryReadFrames(int entryCount)
{
    QStringList out;
    for (int first = 0; first < entryCount; first += kEntriesPerFrame) {
        // The last read is shorter, and an entry count of 0 gives no frames.
        const int n = std::min(kEntriesPerFrame, entryCount - first);
        out << seamFrame(QStringLiteral("3504"), false, quint32(first), n * kEntryBytes, QString());
    }
    return out;
}

bool parseGrid(const QString &data, Grid *grid, QString *error)
{
    // The reply must be exactly 20 hex digits.
    if (data.size() != kGridReadBytes * 2 || !isHex(data)) {
        *error = QCoreApplication::translate("SeamJoints", "接缝网格应答长度错误：%1字节").arg(data.size() / 2);
        return false;
    }
    *grid = Grid{le16At(data, 0), le16At(data, 2), le16At(data, 4), le16At(data, 6), le16At(data, 8)};
    return true;
}

bool parseEntries(const QString &data, QVector<SeamJoints::Entry> *entries, QString *error)
{
    // The reply must be a whole number of 12-digit entries. Empty data passes and adds nothing.
    if (data.size() % (kEntryBytes * 2) != 0 || !isHex(data)) {
        *error = QCoreApplication::translate("SeamJoints", "接缝系数应答长度错误：%1字节").arg(data.size() / 2);
        return false;
    }
    QVector<SeamJoints::Entry> out;
    for (int byte = 0; byte < data.size() / 2; byte += kEntryBytes) {
        // The direction is entry byte 2 and the colour is byte 3. The index (bytes 0-1) and the
        // coefficient (bytes 4-5) are taken as read, and setEntries checks them against the grid.
        const int direction = data.midRef(byte * 2 + 4, 2).toInt(nullptr, 16);
        const int colour = data.midRef(byte * 2 + 6, 2).toInt(nullptr, 16);
        if (direction > SeamJoint::Column || colour > SeamJoints::Blue) {
            *error = QCoreApplication::translate("SeamJoints", "接缝系数应答第%1项的方向或颜色无效")
                         .arg(byte / kEntryBytes + 1);
            return false;
        }
        out.append({{SeamJoint::Direction(direction), le16At(data, byte)}, colour, le16At(data, byte + 4)});
    }
    *entries += out;
    return true;
}

} // namespace SeamJointFrames
