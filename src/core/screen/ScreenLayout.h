#pragma once

#include <QSize>
#include <QVector>

enum class ScreenKind { Simple = 0, Standard = 1, Complex = 2 };

// One receiving card: on which output it hangs and which rectangle of the picture it shows.
// Pixel values are 64-bit so that a sum like start X + column x width cannot wrap before the
// limits check sees it.
struct ScreenCard
{
    static constexpr int kHdmiPort = 0;

    int sendingCard = 1;
    int port = kHdmiPort; // 0 the HDMI output, 1..4 a BNC port
    int number = 1;
    int column = -1; // grid cell counted from 0; -1 for a card of the free list
    int row = -1;
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;

    bool onGrid() const { return column >= 0 && row >= 0; }
    bool operator==(const ScreenCard &o) const;
    bool operator!=(const ScreenCard &o) const { return !(*this == o); }
};

// A wall as the page, the table, the picture and krmctl see it: the grid it was laid out on
// and its cards, each port's cards in connection order.
struct ScreenLayout
{
    ScreenKind kind = ScreenKind::Standard;
    qint64 startX = 0;
    qint64 startY = 0;
    int columns = 0; // grid size; 0 for a free list
    int rows = 0;
    qint64 cardWidth = 0;
    qint64 cardHeight = 0;
    bool hideLine = false;
    QVector<ScreenCard> cards;

    // The cards of one output in connection order (port 0: HDMI).
    QVector<ScreenCard> cardsOn(int port) const;
    // The ports 1..4 that carry at least one card.
    QVector<int> usedBncPorts() const;
    // Right and bottom edge of the picture the cards cover, counted from 0.
    QSize wallSize() const;

    bool operator==(const ScreenLayout &o) const;
    bool operator!=(const ScreenLayout &o) const { return !(*this == o); }
};
