#pragma once

#include <QColor>
#include <QPoint>
#include <QTableWidget>
#include <QVector>

#include "screen/ConnectionGrid.h"

class QLabel;

// The standard screen's grid as the user clicks it: one cell per receiving card, each with a
// small label, and the connection lines drawn over the cells. A pure view of a
// ConnectionGrid: the page forwards itemClicked / customContextMenuRequested to the grid and
// calls showGrid() again after every change.
class ScrConnectTable : public QTableWidget
{
    Q_OBJECT
public:
    // One output's cells in connection order, as the overlay draws them.
    struct Path
    {
        QVector<QPoint> cells; // QPoint(column, row)
        QColor colour;
        bool operator==(const Path &o) const { return cells == o.cells && colour == o.colour; }
    };

    explicit ScrConnectTable(QWidget *parent = nullptr);

    void showGrid(const ConnectionGrid &grid);

    // QPoint(column, row); (-1, -1) for an item that is not in this table.
    QPoint cellOf(const QTableWidgetItem *item) const;
    // The cell under a viewport position; (-1, -1) outside the cells.
    QPoint cellAt(const QPoint &viewportPos) const;

    // What the overlay paints; empty when the grid hides its lines.
    const QVector<Path> &connectionPaths() const { return m_paths; }
    QLabel *cellLabel(QPoint cell) const;
    // Centre of a cell in viewport coordinates.
    QPointF cellCentre(QPoint cell) const;
    // Where the cable enters and leaves a cell: in the band along its left and bottom edge.
    QPointF cablePoint(QPoint cell) const;
    static constexpr int kCableBand = 14;
    // The smallest cell that still shows a five-line label whole.
    QSize minimumCellSize() const { return m_minCell; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class LineOverlay;

    void resizeGrid(int columns, int rows);
    void showCell(int column, int row, const ConnectionGrid::CellView &view);
    void placeOverlay();

    LineOverlay *m_overlay = nullptr;
    QFont m_labelFont;
    QSize m_minCell;
    QVector<Path> m_paths;
    // What each label shows now (row-major), so a repeated showGrid touches only the cells
    // that changed: a 64 x 64 grid is relabelled after every click.
    QVector<ConnectionGrid::CellView> m_shown;
};
