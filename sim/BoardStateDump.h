#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "RegisterDefaults.h"

class SimChain;
class SimDevice;

// krmsim's state dump (--state-file, SIGUSR1): what each board of the chain holds, as JSON, so a
// test reads what reached the wall without going through the program's own read back.
namespace BoardStateDump {

// Whether the dump is rewritten after a write of this code: every write but the bulk data
// (correction blocks, stored-image sections, upgrade sections), which come by the thousand and
// show in the dump only after their end frame.
bool rewriteAfterWrite(const QString &code);

// One board: the display adjustment, correction, position and seam, module and stored images as
// before, and the receiving-card registers ("cardRegisters"), the HDMI layout ("hdmi") and the
// driver-IC registers ("driverIc").
QJsonObject board(const SimDevice &device, const RegisterDefaults::Context &context);

// {"boards": [{"board": 1, ...}, ...]}
QByteArray chain(SimChain &chain);

} // namespace BoardStateDump
