#pragma once

#include <QString>

// INI files are read with the "UTF-8" codec, which turns invalid bytes into U+FFFD without a
// word; loaders ask first, so a file saved in another encoding is refused rather than garbled.
// QSettings also reads a missing or unreadable file as an empty one, hence the open check.
namespace TextFileCheck {
// True when the whole file decodes as UTF-8 (or cannot be opened: the loader reports that).
bool isUtf8(const QString &path);
// True when `path` is a file that opens and decodes as UTF-8; otherwise false with the
// user's message in *error (unreadableText or notUtf8Text).
bool isReadableUtf8(const QString &path, QString *error);
// The messages name the file with the platform's separators.
QString unreadableText(const QString &path);
QString notUtf8Text(const QString &path);
} // namespace TextFileCheck
