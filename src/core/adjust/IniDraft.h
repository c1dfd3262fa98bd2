#pragma once

#include <QSettings>
#include <QString>
#include <functional>

// An INI file written whole or not at all: QSettings writes the text (its quoting included)
// into a scratch file, and QSaveFile then puts it in place, so a failed save leaves an earlier
// file as it was.
namespace IniDraft {

// `fill` sets the values on a QSettings with the "UTF-8" codec. False with the reason (which
// may be empty) when the file could not be written.
bool save(const QString &path, const std::function<void(QSettings &)> &fill, QString *why);

} // namespace IniDraft
