#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct SimRequest;

// What one board keeps of the position calibration and the seam adjustment, whichever
// receiving cards the frames name (the program sends them to FF FF FF):
// - the position table ("1000": two bytes an entry, kept as sent; a read returns it cut or
//   zero-filled to the length asked) and the colour order byte last written to "1d00" at 0x1C
//   (a state 01..03 or an order 01..06; the register memory keeps it for reads);
// - the seam switch ("3501" 01/00) and whether "3502" 01 saved the adjustment;
// - the joint table: "3503" writes the grid (rows, columns, unit width and height, 16 bits each
//   low byte first) and empties the table, a read of it returns the grid and the number of
//   entries (10 bytes); "3504" writes six-byte entries starting at entry k (the address, 32 bits
//   low byte first), overwriting or appending, and a read at k returns entries k... cut or
//   zero-filled to the length asked.
// A write of the wrong length gets ACK_DATA_LEN_ERROR; a value other than 00/01 ("3501") or 01
// ("3502"), an entry write that would leave a gap or pass kMaxEntries, and an entry with a
// direction above 01 or a colour above 02 get ACK_PARAMETER_ERR. A refused write changes
// nothing.
class PositionSeamState
{
public:
    // "1000" and "3501".."3504": the codes this class answers.
    static bool handles(const QString &code);
    // True for the writes that change what toJson() shows ("1d00" included).
    static bool isSummaryCode(const QString &code);

    struct Result
    {
        quint8 status = 0;
        QByteArray data;
        QString note;
    };

    Result handle(const SimRequest &request);
    QByteArray read(const SimRequest &request) const;
    // Notes the colour order from a "1d00" write at 0x1C; the register memory keeps the write.
    void observe(const SimRequest &request);

    QByteArray positionTable() const { return m_table; }
    int colourOrder() const { return m_colourOrder; } // -1 before any write
    bool seamOn() const { return m_seamOn; }
    bool seamSaved() const { return m_seamSaved; }
    // The grid as written: rows, columns, unit width, unit height.
    quint16 gridValue(int i) const;
    int entryCount() const { return int(m_entries.size() / kEntryBytes); }
    QByteArray entry(int k) const { return m_entries.mid(k * kEntryBytes, kEntryBytes); }

    // {"position": {"depth": 3, "colourOrder": 4},
    //  "seam": {"switch": true, "saved": false,
    //           "grid": {"rows": 4, "columns": 6, "unitWidth": 64, "unitHeight": 32}, "entries": 6}}
    QJsonObject toJson() const;

    static constexpr int kEntryBytes = 6;
    static constexpr int kGridBytes = 8;
    static constexpr int kMaxEntries = 0xFFFF;

private:
    Result writeEntries(const SimRequest &request);

    QByteArray m_table;
    int m_colourOrder = -1;
    bool m_seamOn = false;
    bool m_seamSaved = false;
    QByteArray m_grid = QByteArray(kGridBytes, '\0');
    QByteArray m_entries;
};
