// The product parameter record (code 0203) read back from the cards.
#include "FuzzSupport.h"
#include "cardconfig/ProductRecord.h"
#include "protocol/FrameCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProductTexts texts;
    texts.fill(QStringLiteral("previous"));
    const ProductTexts before = texts;
    CardMessage message;
    // The wire's bytes as hex text, and (for the odd half of the inputs) the input taken as text
    // itself, so characters that are not hex digits reach the decoder too.
    const QString dataText = (size > 0 && (data[0] & 1))
        ? QString::fromLatin1(reinterpret_cast<const char *>(data + 1), int(size - 1))
        : FrameCodec::bytesToText(FuzzSupport::bytes(data, size));
    // A refused record must leave the texts as they were.
    if (!ProductRecord::decode(dataText, texts, &message) && texts != before)
        __builtin_trap();
    return 0;
}
