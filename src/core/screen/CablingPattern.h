#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QStringList>
#include <QVector>

// The eight serpentine cabling patterns of a simple screen: 0-3 run along rows entering at
// top left, bottom left, top right, bottom right; 4-7 the same corners running along columns.
class CablingPattern
{
    Q_DECLARE_TR_FUNCTIONS(CablingPattern)
public:
    static constexpr int kCount = 8;

    static bool valid(int pattern) { return pattern >= 0 && pattern < kCount; }
    // The combo texts, in pattern order.
    static QStringList texts();

    // Column and row (both from 1) of card i (from 1) in a block of columns x rows.
    // The pattern must be valid and 1 <= i <= columns x rows.
    static QPoint place(int pattern, int columns, int rows, int i);
    // place() for i = 1..columns x rows.
    static QVector<QPoint> walk(int pattern, int columns, int rows);
};
