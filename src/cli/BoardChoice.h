#pragma once

#include <QStringList>

class CliContext;

namespace BoardChoice {

// Stamps the frames for --board as the engine will (board byte, checksum) into *stamped and
// returns kExitOk. A list the engine refuses under all boards (correction data 3302, the
// module flash check 3403) is a usage error here: the default addresses all boards, so the
// message names the code and asks for --board N.
int stamp(CliContext &ctx, const QStringList &frames, QStringList *stamped);

} // namespace BoardChoice
