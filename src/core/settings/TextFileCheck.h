#pragma once

#include <QString>

// INI files are read with the "UTF-8" codec, which turns invalid bytes into U+FFFD without a
// word; loaders ask first, so a file saved in another encoding is refused rather than garbled.
namespace TextFileCheck {
// True when the whole file decodes as UTF-8 (or cannot be opened: the loader reports that).
bool isUtf8(const QString &path);
} // namespace TextFileCheck
