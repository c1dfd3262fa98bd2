/*
 * Equality, per-port filtering and picture bounds for the card and layout structs; equality
 * compares every field, and the card lists in order.
 */
#include "ScreenLayout.h"

#include <algorithm>
#include <climits>

bool ScreenCard::operator==(const ScreenCard &o) const
{
    return sendingCard == o.sendingCard && port == o.port && number == o.number && column == o.column
        && row == o.row && x == o.x && y == o.y && width == o.width && height == o.height;
}

QVector<ScreenCard> ScreenLayout::cardsOn(int port) const
{
    QVector<ScreenCard> out;
    // The layout's order is kept, and that order is the connection order on the output.
    for (const ScreenCard &c : cards) {
        if (c.port == port)
            out << c;
    }
    return out;
}

QVector<int> ScreenLayout::usedBncPorts() const
{
    QVector<int> out;
    for (int port = 1; port <= 4; ++port) {
        if (std::any_of(cards.cbegin(), cards.cend(), [port](const ScreenCard &c) { return c.port == port; }))
            out << port;
    }
    return out;
}

QSize ScreenLayout::wallSize() const
{
    // Starting both edges at 0 means an empty layout gives 0 by 0, and cards at negative positions
    // cannot pull an edge below 0.
    qint64 right = 0;
    qint64 bottom = 0;
    for (const ScreenCard &c : cards) {
        right = std::max(right, c.x + c.width);
        bottom = std::max(bottom, c.y + c.height);
    }
    // Edges past INT_MAX are clamped because QSize holds int.
    return QSize(int(std::min<qint64>(right, INT_MAX)), int(std::min<qint64>(bottom, INT_MAX)));
}

bool ScreenLayout::operator==(const ScreenLayout &o) const
{
    return kind == o.kind && startX == o.startX && startY == o.startY && columns == o.columns && rows == o.rows
        && cardWidth == o.cardWidth && cardHeight == o.cardHeight && hideLine == o.hideLine && cards == o.cards;
}
