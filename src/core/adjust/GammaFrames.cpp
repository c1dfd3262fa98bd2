/*
 * Builds the hex frame strings for gamma tables, custom gamma parameters and reads. Every builder
 * goes through frame, which joins a fixed header, the code, target, direction, the address and a
 * two-byte little-endian length before the data; write sets direction "01" and derives the length
 * from the data. The list builders first check or compute a table (GammaCurves,
 * CustomGammaParams::validate, GammaTable::shifted) and return an empty list with `error` set when
 * any step fails, so a list is complete or empty. Tables go to every receiving card; single writes
 * and reads default to the sending card.
 */
#include "GammaFrames.h"

#include "protocol/FrameCodec.h"

namespace GammaFrames {

namespace {

const QString kSendingCard = QStringLiteral("000000");
const QString kAllCards = QStringLiteral("ffffff");

QString frame(const QString &code, const QString &target, const QString &direction, const QString &address,
              int bytes, const QString &data)
{
    // The length field counts data bytes, not hex digits: a 256-entry table is 1024 digits, 512
    // bytes, 0x0200, written "0002".
    return QStringLiteral("55aa00") + code + QStringLiteral("fe0100") + target + direction + QStringLiteral("00")
        + address + FrameCodec::le16(quint16(bytes)) + data;
}

QString write(const QString &code, const QString &target, const QString &address, const QString &data)
{
    // Two hex digits per byte, so four data digits give a length of 2.
    return frame(code, target, QStringLiteral("01"), address, int(data.size() / 2), data);
}

const QString &targetText(Target target)
{
    return target == Target::SendingCard ? kSendingCard : kAllCards;
}

} // namespace

QStringList tableFrames(const QString &code, const QString &tableText)
{
    const int sectionChars = kMaxSectionBytes * 2;
    // A 4096-entry table is 16384 digits (8192 bytes), far below this, so it goes as one frame at
    // address 0; only longer text is split, each section's address being its index as a 32-bit
    // value.
    if (tableText.size() <= 0xFFFF * 2)
        return {write(code, kAllCards, FrameCodec::le32(0), tableText)};
    QStringList frames;
    for (int at = 0, section = 0; at < tableText.size(); at += sectionChars, ++section)
        frames << write(code, kAllCards, FrameCodec::le32(quint32(section)), tableText.mid(at, sectionChars));
    return frames;
}

QString parameterFrame(const QString &code, const QString &address, int bytes, int value, Target target)
{
    // Two-byte values go low byte first: 300 (0x012C) is sent as "2c01".
    return write(code, targetText(target), address,
                 bytes == 2 ? FrameCodec::le16(quint16(value)) : FrameCodec::hexByte(value & 0xFF));
}

QString readFrame(const QString &code, const QString &address, int bytes, Target target)
{
    return frame(code, targetText(target), QStringLiteral("00"), address, bytes, QString());
}

QStringList parameterFrames(const CustomGammaParams &p)
{
    // The custom-gamma selection (value 1) goes before the parameters; Ymin and Ymax are the only
    // two-byte values.
    return {parameterFrame(QStringLiteral("0102"), QStringLiteral("c0000000"), 1, 1),
            parameterFrame(QStringLiteral("0402"), QStringLiteral("bf000000"), 1, p.curveMode),
            parameterFrame(QStringLiteral("0502"), QStringLiteral("c2000000"), 1, p.xmin),
            parameterFrame(QStringLiteral("0602"), QStringLiteral("c3000000"), 1, p.xmax),
            parameterFrame(QStringLiteral("0702"), QStringLiteral("c4000000"), 2, p.ymin),
            parameterFrame(QStringLiteral("0802"), QStringLiteral("c6000000"), 2, p.ymax),
            parameterFrame(QStringLiteral("0902"), QStringLiteral("c8000000"), 1, p.gammaX10),
            parameterFrame(QStringLiteral("0a02"), QStringLiteral("c9000000"), 1, p.pictureQuality)};
}

QStringList fixedList(int gammaX10, GammaCurves::FixedMode mode, QString *error)
{
    GammaTable table;
    if (!GammaCurves::fixed(gammaX10, mode, &table, error))
        return {};
    return tableFrames(kTableCode, table);
}

QStringList customTableFrames(const CustomGammaParams &params, const GammaTable &table, QString *error)
{
    GammaTable sent;
    // validate runs first and short-circuits, so Ymax is checked before it is cast to 16 bits for
    // the shift.
    if (!params.validate(error)
        || !table.shifted(GammaTable::compensationShift(quint16(params.ymax)), &sent, error))
        return {};
    return tableFrames(kTableCode, sent);
}

QStringList customList(const CustomGammaParams &params, const GammaTable &table, QString *error)
{
    const QStringList frames = customTableFrames(params, table, error);
    // tableFrames never returns an empty list, so empty here means customTableFrames failed and
    // `error` is already set.
    if (frames.isEmpty())
        return {};
    return frames + parameterFrames(params);
}

QStringList customList(const CustomGammaParams &params, QString *error)
{
    GammaTable table;
    if (!GammaCurves::custom(params, &table, error))
        return {};
    return customList(params, table, error);
}

QStringList colourList(const GammaTable &red, const GammaTable &green, const GammaTable &blue)
{
    // Each colour is framed on its own: red's frames, then green's, then blue's.
    return tableFrames(kRedCode, red) + tableFrames(kGreenCode, green) + tableFrames(kBlueCode, blue);
}

} // namespace GammaFrames
