/*
 * Turns a stream of hex text into whole reply texts, and cuts a finished reply into its header
 * fields. feed keeps the unfinished tail in m_buffer between calls. m_assembling tells whether
 * that buffer already begins at a reply start. reset drops both, so it belongs before a new
 * stream; split works on any single text and does not touch the framer.
 */
#include "ReplyFramer.h"

#include "FrameCodec.h"

ReplyFields ReplyFields::split(const QString &t)
{
    using namespace FrameCodec;
    ReplyFields f;
    f.head = t.mid(kHeadPos, 4);
    f.status = t.mid(kStatusPos, 2);
    f.code = t.mid(kCodePos, 4);
    f.source = t.mid(kSourcePos, 2);
    f.board = t.mid(kBoardPos, 2);
    f.direction = t.mid(kDirectionPos, 2);
    f.address = t.mid(kAddressPos, 8);
    f.length = t.mid(kLengthPos, 4);
    const int n = lengthField(t);
    // A garbled length counts as zero data, so data comes out empty and the checksum is read
    // straight after the header.
    f.dataLength = qMax(0, n);
    f.complete = n >= 0 && t.size() >= kHeaderChars + 2 * n + kChecksumChars;
    f.data = t.mid(kDataPos, 2 * f.dataLength);
    f.checksum = t.mid(kDataPos + 2 * f.dataLength, kChecksumChars);
    return f;
}

void ReplyFramer::reset()
{
    m_buffer.clear();
    m_assembling = false;
}

QStringList ReplyFramer::feed(const QString &text)
{
    QStringList done;
    m_buffer += text.toLower();
    for (;;) {
        if (!m_assembling) {
            // Byte-aligned search: a match at an odd offset would cut every byte in half.
            int start = -1;
            for (int i = m_buffer.indexOf(QLatin1String("aa55")); i >= 0;
                 i = m_buffer.indexOf(QLatin1String("aa55"), i + 1)) {
                if (i % 2 == 0) {
                    start = i;
                    break;
                }
            }
            if (start < 0) {
                // Keep a trailing "aa" in case the start is split across pieces.
                m_buffer = m_buffer.endsWith(QLatin1String("aa")) && m_buffer.size() % 2 == 0
                    ? QStringLiteral("aa") : QString();
                return done;
            }
            m_buffer.remove(0, start);
            m_assembling = true;
        }
        // The length field ends at character 38, so fewer characters cannot yet say how long the
        // reply is.
        if (m_buffer.size() <= 37)
            return done;
        const int n = FrameCodec::lengthField(m_buffer);
        if (n < 0) {
            // An unreadable length can never complete: resynchronise after this start.
            m_buffer.remove(0, 2);
            m_assembling = false;
            continue;
        }
        // The header is 38 characters and the checksum 6, so a length field of 2 data bytes gives
        // 48 characters.
        const int total = 44 + 2 * n;
        if (m_buffer.size() < total)
            return done;
        done << m_buffer.left(total);
        m_buffer.remove(0, total);
        m_assembling = false;
    }
}
