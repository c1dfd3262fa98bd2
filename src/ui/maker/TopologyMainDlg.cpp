/*
 * Draws a wall of units as a grid with the seam joints between them, and lets the user select
 * joints with the mouse. place, reached through topologyDraw or topologyScale, sizes the grid in
 * m_joints and the cells from the unit size and the zoom. LightDarkLineAdjust writes a coefficient
 * for the current colour to every selected joint. Painting, hit testing and joint geometry all
 * derive from cellWidth, cellHeight and band, so they agree at any zoom.
 */
#include "TopologyMainDlg.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kMargin = 4;
// A drawn unit never gets smaller than this, so its joints stay clickable at any zoom.
constexpr int kMinCell = 12;
const QColor kBackground(40, 40, 40);
const QColor kUnit(72, 72, 72);
const QColor kUnitEdge(120, 120, 120);
const QColor kNumber(190, 190, 190);
} // namespace

TopologyMainDlg::TopologyMainDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopologyMainDlg"));
    // Opaque painting is declared because paintEvent first fills every exposed pixel with the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TopologyMainDlg::place(int rows, int columns, int scale, int unitWidth, int unitHeight)
{
    m_joints.reset(rows, columns);
    // The zoom is clamped and the unit sizes are kept at 1 or more. A grid with zero rows or
    // columns counts as not drawn.
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    m_unitWidth = std::max(unitWidth, 1);
    m_unitHeight = std::max(unitHeight, 1);
    m_drawn = rows > 0 && columns > 0;
    updateGeometry();
    resize(sizeHint());
    update();
}

void TopologyMainDlg::topologyDraw(int rows, int columns, int scale, int unitWidth, int unitHeight)
{
    place(rows, columns, scale, unitWidth, unitHeight);
}

void TopologyMainDlg::topologyScale(int rows, int columns, int scale, int unitWidth, int unitHeight)
{
    place(rows, columns, scale, unitWidth, unitHeight);
}

// A fresh start: the grid, its selection and every coefficient go.
void TopologyMainDlg::topologyClear()
{
    m_joints.reset(0, 0);
    m_drawn = false;
    updateGeometry();
    resize(sizeHint());
    update();
}

void TopologyMainDlg::LightDarkLineAdjust(int, int, int, int, float coefficient)
{
    if (!m_drawn)
        return;
    // The four int arguments are ignored. The coefficient becomes per mille, clamped to 0..65535:
    // 1.05 gives 1050, and a negative value gives 0. The view repaints only when more than zero
    // selected joints were changed.
    const int permille = std::clamp(int(qRound(double(coefficient) * 1000.0)), 0, 0xFFFF);
    if (m_joints.applyToSelected(m_colour, permille) > 0)
        update();
}

void TopologyMainDlg::setShowNumbers(bool on)
{
    m_showNumbers = on;
    update();
}

void TopologyMainDlg::selectAll()
{
    m_joints.selectAll();
    update();
    emit selectionChanged();
}

int TopologyMainDlg::cellWidth() const
{
    // The zoom is in percent. A unit 64 wide at scale 50 gives 32; at scale 10 it gives 6, which
    // is raised to kMinCell.
    return std::max(kMinCell, m_unitWidth * m_scale / 100);
}

int TopologyMainDlg::cellHeight() const
{
    return std::max(kMinCell, m_unitHeight * m_scale / 100);
}

int TopologyMainDlg::band() const
{
    // This is the joint thickness: a quarter of the smaller cell side, kept between 3 and 8. Cells
    // of 32 give 8, and cells of 12 give 3.
    return std::clamp(std::min(cellWidth(), cellHeight()) / 4, 3, 8);
}

QSize TopologyMainDlg::sizeHint() const
{
    if (!m_drawn)
        return QSize(200, 120);
    // Computed in 64 bits, so unit count times cell size cannot overflow before the clamp.
    const qint64 w = qint64(m_joints.columns()) * cellWidth() + 2 * kMargin;
    const qint64 h = qint64(m_joints.rows()) * cellHeight() + 2 * kMargin;
    // Widgets stop at QWIDGETSIZE_MAX; a larger wall is drawn in part.
    return QSize(int(std::min<qint64>(w, QWIDGETSIZE_MAX)), int(std::min<qint64>(h, QWIDGETSIZE_MAX)));
}

