/*
 * Saves, loads and encodes point-walk tables: rows, columns and IC addresses, the IC table's
 * firstPointPos and the named parameters. kTables drives both entries() and load(), so each
 * table's group, numbered entry keys and text key share one layout. Each table is stored twice, as
 * numbered integers and as one text key holding tableText of the same entries, and load refuses a
 * file where the two disagree; frames() turns the three tables into one command frame each.
 */
#include "PointWalkFile.h"

#include <QFileInfo>
#include <QSettings>

#include "protocol/Command.h"
#include "protocol/FrameCodec.h"
#include "settings/IniFileWriter.h"

namespace {

struct Table
{
    const char *group;
    const char *entryPrefix;
    const char *textKey;
    // Pointer to the PointWalkTables vector this row describes, used as t.*field.
    QVector<quint16> PointWalkTables::*field;
};

const Table kTables[] = {
    {"AdjustRow", "posAdjust1-", "strAdjust1", &PointWalkTables::rows},
    {"AdjustColumn", "posAdjust2-", "strAdjust2", &PointWalkTables::columns},
    {"AdjustIC", "addr-", "strAdjustIC", &PointWalkTables::ics},
};

QString key(const char *group, const QString &name)
{
    return QLatin1String(group) + QLatin1Char('/') + name;
}

} // namespace

QStringList PointWalkTables::parameterNames()
{
    // Position i here is parameter i of PointWalkTables::parameters, both when writing and when
    // reading.
    return {"boardHeight", "boardWidth", "columnNum", "rowNum", "dataGroupWidth", "dataGroupHeight",
            "channelNum", "scan", "dataGroupIcNum", "TableNum", "xSizeExt", "ySizeExt"};
}

QString PointWalkFile::tableText(const QVector<quint16> &entries)
{
    QString out;
    out.reserve(entries.size() * 4);
    for (quint16 e : entries)
        out += FrameCodec::le16(e);
    return out;
}

QList<PointWalkFile::Entry> PointWalkFile::entries(const PointWalkTables &t)
{
    QList<Entry> out;
    for (const Table &table : kTables) {
        const QVector<quint16> &list = t.*table.field;
        // firstPointPos is written in the IC group, ahead of its entries.
        if (table.field == &PointWalkTables::ics)
            out << Entry{key(table.group, QStringLiteral("firstPointPos")), t.firstPointPos};
        for (int i = 0; i < list.size(); ++i)
            out << Entry{key(table.group, QLatin1String(table.entryPrefix) + QString::number(i + 1)), int(list.at(i))};
        out << Entry{key(table.group, QLatin1String(table.textKey)), tableText(list)};
    }
    const QStringList names = PointWalkTables::parameterNames();
    for (int i = 0; i < names.size(); ++i)
        out << Entry{key("Parameter", names.at(i)), t.parameters.value(i)};
    return out;
}

bool PointWalkFile::save(const PointWalkTables &tables, const QString &path, QString *error)
{
    // A file is only written once all three tables hold entries.
    if (tables.rows.isEmpty() || tables.columns.isEmpty() || tables.ics.isEmpty()) {
        *error = tr("走点未完成");
        return false;
    }
    // The target's folder must already exist; nothing is created.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        *error = tr("保存路径错误!");
        return false;
    }
    QString why;
    if (!IniFileWriter::write(entries(tables), path, &why)) {
        *error = tr("保存路径错误!") + QLatin1Char(' ') + why;
        return false;
    }
    return true;
}

bool PointWalkFile::load(const QString &path, PointWalkTables *tables, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = tr("找不到位置文件：%1").arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    // On a missing key, non-integer text or a value outside 0..max it sets `error` and returns
    // false; every caller returns at once, so the first bad key is the one reported.
    auto number = [&](const QString &k, int max, int *out) {
        bool ok = false;
        const int v = ini.value(k).toString().trimmed().toInt(&ok);
        if (!ini.contains(k) || !ok || v < 0 || v > max) {
            *error = tr("位置文件错误：%1 缺少或不是0到%2之间的整数").arg(k).arg(max);
            return false;
        }
        *out = v;
        return true;
    };
    PointWalkTables t;
    for (const Table &table : kTables) {
        if (table.field == &PointWalkTables::ics && !number(key(table.group, QStringLiteral("firstPointPos")), 0xFFFF, &t.firstPointPos))
            return false;
        QVector<quint16> list;
        // Entries are read from 1 up to the first missing number; entries after a gap are not
        // read.
        for (int i = 1; ini.contains(key(table.group, QLatin1String(table.entryPrefix) + QString::number(i))); ++i) {
            int v = 0;
            if (!number(key(table.group, QLatin1String(table.entryPrefix) + QString::number(i)), 0xFFFF, &v))
                return false;
            list << quint16(v);
        }
        const QString textKey = key(table.group, QLatin1String(table.textKey));
        // An empty table is refused, and the text key must equal tableText of the entries read,
        // compared in lower case.
        if (list.isEmpty() || ini.value(textKey).toString().toLower() != tableText(list)) {
            *error = tr("位置文件错误：%1 与表项不符").arg(textKey);
            return false;
        }
        // Results collect in the local t; *tables is written only after every check passes.
        t.*table.field = list;
    }
    const QStringList names = PointWalkTables::parameterNames();
    for (int i = 0; i < names.size(); ++i)
        if (!number(key("Parameter", names.at(i)), 0xFFFF, &t.parameters[i]))
            return false;
    *tables = t;
    return true;
}

QStringList PointWalkFile::frames(const PointWalkTables &t)
{
    // Codes "2000", "2100" and "1000" carry rows, columns and IC addresses; firstPointPos and the
    // parameters are not sent.
    const QPair<const char *, const QVector<quint16> *> tables[] = {{"2000", &t.rows}, {"2100", &t.columns}, {"1000", &t.ics}};
    QStringList out;
    for (const auto &table : tables) {
        Command c;
        c.setCode(QLatin1String(table.first));
        // The length is a byte count, two per entry: 64 rows give le16(128).
        c.setLength(FrameCodec::le16(quint16(table.second->size() * 2)));
        c.setData(tableText(*table.second));
        out << c.frameText();
    }
    return out;
}
