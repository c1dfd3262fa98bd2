#pragma once

#include <QString>

#include "SimChain.h"

// krmsim --from-backup: a simulated wall that holds what a wall backup folder holds, so a backup
// can be looked at and rehearsed without the wall.
namespace BackupWall {

// The chain's board count, product type and each board's version and cabinet record from the
// folder. The folder must match its manifest. False with a message.
bool configure(const QString &folder, SimChain::Config *config, QString *error);
// Writes the folder's configuration, screen connection, gamma and adjustment into the chain
// through the same frames a restore sends (on a BNC product the connection file's cutting
// tables, stored per output port). False with a message.
bool load(const QString &folder, SimChain &chain, qint64 nowMs, QString *error);

} // namespace BackupWall
