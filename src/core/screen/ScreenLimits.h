#pragma once

#include <QCoreApplication>
#include <QVector>

#include "ScreenLayout.h"

// What a cutting table can carry. A value outside is refused with a message that names it:
// a plain conversion would wrap it into a different, valid-looking frame.
class ScreenLimits
{
    Q_DECLARE_TR_FUNCTIONS(ScreenLimits)
public:
    static constexpr qint64 kMaxPixel = 0xFFFF; // 16-bit coordinates, widths, heights
    static constexpr qint64 kMaxByte = 0xFF;    // columns, rows, card numbers, cards per output
    // An HDMI card is addressed by its number, and FF addresses every card: card 255 would
    // hand its rectangle to the whole wall.
    static constexpr qint64 kMaxHdmiCard = 0xFE;

    static bool inRange(qint64 value, qint64 lo, qint64 hi, const QString &what, QString *error);
    static bool pixel(qint64 value, const QString &what, QString *error) { return inRange(value, 0, kMaxPixel, what, error); }
    static bool gridSize(qint64 value, const QString &what, QString *error) { return inRange(value, 0, kMaxByte, what, error); }
    static bool pattern(qint64 value, QString *error);
    // Count, numbers (1..maxNumber) and rectangles of one output's cards.
    static bool cards(const QVector<ScreenCard> &cards, qint64 maxNumber, QString *error);

    static QString outOfRangeText(const QString &what, qint64 value, qint64 lo, qint64 hi);
    static QString startXName() { return tr("起始X"); }
    static QString startYName() { return tr("起始Y"); }
    static QString widthName() { return tr("板卡宽度"); }
    static QString heightName() { return tr("板卡高度"); }
    static QString columnsName() { return tr("列数"); }
    static QString rowsName() { return tr("行数"); }
    static QString cardCountName() { return tr("板卡数量"); }
    static QString cardNumberName() { return tr("接收卡编号"); }
    static QString patternName() { return tr("串线方式"); }
    static QString ofCard(int number, const QString &what) { return tr("接收卡%1的%2").arg(number).arg(what); }
};
