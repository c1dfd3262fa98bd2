/*
 * Appends timestamped, tagged lines to a text file, flushing after each one. Protocol frames are
 * rendered through FrameCodec's view text and the colour meter's lines through an escaper. Every
 * call is silently dropped until open() has succeeded.
 */
#include "FrameLog.h"

#include <QDateTime>

#include "protocol/FrameCodec.h"

namespace {

// Backslash is doubled so the escapes stay unambiguous. "OK\r\n" is written as the six characters
// OK\r\n, and byte 0x07 as \x07.
QString printable(const QByteArray &bytes)
{
    QString s;
    for (char c : bytes) {
        if (c == '\r')
            s += QLatin1String("\\r");
        else if (c == '\n')
            s += QLatin1String("\\n");
        else if (c == '\\')
            s += QLatin1String("\\\\");
        else if (uchar(c) >= 0x20 && uchar(c) < 0x7f)
            s += QLatin1Char(c);
        else
            s += QStringLiteral("\\x%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    }
    return s;
}

} // namespace

bool FrameLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = QStringLiteral("cannot open the log file %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void FrameLog::line(const char *tag, const QString &text)
{
    if (!m_file.isOpen())
        return;
    // Uses local time. trimmed() strips leading and trailing whitespace from the text, including a
    // trailing CR or LF.
    const QString l = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(' ')
        + QLatin1String(tag) + QLatin1Char(' ') + text.trimmed() + QLatin1Char('\n');
    m_file.write(l.toUtf8());
    m_file.flush();
}

void FrameLog::in(const QByteArray &frame)
{
    line("IN ", FrameCodec::bytesToViewText(frame));
}

void FrameLog::out(const QByteArray &bytes)
{
    line("OUT", FrameCodec::bytesToViewText(bytes));
}

void FrameLog::note(const QString &text)
{
    line("-- ", text);
}

void FrameLog::meterIn(const QByteArray &command)
{
    line("METER IN ", printable(command));
}

void FrameLog::meterOut(const QByteArray &bytes)
{
    line("METER OUT", printable(bytes));
}
