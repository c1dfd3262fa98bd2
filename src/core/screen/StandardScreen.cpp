/*
 * Builds a standard screen's layout from the cells clicked per output, and maps a pixel position
 * back to a grid cell. Reading back uses cellAt to select cells, and layout turns the selected
 * cells into cards.
 */
#include "StandardScreen.h"

ScreenLayout StandardScreen::layout(bool hdmi) const
{
    ScreenLayout l;
    l.kind = ScreenKind::Standard;
    l.startX = startX;
    l.startY = startY;
    l.columns = columns;
    l.rows = rows;
    l.cardWidth = cardWidth;
    l.cardHeight = cardHeight;
    l.hideLine = hideLine;
    // HDMI covers only output 0; BNC covers outputs 1..4 in port order.
    const int first = hdmi ? 0 : 1;
    const int last = hdmi ? 0 : 4;
    for (int output = first; output <= last; ++output) {
        const QVector<QPoint> &list = cells[size_t(output)];
        for (int i = 0; i < list.size(); ++i) {
            ScreenCard c;
            c.sendingCard = sendingCard;
            c.port = output;
            // Numbering follows click order from the output's start number. With start number 5,
            // the third clicked cell becomes card 7.
            c.number = startNumbers[size_t(output)] + i;
            c.column = list[i].x();
            c.row = list[i].y();
            // Cells are already 0-based, so column 2 with startX 100 and cards 128 wide gives x =
            // 356.
            c.x = startX + qint64(c.column) * cardWidth;
            c.y = startY + qint64(c.row) * cardHeight;
            c.width = cardWidth;
            c.height = cardHeight;
            l.cards << c;
        }
    }
    return l;
}

QPoint StandardScreen::cellAt(qint64 x, qint64 y) const
{
    // Checking x and y against the start first makes both divisions non-negative, and the size
    // test avoids dividing by zero.
    if (cardWidth <= 0 || cardHeight <= 0 || x < startX || y < startY)
        return QPoint(-1, -1);
    // Integer division puts an edge pixel in the cell it starts. With startX 0 and width 128, x
    // 300 falls in column 2.
    const qint64 column = (x - startX) / cardWidth;
    const qint64 row = (y - startY) / cardHeight;
    if (column >= columns || row >= rows)
        return QPoint(-1, -1);
    return QPoint(int(column), int(row));
}

bool StandardScreen::operator==(const StandardScreen &o) const
{
    return startX == o.startX && startY == o.startY && columns == o.columns && rows == o.rows
        && cardWidth == o.cardWidth && cardHeight == o.cardHeight && hideLine == o.hideLine && virtualMode == o.virtualMode
        && siteBlank == o.siteBlank
        && sendingCard == o.sendingCard && cells == o.cells && startNumbers == o.startNumbers;
}
