/*
 * Builds and parses the frames that store a picture in one of the sending card's slots. sendList
 * validates the image and emits the header, one frame per section of whole pixel rows, and an end
 * frame. Reading back takes several steps in order: send headerReadFrame, pass the reply to
 * parseHeader, then build sectionReadFrames from that header. The replies are then joined by
 * assemble, whose section sizes come from the same header. screenSize gives the pixel box of a
 * layout's cards.
 */
#include "StoredImageFrames.h"

#include "ScreenLayout.h"
#include "protocol/FrameCodec.h"

namespace {
const QString kHeaderCode = QStringLiteral("4300");
const QString kSectionCode = QStringLiteral("4301");
const QString kEndCode = QStringLiteral("4302");

// Concatenates a fixed prefix, the code, fixed bytes, a write or read flag, the address and the
// little-endian 16-bit length, followed by any data. Read frames carry a length but no data.
QString frame(const QString &code, bool write, const QString &address, int length, const QString &data = QString())
{
    return QStringLiteral("55aa00") + code + QStringLiteral("fe0100000000") + (write ? QStringLiteral("01") : QStringLiteral("00"))
        + QStringLiteral("00") + address + FrameCodec::le16(quint16(length)) + data;
}

// Reads bytes from the most significant end down, so a little-endian field comes out as a number.
// "3412" read as 2 bytes gives 0x12, then (0x12 << 8) | 0x34 = 0x1234.
quint32 leValue(const QString &hex, int byteOffset, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | hex.mid(2 * (byteOffset + i), 2).toUInt(nullptr, 16);
    return v;
}

// Every character must be a hex digit and the count must be even, so the text divides into whole
// bytes.
bool isHex(const QString &text)
{
    for (const QChar c : text) {
        if (FrameCodec::hexDigitValue(c) < 0)
            return false;
    }
    return text.size() % 2 == 0;
}
} // namespace

// The last section holds whatever rows remain. With height 50 and 17 rows per section, section 2
// has min(17, 50 - 34) = 16 rows. At width 100 that is 4800 bytes. An index past the end gives 0.
int StoredImageFrames::Header::sectionBytes(int index) const
{
    const int rows = qMin(rowsPerSection, height - index * rowsPerSection);
    return rows > 0 ? rows * width * 3 : 0;
}

// Slot 3 and section 10 give "03" + "00" + "000a", in lower-case hex.
QString StoredImageFrames::addressText(int slot, int index)
{
    return QStringLiteral("%1").arg(slot, 2, 16, QLatin1Char('0')) + QStringLiteral("00")
        + QStringLiteral("%1").arg(index, 4, 16, QLatin1Char('0'));
}

// At width 100 the default 5120 bytes hold 5120 / 300 = 17 rows. A row wider than the section size
// still gets 1 row.
int StoredImageFrames::rowsPerSection(int width, int sectionSize)
{
    return width > 0 ? qMax(1, sectionSize / (width * 3)) : 0;
}

QString StoredImageFrames::slotText()
{
    return tr("画面编号必须在%1到%2之间！").arg(kMinSlot).arg(kMaxSlot);
}

// error must be non-null, because every refusal writes it without a check. The checks run in
// order, and the first failure returns an empty list.
QStringList StoredImageFrames::sendList(const StoredImage &image, int slot, When when, QString *error, int sectionSize)
{
    if (slot < kMinSlot || slot > kMaxSlot) {
        *error = slotText();
        return {};
    }
    // The side limit comes first so that width * 3 below cannot overflow.
    if (!image.isValid() || image.width > kMaxSide || image.height > kMaxSide) {
        *error = tr("画面尺寸无效：%1×%2").arg(image.width).arg(image.height);
        return {};
    }
    // A row must fit in one frame's 16-bit length field.
    if (image.width * 3 > 0xFFFF) {
        *error = tr("画面太宽：一行%1像素超过一条指令能携带的长度！").arg(image.width);
        return {};
    }
    // The range 1..65535 keeps the section size within the 16-bit length field.
    if (sectionSize < 1 || sectionSize > 0xFFFF) {
        *error = tr("分段大小必须在1到65535字节之间！");
        return {};
    }
    Header h;
    h.width = image.width;
    h.height = image.height;
    h.when = when;
    // Rows per section are also capped by the image height and by the most rows whose bytes fit
    // 0xFFFF. The cap matters when a custom sectionSize would allow more.
    h.rowsPerSection = qMin(rowsPerSection(image.width, sectionSize), qMin(image.height, 0xFFFF / (image.width * 3)));
    h.bytes = quint32(image.rgb.size());
    const int count = h.sectionCount();
    // The section index must fit the address's four hex digits.
    if (count > 0xFFFF) {
        *error = tr("画面分段数超过65535！");
        return {};
    }
    // The fields add up to 2 + 2 + 1 + 1 + 2 + 4 = 12 bytes, which is kHeaderBytes.
    const QString headerData = FrameCodec::le16(quint16(h.width)) + FrameCodec::le16(quint16(h.height))
        + FrameCodec::hexByte(int(when)) + QStringLiteral("00") + FrameCodec::le16(quint16(h.rowsPerSection))
        + FrameCodec::le32(h.bytes);
    QStringList frames;
    frames.reserve(count + 2);
    frames << frame(kHeaderCode, true, addressText(slot, 0), kHeaderBytes, headerData);
    const int rowBytes = image.width * 3;
    for (int i = 0; i < count; ++i) {
        const int bytes = h.sectionBytes(i);
        // Sections are consecutive slices of the rows. The last slice is shorter when the height
        // is not a multiple of rowsPerSection.
        const QByteArray part = image.rgb.mid(i * h.rowsPerSection * rowBytes, bytes);
        frames << frame(kSectionCode, true, addressText(slot, i), bytes, QString::fromLatin1(part.toHex()));
    }
    // The end frame's address carries the section count in place of an index.
    frames << frame(kEndCode, true, addressText(slot, count), 1, QStringLiteral("01"));
    return frames;
}

