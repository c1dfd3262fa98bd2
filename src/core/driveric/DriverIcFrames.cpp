/*
 * Builds the text frames that write and read back each driver IC's registers, and puts read
 * replies back into a DriverIcRegisters. sendFrames and readFrames choose codes, addresses and
 * lengths per IC from the tables below. frame() assembles each frame through Command, and
 * joined/icndBlock turn register values into lowercase hex data. takeReply matches a reply's code
 * against the IC's read codes and passes the data to takeHex, which checks every digit before it
 * writes any register. ICND2065 values are kept colour by colour but travel group by group, so
 * icndBlock's order and takeHex's index map are each other's inverse.
 */
#include "DriverIcFrames.h"

#include "adjust/GammaCurves.h"
#include "adjust/GammaFrames.h"
#include "cardconfig/RegisterMap.h"
#include "protocol/Command.h"

namespace {

// Entry i of kCodes1, kCodes2 and kAddresses together describe MBI5153 frame i (order 0..8). Some
// addresses repeat, so replies are matched by code alone in takeReply.
const char *const kCodes1[] = {"7000", "7100", "7200", "7300", "7400", "7500", "7600", "7700", "7800"};
const char *const kCodes2[] = {"7900", "7a00", "7b00", "7c00", "7d00", "7e00", "7f00", "8100", "8200"};
const char *const kAddresses[] = {"5a000000", "5c000000", "5e000000", "60000000", "62000000",
                                  "64000000", "5a000000", "5e000000", "62000000"};
// Equals the entry count of each table above, and the number of MBI5153/MBI5252 frames sent and
// read.
constexpr int kMbi5153Frames = 9;
const QString kBlockCode = QStringLiteral("8300");
const QString kExtraCode = QStringLiteral("1d04");
const QString kIcndCode = QStringLiteral("8301");
const QString kChipAddress = QStringLiteral("65000000");
// The MBI5359 block: 27 registers, 54 bytes.
const QString kMbi5359Length = QStringLiteral("3600");
// Where the page reads the MBI5353 block and its extra register, and the ICND2065 block.
const QString kMbi5353ReadAddress = QStringLiteral("3e000000");
const QString kIcndReadAddress = QStringLiteral("48000000");

// A read gets direction "00" and never carries data, whatever is passed; a write gets "01" and the
// given data.
QString frame(const QString &code, const QString &address, const QString &length, const QString &data, bool read = false)
{
    Command c;
    c.setCode(code);
    c.setAddress(address);
    c.setLength(length);
    c.setDirection(read ? QStringLiteral("00") : QStringLiteral("01"));
    c.setData(read ? QString() : data);
    return c.frameText();
}

// Concatenates count registers starting at from, four digits each, high byte first, e.g. values
// 0x872B and 0x0010 give "872b0010".
QString joined(const DriverIcRegisters &r, int from, int count)
{
    QString out;
    for (int i = from; i < from + count; ++i)
        out += r.text(i);
    return out.toLower();
}

// The ICND2065 block carries each group's red, green and blue register in turn.
QString icndBlock(const DriverIcRegisters &r)
{
    QString out;
    const int g = DriverRegisters::kIcnd2065Groups;
    for (int group = 0; group < g; ++group)
        for (int c = 0; c < DriverIcRegisters::kChannels; ++c)
            out += r.text(c * g + group);
    return out.toLower();
}

// All values are parsed before any is stored, so a bad digit leaves r unchanged. With icnd,
// element i goes to channel i % 3 and group i / 3, e.g. i = 4 goes to index g + 1 (green, group
// 1), undoing icndBlock.
bool takeHex(DriverIcRegisters &r, const QString &data, int from, int count, bool icnd = false)
{
    // Exactly four hex digits per register, e.g. 27 registers need 108 characters; anything else
    // is refused.
    if (data.size() != count * 4)
        return false;
    QVector<quint16> values;
    for (int i = 0; i < count; ++i) {
        const QString t = data.mid(i * 4, 4);
        if (!DriverRegisters::isRegisterText(t))
            return false;
        values << quint16(t.toUInt(nullptr, 16));
    }
    const int g = DriverRegisters::kIcnd2065Groups;
    for (int i = 0; i < count; ++i)
        r.setValue(icnd ? (i % 3) * g + i / 3 : from + i, values.at(i));
    return true;
}

} // namespace

