#pragma once

#include <QString>
#include <QStringList>

// How read-back data texts become the values the pages receive.
namespace ReadBack {

// Codes whose data reach the pages as one number (ReadFromHardware(QString, int)).
bool isValueCode(const QString &code);
// Gamma tables, delivered as 16-bit groups (ReadFromHardware(QString, QStringList)).
bool isGroupCode(const QString &code);
// Screen-connection reads (ReadScrConnectFromHardware...).
bool isScreenConnectCode(const QString &code);
// Sending-card resolution and refresh, shown by the status bar dialog.
bool isStatusBarCode(const QString &code);

// The whole data text as one hexadecimal number, bytes in the order received.
// Data wider than 32 bits keeps its last eight digits rather than turning into 0.
int hexValue(const QString &data);
// Four-digit groups with their two bytes swapped ("3412" -> "1234").
QStringList swappedGroups(const QString &data);
// Little-endian value of up to eight data bytes (a two-byte value: second byte first).
qint64 littleEndianValue(const QString &data);

} // namespace ReadBack
