/*
 * Holds the editing state of a standard screen's connection page: the grid cells each output (HDMI
 * and BNC ports 1..4) has been given, in order. It also keeps one click history shared by all
 * outputs. A cell's card number is its output's start number plus its index in that output's list.
 * m_clicks records each cell and output in click order, so goBack and fileCells can recover how
 * the outputs were interleaved. assign adds to both the list and the history, and takeFrom removes
 * from both. The page handlers return an Outcome naming what changed, the cells released and any
 * warning.
 */
#include "ConnectionGrid.h"

#include <algorithm>

#include "PortStyle.h"
#include "ScreenLimits.h"
#include "ScreenLog.h"

namespace {

QString cellsText(const QVector<QPoint> &cells)
{
    QStringList parts;
    for (const QPoint &c : cells)
        parts << QStringLiteral("(%1,%2)").arg(c.y()).arg(c.x());
    return parts.join(QLatin1Char(' '));
}

// Each output's cards are addressed by their number; on HDMI number FF would address them all.
qint64 maxNumber(int output)
{
    return output == ConnectionGrid::kHdmi ? ScreenLimits::kMaxHdmiCard : ScreenLimits::kMaxByte;
}

} // namespace

// The history is rebuilt output by output, HDMI first, so the cells of a screen passed in count as
// clicked one output after another in list order.
ConnectionGrid::ConnectionGrid(const StandardScreen &screen) : m_screen(screen)
{
    for (int output = kHdmi; output < StandardScreen::kOutputs; ++output) {
        for (const QPoint &cell : list(output))
            m_clicks.push_back({cell, output});
    }
}

// Accepts a layout only when every card fits the grid described by the layout's own fields,
// rebuilding the lists by assigning the cards in their given order; *out is written only on
// success.
bool ConnectionGrid::fromLayout(const ScreenLayout &layout, ConnectionGrid *out, QString *error)
{
    ConnectionGrid g;
    StandardScreen &s = g.m_screen;
    s.startX = layout.startX;
    s.startY = layout.startY;
    s.columns = layout.columns;
    s.rows = layout.rows;
    s.cardWidth = layout.cardWidth;
    s.cardHeight = layout.cardHeight;
    s.hideLine = layout.hideLine;
    if (!layout.cards.isEmpty())
        s.sendingCard = layout.cards.first().sendingCard;
    for (const ScreenCard &c : layout.cards) {
        const QPoint cell(c.column, c.row);
        // A card's pixel position must match its cell: start X 0, card width 128 and column 3
        // require x 384. Its size must also equal the grid's.
        const bool placed = c.port >= kHdmi && c.port < StandardScreen::kOutputs && g.onGrid(cell)
            && c.sendingCard == s.sendingCard && c.x == s.startX + qint64(c.column) * s.cardWidth
            && c.y == s.startY + qint64(c.row) * s.cardHeight && c.width == s.cardWidth && c.height == s.cardHeight;
        if (!placed) {
            if (error)
                *error = notOnGridText(c.number);
            return false;
        }
        // The first card of an output fixes that output's start number; each later card must carry
        // the next number, so start 5 with two cards already placed needs 7.
        if (g.list(c.port).isEmpty())
            s.startNumbers[size_t(c.port)] = c.number;
        const QString refused = c.number == s.startNumbers[size_t(c.port)] + g.list(c.port).size()
            ? g.assign(cell, c.port)
            : notOnGridText(c.number);
        if (!refused.isEmpty()) {
            if (error)
                *error = refused == alreadyAssignedText() ? notOnGridText(c.number) : refused;
            return false;
        }
    }
    *out = g;
    return true;
}

void ConnectionGrid::setCurrentPort(int port)
{
    m_port = std::clamp(port, 1, 4);
}

