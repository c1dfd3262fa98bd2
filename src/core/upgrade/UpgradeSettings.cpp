/*
 * Reads and writes the upgrade values in the registry, falling back to defaults when a stored
 * value is not a usable integer.
 */
#include "UpgradeSettings.h"

#include "settings/AppSettings.h"

namespace {
const QString kMsPerBoardKey = QStringLiteral("Upgrade/MsPerBoard");
const QString kSystemTypeKey = QStringLiteral("Upgrade/SystemType");
} // namespace

int UpgradeSettings::msPerBoard()
{
    bool ok = false;
    const int ms = AppSettings::registry()->value(kMsPerBoardKey, kDefaultMsPerBoard).toInt(&ok);
    // A hand-edited value that is not a sane number must not stall or rush the upgrade.
    return ok && ms >= 0 && ms <= kMaxMsPerBoard ? ms : kDefaultMsPerBoard;
}

void UpgradeSettings::setMsPerBoard(int ms)
{
    // Stored values are clamped to 0..60000, the same range the reader accepts.
    AppSettings::registry()->setValue(kMsPerBoardKey, qBound(0, ms, kMaxMsPerBoard));
}

int UpgradeSettings::systemType()
{
    bool ok = false;
    const int type = AppSettings::registry()->value(kSystemTypeKey, 0).toInt(&ok);
    // Any integer is accepted here; only a value that is not a number falls back to 0.
    return ok ? type : 0;
}

void UpgradeSettings::setSystemType(int type)
{
    AppSettings::registry()->setValue(kSystemTypeKey, type);
}
