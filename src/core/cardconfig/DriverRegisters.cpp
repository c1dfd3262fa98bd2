/*
 * Holds the driver-IC register values as four-digit hex texts and packs them into the hex blocks
 * that frames carry. Block getters read each register through reg, which lowercases it and fills
 * missing entries with "0000", so short lists still give full-length blocks. Setters first check
 * the block length and every four-digit chunk, and only then replace the lists, stored in
 * uppercase; a bad block leaves the registers untouched.
 */
#include "DriverRegisters.h"

#include <QRegularExpression>

namespace {

QStringList zeros(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("0000");
    return out;
}

QString reg(const QStringList &list, int i)
{
    // Entries beyond the list read as "0000". Extra entries never reach a block, since the
    // builders loop to fixed counts.
    return i < list.size() ? list.at(i).toLower() : QStringLiteral("0000");
}

} // namespace

DriverRegisters::DriverRegisters()
    : mbi5153(zeros(kChannelRegs)),
      mbi5252(zeros(kChannelRegs)),
      mbi5353Universal(zeros(kMbi5353Universal)),
      mbi5353(zeros(kChannelRegs)),
      mbi5359(zeros(kMbi5359Regs)),
      icndRed(zeros(kIcnd2065Groups)),
      icndGreen(zeros(kIcnd2065Groups)),
      icndBlue(zeros(kIcnd2065Groups))
{
}

bool DriverRegisters::isRegisterText(const QString &text)
{
    // Exactly four hex digits in either case; spaces, prefixes or other lengths fail.
    static const QRegularExpression re(QStringLiteral("^[0-9a-fA-F]{4}$"));
    return re.match(text).hasMatch();
}

QString DriverRegisters::mbi5353Block() const
{
    QString out;
    for (int i = 0; i < kMbi5353Universal; ++i)
        out += reg(mbi5353Universal, i);
    for (int i = 0; i < kChannelRegs; ++i)
        out += reg(mbi5353, i);
    return out;
}

bool DriverRegisters::setMbi5353Block(const QString &hex)
{
    // 12 registers x 4 digits = 48 characters.
    if (hex.size() != kMbi5353Regs * 4)
        return false;
    QStringList regs;
    for (int i = 0; i < kMbi5353Regs; ++i) {
        const QString r = hex.mid(i * 4, 4);
        if (!isRegisterText(r))
            return false;
        regs << r.toUpper();
    }
    // The first three become the universal registers and the remaining nine the channel list.
    mbi5353Universal = regs.mid(0, kMbi5353Universal);
    mbi5353 = regs.mid(kMbi5353Universal);
    return true;
}

QString DriverRegisters::icnd2065Block() const
{
    QString out;
    out.reserve(kIcnd2065BlockChars);
    for (int g = 0; g < kIcnd2065Groups; ++g)
        out += reg(icndRed, g) + reg(icndGreen, g) + reg(icndBlue, g);
    return out;
}

bool DriverRegisters::setIcnd2065Block(const QString &hex)
{
    if (hex.size() != kIcnd2065BlockChars)
        return false;
    QStringList channel[3];
    for (int i = 0; i < kIcnd2065Groups * 3; ++i) {
        const QString r = hex.mid(i * 4, 4);
        if (!isRegisterText(r))
            return false;
        // The position modulo 3 picks the channel, undoing the interleaving of icnd2065Block.
        channel[i % 3] << r.toUpper();
    }
    icndRed = channel[0];
    icndGreen = channel[1];
    icndBlue = channel[2];
    return true;
}

bool DriverRegisters::operator==(const DriverRegisters &o) const
{
    // Compares the stored texts, so case matters: "872b" and "872B" differ.
    return mbi5153 == o.mbi5153 && mbi5252 == o.mbi5252 && mbi5353Universal == o.mbi5353Universal
        && mbi5353 == o.mbi5353 && mbi5359 == o.mbi5359 && mbi5353Extra == o.mbi5353Extra
        && lowGrayCompA == o.lowGrayCompA && lowGrayCompB == o.lowGrayCompB && icndRed == o.icndRed
        && icndGreen == o.icndGreen && icndBlue == o.icndBlue;
}
