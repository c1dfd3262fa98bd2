#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// One line per frame in and out, and per event, with a timestamp:
//   2026-12-12 22:31:04.125 IN  55 AA 00 01 00 FE 01 ...
//   2026-12-12 22:31:04.126 OUT AA 55 00 01 00 FE 01 ...
//   2026-12-12 22:31:09.002 --  board 1 is rebooting
//   2026-12-12 22:31:09.310 METER IN  MEAS,1\r\n
//   2026-12-12 22:31:09.311 METER OUT OK00,001\r\n
// The file is appended to and flushed per line, so a crash keeps what came before.
class FrameLog
{
public:
    bool open(const QString &path, QString *error);
    bool isOpen() const { return m_file.isOpen(); }
    void in(const QByteArray &frame);
    void out(const QByteArray &bytes);
    void note(const QString &text);
    // The colour meter's ASCII lines, CR, LF and other control bytes escaped.
    void meterIn(const QByteArray &command);
    void meterOut(const QByteArray &bytes);

private:
    void line(const char *tag, const QString &text);
    QFile m_file;
};
