/*
 * Simulates a controller chain for tests. It turns each request text into the reply text a device
 * would send. takeRequests cuts a growing stream of hex text into whole requests, answer decides
 * what to send back for one request, and reply builds the text with its length field and checksum.
 */
#include "ChainModel.h"

#include "protocol/FrameCodec.h"

QString ChainModel::reply(const QString &code, const QString &board, const QString &direction,
                          const QString &data, const QString &status)
{
    // The length field counts data bytes, so two hex characters make one byte. Data "00" gives
    // le16(1).
    const QString text = QStringLiteral("aa55") + status + code + QStringLiteral("fe") + board
        + QStringLiteral("00ffffff") + direction + QStringLiteral("0000000000")
        + FrameCodec::le16(quint16(data.size() / 2)) + data;
    return text + FrameCodec::checksumText(text);
}

QString ChainModel::answer(const QString &request) const
{
    // silent returns a null string, so no board in the chain answers anything.
    if (silent)
        return QString();
    if (hook) {
        const QString r = hook(request);
        // A null result from the hook falls through to the default rules. Any non-null result,
        // even an empty one, is returned as it is.
        if (!r.isNull())
            return r;
    }
    const QString code = request.mid(FrameCodec::kCodePos, 4);
    const QString board = request.mid(FrameCodec::kBoardPos, 2);
    const QString direction = request.mid(FrameCodec::kDirectionPos, 2);
    if (code == QLatin1String("0100") && direction == QLatin1String("01")) {
        const int b = board.toInt(nullptr, 16);
        // Only boards 1 to boards answer the connection test. With boards set to 2, a request for
        // board 03 gets no reply.
        if (b < 1 || b > boards)
            return QString();
        return reply(code, board, direction, QStringLiteral("00"));
    }
    // Apart from the connection test, requests addressed to ff get no answer.
    if (board == QLatin1String("ff"))
        return QString();
    if (direction == QLatin1String("00")) {
        // A read asks for n bytes in its length field and gets n zero bytes back. qMax turns an
        // unreadable length into an empty read.
        const int n = qMax(0, FrameCodec::lengthField(request));
        return reply(code, board, direction, QString(2 * n, QLatin1Char('0')));
    }
    return reply(code, board, direction, QStringLiteral("00"));
}

QStringList ChainModel::takeRequests(QString &buffer)
{
    QStringList out;
    for (;;) {
        int start = buffer.indexOf(QLatin1String("55aa"));
        // A match at an odd offset splits a hex byte, so the search moves on to the next match at
        // an even offset.
        while (start > 0 && start % 2)
            start = buffer.indexOf(QLatin1String("55aa"), start + 1);
        if (start < 0) {
            // With no frame start left, the rest of the buffer is noise and is dropped.
            buffer.clear();
            return out;
        }
        buffer.remove(0, start);
        const int n = FrameCodec::lengthField(buffer);
        // A negative length means the head is not complete yet. The buffer is kept, starting at
        // the frame, for the next call.
        if (n < 0)
            return out;
        // The frame is 44 characters plus the data. For example, a write with n = 2 takes 48
        // characters.
        int total = 44 + 2 * n;
        // A read request carries no data: its length field is the size it asks for.
        const QString bare = buffer.left(44);
        // When the first 44 characters already end in the checksum of the 38 before them, the read
        // is complete with no data. Its length then counts the bytes it asks for, not bytes that
        // follow.
        if (buffer.midRef(FrameCodec::kDirectionPos, 2) == QLatin1String("00") && bare.size() == 44
            && FrameCodec::checksumText(bare.left(38)) == bare.mid(38))
            total = 44;
        // An incomplete frame stays in the buffer until more text arrives.
        if (buffer.size() < total)
            return out;
        out << buffer.left(total);
        buffer.remove(0, total);
    }
}
