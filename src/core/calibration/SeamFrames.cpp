/*
 * Returns the seam adjustment's fixed frames: the on and off switch and the save-to-hardware pair
 * after the product header. The save series is the configuration's solidify batch, taken
 * unchanged.
 */
#include "SeamFrames.h"

#include "CorrectionFrames.h"
#include "cardconfig/TransferBatches.h"

namespace SeamFrames {

QString switchFrame(bool on)
{
    return on ? QStringLiteral("55aa003501fe0100ffffff010000000000010001")
              : QStringLiteral("55aa003501fe0100ffffff010000000000010000");
}

QStringList saveToHardwareList(const QString &productName)
{
    return {CorrectionFrames::headerFrame(productName), QStringLiteral("55aa003502fe0100ffffff010000000000010001")};
}

QStringList saveList()
{
    return TransferBatches::solidifyBatch();
}

} // namespace SeamFrames