void ConnectionGrid::setGrid(qint64 startX, qint64 startY, int columns, int rows)
{
    m_screen.startX = startX;
    m_screen.startY = startY;
    m_screen.columns = columns;
    m_screen.rows = rows;
    // A new grid drops every assignment and the whole click history.
    resetAll();
}

void ConnectionGrid::setCardSize(qint64 width, qint64 height)
{
    m_screen.cardWidth = width;
    m_screen.cardHeight = height;
}

bool ConnectionGrid::onGrid(QPoint cell) const
{
    return cell.x() >= 0 && cell.y() >= 0 && cell.x() < m_screen.columns && cell.y() < m_screen.rows;
}

int ConnectionGrid::shownOutputOf(QPoint cell) const
{
    // In HDMI mode only HDMI cards show; otherwise the cell shows the lowest BNC port holding it,
    // and HDMI cards stay hidden.
    if (m_hdmi)
        return list(kHdmi).contains(cell) ? kHdmi : -1;
    for (int port = 1; port <= 4; ++port) {
        if (list(port).contains(cell))
            return port;
    }
    return -1;
}

QString ConnectionGrid::assign(QPoint cell, int output)
{
    QVector<QPoint> &cells = list(output);
    // A nonzero m_connectedCards caps the HDMI list; zero means no cap.
    if (output == kHdmi && m_connectedCards != 0 && cells.size() >= m_connectedCards)
        return tooManyCardsText();
    // One card per cell and output: a second card on the same rectangle (HDMI, or any of the
    // BNC ports, which share one wall) is a wiring that cannot exist.
    const bool taken = output == kHdmi ? cells.contains(cell)
                                       : std::any_of(m_screen.cells.cbegin() + 1, m_screen.cells.cend(),
                                                     [cell](const QVector<QPoint> &l) { return l.contains(cell); });
    if (taken)
        return alreadyAssignedText();
    QString error;
    // The new card takes the start number plus the count of cards already on the output, so start
    // 1 with 3 cards gives 4.
    const qint64 number = qint64(m_screen.startNumbers[size_t(output)]) + cells.size();
    if (!ScreenLimits::inRange(number, 1, maxNumber(output), ScreenLimits::cardNumberName(), &error))
        return error;
    cells << cell;
    m_clicks.push_back({cell, output});
    return QString();
}

void ConnectionGrid::removeClick(QPoint cell, int output)
{
    for (int i = m_clicks.size() - 1; i >= 0; --i) {
        if (m_clicks[i].cell == cell && m_clicks[i].output == output) {
            m_clicks.removeAt(i);
            return;
        }
    }
}

QVector<QPoint> ConnectionGrid::takeFrom(int output, int index)
{
    QVector<QPoint> &cells = list(output);
    // Everything from index to the end is cut off, since each card's number depends on the cards
    // before it; index 0 empties the output.
    const QVector<QPoint> taken = cells.mid(index);
    cells.resize(index);
    for (const QPoint &cell : taken)
        removeClick(cell, output);
    return taken;
}

void ConnectionGrid::logLists() const
{
    if (m_hdmi) {
        qCDebug(lcScreen).noquote() << "标准屏体连接HDMI选中单元格：" << cellsText(list(kHdmi));
        return;
    }
    QVector<QPoint> all;
    for (const Click &c : m_clicks)
        all << c.cell;
    qCDebug(lcScreen).noquote() << "标准屏体连接所有选中单元格：" << cellsText(all);
    for (int port = 1; port <= 4; ++port)
        qCDebug(lcScreen).noquote() << QStringLiteral("标准屏体连接BNC%1选中单元格：").arg(port) << cellsText(list(port));
}

ConnectionGrid::Outcome ConnectionGrid::leftClick(QPoint cell)
{
    Outcome o;
    if (!onGrid(cell))
        return o;
    // A refused assignment comes back as the warning, with changed left false.
    o.warning = assign(cell, currentOutput());
    o.changed = o.warning.isEmpty();
    if (o.changed)
        logLists();
    return o;
}