QRect TopologyMainDlg::unitRect(int row, int column) const
{
    return QRect(kMargin + column * cellWidth(), kMargin + row * cellHeight(), cellWidth(), cellHeight());
}

QRect TopologyMainDlg::jointRect(const SeamJoint &joint) const
{
    if (!m_drawn || !m_joints.contains(joint))
        return QRect();
    const int b = band();
    const int line = m_joints.lineOf(joint);
    const int position = m_joints.positionOf(joint);
    // A row joint is the boundary below unit (line, position): a bar b high, centred on that edge
    // and inset by b at each end. A column joint is the boundary right of unit (position, line),
    // drawn the same way but upright. For example, cells 32 wide with b 8 give a bar 16 long.
    if (joint.direction == SeamJoint::Row) {
        const QRect u = unitRect(line, position);
        return QRect(u.left() + b, u.bottom() + 1 - b / 2, cellWidth() - 2 * b, b);
    }
    const QRect u = unitRect(position, line);
    return QRect(u.right() + 1 - b / 2, u.top() + b, b, cellHeight() - 2 * b);
}

bool TopologyMainDlg::jointAt(const QPoint &pos, SeamJoint *joint) const
{
    if (!m_drawn)
        return false;
    const int x = pos.x() - kMargin;
    const int y = pos.y() - kMargin;
    if (x < 0 || y < 0)
        return false;
    const int column = x / cellWidth();
    const int row = y / cellHeight();
    if (row >= m_joints.rows() || column >= m_joints.columns())
        return false;
    // Only the boundaries of the unit under the point can hold it.
    for (int line : {row - 1, row}) {
        const SeamJoint j = m_joints.rowJoint(line, column);
        if (line >= 0 && line < m_joints.rows() - 1 && jointRect(j).contains(pos)) {
            *joint = j;
            return true;
        }
    }
    for (int line : {column - 1, column}) {
        if (line < 0 || line >= m_joints.columns() - 1)
            continue;
        const SeamJoint j = m_joints.columnJoint(row, line);
        if (jointRect(j).contains(pos)) {
            *joint = j;
            return true;
        }
    }
    return false;
}

QColor TopologyMainDlg::previewColour(int colour)
{
    switch (colour) {
    case SeamJoints::Red:
        return QColor(200, 0, 0, 255);
    case SeamJoints::Green:
        return QColor(0, 200, 0, 255);
    case SeamJoints::Blue:
        return QColor(0, 0, 200, 255);
    default:
        return QColor(200, 200, 200, 255);
    }
}

int TopologyMainDlg::markColour(const SeamJoint &joint) const
{
    const int r = m_joints.coefficient(joint, SeamJoints::Red);
    const int g = m_joints.coefficient(joint, SeamJoints::Green);
    const int b = m_joints.coefficient(joint, SeamJoints::Blue);
    // Equal coefficients mean White, unless all three are the default, which leaves the joint
    // unmarked (-1). Otherwise the first colour away from the default decides, red before green
    // before blue.
    if (r == g && g == b)
        return r == SeamJoints::kDefault ? -1 : int(SeamJoints::White);
    if (r != SeamJoints::kDefault)
        return SeamJoints::Red;
    return g != SeamJoints::kDefault ? int(SeamJoints::Green) : int(SeamJoints::Blue);
}

