#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Writes a whole INI file ("UTF-8") from group/key entries: a fresh file, no key of an earlier
// file surviving, replacing the target in one step. On failure the old file stays as it was.
namespace IniFileWriter {
using Entry = QPair<QString, QVariant>;
bool write(const QList<Entry> &entries, const QString &path, QString *error = nullptr);
} // namespace IniFileWriter