ConnectionGrid::Outcome ConnectionGrid::rightClick(QPoint cell)
{
    Outcome o;
    const int output = currentOutput();
    const int index = list(output).indexOf(cell);
    if (index < 0) {
        qCDebug(lcScreen) << "右击单元格为未选中单元格";
        return o;
    }
    // The first card is never released by right-click; the page is asked to open its menu instead.
    if (index == 0) {
        o.openMenu = true;
        return o;
    }
    // Any later card is released together with every card after it, so right-clicking the 3rd of 5
    // frees cards 3 to 5.
    o.released = takeFrom(output, index);
    o.changed = true;
    return o;
}

ConnectionGrid::Outcome ConnectionGrid::changeStartNumber(int number)
{
    Outcome o;
    const int output = currentOutput();
    // The last card of the output must keep a number that can be sent.
    const qint64 highest = maxNumber(output) - std::max(0, list(output).size() - 1);
    if (!ScreenLimits::inRange(number, 1, highest, ScreenLimits::cardNumberName(), &o.warning))
        return o;
    o.changed = m_screen.startNumbers[size_t(output)] != number;
    m_screen.startNumbers[size_t(output)] = number;
    return o;
}

ConnectionGrid::Outcome ConnectionGrid::clearCurrentOutput()
{
    Outcome o;
    o.released = takeFrom(currentOutput(), 0);
    o.changed = !o.released.isEmpty();
    return o;
}

ConnectionGrid::Outcome ConnectionGrid::goBack()
{
    Outcome o;
    if (m_hdmi) {
        if (!list(kHdmi).isEmpty())
            o.released = takeFrom(kHdmi, list(kHdmi).size() - 1);
    } else {
        // The last BNC click on any port; HDMI clicks in between are not this mode's to undo.
        for (int i = m_clicks.size() - 1; i >= 0; --i) {
            if (m_clicks[i].output == kHdmi)
                continue;
            // The click leaves the history, and the last occurrence of its cell leaves its port's
            // list.
            const Click click = m_clicks.takeAt(i);
            QVector<QPoint> &cells = list(click.output);
            const int index = cells.lastIndexOf(click.cell);
            if (index < 0)
                qCDebug(lcScreen) << "回退子网口list中没找到操作对象";
            else
                cells.removeAt(index);
            o.released << click.cell;
            break;
        }
    }
    o.changed = !o.released.isEmpty();
    return o;
}

ConnectionGrid::Outcome ConnectionGrid::resetAll()
{
    Outcome o;
    // A cell held by both HDMI and a BNC port is released once.
    for (QVector<QPoint> &cells : m_screen.cells) {
        for (const QPoint &cell : cells) {
            if (!o.released.contains(cell))
                o.released << cell;
        }
        cells.clear();
    }
    m_clicks.clear();
    o.changed = !o.released.isEmpty();
    return o;
}

ConnectionGrid::CellView ConnectionGrid::cellView(QPoint cell) const
{
    CellView v;
    const int output = shownOutputOf(cell);
    if (output < 0) {
        v.label = PortStyle::unassignedLabel(m_hdmi);
        v.textColour = PortStyle::unassignedText();
        v.background = PortStyle::unassignedBackground();
        return v;
    }
    v.assigned = true;
    v.output = output;
    v.number = m_screen.startNumbers[size_t(output)] + list(output).indexOf(cell);
    v.label = output == kHdmi
        ? PortStyle::hdmiLabel(v.number, m_screen.cardWidth, m_screen.cardHeight)
        : PortStyle::bncLabel(m_screen.sendingCard, output, v.number, m_screen.cardWidth, m_screen.cardHeight);
    v.textColour = PortStyle::textColour(output);
    v.background = PortStyle::assignedBackground();
    return v;
}

