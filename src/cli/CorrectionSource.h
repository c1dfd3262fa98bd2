#pragma once

#include <QString>
#include <QStringList>

// Where krmctl's coefficient upload takes its blocks from: a coefficient text file, or one
// cabinet of a coefficient database (chosen by its CabinetID, or the only one there is).
namespace CorrectionSource {

enum class Outcome { Ok, Failed, UsageError };

// A file is taken as a database when it begins with SQLite's header or its name ends in
// ".db" (so a damaged database says so instead of failing as a text file on line 1).
bool isDatabase(const QString &path);
// The blocks, checked line by line (row by row). UsageError when --cabinet is missing, names
// no cabinet of the catalogue, or is given for a text file.
Outcome load(const QString &path, bool cabinetGiven, int cabinetId, QStringList *blocks, QString *error);

} // namespace CorrectionSource
