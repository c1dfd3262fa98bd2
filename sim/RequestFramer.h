#pragma once

#include <QByteArray>
#include <QList>

// Cuts requests out of a byte stream. A request starts with 55 AA; bytes before it are
// dropped (and counted); the little-endian length field says when 22 + n bytes are in.
// The engine's ReplyFramer does the same for replies ("aa55"); requests need their own.
class RequestFramer
{
public:
    QList<QByteArray> feed(const QByteArray &bytes);
    void reset();
    int pendingBytes() const { return m_buffer.size(); }
    qint64 droppedBytes() const { return m_dropped; }

private:
    QByteArray m_buffer;
    qint64 m_dropped = 0;
};
