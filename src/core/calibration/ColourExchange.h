#pragma once

#include <QCoreApplication>
#include <QString>

// The light board's colour order: the board is shown in three states, the user names the
// colour seen in each, and one "1d00" frame (address 0x1C, every receiving card) sets the order.
class ColourExchange
{
    Q_DECLARE_TR_FUNCTIONS(ColourExchange)
public:
    // Selector indexes.
    enum Colour { Blue = 0, Green = 1, Red = 2 };

    // State 1, 2 or 3 (the Part's button ids 1, 2 and 0 map to 01, 02, 03).
    static QString stateFrame(int state);
    // The data byte of the colours seen in states 1, 2 and 3; empty with a message when two
    // states name the same colour (no order fits them).
    static QString dataFor(int s1, int s2, int s3, QString *error);
    static QString exchangeFrame(int s1, int s2, int s3, QString *error);
};
