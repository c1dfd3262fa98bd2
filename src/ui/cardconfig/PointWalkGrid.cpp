/*
 * Widget drawing a grid of square cells, columns by rows. It numbers the clicked cells in click
 * order and turns a left click into the cell index row × columns + column. The cell size comes
 * from the widget's current size, and drawing and hit testing both use cellSize, so they always
 * agree.
 */
#include "PointWalkGrid.h"

#include <QMouseEvent>
#include <QPainter>

PointWalkGrid::PointWalkGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pointWalkGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PointWalkGrid::setGrid(int columns, int rows)
{
    // Clamped to at least 1, so cellSize and cellRect never divide by zero.
    m_columns = qMax(1, columns);
    m_rows = qMax(1, rows);
    // updateGeometry makes the layout ask for the new size hint, which depends on the grid's
    // dimensions.
    updateGeometry();
    update();
}

void PointWalkGrid::setClicks(const QVector<int> &clicks)
{
    m_clicks = clicks;
    update();
}

int PointWalkGrid::cellSize() const
{
    // Square cells as large as the widget allows, never under 4 pixels so each stays clickable.
    return qMax(4, qMin(width() / m_columns, height() / m_rows));
}

QRect PointWalkGrid::cellRect(int cell) const
{
    const int s = cellSize();
    // Cells are numbered row by row: with 10 columns, cell 23 is column 3 of row 2, drawn at (3s,
    // 2s).
    return QRect((cell % m_columns) * s, (cell / m_columns) * s, s, s);
}

QSize PointWalkGrid::sizeHint() const
{
    // Within a 1366x768 screen whatever the module's size; cells shrink to fit.
    return QSize(qMin(m_columns * 14, 1100), qMin(m_rows * 14, 420));
}

QSize PointWalkGrid::minimumSizeHint() const
{
    // Four pixels per cell, which matches the floor in cellSize.
    return QSize(qMin(m_columns * 4, 1100), qMin(m_rows * 4, 420));
}

void PointWalkGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().mid().color());
    for (int cell = 0; cell < m_columns * m_rows; ++cell)
        p.drawRect(cellRect(cell).adjusted(0, 0, -1, -1));
    p.setPen(palette().highlightedText().color());
    for (int i = 0; i < m_clicks.size(); ++i) {
        // Inset by one pixel so the grid lines stay visible. A cell clicked twice is filled twice,
        // and the later number is drawn on top of the earlier one.
        const QRect r = cellRect(m_clicks.at(i)).adjusted(1, 1, -1, -1);
        p.fillRect(r, palette().highlight());
        // Numbers are drawn only when the inset cell is at least 12 pixels wide, since smaller
        // cells have no room for them.
        if (r.width() >= 12)
            p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
    }
}

void PointWalkGrid::mousePressEvent(QMouseEvent *event)
{
    const int s = cellSize();
    // Pixels map to cells by integer division: with s = 14, the point (30, 15) is column 2, row 1.
    // Clicks past the last column or row are dropped by the bounds check.
    const int x = event->pos().x() / s;
    const int y = event->pos().y() / s;
    if (event->button() == Qt::LeftButton && x >= 0 && x < m_columns && y >= 0 && y < m_rows)
        emit cellClicked(y * m_columns + x);
}
