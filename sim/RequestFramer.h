#pragma once

#include <QByteArray>
#include <QList>

// Cuts requests out of a byte stream. A request starts with 55 AA; bytes before it are
// dropped (and counted). A write is 22 + n bytes (n from the little-endian length field).
// A read asks for n bytes and usually carries none (22 bytes), but a few reads carry data
// (the correction read's start and end frames): a read is taken as 22 bytes when its
// checksum fits there, else as 22 + n. The engine's ReplyFramer does the reply side.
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
