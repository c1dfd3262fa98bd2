#pragma once

#include "UpgradeModel.h"

// The upgrade number carried in every frame of one upgrade, counted separately for MCU
// and FPGA. It wraps after 255; it only tells one upgrade's frames from the previous one's.
class UpgradeCounter
{
public:
    explicit UpgradeCounter(FirmwareKind kind) : m_kind(kind) {}

    // Counts one more upgrade and returns its number.
    quint8 next();
    quint8 value() const { return m_value; }
    FirmwareKind kind() const { return m_kind; }

private:
    FirmwareKind m_kind;
    quint8 m_value = 0;
};
