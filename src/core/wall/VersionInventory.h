#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include "detect/VersionRecord.h"

// The FPGA and MCU versions of a chain side by side, and which boards do not match the rest:
// firmware that differs between boards of one wall is the usual sign of a half-finished upgrade.
namespace VersionInventory {

struct Board
{
    int board = 0;
    QString fpga; // as shown ("2.1"); empty when the record could not be read
    QString mcu;
};

Board of(int board, const VersionRecord &record);
// The boards whose FPGA/MCU pair differs from the pair most boards have (on a tie, the pair of
// the lowest-numbered board among the tied). Boards without a record are not compared.
QSet<int> odd(const QList<Board> &boards);
// The record as the wall backup and krmctl boards --json keep it: board, fpgaVersion,
// mcuVersion, cabinet {product, cabinetType, cabinetId, pixelColumns, pixelRows, description}.
QJsonObject json(int board, const VersionRecord &record);

} // namespace VersionInventory
