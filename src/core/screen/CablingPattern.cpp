/*
 * Maps a card's position in the cable order to its column and row for each of the eight serpentine
 * patterns, and lists the pattern names for the combo box. place computes one card straight from
 * its index, with no state. walk calls it for every index in turn, so its result is the whole path
 * of the cable through the block.
 */
#include "CablingPattern.h"

QStringList CablingPattern::texts()
{
    return {tr("左上角入,水平串线"), tr("左下角入,水平串线"), tr("右上角入,水平串线"), tr("右下角入,水平串线"),
            tr("左上角入,垂直串线"), tr("左下角入,垂直串线"), tr("右上角入,垂直串线"), tr("右下角入,垂直串线")};
}

QPoint CablingPattern::place(int pattern, int columns, int rows, int i)
{
    const int n = columns;
    const int m = rows;
    const bool horizontal = pattern < 4;
    // q counts the rows (columns for patterns 4-7) filled before card i, and rest is its place in
    // the next one; rest 0 means card i ends line q.
    const int q = i / (horizontal ? n : m);
    const int rest = i % (horizontal ? n : m);
    const bool qOdd = q % 2 == 1;
    int c = 1;
    int r = 1;
    switch (pattern) {
    case 0:
        // For pattern 0 on 3 columns, i = 4 gives q = 1 and rest = 1, so row 2; an even row runs
        // right to left, giving column 3. i = 3 gives rest 0, the end of row 1 at column 3.
        if (rest == 0) {
            r = q;
            c = qOdd ? n : 1;
        } else {
            r = q + 1;
            c = r % 2 == 1 ? rest : n - rest + 1;
        }
        break;
    case 1:
        if (rest == 0) {
            r = m - q + 1;
            c = qOdd ? n : 1;
        } else {
            r = m - q;
            c = !qOdd ? rest : n - rest + 1;
        }
        break;
    case 2:
        if (rest == 0) {
            r = q;
            c = qOdd ? 1 : n;
        } else {
            r = q + 1;
            c = r % 2 == 1 ? n - rest + 1 : rest;
        }
        break;
    case 3:
        if (rest == 0) {
            r = m - q + 1;
            c = qOdd ? 1 : n;
        } else {
            r = m - q;
            c = !qOdd ? n - rest + 1 : rest;
        }
        break;
    case 4:
        if (rest == 0) {
            c = q;
            r = qOdd ? m : 1;
        } else {
            c = q + 1;
            r = c % 2 == 1 ? rest : m - rest + 1;
        }
        break;
    case 5:
        if (rest == 0) {
            c = q;
            r = qOdd ? 1 : m;
        } else {
            c = q + 1;
            r = c % 2 == 1 ? m - rest + 1 : rest;
        }
        break;
    case 6:
        if (rest == 0) {
            c = n - q + 1;
            r = qOdd ? m : 1;
        } else {
            c = n - q;
            r = !qOdd ? rest : m - rest + 1;
        }
        break;
    // This branch serves pattern 7 and, since place does not check its input, any other value.
    default:
        if (rest == 0) {
            c = n - q + 1;
            r = qOdd ? 1 : m;
        } else {
            c = n - q;
            r = !qOdd ? m - rest + 1 : rest;
        }
        break;
    }
    return QPoint(c, r);
}

QVector<QPoint> CablingPattern::walk(int pattern, int columns, int rows)
{
    QVector<QPoint> out;
    // Unlike place, walk checks its inputs and returns an empty path for an invalid pattern or an
    // empty block.
    if (!valid(pattern) || columns <= 0 || rows <= 0)
        return out;
    out.reserve(columns * rows);
    for (int i = 1; i <= columns * rows; ++i)
        out << place(pattern, columns, rows, i);
    return out;
}
