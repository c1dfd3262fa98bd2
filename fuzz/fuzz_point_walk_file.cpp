// "PosCal.dat" of point walking: refused files leave the tables as they were; accepted ones
// frame their three tables and save and load again equal.
#include "FuzzSupport.h"
#include "cardconfig/PointWalkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("PosCal.dat"));
    PointWalkTables tables;
    tables.firstPointPos = 3;
    const PointWalkTables before = tables;
    QString error;
    if (!PointWalkFile::load(path, &tables, &error)) {
        if (!(tables == before) || error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (PointWalkFile::frames(tables).size() != 3)
        __builtin_trap();
    const QString again = path + QStringLiteral(".again");
    PointWalkTables back;
    if (!PointWalkFile::save(tables, again, &error) || !PointWalkFile::load(again, &back, &error) || !(back == tables))
        __builtin_trap();
    return 0;
}
