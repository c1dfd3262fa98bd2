/*
 * Builds correction frames as hex text. Every frame comes from `frame`, which joins the code, a
 * fixed target part, a write or read flag, an eight-digit address and a little-endian 16-bit byte
 * count. Uploads and read-backs are lists: a header frame, a start frame, one frame per block or
 * row, then an end frame. Their addresses pair the total index with the running index.
 */
#include "CorrectionFrames.h"

#include "protocol/FrameCodec.h"

namespace CorrectionFrames {

namespace {

// The byte count is taken from `bytes`, not from `data`. This lets a read frame state the length
// it wants while sending no data.
QString frame(const QString &code, bool write, const QString &address, int bytes, const QString &data)
{
    return QStringLiteral("55aa00") + code + QStringLiteral("fe0100ffffff") + (write ? QStringLiteral("0100") : QStringLiteral("0000"))
        + address + FrameCodec::le16(quint16(bytes)) + data;
}

} // namespace

QString indexText(int n)
{
    // Masks to 16 bits, so 65535 gives "ffff" and 65536 wraps to "0000".
    return QStringLiteral("%1").arg(n & 0xFFFF, 4, 16, QLatin1Char('0'));
}

QString headerFrame(const QString &productName)
{
    QString data;
    data.reserve(64);
    for (int i = 0; i < 8; ++i) {
        const ushort c = i < productName.size() ? productName.at(i).unicode() : 0;
        data += FrameCodec::hexByte(c < 256 ? c : 0);
    }
    // Eight name bytes are 16 digits, and these 48 zero digits make the data 64 digits, matching
    // the 32 bytes declared below.
    data += QString(48, QLatin1Char('0'));
    return frame(QStringLiteral("3402"), true, QStringLiteral("00000000"), 32, data);
}

QStringList uploadList(const QStringList &blocks, const QString &productName)
{
    const int count = int(blocks.size());
    // The total index is the block count plus one. With 3 blocks it is "0004", and the end frame
    // uses "0004" as its running index as well.
    const QString n = indexText(count + 1);
    QStringList frames;
    frames.reserve(count + 3);
    frames << headerFrame(productName);
    frames << frame(QStringLiteral("3202"), true, n + QStringLiteral("0000"), 1, QStringLiteral("02"));
    for (int i = 0; i < count; ++i) {
        const QString &block = blocks.at(i);
        // The byte count is half the hex digits, which `CoefficientFile` has already made even.
        frames << frame(QStringLiteral("3302"), true, n + indexText(i + 1), int(block.size() / 2), block);
    }
    frames << frame(QStringLiteral("3202"), true, n + indexText(count + 1), 1, QStringLiteral("01"));
    return frames;
}

QStringList readBackList(int rows, int columns, const QString &productName)
{
    const QString r = indexText(rows);
    QStringList frames;
    frames.reserve(rows + 3);
    frames << headerFrame(productName);
    frames << frame(QStringLiteral("3202"), false, r + QStringLiteral("0000"), 1, QStringLiteral("02"));
    // Each row asks for 18 bytes per column. For example, 100 columns gives 1800 bytes per row
    // frame.
    const int length = columns * kBytesPerColumn;
    for (int i = 1; i <= rows; ++i)
        frames << frame(QStringLiteral("3302"), false, r + indexText(i), length, QString());
    // The end frame's index follows the rows, as the upload's end frame follows its blocks.
    frames << frame(QStringLiteral("3202"), false, r + indexText(rows + 1), 1, QStringLiteral("01"));
    return frames;
}

QString flashSwitchFrame(bool on)
{
    return frame(QStringLiteral("3401"), true, QStringLiteral("00000000"), 1, on ? QStringLiteral("01") : QStringLiteral("00"));
}

QString flashSaveFrame()
{
    return frame(QStringLiteral("3401"), true, QStringLiteral("00000000"), 1, QStringLiteral("02"));
}

QString flashDetectFrame()
{
    return frame(QStringLiteral("3403"), false, QStringLiteral("00000000"), 1, QString());
}

QString saveCalibrationFrame()
{
    return frame(QStringLiteral("3304"), true, QStringLiteral("00000000"), 1, QStringLiteral("00"));
}

QString globalSetFrame(const GlobalCoefficients &coefficients)
{
    return frame(QStringLiteral("3305"), true, QStringLiteral("00000000"), 18, coefficients.dataText());
}

QString globalReadFrame()
{
    return frame(QStringLiteral("3305"), false, QStringLiteral("00000000"), 18, QString());
}

QStringList calibrationSwitchFrames(bool brightness, bool chroma)
{
    // The brightness frame comes first, then the chroma frame. Each carries a single byte, 01 for
    // on and 00 for off.
    return {frame(QStringLiteral("3002"), true, QStringLiteral("a9000000"), 1, FrameCodec::hexByte(brightness ? 1 : 0)),
            frame(QStringLiteral("3102"), true, QStringLiteral("aa000000"), 1, FrameCodec::hexByte(chroma ? 1 : 0))};
}

QString calibrationStateReadFrame()
{
    return frame(QStringLiteral("3002"), false, QStringLiteral("a9000000"), 1, QString());
}

} // namespace CorrectionFrames

namespace CorrectionFrames {

QStringList boardFlashReadFrames(const QList<CardLocation> &cards)
{
    QStringList out;
    // Unlike the frames above, these target one card: the port is a single byte and the card
    // number is written low byte first.
    for (const CardLocation &c : cards)
        out << QStringLiteral("%1%2%3%4%5%6%7%8%9%10")
                   .arg(QStringLiteral("55aa00"), QStringLiteral("4002"), QStringLiteral("fe01"), QStringLiteral("00"),
                        FrameCodec::hexByte(c.port), FrameCodec::le16(quint16(c.card)), QStringLiteral("0100"),
                        QStringLiteral("34000000"), QStringLiteral("0100"), QStringLiteral("01"));
    return out;
}

QStringList resetCoordinateFrames()
{
    QStringList out;
    // Builds the column frame, then the row frame. The second `arg` fills markers %10 and %11,
    // since one `arg` call takes at most nine strings.
    for (const QString &code : {QStringLiteral("3801"), QStringLiteral("3901")})
        out << QStringLiteral("%1%2%3%4%5%6%7%8%9%10%11")
                   .arg(QStringLiteral("55aa00"), code, QStringLiteral("fe"), QStringLiteral("01"), QStringLiteral("01"),
                        QStringLiteral("ff"), QStringLiteral("ffff"), QStringLiteral("0100"),
                        QStringLiteral("00000000"))
                   .arg(QStringLiteral("0100"), QStringLiteral("01"));
    return out;
}

} // namespace CorrectionFrames
