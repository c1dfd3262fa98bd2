/*
 * Keeps pictures by slot and answers reads of them. A picture is built from a header frame, then
 * row sections, then an end frame. handle splits the address into a slot and a section index, then
 * passes writes to write and reads to read. write builds each picture in m_incoming, keyed by
 * slot. Only an end frame that follows every section copies it into m_slots, so a half-sent
 * picture never replaces the stored one. read looks only at m_slots, and toJson summarises the
 * stored slots.
 */
#include "StoredImageState.h"

#include "SimRequest.h"
#include "SimStatus.h"

namespace {
const QString kHeader = QStringLiteral("4300");
const QString kSection = QStringLiteral("4301");
const QString kEnd = QStringLiteral("4302");
constexpr int kHeaderBytes = 12;

// Reads an unsigned little-endian number of `bytes` bytes at offset, starting from the highest
// byte: 0x34 0x12 gives 0x12 first, then 0x1234. The caller must keep offset + bytes inside b,
// which write ensures by checking the 12-byte header length first.
int le(const QByteArray &b, int offset, int bytes)
{
    int v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uchar(b.at(offset + i));
    return v;
}

// A refusal carries only a status and a note, with empty data.
StoredImageState::Result refuse(quint8 status, const QString &note)
{
    StoredImageState::Result r;
    r.status = status;
    r.note = note;
    return r;
}
} // namespace

bool StoredImageState::handles(const QString &code)
{
    return code == kHeader || code == kSection || code == kEnd;
}

StoredImageState::Result StoredImageState::handle(const SimRequest &r)
{
    // Address "<SS>00<IIII>": the slot in the first byte, the section index in the last two.
    const int slot = uchar(r.address.at(0));
    const int index = r.addressLow();
    // Each frame goes through one of the two paths, with the same slot and index.
    return r.isWrite() ? write(r, slot, index) : read(r, slot, index);
}

StoredImageState::Result StoredImageState::write(const SimRequest &r, int slot, int index)
{
    // A header must be exactly 12 bytes, and a refused header leaves both maps untouched.
    if (r.code == kHeader) {
        if (r.data.size() != kHeaderBytes)
            return refuse(SimStatus::kDataLenError, QStringLiteral("image header of %1 bytes").arg(r.data.size()));
        Picture p;
        p.header = r.data;
        // Header layout: width at bytes 0-1, height at 2-3, the when value at 4, rows per section
        // at 6-7, and the total byte count as a low half at 8-9 and a high half at 10-11. Byte 5
        // is not read.
        p.width = le(r.data, 0, 2);
        p.height = le(r.data, 2, 2);
        const int when = uchar(r.data.at(4));
        p.rowsPerSection = le(r.data, 6, 2);
        const qint64 bytes = quint32(le(r.data, 8, 2)) | (qint64(le(r.data, 10, 2)) << 16);
        // The total must equal width × height × 3. For example, width 4 and height 2 need 24
        // bytes.
        if (p.width == 0 || p.height == 0 || (when != 1 && when != 2) || p.rowsPerSection == 0
            || bytes != qint64(p.width) * p.height * 3)
            return refuse(SimStatus::kParameterErr, QStringLiteral("image header cannot be a picture"));
        // A new header replaces any picture still arriving in that slot, so the transfer starts
        // again at section 0.
        m_incoming.insert(slot, p);
        return {};
    }
    auto it = m_incoming.find(slot);
    if (it == m_incoming.end())
        return refuse(SimStatus::kParameterErr, QStringLiteral("image slot %1: no header before this frame").arg(slot));
    Picture &p = *it;
    // Sections round up: height 10 with 4 rows per section gives 3 sections.
    const int sections = (p.height + p.rowsPerSection - 1) / p.rowsPerSection;
    if (r.code == kSection) {
        // The last section may be shorter. With height 10 and 4 rows, index 2 has min(4, 10 − 8) =
        // 2 rows, and index 3 has a negative count and is refused.
        const qint64 rows = qMin<qint64>(p.rowsPerSection, p.height - qint64(index) * p.rowsPerSection);
        // Sections must come strictly in order, starting from nextSection.
        if (index != p.nextSection || rows <= 0)
            return refuse(SimStatus::kParameterErr, QStringLiteral("image section %1 out of order").arg(index));
        // The data must be exactly rows × width × 3 bytes, and the collected pixels must stay
        // within the largest size a QByteArray can hold.
        if (r.data.size() != rows * p.width * 3 || p.pixels.size() + qint64(r.data.size()) > 0x7FFFFFFF)
            return refuse(SimStatus::kDataLenError, QStringLiteral("image section %1 of %2 bytes").arg(index).arg(r.data.size()));
        p.pixels += r.data;
        ++p.nextSection;
        return {};
    }
    // The end frame counts only once every section has arrived, and its own index must equal the
    // section count.
    if (p.nextSection != sections || index != sections)
        return refuse(SimStatus::kParameterErr, QStringLiteral("image end after %1 of %2 sections").arg(p.nextSection).arg(sections));
    // Replaces whatever picture the slot held before.
    m_slots.insert(slot, p);
    m_incoming.erase(it);
    return {};
}

StoredImageState::Result StoredImageState::read(const SimRequest &r, int slot, int index) const
{
    Result out;
    // An empty slot yields a default Picture: an empty header, no pixels and 0 rows per section.
    const Picture p = m_slots.value(slot);
    if (r.code == kHeader) {
        out.data = p.header;
    } else if (r.code == kSection && p.rowsPerSection > 0) {
        // Each section starts after index whole sections of full rows. With width 4 and 4 rows,
        // index 1 starts at byte 48.
        const qint64 offset = qint64(index) * p.rowsPerSection * p.width * 3;
        if (offset < p.pixels.size())
            out.data = p.pixels.mid(int(offset), r.length);
    }
    // Every read returns exactly r.length bytes: longer data is cut, and shorter data is filled
    // with zeros.
    out.data = out.data.left(r.length);
    out.data.append(QByteArray(r.length - out.data.size(), '\0'));
    return out;
}

QJsonObject StoredImageState::toJson() const
{
    QJsonObject o;
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        o.insert(QString::number(it.key()),
                 QJsonObject{{QStringLiteral("width"), it->width},
                             {QStringLiteral("height"), it->height},
                             {QStringLiteral("when"), uchar(it->header.at(4)) == 1 ? QStringLiteral("startup")
                                                                                     : QStringLiteral("signal-loss")}});
    }
    return o;
}
