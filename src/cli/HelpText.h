#pragma once

#include <QString>
#include <QTextStream>

#include "CliCommand.h"

// The texts of "krmctl --help", "krmctl <command> --help" and of usage errors.
namespace HelpText {
QString general();
QString forCommand(const CliCommand &command);
// "krmctl: message", the usage line and where to find help, on err; returns kExitUsage.
int usageError(QTextStream &err, const QString &message);
} // namespace HelpText
