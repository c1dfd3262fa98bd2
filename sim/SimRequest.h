#pragma once

#include <QByteArray>
#include <QString>

// One complete request frame (55 AA ...), cut into its header fields.
struct SimRequest
{
    QByteArray frame;     // the whole frame, checksum included
    quint8 source = 0;
    quint8 board = 0;
    quint8 reserved1 = 0; // card selector of upgrades, output port of cutting tables
    QByteArray receiver;  // 3 bytes
    quint8 direction = 0;
    quint8 reserved2 = 0;
    QByteArray address;   // 4 bytes, as sent
    int length = 0;       // the length field: data carried (write) or asked for (read)
    QByteArray data;      // empty in a plain read
    QString code;         // four lowercase hex characters, compared as text
    bool checksumOk = false;

    static constexpr quint8 kRead = 0x00;
    static constexpr quint8 kWrite = 0x01;
    static constexpr quint8 kAllBoards = 0xFF;

    bool isRead() const { return direction == kRead; }
    bool isWrite() const { return direction == kWrite; }
    bool toAllReceivers() const { return receiver == QByteArray(3, char(0xFF)); }
    bool toBoardItself() const { return receiver == QByteArray(3, char(0)); }
    // Bytes 13-14 and 15-16 of the address, each read most significant first, the way
    // upgrade and correction frames write "<fixed 4 digits><index 4 digits>".
    quint16 addressHigh() const;
    quint16 addressLow() const;

    // False when the bytes are not one whole request: head, and 22 + n bytes (or just 22 for
    // a read, which asks for n bytes and usually carries none).
    static bool parse(const QByteArray &frame, SimRequest *out);
};
