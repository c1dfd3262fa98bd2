// A coefficient database chosen by the user: whatever its bytes, opening it, listing its
// cabinets and reading every cabinet's blocks ends in blocks of whole bytes or a message,
// never a crash, a hang or a file changed.
#include "FuzzSupport.h"
#include "calibration/CoefficientDatabase.h"
#include "calibration/CoefficientFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    // A journal or WAL file left by an earlier input would be replayed into this one.
    static const QString base = FuzzSupport::writeInput(nullptr, 0, QStringLiteral("coefficients.db"));
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(base + QLatin1String(suffix));
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("coefficients.db"));
    CoefficientDatabase db;
    QString error;
    if (!db.open(path, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    QList<CoefficientDatabase::Cabinet> cabinets;
    if (!db.cabinets(&cabinets, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    // A few cabinets are enough to reach every path; a crafted catalogue may list thousands.
    for (int i = 0; i < cabinets.size() && i < 8; ++i) {
        QStringList blocks;
        error.clear();
        if (!db.blocks(cabinets.at(i).id, &blocks, &error)) {
            if (error.isEmpty() || !blocks.isEmpty())
                __builtin_trap();
            continue;
        }
        if (blocks.isEmpty() || blocks.size() > CoefficientFile::kMaxBlocks)
            __builtin_trap();
        for (const QString &b : blocks)
            if (b.isEmpty() || b.size() % 2 != 0 || b.size() / 2 > CoefficientFile::kMaxBlockBytes)
                __builtin_trap();
    }
    db.close();
    // Read-only: the bytes on disk are the input's.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != FuzzSupport::bytes(data, size))
        __builtin_trap();
    return 0;
}
