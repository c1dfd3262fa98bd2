/*
 * Raises the per-kind upgrade number, logs it and returns the new value.
 */
#include "UpgradeCounter.h"

#include "UpgradeLog.h"

quint8 UpgradeCounter::next()
{
    ++m_value;
    qCDebug(lcUpgrade).nospace() << (m_kind == FirmwareKind::Mcu ? "MCUUpdateTimes=" : "FPGAUpdateTimes=") << m_value;
    return m_value;
}
