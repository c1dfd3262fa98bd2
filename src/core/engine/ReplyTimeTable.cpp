/*
 * Maps a command code to how long its reply may take and which wait-dialog text goes with it, and
 * gives the pause after a broadcast frame that gets no reply. Each branch of lookup() overrides
 * the Entry defaults it needs; codes not listed get the generic values.
 */
#include "ReplyTimeTable.h"

#include <QCoreApplication>

namespace ReplyTimeTable {
QString Entry::waitText() const
{
    // A null source, as for 3403, yields a null QString.
    return waitTextSource ? QCoreApplication::translate("CommandEngine", waitTextSource) : QString();
}

Entry lookup(const QString &code, bool isRead)
{
    Entry e;
    if (code == QLatin1String("1000")) {
        e.replyMs = 6000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "发送位置校正表，请勿进行其他操作!");
    } else if (code == QLatin1String("2102") || code == QLatin1String("2202")) {
        e.replyMs = 120000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在硬件升级，请勿进行其他操作!");
    } else if (code == QLatin1String("4001") || code == QLatin1String("4101")) {
        e.replyMs = 120000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在固化指令，请勿进行其他操作!");
    } else if (code == QLatin1String("3202") || code == QLatin1String("3302")) {
        // Only 3202 and 3302 use isRead, to pick the reading or the sending text; every other code
        // ignores it.
        e.replyMs = 60000;
        e.waitTextSource = isRead ? QT_TRANSLATE_NOOP("CommandEngine", "正在读取矫正数据，请勿进行其他操作!")
                                  : QT_TRANSLATE_NOOP("CommandEngine", "正在发送矫正数据，请勿进行其他操作!");
    } else if (code == QLatin1String("2002")) {
        e.replyMs = 3000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在接收升级完成指令，请勿进行其他操作!");
    } else if (code == QLatin1String("3403")) {
        // No text is set here, so waitText() returns a null string and the dialog keeps what it
        // shows.
        e.replyMs = 60000;
        e.keepText = true;
    } else if (code == QLatin1String("3303")) {
        e.replyMs = 15000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在发送校正状态查询，请勿进行其他操作!");
    } else if (code == QLatin1String("3304")) {
        e.replyMs = 10000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在发送校准系数固化指令，请勿进行其他操作!");
    } else {
        e.replyMs = 3000;
        e.waitTextSource = QT_TRANSLATE_NOOP("CommandEngine", "正在发送指令，请勿进行其他操作!");
        // Only codes that match no branch clear alwaysShown; every listed code keeps the default
        // true.
        e.alwaysShown = false;
    }
    return e;
}

int broadcastPauseMs(const QString &code, const QString &data, int boardCount, int upgradeMsPerBoard)
{
    if (code == QLatin1String("4001") || code == QLatin1String("4101"))
        return 1000;
    // Example: 8 boards at 5000 ms per board give 8 * 5000 + 1000 = 41000 ms; with no boards the
    // pause is still 1000 ms.
    if (code == QLatin1String("2102"))
        return boardCount * upgradeMsPerBoard + 1000;
    // 60 ms per board, so 8 boards give 480 ms and zero boards give no pause.
    if (code == QLatin1String("0b02") || code == QLatin1String("0c02"))
        return 60 * boardCount;
    // 3100 pauses only when its data is exactly "00"; any other data gives 0.
    if (code == QLatin1String("3100") && data == QLatin1String("00"))
        return 200;
    if (code == QLatin1String("b300"))
        return 3000;
    return 0;
}

} // namespace ReplyTimeTable
