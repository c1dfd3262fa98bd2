#include "RequestFramer.h"

namespace {
constexpr int kLengthEnd = 19;
constexpr int kFrameOverhead = 22;
const char kHead[] = "\x55\xAA";
}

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
        if (m_buffer.size() < kLengthEnd)
            return done;
        const int n = uchar(m_buffer.at(17)) | (uchar(m_buffer.at(18)) << 8);
        const int total = kFrameOverhead + n;
        if (m_buffer.size() < total)
            return done;
        done << m_buffer.left(total);
        m_buffer.remove(0, total);
    }
}