QString StoredImageFrames::headerReadFrame(int slot)
{
    return frame(kHeaderCode, false, addressText(slot, 0), kHeaderBytes);
}

QStringList StoredImageFrames::sectionReadFrames(const Header &header, int slot)
{
    QStringList frames;
    for (int i = 0; i < header.sectionCount(); ++i)
        frames << frame(kSectionCode, false, addressText(slot, i), header.sectionBytes(i));
    return frames;
}

bool StoredImageFrames::parseHeader(const QString &dataHex, Header *header, QString *error)
{
    // The header must be exactly 24 hex characters before any field is read.
    if (dataHex.size() != 2 * kHeaderBytes || !isHex(dataHex)) {
        *error = tr("画面信息长度错误：%1").arg(dataHex);
        return false;
    }
    Header h;
    h.width = int(leValue(dataHex, 0, 2));
    h.height = int(leValue(dataHex, 2, 2));
    const int when = int(leValue(dataHex, 4, 1));
    // Byte 5, the padding byte, is skipped.
    h.rowsPerSection = int(leValue(dataHex, 6, 2));
    h.bytes = leValue(dataHex, 8, 4);
    // A zero width or height is reported as an empty slot instead of a corrupt header.
    if (h.width == 0 || h.height == 0) {
        *error = tr("此编号没有预存画面。");
        return false;
    }
    // The header is refused unless when is 1 or 2, a section holds at least one row, the byte
    // count equals width x height x 3, and a full section fits the 16-bit length.
    if ((when != 1 && when != 2) || h.rowsPerSection == 0 || qint64(h.bytes) != qint64(h.width) * h.height * 3
        || qint64(h.rowsPerSection) * h.width * 3 > 0xFFFF) {
        *error = tr("画面信息无效：%1").arg(dataHex);
        return false;
    }
    h.when = When(when);
    *header = h;
    return true;
}

bool StoredImageFrames::assemble(const Header &header, const QStringList &sectionHex, StoredImage *image, QString *error)
{
    if (sectionHex.size() != header.sectionCount()) {
        *error = tr("画面数据段数错误：收到%1段，应为%2段！").arg(sectionHex.size()).arg(header.sectionCount());
        return false;
    }
    QByteArray rgb;
    // Reserving is skipped when the count does not fit an int.
    if (header.bytes < 0x7FFFFFFFu)
        rgb.reserve(int(header.bytes));
    for (int i = 0; i < sectionHex.size(); ++i) {
        // Each section must have exactly the length the header predicts, so a short reply is
        // refused instead of shifting later rows.
        if (sectionHex.at(i).size() != 2 * header.sectionBytes(i) || !isHex(sectionHex.at(i))) {
            *error = tr("第%1段画面数据长度错误！").arg(i + 1);
            return false;
        }
        rgb += QByteArray::fromHex(sectionHex.at(i).toLatin1());
    }
    // The image is written only after every section has passed, so a failure leaves it untouched.
    image->width = header.width;
    image->height = header.height;
    image->rgb = rgb;
    return true;
}

// The box spans from the smallest left and top edges to the largest right and bottom edges. Cards
// at x 0 and 128, each 128 wide, give a width of 256.
QSize StoredImageFrames::screenSize(const ScreenLayout &layout)
{
    if (layout.cards.isEmpty())
        return QSize();
    qint64 left = layout.cards.first().x, top = layout.cards.first().y, right = left, bottom = top;
    for (const ScreenCard &c : layout.cards) {
        left = qMin(left, c.x);
        top = qMin(top, c.y);
        right = qMax(right, c.x + c.width);
        bottom = qMax(bottom, c.y + c.height);
    }
    const qint64 w = right - left, h = bottom - top;
    // A box with no area, or with a side beyond kMaxSide, comes back as an empty QSize.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return QSize();
    return QSize(int(w), int(h));
}
