/*
 * Defines the logging category for gamma messages.
 */
#include "GammaLog.h"

// Messages below warning level stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcGamma, "krm.gamma", QtWarningMsg)
