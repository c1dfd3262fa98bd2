#pragma once

#include <QString>
#include <QStringList>

// The light and dark seam adjustment's fixed frames, to every receiving card.
namespace SeamFrames {

// "3501": the adjustment on (01) or off (00).
QString switchFrame(bool on);
// The product-name header ("3402") and "3502" with 01: the cards keep the adjustment.
QStringList saveToHardwareList(const QString &productName);
// The save series: "4001" at 70000000 to the sending card and "4101" at e0000000 to the
// receiving cards, each with 00 then 01, the same trigger the configuration uses to solidify.
QStringList saveList();

} // namespace SeamFrames
