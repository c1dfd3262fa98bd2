#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// The position-correction table: a ".dat" file in INI syntax ("PosCal/Depth" and the
// comma-separated decimal entries "PosCal/PosCalList"), sent to every receiving card as one
// "1000" frame with each entry low byte first.
class PositionTable
{
    Q_DECLARE_TR_FUNCTIONS(PositionTable)
public:
    // The largest table one frame can carry (two bytes an entry, a 16-bit length).
    static constexpr int kMaxDepth = 0xFFFF / 2;

    // Depth must equal the number of entries ("位置校正表数据长度错误！"); each entry a decimal
    // 0..65535, else a message naming it. Nothing is taken from a refused file.
    static bool load(const QString &path, QVector<quint16> *entries, QString *error);
    static bool parse(const QString &depthText, const QStringList &list, QVector<quint16> *entries, QString *error);

    // The entries, 4 hex digits each, bytes swapped, no separator.
    static QString tableText(const QVector<quint16> &entries);
    static QString frame(const QVector<quint16> &entries);
};
