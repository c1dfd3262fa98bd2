/*
 * Builds the configuration frames for the module page. layoutFrames collects each layout field
 * against its register in a BatchResult, which leaves out values it rejects. driverFrames expands
 * a driver chip's six 16-bit register values into twelve single-byte frames.
 */
#include "ModuleSetup.h"

#include "cardconfig/ParamChoices.h"
#include "cardconfig/RegisterMap.h"
#include "protocol/Command.h"
#include "protocol/FrameCodec.h"

BatchResult ModuleSetup::layoutFrames() const
{
    BatchResult r;
    r.add(RegisterMap::kModuleChip, chip, 1, QT_TRANSLATE_NOOP("BatchResult", "模组芯片"));
    r.add(RegisterMap::kOePolarity, oePolarity, 1, QT_TRANSLATE_NOOP("BatchResult", "OE极性"));
    r.add(RegisterMap::kChipAmount, chipsPerGroup, 1, QT_TRANSLATE_NOOP("BatchResult", "单组芯片数"));
    r.add(RegisterMap::kTotalDataGroups, dataGroups, 2, QT_TRANSLATE_NOOP("BatchResult", "数据组数"));
    r.add(RegisterMap::kModuleWidth, xPoints, 1, QT_TRANSLATE_NOOP("BatchResult", "模组宽度"));
    r.add(RegisterMap::kModuleHeight, yPoints, 1, QT_TRANSLATE_NOOP("BatchResult", "模组高度"));
    // The list positions start at 0, while the registers count from 1.
    r.add(RegisterMap::kDecoding, decode + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "译码方式"));
    r.add(RegisterMap::kScan, scan + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "扫描方式"));
    r.add(RegisterMap::kDirection, direction + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "扫描方向"));
    return r;
}

QStringList ModuleSetup::driverFrames(int chip, const DriverRegisters &registers)
{
    // A chip position outside the list gives an empty name, so no register list is chosen and
    // every byte is zero.
    const QString name = ParamChoices::moduleChips().value(chip);
    QStringList regs; // RedReg1, GreenReg1, BlueReg1, RedReg2, ...
    if (name == QLatin1String("MBI5153"))
        regs = registers.mbi5153;
    else if (name == QLatin1String("MBI5252"))
        regs = registers.mbi5252;
    else if (name == QLatin1String("MBI5353"))
        regs = registers.mbi5353;
    QString bytes;
    for (int i = 0; i < 6; ++i) {
        const QString reg = regs.value(i);
        // Each of the six registers adds four hex digits, and a missing or invalid one adds
        // "0000". The string therefore always holds 24 digits.
        bytes += DriverRegisters::isRegisterText(reg) ? reg.toLower() : QStringLiteral("0000");
    }
    QStringList out;
    // Byte i goes out with code 0x70 + i at register 0x59 + i. For example, i = 3 gives code
    // "7300", address "5c000000" and digits 6 and 7 of bytes.
    for (int i = 0; i < 12; ++i) {
        Command c;
        c.setCode(FrameCodec::hexByte(0x70 + i) + QStringLiteral("00"));
        c.setAddress(FrameCodec::hexByte(0x59 + i) + QStringLiteral("000000"));
        c.setData(bytes.mid(i * 2, 2));
        out << c.frameText();
    }
    return out;
}
