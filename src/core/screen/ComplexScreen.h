#pragma once

#include <QCoreApplication>
#include <QVector>

#include "ScreenLayout.h"

// A free list of receiving cards, one table row each, in the order the user entered them.
class ComplexScreen
{
    Q_DECLARE_TR_FUNCTIONS(ComplexScreen)
public:
    // Cards of ports 1..4, each port ordered by card number. The numbers of a port must run
    // 1, 2, 3 ... without gap or repeat: the cutting table gives the n-th rectangle to the n-th
    // card of the cable, so a gap would shift every card after it. Empty with the message
    // otherwise.
    static ScreenLayout layout(const QVector<ScreenCard> &rows, QString *error);

    // Whether the list already holds a card with the same sending card, port and number
    // (skipping row `except`, the row being edited).
    static bool contains(const QVector<ScreenCard> &rows, const ScreenCard &card, int except = -1);

    static QString gapText() { return tr("复杂显示屏连接配置接收卡编号不连续！"); }
    static QString duplicateText() { return tr("该接收卡已存在！\n\n"); }
};
