// A ".module" board file from the cabinet library: refused files leave the board as it was;
// accepted ones write back and read back equal.
#include "FuzzSupport.h"
#include "cardconfig/BoardInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("input.module"));
    BoardInfo info;
    info.name = QStringLiteral("before");
    const BoardInfo before = info;
    QString error;
    if (!BoardInfoFile::load(path, &info, &error)) {
        if (info != before || error.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QString again = path + QStringLiteral(".again");
    BoardInfo back;
    if (!BoardInfoFile::save(info, again, &error) || !BoardInfoFile::load(again, &back, &error) || back != info)
        __builtin_trap();
    return 0;
}
