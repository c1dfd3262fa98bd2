#include "BoardStamper.h"

#include <QCoreApplication>

#include "protocol/FrameCodec.h"

namespace BoardStamper {
namespace {

// Frames that address their board themselves (detection, screen-connection reads,
// correction data) keep the board byte they were built with.
bool keepsBoardForAll(QStringView code)
{
    static const QStringList kCodes = {
        QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("3201"), QStringLiteral("3301"),
        QStringLiteral("3202"), QStringLiteral("0100"), QStringLiteral("0303"), QStringLiteral("d001")};
    return kCodes.contains(code);
}

bool keepsBoardOnRead(QStringView code)
{
    static const QStringList kCodes = {QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("3201"),
                                       QStringLiteral("3301"), QStringLiteral("0100"), QStringLiteral("0303")};
    return kCodes.contains(code);
}

void setBoard(QString &frame, QLatin1String board)
{
    if (frame.size() >= FrameCodec::kBoardPos + 2) {
        frame[FrameCodec::kBoardPos] = board.at(0);
        frame[FrameCodec::kBoardPos + 1] = board.at(1);
    }
}

// FrameCodec::checksumText, written straight into the frame's spare room: a list is stamped
// whole before its first frame goes out, so this runs for every byte of an upgrade file.
void appendChecksum(QString &frame)
{
    static const char kHex[] = "0123456789abcdef";
    const quint32 sum = FrameCodec::requestSum(frame) & 0xFFFFFF;
    for (int shift = 0; shift < 24; shift += 8) {
        const quint32 byte = (sum >> shift) & 0xFF;
        frame += QLatin1Char(kHex[byte >> 4]);
        frame += QLatin1Char(kHex[byte & 0xF]);
    }
}

} // namespace

Result stamp(const QStringList &frames, int selection)
{
    using namespace FrameCodec;
    Result r;
    r.frames.reserve(frames.size());
    const QByteArray selected = hexByte(selection).toLatin1();
    for (const QString &original : frames) {
        const QStringRef code = original.midRef(kCodePos, 4);
        const bool read = original.midRef(kDirectionPos, 2) == QLatin1String("00");
        // One allocation per frame, with room for the checksum.
        QString frame;
        frame.reserve(original.size() + kChecksumChars);
        frame.append(original);
        if (selection <= 0) {
            if (code == QLatin1String("3302")) {
                r.refusal = QCoreApplication::translate("CommandEngine", "请先选择板卡地址再进行亮色度校正！");
                r.frames.clear();
                return r;
            }
            if (code == QLatin1String("3403")) {
                r.refusal = QCoreApplication::translate("CommandEngine", "请先选择板卡地址再检测灯板flash！");
                r.frames.clear();
                return r;
            }
            if (!keepsBoardForAll(code))
                setBoard(frame, read ? QLatin1String("01") : QLatin1String("ff"));
        } else if (!read || !keepsBoardOnRead(code)) {
            setBoard(frame, QLatin1String(selected));
        }
        appendChecksum(frame);
        r.frames << frame;
    }
    return r;
}

} // namespace BoardStamper
