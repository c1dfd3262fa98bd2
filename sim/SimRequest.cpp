/*
 * Checks a raw request's head and size, copies its header fields into a SimRequest and records
 * whether the checksum matches; the address helpers then read the parsed 4-byte address.
 */
#include "SimRequest.h"

#include "protocol/FrameCodec.h"

namespace {
constexpr int kHeaderBytes = 19;
constexpr int kChecksumBytes = 3;
}

// Needs the 4 address bytes of a parsed request: address 00 12 00 07 gives high 0x0012 and low
// 0x0007.
quint16 SimRequest::addressHigh() const
{
    return quint16((uchar(address.at(0)) << 8) | uchar(address.at(1)));
}

quint16 SimRequest::addressLow() const
{
    return quint16((uchar(address.at(2)) << 8) | uchar(address.at(3)));
}

bool SimRequest::parse(const QByteArray &frame, SimRequest *out)
{
    if (frame.size() < kHeaderBytes + kChecksumBytes || uchar(frame.at(0)) != 0x55 || uchar(frame.at(1)) != 0xAA)
        return false;
    // The length is little-endian: bytes 17-18 of 04 00 give n = 4, so such a write must be 26
    // bytes long.
    const int n = uchar(frame.at(17)) | (uchar(frame.at(18)) << 8);
    // A 22-byte read passes whatever n asks for; any other frame must carry exactly n data bytes.
    const bool plainRead = uchar(frame.at(11)) == kRead && frame.size() == kHeaderBytes + kChecksumBytes;
    if (!plainRead && frame.size() != kHeaderBytes + n + kChecksumBytes)
        return false;
    SimRequest r;
    r.frame = frame;
    r.code = FrameCodec::bytesToText(frame.mid(3, 2));
    r.source = uchar(frame.at(5));
    r.board = uchar(frame.at(6));
    r.reserved1 = uchar(frame.at(7));
    r.receiver = frame.mid(8, 3);
    r.direction = uchar(frame.at(11));
    r.reserved2 = uchar(frame.at(12));
    r.address = frame.mid(13, 4);
    r.length = n;
    r.data = frame.mid(kHeaderBytes, frame.size() - kHeaderBytes - kChecksumBytes);
    // The engine's own checksum over the text form; the "\u" rule cannot differ on bytes.
    const QString text = FrameCodec::bytesToText(frame);
    const int body = text.size() - 2 * kChecksumBytes;
    // A wrong checksum still returns true; callers decide by checksumOk.
    r.checksumOk = FrameCodec::checksumText(text.left(body)) == text.mid(body);
    *out = r;
    return true;
}
