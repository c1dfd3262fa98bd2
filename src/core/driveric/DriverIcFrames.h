#pragma once

#include <QString>
#include <QStringList>

#include "DriverIcRegisters.h"

// Frames of the driver-IC editors (without checksum), all to every receiving card.
//
// A register's two bytes travel high byte first, as the editor shows them ("872B" is data
// "872b"): the "8300" and "8301" blocks, their read back and ".rcfg" already carry registers
// that way, so one order holds from file to card and back.
namespace DriverIcFrames {

// The send button: MBI5153/MBI5252 nine frames in the variant's codes (1 or 2); MBI5353 the
// "8300" block and the "1d04" frame; MBI5359 one "8300" frame of 27 registers at "65000000";
// ICND2065 the "8301" block and then the fixed frame that makes the chips take it.
QStringList sendFrames(const DriverIcRegisters &registers, int variant = 1);
// Reads of what sendFrames writes, in the same order; takeReply() puts the answers back.
QStringList readFrames(DriverIc ic, int variant = 1);
// One reply of readFrames (command code and value text); false when it is not one of them or
// its value has the wrong length (nothing changed).
bool takeReply(DriverIcRegisters &registers, const QString &code, const QString &data, int variant = 1);

// The ICND2065 registers as one string, the "8301" block's data (uppercase); and back (false,
// nothing changed, unless it is 564 hex digits).
QString icnd2065AllRegisters(const DriverIcRegisters &registers);
bool setIcnd2065AllRegisters(DriverIcRegisters &registers, const QString &text);

// Dead-pixel removal runs once: "1d03" at "65000000", one byte.
QString deadPixelFrame();
// The ICND2065's fixed frame, sent after its register block.
QString icnd2065FixedFrame();
// The ICND2065 gamma button: the fixed gamma curve (gamma x 10) as the 512-byte "0c02" table.
QStringList icnd2065GammaFrames(int gammaX10, QString *error);

// Code of one MBI5153 register in a variant (order 0..8 as RedReg1, GreenReg1, ... BlueReg3).
QString mbi5153Code(int order, int variant);
QString mbi5153Address(int order);

} // namespace DriverIcFrames
