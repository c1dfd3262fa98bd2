/*
 * Turns version records read from the boards into FPGA/MCU text pairs and per-board JSON objects,
 * and picks out the boards whose pair differs from the most common one. Both `of` and `json`
 * format versions through VersionRecord::versionText, so the pairs that `odd` compares read the
 * same as the backup's versions.json shows them.
 */
#include "VersionInventory.h"

#include <QMap>
#include <QPair>

namespace VersionInventory {

Board of(int board, const VersionRecord &record)
{
    return Board{board, VersionRecord::versionText(record.fpgaVersion), VersionRecord::versionText(record.mcuVersion)};
}

// Example: boards 1 and 2 hold (2.1, 1.0) and board 3 holds (2.0, 1.0). The first pair counts 2,
// so it is the common pair and the result is {3}.
QSet<int> odd(const QList<Board> &boards)
{
    using Pair = QPair<QString, QString>;
    QMap<Pair, int> count;
    QMap<Pair, int> firstBoard;
    for (const Board &b : boards) {
        if (b.fpga.isEmpty() && b.mcu.isEmpty())
            continue;
        const Pair p{b.fpga, b.mcu};
        ++count[p];
        if (!firstBoard.contains(p) || b.board < firstBoard.value(p))
            firstBoard[p] = b.board;
    }
    // Zero or one distinct pair means there is nothing to single out, and that includes every
    // board being unread.
    if (count.size() < 2)
        return {};
    Pair common;
    int best = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        // The first entry always wins because best starts at -1. A later pair with an equal count
        // wins only if its lowest board is lower. For example, with board 2 on pair A and board 5
        // on pair B, both count 1, A is kept, and the result is {5}.
        if (it.value() > best || (it.value() == best && firstBoard.value(it.key()) < firstBoard.value(common))) {
            best = it.value();
            common = it.key();
        }
    }
    QSet<int> out;
    for (const Board &b : boards)
        if (!(b.fpga.isEmpty() && b.mcu.isEmpty()) && Pair{b.fpga, b.mcu} != common)
            out.insert(b.board);
    return out;
}

QJsonObject json(int board, const VersionRecord &record)
{
    static const char *const kCabinetKeys[] = {"product", "cabinetType", "cabinetId", "pixelColumns", "pixelRows",
                                               "description"};
    QJsonObject cabinet;
    for (auto it = record.cabinet.cbegin(); it != record.cabinet.cend(); ++it) {
        // Cabinet keys 0..5 take the fixed names. Any other key becomes "type<n>", so key 7 is
        // written as "type7".
        const QString key = it.key() >= 0 && it.key() <= 5 ? QString::fromLatin1(kCabinetKeys[it.key()])
                                                           : QStringLiteral("type%1").arg(it.key());
        cabinet.insert(key, it.value());
    }
    QJsonObject o;
    o.insert(QStringLiteral("board"), board);
    o.insert(QStringLiteral("fpgaVersion"), VersionRecord::versionText(record.fpgaVersion));
    o.insert(QStringLiteral("mcuVersion"), VersionRecord::versionText(record.mcuVersion));
    o.insert(QStringLiteral("cabinet"), cabinet);
    return o;
}

} // namespace VersionInventory
