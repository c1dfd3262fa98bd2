#pragma once

#include <QString>

// Text inside frame data: each UTF-16 code unit as "\u" + four lowercase hex digits.
// On the wire "\u" becomes the byte EF; a reader turns EF back into "\u" first.
namespace TextField {
QString encode(const QString &text);
// Decodes a sequence of "\uXXXX" groups; false (text untouched) when malformed.
bool decode(const QString &field, QString &text);
// Reply data text (hex) with every marker byte "ef" turned back into "\u"; the two
// bytes that follow a marker are the character and are copied as they are.
QString markersFromWire(const QString &hexText);
} // namespace TextField
