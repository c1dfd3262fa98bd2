#include "ScrConnectTable.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QtMath>

#include "screen/PortStyle.h"
#include "screen/ScreenLog.h"

// Drawn above the cell labels: the labels cover the viewport, so lines painted in the
// viewport itself would sit underneath them. A sibling of the viewport, not a child, so that
// scrolling (which moves the viewport's children) never shifts it.
class ScrConnectTable::LineOverlay : public QWidget
{
public:
    explicit LineOverlay(ScrConnectTable *table) : QWidget(table), m_table(table)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_table->m_paths.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Path &path : m_table->m_paths) {
            QPen pen(path.colour, 2);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            p.setBrush(path.colour);
            // A dot marks where the cable enters; an arrow half way shows each step's direction.
            p.drawEllipse(m_table->cablePoint(path.cells.first()), 4, 4);
            for (int i = 1; i < path.cells.size(); ++i) {
                const QPointF a = m_table->cablePoint(path.cells.at(i - 1));
                const QPointF b = m_table->cablePoint(path.cells.at(i));
                p.drawLine(a, b);
                drawArrowHead(p, a, b);
            }
        }
    }

private:
    static void drawArrowHead(QPainter &p, const QPointF &from, const QPointF &to)
    {
        const QLineF line(from, to);
        if (line.length() < 1)
            return;
        const QPointF tip = line.pointAt(0.5) + (to - from) / line.length() * 5;
        const qreal angle = qAtan2(from.y() - to.y(), from.x() - to.x());
        const qreal size = 9;
        const qreal spread = M_PI / 7;
        const QPointF left = tip + QPointF(qCos(angle + spread), qSin(angle + spread)) * size;
        const QPointF right = tip + QPointF(qCos(angle - spread), qSin(angle - spread)) * size;
        p.drawPolygon(QPolygonF({tip, left, right}));
    }

    ScrConnectTable *m_table;
};

ScrConnectTable::ScrConnectTable(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("tableWidget_ScrConnect"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Assigned cells show their own colours; a selection highlight would only hide them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_labelFont = font();
    if (m_labelFont.pointSizeF() > 0)
        m_labelFont.setPointSizeF(qMax<qreal>(7, m_labelFont.pointSizeF() - 2));
    // The widest label there can be, so no number is ever cut off; the label's own margins
    // and the grid line come on top of the text.
    QLabel probe(PortStyle::bncLabel(255, 4, 255, 65535, 65535));
    probe.setFont(m_labelFont);
    m_minCell = probe.sizeHint() + QSize(8 + kCableBand, 4 + kCableBand);

    // Stretch fills the view on a small grid; the minimum keeps labels readable on a large
    // one, which then scrolls.
    horizontalHeader()->setMinimumSectionSize(m_minCell.width());
    horizontalHeader()->setDefaultSectionSize(m_minCell.width());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setMinimumSectionSize(m_minCell.height());
    verticalHeader()->setDefaultSectionSize(m_minCell.height());
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_overlay = new LineOverlay(this);
    viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_overlay, qOverload<>(&QWidget::update));
    connect(verticalHeader(), &QHeaderView::sectionResized, m_overlay, qOverload<>(&QWidget::update));
    placeOverlay();
}

void ScrConnectTable::showGrid(const ConnectionGrid &grid)
{
    const StandardScreen &screen = grid.screen();
    const int columns = qMax(0, screen.columns);
    const int rows = qMax(0, screen.rows);
    if (columns != columnCount() || rows != rowCount()) {
        resizeGrid(columns, rows);
        // Lay the new sections out now rather than on the next event loop pass, so that cell
        // positions (cellAt, cellCentre, the lines, the labels) agree with the new grid at once.
        executeDelayedItemsLayout();
        horizontalHeader()->resizeSections(QHeaderView::Stretch);
        verticalHeader()->resizeSections(QHeaderView::Stretch);
        updateEditorGeometries();
    }

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            showCell(column, row, grid.cellView(QPoint(column, row)));
    }

    m_paths.clear();
    for (const QVector<QPoint> &cells : grid.connectionLines()) {
        if (cells.isEmpty())
            continue;
        m_paths << Path{cells, QColor(PortStyle::textColour(grid.cellView(cells.first()).output))};
    }
    m_overlay->raise();
    m_overlay->update();
}

void ScrConnectTable::resizeGrid(int columns, int rows)
{
    // Cells that stay keep their item and label; only the new ones are made.
    setColumnCount(columns);
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!item(row, column)) {
                auto *it = new QTableWidgetItem;
                it->setFlags(Qt::ItemIsEnabled);
                setItem(row, column, it);
            }
            if (!cellWidget(row, column)) {
                auto *label = new QLabel;
                label->setFont(m_labelFont);
                label->setAlignment(Qt::AlignCenter);
                // The cable runs in the band left free at the left and bottom edge, so a line
                // never crosses a card's numbers.
                label->setContentsMargins(kCableBand, 0, 0, kCableBand);
                label->setAutoFillBackground(true);
                // Explicit roles: a child of the viewport would take Base and Text from it, and
                // the colours set below would never show.
                label->setBackgroundRole(QPalette::Window);
                label->setForegroundRole(QPalette::WindowText);
                // Clicks go through to the table, which turns them into itemClicked.
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                setCellWidget(row, column, label);
            }
        }
    }
    m_shown = QVector<ConnectionGrid::CellView>(columns * rows); // empty labels: all shown anew
}

void ScrConnectTable::showCell(int column, int row, const ConnectionGrid::CellView &view)
{
    ConnectionGrid::CellView &shown = m_shown[row * columnCount() + column];
    if (shown.label == view.label && shown.textColour == view.textColour && shown.background == view.background)
        return;
    auto *label = static_cast<QLabel *>(cellWidget(row, column));
    if (shown.label != view.label)
        label->setText(view.label);
    if (shown.textColour != view.textColour || shown.background != view.background) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(view.textColour));
        pal.setColor(QPalette::Window, QColor(view.background));
        label->setPalette(pal);
    }
    shown = view;
}

QPoint ScrConnectTable::cellOf(const QTableWidgetItem *it) const
{
    if (!it || it->tableWidget() != this)
        return QPoint(-1, -1);
    return QPoint(it->column(), it->row());
}

QPoint ScrConnectTable::cellAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return QPoint(-1, -1);
    return QPoint(index.column(), index.row());
}

QLabel *ScrConnectTable::cellLabel(QPoint cell) const
{
    return qobject_cast<QLabel *>(cellWidget(cell.y(), cell.x()));
}

QPointF ScrConnectTable::cellCentre(QPoint cell) const
{
    return QRectF(visualRect(model()->index(cell.y(), cell.x()))).center();
}

QPointF ScrConnectTable::cablePoint(QPoint cell) const
{
    const QRectF r(visualRect(model()->index(cell.y(), cell.x())));
    return QPointF(r.left() + kCableBand / 2.0, r.bottom() - kCableBand / 2.0);
}

void ScrConnectTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        qCDebug(lcScreen) << "Control Key press";
    QTableWidget::keyPressEvent(event);
}

void ScrConnectTable::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    m_overlay->update();
}

bool ScrConnectTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeOverlay();
    return QTableWidget::eventFilter(watched, event);
}

void ScrConnectTable::placeOverlay()
{
    m_overlay->setGeometry(viewport()->geometry());
    m_overlay->raise();
    m_overlay->update();
}
