/*
 * Defines the detection log category, which by default shows only warnings and above, so the
 * qCDebug lines stay silent unless enabled.
 */
#include "DetectLog.h"

Q_LOGGING_CATEGORY(lcDetect, "krm.detect", QtWarningMsg)
