// Frame and field texts from the user, files and replies: hex to bytes, text fields, checksums.
#include "FuzzSupport.h"
#include "maker/Utility.h"
#include "protocol/FrameCodec.h"
#include "protocol/TextField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QByteArray bytes = FrameCodec::textToBytes(text);
    if (bytes.size() > text.size() / 2 + 1)
        __builtin_trap();
    FrameCodec::bytesToViewText(bytes);
    FrameCodec::checksumText(text);
    FrameCodec::lengthField(text);
    FrameCodec::replyChecksumOk(text);

    QString decoded;
    TextField::decode(text, decoded);
    // Whatever the text, encoding it and decoding the result gives it back.
    const QString encoded = TextField::encode(text);
    QString back;
    if (!TextField::decode(encoded, back) || back != text)
        __builtin_trap();
    TextField::markersFromWire(text);

    Utility utility;
    QString out;
    utility.Unicode2Chinese(text, out);
    return 0;
}
