#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What point walking found: the row, column and IC position tables and the module's
// parameters, kept in "PosCal.dat" (INI) and sent as the "2000" (rows), "2100" (columns) and
// "1000" (ICs) tables at register 0, each entry 16 bits low byte first like the position table.
struct PointWalkTables
{
    QVector<quint16> rows;
    QVector<quint16> columns;
    QVector<quint16> ics;
    int firstPointPos = 0;

    // Parameter/... in the written order.
    static QStringList parameterNames();
    QVector<int> parameters = QVector<int>(12, 0);

    bool operator==(const PointWalkTables &o) const
    {
        return rows == o.rows && columns == o.columns && ics == o.ics && firstPointPos == o.firstPointPos
               && parameters == o.parameters;
    }
};

class PointWalkFile
{
    Q_DECLARE_TR_FUNCTIONS(PointWalkFile)
public:
    using Entry = QPair<QString, QVariant>;
    static QString fileName() { return QStringLiteral("PosCal.dat"); }

    static QList<Entry> entries(const PointWalkTables &tables);
    // "走点未完成" when a table is empty; "保存路径错误!" when the file cannot be written.
    static bool save(const PointWalkTables &tables, const QString &path, QString *error);
    // All or nothing; a missing or bad key is named, and a table text that does not match its
    // entries is refused (a hand-edited file would otherwise send one table and show another).
    static bool load(const QString &path, PointWalkTables *tables, QString *error);

    static QString tableText(const QVector<quint16> &entries);
    // Rows ("2000"), columns ("2100") and ICs ("1000"), to every receiving card.
    static QStringList frames(const PointWalkTables &tables);
};
