#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One line of the command view: time, direction label, the bytes as upper-case pairs each
// followed by a blank, and the milliseconds since the previous line (10 wide) plus "ms".
class CommandViewLine
{
public:
    enum class Direction { Out, In };

    static QString format(const QDateTime &time, Direction direction, bool tcp,
                          const QByteArray &bytes, qint64 msSincePrevious);
    static QString label(Direction direction, bool tcp);

    // Keeps the time of the previous line so each new line shows the gap.
    QString next(const QDateTime &time, Direction direction, bool tcp, const QByteArray &bytes);

private:
    QDateTime m_previous;
};