QVector<QVector<QPoint>> ConnectionGrid::connectionLines() const
{
    QVector<QVector<QPoint>> out;
    if (m_screen.hideLine)
        return out;
    // Only lists of at least two cells make a line: HDMI mode draws HDMI alone, and BNC mode draws
    // ports 1..4.
    for (int output = m_hdmi ? kHdmi : 1; output <= (m_hdmi ? kHdmi : 4); ++output) {
        if (list(output).size() > 1)
            out << list(output);
    }
    return out;
}

QVector<QPoint> ConnectionGrid::fileCells() const
{
    // HDMI cells come first, then BNC cells in click order, the order applyFile expects when it
    // splits a file's list again.
    QVector<QPoint> out = list(kHdmi);
    for (const Click &c : m_clicks) {
        if (c.output != kHdmi)
            out << c.cell;
    }
    return out;
}

ConnectionGrid::Outcome ConnectionGrid::applyFile(const ConnectionFile::Content &content)
{
    const StandardScreen &f = content.screen;
    m_screen.cardWidth = f.cardWidth;
    m_screen.cardHeight = f.cardHeight;
    m_screen.hideLine = f.hideLine;
    // setGrid clears every assignment, so the file replaces the whole state and changed is true
    // even if a card is refused later.
    setGrid(f.startX, f.startY, f.columns, f.rows);

    Outcome o;
    o.changed = true;
    // Cells are assigned in order, stopping at the first refused one and leaving its warning in o;
    // the cells before it stay assigned.
    const auto replay = [this, &o](const QVector<QPoint> &cells, int output) {
        for (const QPoint &cell : cells) {
            o.warning = assign(cell, output);
            if (!o.warning.isEmpty())
                return false;
        }
        return true;
    };
    if (!content.hasPortKeys) {
        // A file of the common keys only: its cells go to the output being edited, as clicked.
        replay(content.cells, currentOutput());
        return o;
    }
    m_screen.startNumbers = f.startNumbers;
    // Our files list the HDMI cells first, then the BNC cells in click order. Anything else
    // (a list that ends otherwise) is taken as the HDMI list, and the ports as clicked one
    // after the other.
    int bncCount = 0;
    for (int port = 1; port <= 4; ++port)
        bncCount += f.cells[size_t(port)].size();
    QVector<Click> bncClicks;
    const int hdmiCount = content.cells.size() - bncCount;
    if (hdmiCount >= 0) {
        std::array<int, StandardScreen::kOutputs> next{};
        // Each tail cell goes to the lowest port whose next expected cell it is. Take HDMI list
        // [a], port 1 [b, c], port 2 [d] and file list a b d c. hdmiCount is 1, then b goes to
        // port 1, d to port 2 and c to port 1.
        for (int i = hdmiCount; i < content.cells.size(); ++i) {
            const QPoint cell = content.cells[i];
            int port = 1;
            while (port <= 4
                   && !(next[size_t(port)] < f.cells[size_t(port)].size() && f.cells[size_t(port)][next[size_t(port)]] == cell))
                ++port;
            if (port > 4) {
                bncClicks.clear();
                break;
            }
            ++next[size_t(port)];
            bncClicks.push_back({cell, port});
        }
    }
    QVector<QPoint> hdmiCells = content.cells;
    // The split is used only if the tail matched every port cell. A negative hdmiCount or an
    // unmatched cell leaves bncClicks short and takes the fallback.
    if (bncClicks.size() == bncCount && bncCount > 0) {
        hdmiCells.resize(hdmiCount);
    } else {
        bncClicks.clear();
        for (int port = 1; port <= 4; ++port) {
            for (const QPoint &cell : f.cells[size_t(port)])
                bncClicks.push_back({cell, port});
        }
    }
    // HDMI is replayed first, so a refused HDMI cell stops before any BNC port is touched.
    if (!replay(hdmiCells, kHdmi))
        return o;
    for (const Click &c : bncClicks) {
        o.warning = assign(c.cell, c.output);
        if (!o.warning.isEmpty())
            break;
    }
    return o;
}
