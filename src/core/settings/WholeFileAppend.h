#pragma once

#include <QByteArray>
#include <QString>

// Adds bytes at the end of a file the user keeps (records, saved read-backs): the earlier
// content and the new bytes are written together through QSaveFile, so a failed write never
// leaves a torn line or a shortened file. Traces that only grow use a plain append instead.
namespace WholeFileAppend {

// Creates the file when missing. False with the reason otherwise; the file is then as it was.
bool append(const QString &path, const QByteArray &bytes, QString *error);

} // namespace WholeFileAppend
