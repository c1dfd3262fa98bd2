#pragma once

#include <QStringList>

#include "CustomGammaParams.h"
#include "GammaCurves.h"
#include "GammaTable.h"

// Frames of the gamma tables and the custom gamma parameters (without checksum). Builders
// return an empty list with a message when any input is bad: nothing half-built goes out.
namespace GammaFrames {

// Table codes: the common table, and the separate red, green, blue HDR tables.
const QString kTableCode = QStringLiteral("0c02");
const QString kRedCode = QStringLiteral("0c06");
const QString kGreenCode = QStringLiteral("0c07");
const QString kBlueCode = QStringLiteral("0c08");

// Largest data block of one section: the length field's 16 bits, in whole entries.
constexpr int kMaxSectionBytes = 0xFFFE;

// A table to every receiving card at address 0, its length in bytes in the length field:
// 256 entries are "0002", 1024 "0008", 4096 "0020". A table text longer than one length
// field carries goes in sections of kMaxSectionBytes whose address is the section index.
QStringList tableFrames(const QString &code, const QString &tableText);
inline QStringList tableFrames(const QString &code, const GammaTable &table) { return tableFrames(code, table.text()); }

// Who a frame is for: the sending card itself (receiver "000000") or every receiving card
// behind it ("ffffff").
enum class Target { SendingCard, AllReceivingCards };

// One write, as the display adjustment sends its values; `bytes` 1 or 2 (two bytes little
// endian). The value is not checked here: callers check it against their own range first.
QString parameterFrame(const QString &code, const QString &address, int bytes, int value,
                       Target target = Target::SendingCard);
// One read request: direction "00", the length in bytes, no data.
QString readFrame(const QString &code, const QString &address, int bytes, Target target = Target::SendingCard);
// "0102" custom gamma chosen, then "0402".."0a02": curve mode, Xmin, Xmax, Ymin, Ymax, value,
// picture-quality mode.
QStringList parameterFrames(const CustomGammaParams &params);

// The fixed gamma table frame (no compensation shift).
QStringList fixedList(int gammaX10, GammaCurves::FixedMode mode, QString *error);
// The table shifted by Ymax's compensation bits, alone: the gamma page sends it and leaves
// the parameter frames to the display adjustment.
QStringList customTableFrames(const CustomGammaParams &params, const GammaTable &table, QString *error);
// The table shifted by Ymax's compensation bits, then the parameter frames.
QStringList customList(const CustomGammaParams &params, const GammaTable &table, QString *error);
// The custom curve computed from its parameters, then as customList.
QStringList customList(const CustomGammaParams &params, QString *error);
// The separate red, green and blue HDR tables ("0c06", "0c07", "0c08").
QStringList colourList(const GammaTable &red, const GammaTable &green, const GammaTable &blue);

} // namespace GammaFrames
