#include "FrameLog.h"

#include <QDateTime>

#include "protocol/FrameCodec.h"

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
