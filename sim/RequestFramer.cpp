/*
 * Buffers bytes across calls to feed() and cuts complete request frames out of them in order,
 * keeping any incomplete tail for the next call. Each pass finds the 55 AA head, drops and counts
 * what comes before it, reads the length n from bytes 17..18, and then takes either the bare
 * 22-byte form or 22 + n bytes. reset() empties the buffer but keeps the dropped count.
 */
#include "RequestFramer.h"

namespace {
constexpr int kHeaderBytes = 19;
constexpr int kFrameOverhead = 22;
constexpr int kDirectionPos = 11;
const char kHead[] = "\x55\xAA";

// True when bytes 19..21 hold the checksum of a frame without data.
bool headerOnlyChecksum(const QByteArray &b)
{
    // The sum covers bytes 2..18 on top of a start of 0x5555, and is cut to 24 bits to match the
    // three checksum bytes, which are stored low byte first.
    quint32 sum = 0x5555;
    for (int i = 2; i < kHeaderBytes; ++i)
        sum += uchar(b.at(i));
    sum &= 0xFFFFFF;
    const quint32 got = uchar(b.at(19)) | (uchar(b.at(20)) << 8) | (quint32(uchar(b.at(21))) << 16);
    return sum == got;
}
} // namespace

void RequestFramer::reset()
{
    m_buffer.clear();
}

QList<QByteArray> RequestFramer::feed(const QByteArray &bytes)
{
    QList<QByteArray> done;
    m_buffer += bytes;
    for (;;) {
        const int start = m_buffer.indexOf(QByteArray::fromRawData(kHead, 2));
        if (start < 0) {
            // Keep a trailing 55: it may be the first half of a head split across reads.
            const bool keep = m_buffer.endsWith('\x55');
            m_dropped += m_buffer.size() - (keep ? 1 : 0);
            m_buffer = keep ? QByteArray(1, '\x55') : QByteArray();
            return done;
        }
        if (start > 0) {
            m_dropped += start;
            m_buffer.remove(0, start);
        }
        if (m_buffer.size() < kFrameOverhead)
            return done;
        const int n = uchar(m_buffer.at(17)) | (uchar(m_buffer.at(18)) << 8);
        int total = kFrameOverhead + n;
        // A read (direction byte 0) is 22 bytes when it asks for nothing or its checksum already
        // fits at 19..21; a read asking for 512 bytes with such a checksum is taken as 22 bytes,
        // not 534.
        if (m_buffer.at(kDirectionPos) == 0 && (n == 0 || headerOnlyChecksum(m_buffer)))
            total = kFrameOverhead;
        if (m_buffer.size() < total)
            return done;
        done << m_buffer.left(total);
        m_buffer.remove(0, total);
    }
}
