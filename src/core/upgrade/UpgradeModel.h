#pragma once

#include <QByteArray>

enum class FirmwareKind { Mcu, Fpga };
enum class UpgradeTarget { SendingCard, ReceivingCards };

// Everything one upgrade list is built from; the dialogs and krmctl fill it the same way.
struct UpgradeModel
{
    static constexpr int kDefaultSectionSize = 5120;
    // Receiving cards without the fast mode (checkBox_ZLSJ cleared) take small sections.
    static constexpr int kSlowSectionSize = 512;
    static constexpr int kMaxSectionSize = 0xFFFF; // the frame's 16-bit length field

    FirmwareKind kind = FirmwareKind::Mcu;
    UpgradeTarget target = UpgradeTarget::SendingCard;
    int sectionSize = kDefaultSectionSize;
    quint8 counter = 0;   // this upgrade's number, carried in every frame
    int systemType = 0;   // 0: end code "2002", otherwise "2005"
    QByteArray image;     // the whole program file
};
