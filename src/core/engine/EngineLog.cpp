/*
 * Defines the engine's logging category; debug and info messages stay off unless logging rules
 * enable them.
 */
#include "EngineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "krm.engine", QtWarningMsg)
