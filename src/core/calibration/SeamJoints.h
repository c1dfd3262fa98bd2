#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One joint of the seam view: the boundary between two neighbouring units (cabinets or light
// boards). Row joints run along a row boundary: joint (line r, column c) lies between unit
// rows r and r + 1 under unit column c, index r * columns + c. Column joints run along a column
// boundary: joint (row r, line c) lies between unit columns c and c + 1 in unit row r, index
// r * (columns - 1) + c.
struct SeamJoint
{
    enum Direction { Row = 0, Column = 1 };
    Direction direction = Row;
    int index = 0;

    bool operator==(const SeamJoint &o) const { return direction == o.direction && index == o.index; }
    bool operator!=(const SeamJoint &o) const { return !(*this == o); }
    bool operator<(const SeamJoint &o) const
    {
        return direction != o.direction ? direction < o.direction : index < o.index;
    }
};
inline uint qHash(const SeamJoint &j, uint seed = 0) { return ::qHash(j.index * 2 + int(j.direction), seed); }

// The joints of a grid, which of them are selected and each one's coefficient per colour, in
// thousandths (1000 = 1.000, the cards' default). Held apart from any drawing so zoom and
// redraw keep the coefficients.
class SeamJoints
{
    Q_DECLARE_TR_FUNCTIONS(SeamJoints)
public:
    enum Colour { Red = 0, Green = 1, Blue = 2, White = 3 };
    static constexpr int kDefault = 1000;
    static constexpr int kMaxJoints = 0xFFFF; // a joint index travels in 16 bits

    struct Entry
    {
        SeamJoint joint;
        int colour = Red; // Red, Green or Blue
        int permille = kDefault;
        bool operator==(const Entry &o) const
        {
            return joint == o.joint && colour == o.colour && permille == o.permille;
        }
    };

    // A new size drops the selection and every coefficient; the same size keeps both.
    void reset(int rows, int columns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int jointCount(SeamJoint::Direction d) const;
    bool contains(const SeamJoint &j) const;
    // The units on either side, as (row, column) pairs.
    SeamJoint rowJoint(int line, int column) const { return {SeamJoint::Row, line * m_columns + column}; }
    SeamJoint columnJoint(int row, int line) const { return {SeamJoint::Column, row * (m_columns - 1) + line}; }
    // Line (row boundary or column boundary) and position along it.
    int lineOf(const SeamJoint &j) const;
    int positionOf(const SeamJoint &j) const;

    bool isSelected(const SeamJoint &j) const { return m_selected.contains(j); }
    void setSelected(const SeamJoint &j, bool on);
    // Every joint of one boundary line.
    void setLineSelected(SeamJoint::Direction d, int line, bool on);
    void selectAll();
    void clearSelection() { m_selected.clear(); }
    QVector<SeamJoint> selected() const;

    int coefficient(const SeamJoint &j, int colour) const;
    // White sets red, green and blue alike. Returns the number of joints changed.
    int applyToSelected(int colour, int permille);
    void setCoefficient(const SeamJoint &j, int colour, int permille);
    // Every coefficient that differs from 1.000, in joint then colour order.
    QVector<Entry> entries() const;
    // Replaces every coefficient; false (nothing changed) when an entry does not fit the grid.
    bool setEntries(const QVector<Entry> &entries, QString *error);
    void clearCoefficients() { m_coefficients.clear(); }

    static QString coefficientText(int permille); // "1.234"

private:
    int m_rows = 0;
    int m_columns = 0;
    QSet<SeamJoint> m_selected;
    QHash<SeamJoint, QVector<int>> m_coefficients; // three colours each
};

// Our frames for the per-joint coefficients. "3503" carries the grid: rows, columns, unit
// width and height, each 16 bits low byte first; writing it clears the cards' joint table and
// reading it returns the grid plus the number of stored entries (10 bytes). "3504" carries up
// to kEntriesPerFrame entries of six bytes: joint index (16 bits, low byte first), direction
// (00 row, 01 column), colour (00 red, 01 green, 02 blue), coefficient × 1000 (16 bits, low
// byte first); its address is the number of the first entry (32 bits, low byte first), so a
// read of n × 6 bytes at entry k returns entries k … k + n - 1.
namespace SeamJointFrames {

constexpr int kEntryBytes = 6;
constexpr int kEntriesPerFrame = 64;
constexpr int kGridReadBytes = 10;
// The grid read reports the number of entries in 16 bits: a card holds no more than this.
constexpr int kMaxEntries = 0xFFFF;

struct Grid
{
    int rows = 0;
    int columns = 0;
    int unitWidth = 0;
    int unitHeight = 0;
    int entryCount = 0;
    bool operator==(const Grid &o) const
    {
        return rows == o.rows && columns == o.columns && unitWidth == o.unitWidth && unitHeight == o.unitHeight
               && entryCount == o.entryCount;
    }
};

QString gridFrame(const Grid &grid);
QStringList entryFrames(const QVector<SeamJoints::Entry> &entries);
// Grid and entries, then the product-name header and "3502": what save to hardware sends.
QStringList saveToHardwareList(const Grid &grid, const QVector<SeamJoints::Entry> &entries, const QString &productName);
QString gridReadFrame();
QStringList entryReadFrames(int entryCount);

QString entriesText(const QVector<SeamJoints::Entry> &entries);
// Reply parsers: false with a message on a wrong length or an unknown direction or colour.
// parseEntries appends, so the replies of several reads collect into one list.
bool parseGrid(const QString &data, Grid *grid, QString *error);
bool parseEntries(const QString &data, QVector<SeamJoints::Entry> *entries, QString *error);

} // namespace SeamJointFrames
