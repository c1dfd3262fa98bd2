/*
 * Converts between bytes and the hex text that frames are built in, and computes frame checksums.
 * requestSum adds a request's byte pairs after its first four characters to a start value of
 * 0x5555. sumToText writes the low 24 bits as three bytes, low byte first. replyChecksumOk
 * recomputes a reply's sum over the span given by its length field and compares it with the
 * received sum. hexByte, le16 and le32 build little-endian field text.
 */
#include "FrameCodec.h"

namespace FrameCodec {

// Returns 0 to 15 for a hex digit of either case, and -1 for anything else.
int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
namespace {

constexpr quint32 kSumOffset = 0x5555;


bool usesTextMarker(const QString &frameText)
{
    const QStringRef code = frameText.midRef(kCodePos, 4);
    return code == QLatin1String("0203") || code == QLatin1String("3302");
}

const char kHexDigits[] = "0123456789abcdef";
const char kUpperHexDigits[] = "0123456789ABCDEF";

} // namespace

quint32 requestSum(const QString &frameText)
{
    const int len = frameText.size();
    if (len < 5)
        return kSumOffset;
    const bool marker = usesTextMarker(frameText);
    quint32 sum = 0;
    // Example: 55aa0102 sums the bytes 01 and 02 to 3 and returns 0x5558, which sumToText writes
    // as 585500.
    for (int i = 4; i < len; i += 2) {
        const int hi = hexDigitValue(frameText.at(i));
        if (i + 1 >= len) {
            // A dangling last character counts as a one-digit number.
            if (hi >= 0)
                sum += quint32(hi);
            break;
        }
        const int lo = hexDigitValue(frameText.at(i + 1));
        if (hi >= 0 && lo >= 0)
            sum += quint32(hi * 16 + lo);
        else if (marker && frameText.at(i) == QLatin1Char('\\') && frameText.at(i + 1) == QLatin1Char('u'))
            sum += 0xEF;
        // Any other non-hex pair is worth nothing.
    }
    return sum + kSumOffset;
}

QString sumToText(quint32 sum)
{
    // Only 24 bits are kept: 0x123456 becomes 563412, low byte first.
    sum &= 0xFFFFFF;
    return hexByte(int(sum & 0xFF)) + hexByte(int((sum >> 8) & 0xFF)) + hexByte(int((sum >> 16) & 0xFF));
}

QString checksumText(const QString &frameText)
{
    return sumToText(requestSum(frameText));
}

QByteArray textToBytes(const QString &text)
{
    // Written in place: every frame and every reply goes through here.
    QByteArray out(text.size() / 2, Qt::Uninitialized);
    char *d = out.data();
    int n = 0;
    int pending = 0;
    bool havePending = false;
    // Spaces are skipped, so 0a ff and 0aff give the same two bytes. A final unpaired digit is
    // dropped by the resize. n never exceeds the allocated size, because each byte uses two
    // non-space characters.
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        const int v = hexDigitValue(c);
        if (!havePending) {
            pending = v;
            havePending = true;
        } else {
            d[n++] = char((pending * 16 + v) & 0xFF);
            havePending = false;
        }
    }
    out.resize(n);
    return out;
}

QString bytesToText(const QByteArray &bytes)
{
    // Lowercase with no separators: the bytes 0A FF give 0aff.
    QString out(bytes.size() * 2, Qt::Uninitialized);
    QChar *d = out.data();
    for (char b : bytes) {
        const auto u = uchar(b);
        *d++ = QLatin1Char(kHexDigits[u >> 4]);
        *d++ = QLatin1Char(kHexDigits[u & 0xF]);
    }
    return out;
}

// Uppercase with a space after every byte, including the last: 0A FF gives "0A FF ".
QString bytesToViewText(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() * 3);
    for (char b : bytes) {
        const auto u = uchar(b);
        out += QLatin1Char(kUpperHexDigits[u >> 4]);
        out += QLatin1Char(kUpperHexDigits[u & 0xF]);
        out += QLatin1Char(' ');
    }
    return out;
}

int lengthField(const QString &frameText)
{
    if (frameText.size() < kHeaderChars)
        return -1;
    // Strict digits: QString::toInt would also take a sign or blanks from a garbled header.
    int value = 0;
    // The length is a 16-bit field stored low byte first, so its second byte is read first: 0100
    // gives 1 and 3412 gives 0x1234.
    for (int k : {2, 3, 0, 1}) {
        const int v = hexDigitValue(frameText.at(kLengthPos + k));
        if (v < 0)
            return -1;
        value = value * 16 + v;
    }
    return value;
}

bool replyChecksumOk(const QString &replyText, quint32 *computed, quint32 *received)
{
    const int n = lengthField(replyText);
    // The text must hold the header, n data bytes and the checksum; any text after them is
    // ignored.
    if (n < 0 || replyText.size() < kHeaderChars + 2 * n + kChecksumChars)
        return false;
    const int end = kHeaderChars + 2 * n;
    quint32 sum = kSumOffset;
    // Unlike requestSum, any non-hex pair fails the check, and no marker pair counts as EF.
    for (int i = 4; i < end; i += 2) {
        const int hi = hexDigitValue(replyText.at(i));
        const int lo = hexDigitValue(replyText.at(i + 1));
        if (hi < 0 || lo < 0)
            return false;
        sum += quint32(hi * 16 + lo);
    }
    sum &= 0xFFFFFF;
    quint32 got = 0;
    for (int k = 0; k < 3; ++k) {
        const int hi = hexDigitValue(replyText.at(end + 2 * k));
        const int lo = hexDigitValue(replyText.at(end + 2 * k + 1));
        if (hi < 0 || lo < 0)
            return false;
        got |= quint32(hi * 16 + lo) << (8 * k);
    }
    if (computed)
        *computed = sum;
    if (received)
        *received = got;
    return sum == got;
}

QString hexByte(int value)
{
    // Only the low 8 bits count: 300 gives 2c and -1 gives ff.
    const auto u = uint(value) & 0xFF;
    return QString(QLatin1Char(kHexDigits[u >> 4])) + QLatin1Char(kHexDigits[u & 0xF]);
}

QString le16(quint16 value)
{
    return hexByte(value & 0xFF) + hexByte(value >> 8);
}

QString le32(quint32 value)
{
    // For example, le32(0x12345678) gives 78563412, low byte first.
    return le16(quint16(value & 0xFFFF)) + le16(quint16(value >> 16));
}

} // namespace FrameCodec

// A plain alias for FrameCodec::bytesToText, declared outside the namespace.
QString ByteArray2String(const QByteArray &bytes)
{
    return FrameCodec::bytesToText(bytes);
}
