#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Differences between two wall folders (a backup and what the wall holds now), by part and by
// field name: the files' INI keys ("Group/Key") and the version record's fields.
namespace WallDiff {

struct Difference
{
    QString part;
    int board = 0;
    QString field;   // empty: the whole part is on one side only
    QString backup;  // the value in the backup; empty when the field is not there
    QString wall;    // the value on the wall
    QString text() const;
};

// The fields of one part's file. False with a message when the file cannot be read.
bool fields(const QString &path, const QString &part, QMap<QString, QString> *out, QString *error);

// Compares the parts present in `backupFolder` for boards 1..boardCount with `wallFolder`;
// a part whose file is missing on the wall side is one difference with an empty field.
QList<Difference> compare(const QString &backupFolder, const QString &wallFolder, const QStringList &parts,
                          int boardCount);

} // namespace WallDiff
