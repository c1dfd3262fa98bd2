#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QPoint>
#include <QVector>

struct SimRequest;

// The LED module behind the receiving cards, wired in a way the program has to find out with
// the smart setting wizard: which physical point each position of the data stream lights and
// which colour each state shows. It watches the wizard's frames (the state "2300" at 0x4F, the
// lit points "2700" at 0x66, the row, column and chip tables "2000", "2100", "1000") and says
// what a person in front of the module would see.
//
// Stream address = scan line × chain + serial position; the chain is the chips of one data
// group × 16 outputs and runs along one row, so the module is chain points wide and one row per
// scan line high.
class ModulePanel
{
public:
    // Colours as the wizard names them: 0 red, 1 green, 2 blue, 3 white, 4 dark.
    struct Wiring
    {
        int chips = 1;
        int scanLines = 8;
        bool linesBottomUp = true;      // scan line 0 is the bottom row
        bool outputsRightToLeft = true; // output 0 of a chip is its rightmost point
        QVector<int> stateColours{0, 1, 2, 4};
    };

    static constexpr int kOutputsPerChip = 16;

    void setWiring(const Wiring &wiring) { m_wiring = wiring; }
    const Wiring &wiring() const { return m_wiring; }
    int width() const { return m_wiring.chips * kOutputsPerChip; }
    int height() const { return m_wiring.scanLines; }

    // The codes observe() takes notice of.
    static bool isPanelCode(const QString &code);
    void observe(const SimRequest &request);

    // Where a stream address lights; (-1, -1) outside the module.
    QPoint pointOf(int address) const;
    // The points the last "2700" lit, in the order sent.
    QList<QPoint> litPoints() const;
    // The colour the whole module shows in the current state (4 dark before any state).
    int stateColour() const;

    // The stream address the walked tables give the point at p; -1 when they do not cover it.
    int tableAddress(const QPoint &p) const;
    // True when the tables are complete and every point, in raster order, lights itself.
    bool tablesLightInOrder() const;

    // The row, column and chip tables as last written ("2000", "2100", "1000" at 0).
    QVector<quint16> rowTable() const { return m_rows; }
    QVector<quint16> columnTable() const { return m_columns; }
    QVector<quint16> chipTable() const { return m_chips; }

    // {"width": 16, "height": 8, "colour": 4, "lit": [[15, 7]], "tablesInOrder": false,
    //  "tables": {"2000": [..], "2100": [..], "1000": [..]}}
    QJsonObject toJson() const;

private:
    Wiring m_wiring;
    QList<int> m_lit;
    int m_state = 0;
    QVector<quint16> m_rows;
    QVector<quint16> m_columns;
    QVector<quint16> m_chips;
};
