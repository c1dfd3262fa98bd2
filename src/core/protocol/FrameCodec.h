#pragma once

#include <QByteArray>
#include <QString>

// Frame text <-> bytes, and the request/reply checksums.
// A frame text is two lowercase hex characters per byte, no separators.
namespace FrameCodec {

// Character offsets of the header fields inside a frame text.
constexpr int kHeadPos = 0;
constexpr int kStatusPos = 4;
constexpr int kCodePos = 6;
constexpr int kSourcePos = 10;
constexpr int kBoardPos = 12;
constexpr int kReceiverPos = 16;
constexpr int kDirectionPos = 22;
constexpr int kAddressPos = 26;
constexpr int kLengthPos = 34;
constexpr int kDataPos = 38;
constexpr int kHeaderChars = 38;
constexpr int kChecksumChars = 6;

// Sum of a request text, before the 0x5555 offset is formatted (see checksumText).
quint32 requestSum(const QString &frameText);
// The six characters the engine appends: the sum as a 24-bit little-endian number.
QString checksumText(const QString &frameText);
inline QString withChecksum(const QString &frameText) { return frameText + checksumText(frameText); }
QString sumToText(quint32 sum);

// Pairs of characters become bytes; spaces are skipped; a non-hex character is worth
// -1 as a nibble, so the pair "\u" becomes 0xEF (the text-field marker on the wire).
QByteArray textToBytes(const QString &text);
// Each byte as two lowercase hex digits.
QString bytesToText(const QByteArray &bytes);
// Upper-case pairs each followed by a blank, as the command view shows them.
QString bytesToViewText(const QByteArray &bytes);

// Reply checksum: bytes 2..end of data plus 0x5555 against the trailing 24-bit LE value.
// Returns false when the text is too short to hold its own length field and checksum.
bool replyChecksumOk(const QString &replyText, quint32 *computed = nullptr, quint32 *received = nullptr);

// Data length announced by a frame's length field (little-endian), or -1 when absent/garbled.
int lengthField(const QString &frameText);

// Little-endian hex of a 16- or 32-bit value, as frame fields carry them ("8007" is 1920).
QString le16(quint16 value);
QString le32(quint32 value);
QString hexByte(int value);
// The value of one hex digit, or -1 for any other character.
int hexDigitValue(QChar c);

} // namespace FrameCodec

// The name the rest of the system calls the byte-to-text conversion by.
QString ByteArray2String(const QByteArray &bytes);
