#include "UpgradeLog.h"

// Defines the upgrade log category, with debug and info output off by default.
Q_LOGGING_CATEGORY(lcUpgrade, "krm.upgrade", QtWarningMsg)
