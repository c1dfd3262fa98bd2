#pragma once

#include <QString>
#include <QStringList>

// The fields of one complete reply text, cut at their fixed character offsets.
struct ReplyFields
{
    QString head, status, code, source, board, direction, address, length, data, checksum;
    int dataLength = 0;
    // False when the text is shorter than its length field announces (or the field is garbled).
    bool complete = false;

    static ReplyFields split(const QString &replyText);
    bool isRead() const { return direction == QLatin1String("00"); }
};

// Assembles replies from a byte stream (serial pieces or TCP reads) as hex text.
// A reply starts at "aa55"; whatever precedes the first start is dropped; the length
// field (little-endian) says when 44 + 2n characters make the reply complete.
class ReplyFramer
{
public:
    // Appends received text; returns each reply completed by it, in order.
    QStringList feed(const QString &text);
    void reset();
    bool isAssembling() const { return m_assembling; }
    // Characters waiting for the rest of their reply.
    int pendingChars() const { return m_buffer.size(); }

    // Upper bound on a reply, so a garbled length field cannot make us hoard memory.
    static constexpr int kMaxReplyChars = 44 + 2 * 0xFFFF;

private:
    QString m_buffer;
    bool m_assembling = false;
};
