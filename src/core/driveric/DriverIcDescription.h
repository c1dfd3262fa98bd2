#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What one driver IC's extended registers hold: the registers, and the bit fields that the
// editor dialog, krmctl and the tests all work from. Nothing here knows widgets; the dialog
// generates its controls from the fields.
//
// Bit layouts (docs/DRIVER-IC.md has the same tables in prose):
//
// MBI5153 / MBI5252, per channel (R, G, B), registers in file order RedReg1, GreenReg1,
// BlueReg1, RedReg2, ... BlueReg3:
//   Reg1 15 reg1Bit15 | 14 lowGrayHorStripeEliminate | 13 lowGrayUniformityImprove |
//        12..6 pageBits (from the page) | 5..0 currentGain (12.5 + v*125/42 mA)
//   Reg2 15 lowGhostEliminateEnhance1 | 13 lowSpeedStart | 13,12,4 lowGhostEliminateLevel
//        (0..4 = 0000 3010 3000 2010 2000) | 11 removeDeadPixel (all channels) |
//        10 doubleRefresh (from the page) | 9..8 crossEliminateLevel |
//        3..1 firstScanEliminateSub | Reg2 3..1 + Reg3 10 lowGrayComp2
//   Reg3 15..12 firstScanEliminateMain | 9..8 lowGrayComp1 | 6 lowGhostEliminateEnhance2 |
//        1 firstScanEliminate
//
// MBI5353: Universal1..3, RedReg1 .. BlueReg3 (the "8300" block order), then Extra (the two
// bytes of "1d04"):
//   Universal1 2..0 fixedCurrentGain | 7..4 roughCurrentGain | 8 lowGrayCompEnable |
//              9 uniformityEnable | 10 powerSaveMode
//   Universal2 7..0 lowGrayComp1Global (A) | 15..8 lowGrayComp2Global (B)
//   RegN per channel: Reg1 5..0 currentGain | 13..12 deGhostLevel | 14 underLineDeGhostEnhance |
//        15 ledOpenDetect; Reg2 3..0 firstScanDim1 | 7..4 firstScanDim2 | 9..8 lowGrayComp1 |
//        11..10 lowGrayComp2 | 12 lowGrayHorDimLineComp
//   Extra 0 removeDeadPixel
//
// MBI5359: Global1..3 x Reg1..3, then Red1, Green1, Blue1, Red2, Green2, Blue2 x Reg1..3.
//   Global1Reg1 and Global2Reg3 come from the page; Global3Reg1 0 removeDeadPixel;
//   group 1 of each channel carries the MBI5153 style fields: Reg1 5..0 currentGain,
//   14 lowGrayHorStripeEliminate, 13 lowGrayUniformityImprove; Reg2 13,12,4
//   lowGhostEliminateLevel, 9..8 crossEliminateLevel, 3..1 firstScanEliminateSub;
//   Reg3 15..12 firstScanEliminateMain, 9..8 lowGrayComp1. Group 2 is edited as hex only.
//
// ICND2065: 47 register groups per colour, Red group 0..46, then Green, then Blue:
//   group 8  5..0 currentGain | 11..8 fineAdjust | 15..12 inflectionVoltage
//   group 9  2..0 deadLevel | 6..3 deadTime | 7 lowGrayBalance | 11..8 lowGrayColourCast |
//            12 couplingEnhanceMode | 13 removeDeadPixel (all channels) |
//            15,14 lowSpeedEnable (both set or both clear; one alone is an error)
//   group 29 3..0 firstScanDarkComp | 7..4 firstScanDarkCompTime | 10..8 couplingOpt1 |
//            11 couplingOpt1Enable | 14..12 couplingOpt2 | 15 couplingOpt2Enable
enum class DriverIc { Mbi5153, Mbi5252, Mbi5353, Mbi5359, Icnd2065 };

struct DriverIcBits
{
    int slot = 0;       // channel register slot (Reg1 = 0) or, for a global field, the register index
    quint16 mask = 0;   // in place
    int shift = 0;
};

struct DriverIcField
{
    enum class Scope { Channel, AllChannels, Global };
    enum class Display { Check, Spin, Combo, Gain };

    QString name;                // krmctl's name, and the key of the control
    const char *label = "";      // Chinese UI text, translated in context "DriverIc"
    QStringList controls;        // object names; a channel field appends R, G or B
    Scope scope = Scope::Channel;
    Display display = Display::Spin;
    QVector<DriverIcBits> parts; // low bits of the value first
    QVector<quint16> levels;     // a level table over parts[0].mask, when not empty
    bool normal = false;         // shown in normal mode too
    bool fromPage = false;       // set by the configuration page, not by a control

    int maximum() const;
    bool isChannel() const { return scope != Scope::Global; }
};

struct DriverIcDescription
{
    DriverIc ic = DriverIc::Mbi5153;
    QString cliName;             // "mbi5153"
    QString title;               // "MBI5153"
    QStringList registerNames;   // one per register, as the ".rcfg" keys (Extra: "1d04")
    int channelBase = 0;         // register index of red's first channel register
    int channelStride = 1;
    int slotStride = 3;
    int channelSlots = 3;        // channel registers per channel the editor shows per row
    double gainBaseMa = 12.5;    // current shown as base + v * step
    double gainStepMa = 125.0 / 42.0;
    QVector<DriverIcField> fields;

    int registerCount() const { return registerNames.size(); }
    int channelRegister(int channel, int slot) const { return channelBase + channel * channelStride + slot * slotStride; }
    const DriverIcField *field(const QString &name) const;
    QString gainText(int value) const;

    static const DriverIcDescription &of(DriverIc ic);
    static const QVector<DriverIc> &all();
    static bool fromCliName(const QString &name, DriverIc *ic);
    // Position in the page's extended chip list (comboBox_moduleChip_2): MBI5153 is 2 ... ICND2065 6.
    static int chipPosition(DriverIc ic) { return int(ic) + 2; }
    static bool fromChipPosition(int position, DriverIc *ic);
};
