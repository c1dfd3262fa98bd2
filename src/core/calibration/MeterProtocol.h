#pragma once

#include <QByteArray>
#include <QString>

// The colour meter's serial protocol: ASCII lines ending in CR LF at 9600 8N1. Replies are
// compared as lowercase hex text, the way the controller's frames are.
namespace MeterProtocol {

// The values are the meter state numbers the rest of the program knows.
enum MeterState { MeterConnecting = 0, MeterConfiguring = 1, MeterReady = 2, MeterMeasuring = 3, MeterReading = 4 };

enum class Command { RemoteOn, Setup, Measure, ReadData };

// "524d54532c310d0a" and so on: the command as stored.
QString commandHex(Command command);
QByteArray commandBytes(Command command);
// Milliseconds the meter timer waits after writing the command.
int timeoutMs(Command command);
// Added to the measuring time the meter announces.
constexpr int kMeasureMarginMs = 5000;

QString toHex(const QByteArray &bytes);
bool isAccepted(const QString &hex);      // exactly "OK00\r\n"
bool isRefused(const QString &hex);       // exactly "ER00\r\n"
bool startsAccepted(const QString &hex);  // begins with "OK00"
// Characters 5-7 of a "measurement started" reply as whole seconds; 0 when they are not a number.
int measuringSeconds(const QByteArray &reply);

struct Reading
{
    double first = 0;
    double second = 0;
    double third = 0;
};
// A data reply "OK00,a,b,c\r\n": the three values after "OK00", split on commas, so widths
// and signs other than the usual six characters read right. False for anything else.
bool parseData(const QByteArray &reply, Reading *out);

// The reply as printable text for a message: CR and LF dropped, other control bytes escaped.
QString printable(const QByteArray &reply);

} // namespace MeterProtocol
