/*
 * Defines the screen logging category, with warnings and above enabled by default.
 */
#include "ScreenLog.h"

Q_LOGGING_CATEGORY(lcScreen, "krm.screen", QtWarningMsg)
