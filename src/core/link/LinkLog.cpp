/*
 * Defines the link logging category; debug and info messages stay off unless logging rules enable
 * them.
 */
#include "LinkLog.h"

Q_LOGGING_CATEGORY(lcLink, "krm.link", QtWarningMsg)
