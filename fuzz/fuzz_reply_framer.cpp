// Bytes from the controller, cut into pieces, through the reply framer and the reply checks.
#include "FuzzSupport.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the piece size, so the fuzzer explores how reads are split.
    const int piece = 1 + data[0] % 64;
    const QByteArray wire = FuzzSupport::bytes(data + 1, size - 1);
    ReplyFramer framer;
    for (int pos = 0; pos < wire.size(); pos += piece) {
        const QStringList replies = framer.feed(FrameCodec::bytesToText(wire.mid(pos, piece)));
        for (const QString &r : replies) {
            const ReplyFields f = ReplyFields::split(r);
            FrameCodec::replyChecksumOk(r);
            FrameCodec::lengthField(r);
            if (f.complete && f.data.size() != 2 * f.dataLength)
                __builtin_trap();
        }
        if (framer.pendingChars() > ReplyFramer::kMaxReplyChars)
            __builtin_trap();
    }
    return 0;
}
