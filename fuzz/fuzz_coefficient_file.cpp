// A coefficient text file chosen by the user: refused with a message (and nothing handed out),
// or accepted as blocks of whole bytes that build an upload list whose every data frame
// carries its block with the length it announces.
#include "FuzzSupport.h"
#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"

namespace {

// The frame's length field, low byte first.
int lengthField(const QString &frame)
{
    return frame.mid(34, 2).toInt(nullptr, 16) | (frame.mid(36, 2).toInt(nullptr, 16) << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QStringList before{QStringLiteral("before")};
    QStringList blocks = before;
    QString error;
    if (!CoefficientFile::parse(FuzzSupport::bytes(data, size), &blocks, &error)) {
        if (error.isEmpty() || blocks != before)
            __builtin_trap();
        return 0;
    }
    if (blocks.isEmpty() || blocks.size() > CoefficientFile::kMaxBlocks)
        __builtin_trap();
    const QStringList frames = CorrectionFrames::uploadList(blocks, QStringLiteral("P3.9"));
    if (frames.size() != blocks.size() + 3)
        __builtin_trap();
    const QString n = CorrectionFrames::indexText(int(blocks.size()) + 1);
    for (int i = 0; i < blocks.size(); ++i) {
        const QString &block = blocks.at(i);
        const QString &frame = frames.at(i + 2);
        if (block.isEmpty() || block.size() % 2 != 0 || block != block.toLower() || block.size() / 2 > CoefficientFile::kMaxBlockBytes)
            __builtin_trap();
        if (lengthField(frame) != block.size() / 2 || frame.size() != 38 + block.size() || frame.mid(38) != block
            || frame.mid(26, 8) != n + CorrectionFrames::indexText(i + 1) || frame.mid(6, 4) != QLatin1String("3302"))
            __builtin_trap();
    }
    return 0;
}
