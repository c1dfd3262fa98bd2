#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QVector>

#include "ConnectionFile.h"
#include "StandardScreen.h"

// The standard screen while the user lays it out on the grid: which cells are clicked, in
// which order, on the HDMI output or on each BNC port, and the start numbers. The table widget
// only shows cellView() and forwards clicks; every rule of the editing lives here. Messages
// come back as texts for the caller to show.
class ConnectionGrid
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionGrid)
public:
    static constexpr int kHdmi = 0;

    // One click of the all-cells list: the cell and the output it went to.
    struct Click
    {
        QPoint cell;
        int output = kHdmi;
        bool operator==(const Click &o) const { return cell == o.cell && output == o.output; }
    };

    struct Outcome
    {
        bool changed = false;       // lists or start numbers changed: relabel and redraw
        bool openMenu = false;      // right click on an output's first cell
        QString warning;            // to be shown; nothing changed
        QVector<QPoint> released;   // cells that lost their card
    };

    struct CellView
    {
        bool assigned = false;
        int output = kHdmi;
        int number = 0;
        QString label;
        QString textColour;
        QString background;
    };

    ConnectionGrid() = default;
    // Takes the grid, lists and start numbers of `screen`. The click order over the outputs
    // is not part of it: HDMI first, then the ports one after the other.
    explicit ConnectionGrid(const StandardScreen &screen);

    // A layout of grid cards (as layout() gives, or read back) on a grid of its size. Refused
    // with a message naming the card when one has no cell on the grid, shares a cell, or its
    // number does not follow the one before on its output; `out` is then untouched.
    static bool fromLayout(const ScreenLayout &layout, ConnectionGrid *out, QString *error);

    const StandardScreen &screen() const { return m_screen; }
    ScreenLayout layout(bool hdmi) const { return m_screen.layout(hdmi); }
    const QVector<Click> &clicks() const { return m_clicks; }

    // The outputs the table shows: HDMI, or the four BNC ports.
    void setHdmiMode(bool hdmi) { m_hdmi = hdmi; }
    bool hdmiMode() const { return m_hdmi; }
    void setCurrentPort(int port); // 1..4
    int currentPort() const { return m_port; }
    int currentOutput() const { return m_hdmi ? kHdmi : m_port; }
    // Cards found by detection; bounds the HDMI list (0: no bound).
    void setConnectedCardCount(int count) { m_connectedCards = count; }
    int connectedCardCount() const { return m_connectedCards; }

    // A new grid: every list is emptied.
    void setGrid(qint64 startX, qint64 startY, int columns, int rows);
    // These keep the lists; the labels change.
    void setCardSize(qint64 width, qint64 height);
    void setSendingCard(int number) { m_screen.sendingCard = number; }
    void setHideLine(bool hide) { m_screen.hideLine = hide; }

    Outcome leftClick(QPoint cell);
    Outcome rightClick(QPoint cell);
    Outcome changeStartNumber(int number);
    Outcome clearCurrentOutput();
    Outcome goBack();
    Outcome resetAll();

    CellView cellView(QPoint cell) const;
    // The cells between which the table draws connection lines, per shown output; none when
    // the lines are hidden.
    QVector<QVector<QPoint>> connectionLines() const;

    // The file's grid and cells, replayed as the file says. `content` comes from a successful
    // ConnectionFile::load. A warning (a cell beyond the connected cards, say) stops the replay
    // there; the cells before it stay.
    Outcome applyFile(const ConnectionFile::Content &content);
    // What ConnectionFile::save takes as the common cell list: the HDMI cells, then the BNC
    // cells in click order.
    QVector<QPoint> fileCells() const;

    static QString tooManyCardsText() { return tr("选择箱体的数量不可超过实际连接的箱体数量"); }
    static QString alreadyAssignedText() { return tr("该单元格已被选中，请先撤销！"); }
    static QString notOnGridText(int number) { return tr("板卡%1的位置或编号无法在连接表格中表示！").arg(number); }
    static QString changeStartNumberText() { return tr("修改起始编号"); }
    static QString clearCurrentPortText() { return tr("清除当前端口"); }

private:
    QVector<QPoint> &list(int output) { return m_screen.cells[size_t(output)]; }
    const QVector<QPoint> &list(int output) const { return m_screen.cells[size_t(output)]; }
    bool onGrid(QPoint cell) const;
    // The output of the shown ones that holds `cell`, or -1.
    int shownOutputOf(QPoint cell) const;
    QString assign(QPoint cell, int output);
    QVector<QPoint> takeFrom(int output, int index);
    void removeClick(QPoint cell, int output);
    void logLists() const;

    StandardScreen m_screen;
    QVector<Click> m_clicks; // the all-cells list, in click order
    bool m_hdmi = true;
    int m_port = 1;
    int m_connectedCards = 0;
};
