/*
 * Turns each meter command into the ASCII bytes written to the port, and classifies replies by
 * comparing their lowercase hex text with fixed accept and refuse lines. Data replies are parsed
 * into three numbers, and any reply can be turned into escaped text for messages. Every function
 * is free and keeps no state.
 */
#include "MeterProtocol.h"

#include <QList>

namespace MeterProtocol {

namespace {
const char *commandText(Command command)
{
    switch (command) {
    case Command::RemoteOn: return "RMTS,1\r\n";
    case Command::Setup: return "SPMS,1,0\r\n";
    case Command::Measure: return "MEAS,1\r\n";
    case Command::ReadData: return "MEDR,2,0,2\r\n";
    }
    // Reached only for a value outside the enum, which yields an empty command.
    return "";
}
} // namespace

QByteArray commandBytes(Command command)
{
    return QByteArray(commandText(command));
}

QString commandHex(Command command)
{
    return toHex(commandBytes(command));
}

int timeoutMs(Command command)
{
    // After the meter accepts a Measure, the session restarts the timer from the seconds the meter
    // announces.
    return command == Command::Measure ? 15000 : 10000;
}

QString toHex(const QByteArray &bytes)
{
    // QByteArray::toHex yields lowercase digits, which the literal comparisons below depend on.
    return QString::fromLatin1(bytes.toHex());
}

bool isAccepted(const QString &hex)
{
    return hex == QLatin1String("4f4b30300d0a");
}

bool isRefused(const QString &hex)
{
    return hex == QLatin1String("455230300d0a");
}

bool startsAccepted(const QString &hex)
{
    return hex.startsWith(QLatin1String("4f4b3030"));
}

int measuringSeconds(const QByteArray &reply)
{
    bool ok = false;
    // Takes the three characters after the accepted prefix and one separator; e.g. "OK00,012\r\n"
    // gives 12. Text that is not a number, zero or a negative value gives 0, so the session then
    // waits only the margin.
    const int seconds = reply.mid(5, 3).toInt(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

bool parseData(const QByteArray &reply, Reading *out)
{
    QByteArray text = reply;
    // Strips any run of trailing CR and LF so that the last value parses.
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (!text.startsWith("OK00,"))
        return false;
    // For example, "OK00,1.5,-2,3e1" splits into three fields. Two or four fields are refused.
    const QList<QByteArray> parts = text.mid(5).split(',');
    if (parts.size() != 3)
        return false;
    double values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toDouble(&ok);
        // Rejects NaN and infinities as well as text that is not a number.
        if (!ok || !qIsFinite(values[i]))
            return false;
    }
    *out = Reading{values[0], values[1], values[2]};
    return true;
}

QString printable(const QByteArray &reply)
{
    QString text;
    for (const char c : reply) {
        const uchar u = uchar(c);
        if (u == '\r' || u == '\n')
            continue;
        // For example, byte 0x07 becomes "\x07" and byte 0xff becomes "\xff". Bytes 0x20 to 0x7e
        // are copied as they are.
        if (u < 0x20 || u >= 0x7f)
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace MeterProtocol
