#include "BoardStamper.h"

#include <QCoreApplication>

#include "protocol/FrameCodec.h"

namespace BoardStamper {
namespace {

// Frames that address their board themselves (detection, screen-connection reads,
// correction data) keep the board byte they were built with.
bool keepsBoardForAll(const QString &code)
{
    static const QStringList kCodes = {
        QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("3201"), QStringLiteral("3301"),
        QStringLiteral("3202"), QStringLiteral("0100"), QStringLiteral("0303"), QStringLiteral("d001")};
    return kCodes.contains(code);
}

bool keepsBoardOnRead(const QString &code)
{
    static const QStringList kCodes = {QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("3201"),
                                       QStringLiteral("3301"), QStringLiteral("0100"), QStringLiteral("0303")};
    return kCodes.contains(code);
}

void setBoard(QString &frame, const QString &board)
{
    if (frame.size() >= FrameCodec::kBoardPos + 2)
        frame.replace(FrameCodec::kBoardPos, 2, board);
}

} // namespace

Result stamp(const QStringList &frames, int selection)
{
    using namespace FrameCodec;
    Result r;
    for (QString frame : frames) {
        const QString code = frame.mid(kCodePos, 4);
        const bool read = frame.midRef(kDirectionPos, 2) == QLatin1String("00");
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
                setBoard(frame, read ? QStringLiteral("01") : QStringLiteral("ff"));
        } else if (!read || !keepsBoardOnRead(code)) {
            setBoard(frame, hexByte(selection));
        }
        r.frames << withChecksum(frame);
    }
    return r;
}

} // namespace BoardStamper
