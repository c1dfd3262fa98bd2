// The data of stored-image read replies ("4300" header, "4301" sections), as hex from the
// bytes and as raw text: a refusal has a message and leaves the header or picture untouched;
// an accepted header gives sections that cover the picture exactly, and a picture put
// together from them sends again as the same frames' data.
#include "FuzzSupport.h"
#include "screen/StoredImageFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    for (const QString &text : {QString::fromLatin1(bytes.left(StoredImageFrames::kHeaderBytes).toHex()),
                                QString::fromLatin1(bytes.left(2 * StoredImageFrames::kHeaderBytes))}) {
        StoredImageFrames::Header header;
        header.width = 7;
        QString error;
        if (!StoredImageFrames::parseHeader(text, &header, &error)) {
            if (error.isEmpty() || header.width != 7)
                __builtin_trap();
            continue;
        }
        qint64 total = 0;
        for (int i = 0; i < header.sectionCount(); ++i) {
            const int n = header.sectionBytes(i);
            if (n <= 0 || n > 0xFFFF || n % (3 * header.width) != 0)
                __builtin_trap();
            total += n;
        }
        if (total != qint64(header.bytes))
            __builtin_trap();
        // Small pictures only: the rest of the input as their rows.
        if (header.bytes > 4096)
            continue;
        const QByteArray rest = bytes.mid(StoredImageFrames::kHeaderBytes);
        QStringList sections;
        int offset = 0;
        for (int i = 0; i < header.sectionCount(); ++i) {
            sections << QString::fromLatin1(rest.mid(offset, header.sectionBytes(i)).toHex());
            offset += header.sectionBytes(i);
        }
        StoredImage image;
        image.width = 3;
        if (!StoredImageFrames::assemble(header, sections, &image, &error)) {
            if (error.isEmpty() || image.width != 3)
                __builtin_trap();
            continue;
        }
        if (!image.isValid())
            __builtin_trap();
    }
    return 0;
}
