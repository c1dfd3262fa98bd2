// A position-correction file (".dat") chosen by the user: refused with a message and nothing
// handed out, or accepted as Depth entries that make one table frame whose length field is
// two bytes an entry and whose data is the table.
#include "FuzzSupport.h"
#include "calibration/PositionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("table.dat"));
    const QVector<quint16> before{7, 8};
    QVector<quint16> entries = before;
    QString error;
    if (!PositionTable::load(path, &entries, &error)) {
        if (error.isEmpty() || entries != before)
            __builtin_trap();
        return 0;
    }
    if (entries.isEmpty() || entries.size() > PositionTable::kMaxDepth)
        __builtin_trap();
    const QString frame = PositionTable::frame(entries);
    const int length = frame.mid(34, 2).toInt(nullptr, 16) | (frame.mid(36, 2).toInt(nullptr, 16) << 8);
    if (length != 2 * entries.size() || frame.size() != 38 + 4 * entries.size() || frame.mid(6, 4) != QLatin1String("1000"))
        __builtin_trap();
    for (int i = 0; i < entries.size(); ++i) {
        const int low = frame.mid(38 + 4 * i, 2).toInt(nullptr, 16);
        const int high = frame.mid(40 + 4 * i, 2).toInt(nullptr, 16);
        if ((high << 8 | low) != entries.at(i))
            __builtin_trap();
    }
    return 0;
}
