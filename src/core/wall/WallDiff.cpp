/*
 * Reads each part's file from two folders into flat field-to-text maps and lists where they
 * differ. compare walks the parts and boards and resolves the same relative file in both folders
 * through WallParts::path. It turns each file present on one side only, each unreadable file and
 * each differing key into a Difference, whose text() names the part and board. versions.json is
 * read as JSON; every other part is read as INI through QSettings.
 */
#include "WallDiff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTextCodec>

#include "WallParts.h"

namespace WallDiff {

namespace {

QString shown(const QString &value)
{
    // Tables are thousands of numbers; the field name says where, a head of the value is enough.
    constexpr int kShown = 48;
    // A 60-character value shows as its first 48 characters followed by an ellipsis.
    return value.size() > kShown ? value.left(kShown) + QStringLiteral("…") : value;
}

QString valueText(const QVariant &v)
{
    // QSettings hands back a comma-separated INI value as a string list. Joining it keeps it
    // comparable as a single text.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

QString Difference::text() const
{
    const QString where = WallParts::label(part, board);
    // With no field, the part is on one side only. An empty backup means only the wall has it.
    // Otherwise `wall` holds the relative path, a read error, or nothing when the wall lacks the
    // file.
    if (field.isEmpty())
        return backup.isEmpty() ? QCoreApplication::translate("WallDiff", "%1：备份中没有").arg(where)
                                : QStringLiteral("%1: %2").arg(where, wall.isEmpty() ? QCoreApplication::translate("WallDiff", "未能从屏体读取") : wall);
    // compare sets a side without the key to a null QString, which shows as "(none)". Present
    // values are cut down by shown().
    return QCoreApplication::translate("WallDiff", "%1：%2：备份 %3，屏体 %4")
        .arg(where, field, backup.isNull() ? QCoreApplication::translate("WallDiff", "（无）") : shown(backup),
             wall.isNull() ? QCoreApplication::translate("WallDiff", "（无）") : shown(wall));
}

bool fields(const QString &path, const QString &part, QMap<QString, QString> *out, QString *error)
{
    // Existence is checked first because QSettings opens a missing file without an error and would
    // report it as having no keys.
    if (!QFile::exists(path)) {
        *error = QCoreApplication::translate("WallDiff", "%1不存在").arg(path);
        return false;
    }
    // Any later failure leaves `out` empty rather than holding stale entries.
    out->clear();
    if (part == WallParts::kVersions) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QCoreApplication::translate("WallDiff", "不能读取%1").arg(path);
            return false;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        if (!doc.isObject()) {
            *error = QCoreApplication::translate("WallDiff", "%1不是JSON对象").arg(path);
            return false;
        }
        const QVariantMap map = doc.object().toVariantMap();
        // Only one level is flattened. A nested object gives "key/inner" entries, so cabinet
        // {cabinetId: 3} becomes "cabinet/cabinetId" = "3". A list becomes its items joined by
        // commas.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.value().type() == QVariant::Map) {
                const QVariantMap inner = it.value().toMap();
                for (auto in = inner.cbegin(); in != inner.cend(); ++in)
                    out->insert(it.key() + QLatin1Char('/') + in.key(), valueText(in.value()));
            } else if (it.value().type() == QVariant::List) {
                QStringList items;
                for (const QVariant &item : it.value().toList())
                    items << item.toString();
                out->insert(it.key(), items.join(QLatin1Char(',')));
            } else {
                out->insert(it.key(), it.value().toString());
            }
        }
        return true;
    }
    QSettings ini(path, QSettings::IniFormat);
    // The file is read as UTF-8 so that non-Latin values compare as the same text on both sides.
    ini.setIniCodec(QTextCodec::codecForName("UTF-8"));
    if (ini.status() != QSettings::NoError) {
        *error = QCoreApplication::translate("WallDiff", "%1不是可读的INI文件").arg(path);
        return false;
    }
    // allKeys() names grouped keys as "Group/Key", which become the field names.
    for (const QString &key : ini.allKeys())
        out->insert(key, valueText(ini.value(key)));
    return true;
}

QList<Difference> compare(const QString &backupFolder, const QString &wallFolder, const QStringList &parts,
                          int boardCount)
{
    QList<Difference> differences;
    const QDir backupDir(backupFolder);
    const QDir wallDir(wallFolder);
    for (const QString &part : parts) {
        // The screen is compared once, as board 0. Every other part is compared for boards
        // 1..boardCount, so boardCount 3 gives boards 1, 2 and 3.
        const int first = WallParts::perBoard(part) ? 1 : 0;
        const int last = WallParts::perBoard(part) ? boardCount : 0;
        for (int board = first; board <= last; ++board) {
            const QString rel = WallParts::path(part, board);
            const QString backupPath = backupDir.filePath(rel);
            const QString wallPath = wallDir.filePath(rel);
            const bool inBackup = QFile::exists(backupPath);
            const bool onWall = QFile::exists(wallPath);
            // A part absent from both folders, for example one that was not read, is not a
            // difference.
            if (!inBackup && !onWall)
                continue;
            // When the file is on one side only, the side holding it carries the relative path and
            // the other side stays empty. Text() then reports it as a whole-part difference.
            if (!inBackup || !onWall) {
                Difference d;
                d.part = part;
                d.board = board;
                d.backup = inBackup ? rel : QString();
                d.wall = onWall ? rel : QString();
                differences << d;
                continue;
            }
            QMap<QString, QString> a, b;
            QString error;
            // Because of the short-circuit, the wall file is not read when the backup file fails.
            // The error therefore comes from whichever read failed first and stands in as the wall
            // value.
            if (!fields(backupPath, part, &a, &error) || !fields(wallPath, part, &b, &error)) {
                Difference d;
                d.part = part;
                d.board = board;
                d.backup = rel;
                d.wall = error;
                differences << d;
                continue;
            }
            // The keys of both sides are merged and sorted so the differences come out in a stable
            // order.
            QStringList keys = a.keys() + b.keys();
            keys.removeDuplicates();
            keys.sort();
            for (const QString &key : keys) {
                const QString va = a.value(key);
                const QString vb = b.value(key);
                // contains() is needed because value() returns an empty text for a missing key,
                // which would otherwise equal a key that is present with an empty value.
                if (a.contains(key) && b.contains(key) && va == vb)
                    continue;
                Difference d;
                d.part = part;
                d.board = board;
                d.field = key;
                d.backup = a.contains(key) ? va : QString();
                d.wall = b.contains(key) ? vb : QString();
                differences << d;
            }
        }
    }
    return differences;
}

} // namespace WallDiff
