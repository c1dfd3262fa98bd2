/*
 * Turns a simple-screen setting into a ScreenLayout of placed cards. It first validates the
 * pattern, block sizes, area ports and arrangement, and any failure returns an empty layout with
 * the error set. It then places each port block or area at a cell offset within the wall. Finally
 * it walks the block's cabling pattern through CablingPattern::walk to number and position its
 * cards. choosePort keeps the four areas on four distinct ports by swapping.
 */
#include "SimpleScreen.h"

#include "CablingPattern.h"
#include "ScreenLimits.h"

namespace {

// One block of cells with its own pattern and port, plus its top-left offset within the wall,
// counted in cells.
struct PlacedBlock
{
    int columns;
    int rows;
    int pattern;
    int port;
    int columnOffset;
    int rowOffset;
};

} // namespace

ScreenLayout SimpleScreen::layout(QString *error) const
{
    // Cleared first so that a successful call leaves no message from an earlier failure.
    if (error)
        error->clear();
    QVector<PlacedBlock> blocks;
    if (level == Level::Simple) {
        if (!ScreenLimits::pattern(pattern, error))
            return {};
        // Patterns below 4 are treated as horizontal and the rest as vertical. The orientation
        // decides whether blocks stack downwards or sit side by side.
        const bool horizontal = pattern < 4;
        int offset = 0;
        for (int k = 0; k < 4; ++k) {
            const SimpleScreen::Block &b = ports[size_t(k)];
            if (!ScreenLimits::gridSize(b.columns, ScreenLimits::columnsName(), error)
                || !ScreenLimits::gridSize(b.rows, ScreenLimits::rowsName(), error))
                return {};
            // Horizontal blocks are stacked downwards, vertical ones side by side.
            blocks << PlacedBlock{b.columns, b.rows, pattern, k + 1, horizontal ? 0 : offset, horizontal ? offset : 0};
            // For example, horizontal blocks of 3, 2, 4 and 1 rows get row offsets 0, 3, 5 and 9.
            offset += horizontal ? b.rows : b.columns;
        }
    } else {
        // Accepts 0..2, the values of Arrangement, so the switch below always hits a case.
        if (!ScreenLimits::inRange(arrangement, 0, 2, arrangementName(), error))
            return {};
        int columnSum = 0;
        int rowSum = 0;
        for (int k = 0; k < 4; ++k) {
            const Area &a = areas[size_t(k)];
            if (!ScreenLimits::pattern(a.pattern, error) || !ScreenLimits::inRange(a.port, 1, 4, portName(), error)
                || !ScreenLimits::gridSize(a.columns, ScreenLimits::columnsName(), error)
                || !ScreenLimits::gridSize(a.rows, ScreenLimits::rowsName(), error))
                return {};
            int columnOffset = 0;
            int rowOffset = 0;
            // For LeftToRight and TopToBottom the offset is the running sum of the earlier areas.
            // Areas with columns 4, 3 and 5 side by side start at columns 0, 4 and 7.
            switch (Arrangement(arrangement)) {
            case Arrangement::LeftToRight:
                columnOffset = columnSum;
                break;
            case Arrangement::TopToBottom:
                rowOffset = rowSum;
                break;
            // Every square offset is taken from area 1's size. With area 1 at 4 x 3 cells, area 2
            // starts at (0, 3), area 3 at (4, 0) and area 4 at (4, 3).
            case Arrangement::Square:
                columnOffset = k >= 2 ? areas[0].columns : 0;
                rowOffset = k == 1 || k == 3 ? areas[0].rows : 0;
                break;
            }
            blocks << PlacedBlock{a.columns, a.rows, a.pattern, a.port, columnOffset, rowOffset};
            columnSum += a.columns;
            rowSum += a.rows;
        }
    }

    ScreenLayout l;
    l.kind = ScreenKind::Simple;
    l.startX = startX;
    l.startY = startY;
    l.cardWidth = cardWidth;
    l.cardHeight = cardHeight;
    for (const PlacedBlock &b : blocks) {
        // The walk yields 1-based cells in cabling order. The -1 below makes them 0-based, and
        // each card's number is its position in the walk, restarting at 1 for every block.
        const QVector<QPoint> cells = CablingPattern::walk(b.pattern, b.columns, b.rows);
        for (int i = 0; i < cells.size(); ++i) {
            ScreenCard c;
            c.sendingCard = sendingCard;
            c.port = b.port;
            c.number = i + 1;
            c.column = cells[i].x() - 1 + b.columnOffset;
            c.row = cells[i].y() - 1 + b.rowOffset;
            // Pixel positions come from the grid position alone. Column 2 with startX 100 and
            // cards 128 wide gives x = 356.
            c.x = startX + qint64(c.column) * cardWidth;
            c.y = startY + qint64(c.row) * cardHeight;
            c.width = cardWidth;
            c.height = cardHeight;
            // The layout's columns and rows are the extent of the cards actually placed, not the
            // typed wall size.
            l.columns = qMax(l.columns, c.column + 1);
            l.rows = qMax(l.rows, c.row + 1);
            l.cards << c;
        }
    }
    return l;
}

void SimpleScreen::choosePort(std::array<Area, 4> &areas, int area, int port)
{
    // An area outside 0..3 or a port outside 1..4 is ignored without any change.
    if (area < 0 || area > 3 || port < 1 || port > 4)
        return;
    // Ports 1, 2, 3, 4 with area 0 choosing port 3 become 3, 2, 1, 4. Choosing the port an area
    // already holds changes nothing.
    const int previous = areas[size_t(area)].port;
    for (Area &other : areas) {
        if (&other != &areas[size_t(area)] && other.port == port)
            other.port = previous;
    }
    areas[size_t(area)].port = port;
}

bool SimpleScreen::operator==(const SimpleScreen &o) const
{
    return startX == o.startX && startY == o.startY && columns == o.columns && rows == o.rows
        && cardWidth == o.cardWidth && cardHeight == o.cardHeight && virtualMode == o.virtualMode
        && sendingCard == o.sendingCard && level == o.level && pattern == o.pattern && ports == o.ports
        && areas == o.areas && arrangement == o.arrangement;
}
