/*
 * Builds simulator test frames in the codec's text form and turns them into checksummed bytes.
 * text lays out one frame from a FrameSpec, bytes adds the checksum and converts it, and detection
 * and upgradeFrames build particular frames and sequences from these two.
 */
#include "SimTestFrames.h"

#include "protocol/FrameCodec.h"

namespace SimTestFrames {

// Fields are concatenated in a fixed order; the length field is the data size for writes and
// readLength for reads, and data follows only for writes.
QString text(const FrameSpec &s)
{
    using FrameCodec::hexByte;
    // For example, a write with three data bytes gets le16(3) as its length field.
    const int n = s.write ? s.data.size() : s.readLength;
    return QStringLiteral("55aa00") + s.code + QStringLiteral("fe") + hexByte(s.board) + hexByte(s.cardSelector)
        + s.receiver + (s.write ? QStringLiteral("01") : QStringLiteral("00")) + QStringLiteral("00") + s.address
        + FrameCodec::le16(quint16(n)) + (s.write ? FrameCodec::bytesToText(s.data) : QString());
}

QByteArray bytes(const FrameSpec &frame)
{
    return FrameCodec::textToBytes(FrameCodec::withChecksum(text(frame)));
}

QByteArray detection(int board)
{
    FrameSpec s;
    s.code = QStringLiteral("0100");
    s.board = board;
    s.receiver = QStringLiteral("000000");
    s.data = QByteArray(1, '\0');
    return bytes(s);
}

QList<QByteArray> upgradeFrames(const QString &startCode, int card, const QByteArray &image, int sectionSize,
                                const QString &endCode)
{
    // Rounds up: a 1000-byte image in 256-byte sections gives (1000 + 255) / 256 = 4 sections, the
    // last of 232 bytes; an empty image gives 0, so only the start and end frames are made.
    const int count = (image.size() + sectionSize - 1) / sectionSize;
    // The section count as four hex digits, put before the section index in every frame's address.
    const QString fixed = QStringLiteral("%1").arg(count, 4, 16, QLatin1Char('0'));
    QList<QByteArray> out;
    FrameSpec start;
    start.code = startCode;
    start.cardSelector = card;
    start.address = fixed + QStringLiteral("0000");
    // The start frame's data is the whole image size as le32.
    start.data = FrameCodec::textToBytes(FrameCodec::le32(quint32(image.size())));
    out << bytes(start);
    for (int i = 0; i < count; ++i) {
        FrameSpec sec;
        sec.code = QStringLiteral("2102");
        sec.cardSelector = card;
        // The receiver field depends on whether card is 0.
        sec.receiver = card == 0 ? QStringLiteral("000000") : QStringLiteral("ffffff");
        sec.address = fixed + QStringLiteral("%1").arg(i, 4, 16, QLatin1Char('0'));
        sec.data = image.mid(i * sectionSize, sectionSize);
        out << bytes(sec);
    }
    FrameSpec end;
    end.code = endCode;
    end.cardSelector = card;
    end.address = fixed + QStringLiteral("0000");
    end.data = QByteArray(1, '\0');
    out << bytes(end);
    return out;
}

} // namespace SimTestFrames
