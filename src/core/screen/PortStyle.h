#pragma once

#include <QCoreApplication>
#include <QString>

// How an output's cells look, as data: the connection table and the wall picture both draw
// from here, so a card looks the same on screen and on paper. Colours are "#RRGGBB" names
// (the core has no QColor); output 0 is HDMI, 1..4 the BNC ports.
class PortStyle
{
    Q_DECLARE_TR_FUNCTIONS(PortStyle)
public:
    static QString textColour(int output);
    static QString assignedBackground() { return QStringLiteral("#EEA2AD"); }
    static QString unassignedText() { return QStringLiteral("#A9A9A9"); }       // rgb(169, 169, 169)
    static QString unassignedBackground() { return QStringLiteral("#FFFAFA"); } // rgb(255, 250, 250)

    // Cell labels. An HDMI card has no sending card or port, so its label names the card alone.
    static QString hdmiLabel(int number, qint64 width, qint64 height);
    static QString bncLabel(int sendingCard, int port, int number, qint64 width, qint64 height);
    static QString unassignedLabel(bool hdmi);
};