void TopologyMainDlg::paintJoint(QPainter &p, const SeamJoint &joint, int labelWidth, int labelHeight)
{
    const bool selected = m_joints.isSelected(joint);
    const int mark = markColour(joint);
    // A joint neither marked nor selected draws nothing. A selected but unmarked joint is filled
    // with the selection colour. A marked and selected joint gets its mark's colour plus a
    // selection outline.
    if (mark < 0 && !selected)
        return;
    const QRect r = jointRect(joint);
    p.fillRect(r, mark >= 0 ? previewColour(mark) : selectedColour());
    if (mark < 0)
        return;
    if (selected) {
        p.setPen(selectedColour());
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // Only where the label stays inside the two units beside the joint; the widest label
    // decides, so no text is shaped for a joint too small to carry it.
    const bool fits = joint.direction == SeamJoint::Row ? labelWidth <= r.width() && labelHeight * 2 <= cellHeight()
                                                        : labelHeight <= r.height() && labelWidth * 2 <= cellWidth();
    if (!fits)
        return;
    QRect box(0, 0, labelWidth, labelHeight);
    box.moveCenter(r.center());
    p.fillRect(box, QColor(0, 0, 0, 200));
    p.setPen(previewColour(mark).lighter(130));
    // For White all three values are equal, so red's value stands for them.
    const int colour = mark == SeamJoints::White ? int(SeamJoints::Red) : mark;
    p.drawText(box, Qt::AlignCenter, SeamJoints::coefficientText(m_joints.coefficient(joint, colour)));
}

void TopologyMainDlg::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    p.fillRect(area, kBackground);
    if (!m_drawn)
        return;
    const int cw = cellWidth();
    const int ch = cellHeight();
    const int rows = m_joints.rows();
    const int columns = m_joints.columns();
    // Only the units (and their joints) the exposed area touches.
    const int r0 = std::clamp((area.top() - kMargin) / ch - 1, 0, rows - 1);
    const int r1 = std::clamp((area.bottom() - kMargin) / ch + 1, 0, rows - 1);
    const int c0 = std::clamp((area.left() - kMargin) / cw - 1, 0, columns - 1);
    const int c1 = std::clamp((area.right() - kMargin) / cw + 1, 0, columns - 1);

    // The units as one surface and their edges as lines: one call per boundary, not per unit.
    const QRect units = unitRect(r0, c0).united(unitRect(r1, c1));
    p.fillRect(units, kUnit);
    p.setPen(kUnitEdge);
    for (int r = r0; r <= r1 + 1; ++r) {
        const int y = kMargin + r * ch;
        p.drawLine(units.left(), y, units.right(), y);
        // Each boundary is drawn at y and y - 1, so edges are two pixels wide and shared by
        // neighbouring units.
        p.drawLine(units.left(), y - 1, units.right(), y - 1);
    }
    for (int c = c0; c <= c1 + 1; ++c) {
        const int x = kMargin + c * cw;
        p.drawLine(x, units.top(), x, units.bottom());
        p.drawLine(x - 1, units.top(), x - 1, units.bottom());
    }

    const QFontMetrics fm = p.fontMetrics();
    // A string of zeros as long as the highest unit number: 10 rows by 20 columns gives "000".
    // Numbers are shown only if it fits in a cell less the band on each side.
    const QString widestNumber(QString::number(qint64(rows) * columns).size(), QLatin1Char('0'));
    if (m_showNumbers && fm.horizontalAdvance(widestNumber) + 2 * band() <= cw && fm.height() + 2 * band() <= ch) {
        p.setPen(kNumber);
        // Units are numbered row by row from 1, so unit (r, c) is r × columns + c + 1.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                p.drawText(unitRect(r, c), Qt::AlignCenter, QString::number(qint64(r) * columns + c + 1));
    }
    // Every coefficient label is sized for the widest text "00.000" plus a small margin.
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("00.000")) + 4;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // The last row has no joint below it, and the last column has none to its right.
            if (r < rows - 1)
                paintJoint(p, m_joints.rowJoint(r, c), labelWidth, fm.height());
            if (c < columns - 1)
                paintJoint(p, m_joints.columnJoint(r, c), labelWidth, fm.height());
        }
    }
}

void TopologyMainDlg::mousePressEvent(QMouseEvent *event)
{
    SeamJoint j;
    // Other buttons, a non-interactive view or a click that misses every joint go to the base
    // class.
    if (event->button() != Qt::LeftButton || !m_interactive || !jointAt(event->pos(), &j)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // If line mode is on for the joint's direction, the whole line of joints takes m_selectMode;
    // otherwise only the clicked joint does.
    const bool whole = j.direction == SeamJoint::Row ? m_rowLine : m_columnLine;
    if (whole)
        m_joints.setLineSelected(j.direction, m_joints.lineOf(j), m_selectMode);
    else
        m_joints.setSelected(j, m_selectMode);
    update();
    emit selectionChanged();
}
