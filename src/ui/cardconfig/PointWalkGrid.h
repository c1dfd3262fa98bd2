#pragma once

#include <QVector>
#include <QWidget>

// The cells of one data group for point walking: the cells clicked so far are numbered in
// click order, a click on the grid reports its cell.
class PointWalkGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PointWalkGrid(QWidget *parent = nullptr);

    void setGrid(int columns, int rows);
    void setClicks(const QVector<int> &clicks);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QRect cellRect(int cell) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cellClicked(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int cellSize() const;

    int m_columns = 1;
    int m_rows = 1;
    QVector<int> m_clicks;
};