namespace DriverIcFrames {

QString mbi5153Code(int order, int variant)
{
    // Variant 2 picks kCodes2; any other value falls back to kCodes1. order must lie in 0..8, the
    // tables' range.
    return QLatin1String(variant == 2 ? kCodes2[order] : kCodes1[order]);
}

QString mbi5153Address(int order)
{
    return QLatin1String(kAddresses[order]);
}

QStringList sendFrames(const DriverIcRegisters &r, int variant)
{
    QStringList out;
    switch (r.ic()) {
    case DriverIc::Mbi5153:
    case DriverIc::Mbi5252:
        // One frame per register, each two bytes ("0200") of data.
        for (int i = 0; i < kMbi5153Frames; ++i)
            out << frame(mbi5153Code(i, variant), mbi5153Address(i), QStringLiteral("0200"), joined(r, i, 1));
        break;
    case DriverIc::Mbi5353:
        // The MBI5353 block is a prebuilt header from RegisterMap with the register data appended.
        // The extra register at index kMbi5353Regs follows in its own frame.
        out << QLatin1String(RegisterMap::kMbi5353Block) + joined(r, 0, DriverRegisters::kMbi5353Regs);
        out << frame(kExtraCode, kChipAddress, QStringLiteral("0200"), joined(r, DriverRegisters::kMbi5353Regs, 1));
        break;
    case DriverIc::Mbi5359:
        out << frame(kBlockCode, kChipAddress, kMbi5359Length, joined(r, 0, r.count()));
        break;
    case DriverIc::Icnd2065:
        // The fixed frame must come after the block; the pair is sent together.
        out << QLatin1String(RegisterMap::kIcnd2065Block) + icndBlock(r);
        out << icnd2065FixedFrame();
        break;
    }
    return out;
}

QStringList readFrames(DriverIc ic, int variant)
{
    QStringList out;
    switch (ic) {
    case DriverIc::Mbi5153:
    case DriverIc::Mbi5252:
        for (int i = 0; i < kMbi5153Frames; ++i)
            out << frame(mbi5153Code(i, variant), mbi5153Address(i), QStringLiteral("0200"), QString(), true);
        break;
    case DriverIc::Mbi5353:
        // MBI5353 reads go to kMbi5353ReadAddress, not to the chip address that its extra frame
        // writes.
        out << frame(kBlockCode, kMbi5353ReadAddress, QStringLiteral("1800"), QString(), true);
        out << frame(kExtraCode, kMbi5353ReadAddress, QStringLiteral("0200"), QString(), true);
        break;
    case DriverIc::Mbi5359:
        out << frame(kBlockCode, kChipAddress, kMbi5359Length, QString(), true);
        break;
    case DriverIc::Icnd2065:
        out << frame(kIcndCode, kIcndReadAddress, QStringLiteral("1a01"), QString(), true);
        break;
    }
    return out;
}

bool takeReply(DriverIcRegisters &r, const QString &code, const QString &data, int variant)
{
    // Lowercased because the code tables and constants are lowercase.
    const QString c = code.toLower();
    switch (r.ic()) {
    case DriverIc::Mbi5153:
    case DriverIc::Mbi5252:
        for (int i = 0; i < kMbi5153Frames; ++i)
            if (c == mbi5153Code(i, variant))
                return takeHex(r, data, i, 1);
        return false;
    case DriverIc::Mbi5353:
        if (c == kBlockCode)
            return takeHex(r, data, 0, DriverRegisters::kMbi5353Regs);
        // The reply for the extra register fills only the slot after the block's registers.
        return c == kExtraCode && takeHex(r, data, DriverRegisters::kMbi5353Regs, 1);
    case DriverIc::Mbi5359:
        return c == kBlockCode && takeHex(r, data, 0, r.count());
    case DriverIc::Icnd2065:
        // The ICND reply arrives in wire order and is reordered by takeHex into colour-major
        // storage.
        return c == kIcndCode && takeHex(r, data, 0, r.count(), true);
    }
    return false;
}

QString icnd2065AllRegisters(const DriverIcRegisters &registers)
{
    return icndBlock(registers).toUpper();
}

bool setIcnd2065AllRegisters(DriverIcRegisters &registers, const QString &text)
{
    // Returns false without touching registers when the IC is not an ICND2065.
    return registers.ic() == DriverIc::Icnd2065 && takeHex(registers, text, 0, registers.count(), true);
}

QString deadPixelFrame()
{
    return frame(QStringLiteral("1d03"), kChipAddress, QStringLiteral("0100"), QStringLiteral("01"));
}

QString icnd2065FixedFrame()
{
    return QStringLiteral("55aa006b00fe0100ffffff01008b000000010001");
}

QStringList icnd2065GammaFrames(int gammaX10, QString *error)
{
    GammaTable table;
    // On failure GammaCurves reports through error, and an empty list means nothing is sent.
    if (!GammaCurves::fixed(gammaX10, GammaCurves::FixedMode::A, &table, error))
        return {};
    return GammaFrames::tableFrames(GammaFrames::kTableCode, table);
}

} // namespace DriverIcFrames
