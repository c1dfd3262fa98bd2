#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVector>

struct SimRequest;

// What one board shows on its wall, as the display adjustment wrote it: brightness, channel
// brightness and current gains, the flags, the gamma mode and values, every gamma table. A
// colour-meter model computes the light from it; the state dump prints it.
//
// Gamma tables are kept whole: a write at address 0 starts a table, the next section index
// appends to it (tables longer than one frame), any other address is ignored. A read of a
// table at address 0 returns the whole table, cut or zero-filled to the length asked.
class AdjustState
{
public:
    // True for the codes of the values and tables kept here.
    static bool isAdjustCode(const QString &code);
    // Takes a write this class knows; false for any other frame.
    bool observe(const SimRequest &request);
    // A read of a table that was written; false leaves the read to the register memory.
    bool readTable(const SimRequest &request, QByteArray *out) const;

    // A value as last written, or as a never-written register reads (brightness and channel
    // brightness 255, everything else 0). `name` as in valueNames().
    int value(const QString &name) const;
    static QStringList valueNames();
    // The entries of a table ("0c02".."0c08") as written; the default 2.2 curve for "0c02" to
    // "0c05" never written, none for the others.
    QVector<quint16> table(const QString &code) const;
    QStringList writtenTables() const;
    // The gray test frame written last ("1103" white, "0e03" red, "0f03" green, "1003" blue):
    // the colour the wall shows. Empty before any: the wall is black.
    QString lastGrayCode() const { return m_lastGray; }

    // {"brightness": 255, ..., "grayLast": "0e03", "tables": {"0c02": [..], ...}}: the values,
    // the gray code written last ("" for none), and the tables "0c02" and every one written.
    QJsonObject toJson() const;

private:
    QHash<QString, int> m_values;          // by name
    QHash<QString, QByteArray> m_tables;   // by code, little-endian entries
    QHash<QString, int> m_sections;        // sections received of each table
    QString m_lastGray;
};
