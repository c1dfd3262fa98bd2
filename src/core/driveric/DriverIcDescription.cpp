/*
 * Builds the fixed register tables of each supported driver IC and answers lookups on them. f
 * assembles one field, and normal, fromPage and levels each return an adjusted copy of it. Each
 * per-IC builder fills the register names and the channel geometry that channelRegister uses to
 * find a channel's register. of() builds every description once, in a function-local static
 * indexed by the enum value, so the list order there must follow DriverIc; all(), fromCliName and
 * fromChipPosition rest on that order too.
 */
#include "DriverIcDescription.h"

#include <QCoreApplication>

namespace {

using Scope = DriverIcField::Scope;
using Display = DriverIcField::Display;

// Fields default to per-channel scope; label keeps the untranslated literal, which
// QT_TRANSLATE_NOOP only marks for translation when shown.
DriverIcField f(const QString &name, const char *label, const QStringList &controls, Display display,
                QVector<DriverIcBits> parts, Scope scope = Scope::Channel)
{
    DriverIcField x;
    x.name = name;
    x.label = label;
    x.controls = controls;
    x.display = display;
    x.parts = std::move(parts);
    x.scope = scope;
    return x;
}

DriverIcField normal(DriverIcField x)
{
    x.normal = true;
    return x;
}

// A page-set field has no control, so any control names passed in are dropped.
DriverIcField fromPage(DriverIcField x)
{
    x.fromPage = true;
    x.controls.clear();
    return x;
}

// With a table, the field's value is an index into it, and the table entry is the bit pattern
// written under parts[0].mask.
DriverIcField levels(DriverIcField x, QVector<quint16> table)
{
    x.levels = std::move(table);
    return x;
}

// The register number is the outer loop, so colours interleave per register: RedReg1, GreenReg1,
// BlueReg1, RedReg2, ... BlueReg3, nine names for regs 3.
QStringList rgbRegisterNames(int regs)
{
    QStringList out;
    for (int r = 1; r <= regs; ++r)
        for (const char *c : {"Red", "Green", "Blue"})
            out << QStringLiteral("%1Reg%2").arg(QLatin1String(c)).arg(r);
    return out;
}

// Indexes 0..4 of the level field map to these patterns under mask 0x3010; the mask is not
// contiguous, so those fields use shift 0 and the raw patterns.
const QVector<quint16> kGhostLevels = {0x0000, 0x3010, 0x3000, 0x2010, 0x2000};

// The MBI5153 table; the MBI5252 shares it.
QVector<DriverIcField> mbi5153Fields()
{
    // Here slot is the channel register (Reg1 = 0). lowGrayComp2 spans two parts: the low three
    // bits come from Reg2 mask 0x000E, then one bit from Reg3 bit 10, for values 0..15.
    return {
        normal(f("currentGain", QT_TRANSLATE_NOOP("DriverIc", "电流增益"), {"hScrollBar"}, Display::Gain, {{0, 0x003F, 0}})),
        normal(f("reg1Bit15", QT_TRANSLATE_NOOP("DriverIc", "Reg1第15位"), {"checkBox1"}, Display::Check, {{0, 0x8000, 15}})),
        f("lowGrayHorStripeEliminate", QT_TRANSLATE_NOOP("DriverIc", "低灰横条纹消除"), {"checkBox_LowGrayHorStripeEliminate"},
          Display::Check, {{0, 0x4000, 14}}),
        f("lowGrayUniformityImprove", QT_TRANSLATE_NOOP("DriverIc", "低灰均匀性改善"), {"checkBox_LowGrayUniformityImprove"},
          Display::Check, {{0, 0x2000, 13}}),
        fromPage(f("pageBits", QT_TRANSLATE_NOOP("DriverIc", "配置页参数"), {}, Display::Spin, {{0, 0x1FC0, 6}}, Scope::AllChannels)),
        f("lowGhostEliminateEnhance1", QT_TRANSLATE_NOOP("DriverIc", "下消影增强1"), {"checkBox_LowGhostEliminateEnhance1"},
          Display::Check, {{1, 0x8000, 15}}),
        f("lowSpeedStart", QT_TRANSLATE_NOOP("DriverIc", "慢速开启"), {"checkBox_LowSpeedStart"}, Display::Check, {{1, 0x2000, 13}}),
        levels(f("lowGhostEliminateLevel", QT_TRANSLATE_NOOP("DriverIc", "下消影等级"), {"comboBox_LowGhostEliminateLevel"},
                 Display::Combo, {{1, 0x3010, 0}}),
               kGhostLevels),
        normal(f("removeDeadPixel", QT_TRANSLATE_NOOP("DriverIc", "去除坏点"), {"checkBox_EnableRemoveDeadPixel"}, Display::Check,
                 {{1, 0x0800, 11}}, Scope::AllChannels)),
        fromPage(f("doubleRefresh", QT_TRANSLATE_NOOP("DriverIc", "倍刷新"), {}, Display::Check, {{1, 0x0400, 10}}, Scope::AllChannels)),
        f("crossEliminateLevel", QT_TRANSLATE_NOOP("DriverIc", "十字消除等级"), {"spinBox_CrossEliminateLevel"}, Display::Spin,
          {{1, 0x0300, 8}}),
        normal(f("firstScanEliminateSub", QT_TRANSLATE_NOOP("DriverIc", "首扫消除(副)"), {"spinBox1", "spinBox_FirstScanEliminateSub"},
                 Display::Spin, {{1, 0x000E, 1}})),
        f("lowGrayComp2", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿2"), {"spinBox_LowGrayComp2"}, Display::Spin,
          {{1, 0x000E, 1}, {2, 0x0400, 10}}),
        f("firstScanEliminateMain", QT_TRANSLATE_NOOP("DriverIc", "首扫消除(主)"), {"spinBox_FirstScanEliminateMain"}, Display::Spin,
          {{2, 0xF000, 12}}),
        f("lowGrayComp1", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿1"), {"spinBox_LowGrayComp1"}, Display::Spin, {{2, 0x0300, 8}}),
        f("lowGhostEliminateEnhance2", QT_TRANSLATE_NOOP("DriverIc", "下消影增强2"), {"checkBox_LowGhostEliminateEnhance2"},
          Display::Check, {{2, 0x0040, 6}}),
        f("firstScanEliminate", QT_TRANSLATE_NOOP("DriverIc", "首扫消除"), {"checkBox_FirstScanEliminate"}, Display::Check,
          {{2, 0x0002, 1}}),
    };
}

// With base 0, stride 1 and slot stride 3, channelRegister(channel, slot) is channel + 3 * slot;
// green Reg2 (1, 1) gives 4, which is GreenReg2 in rgbRegisterNames order. cliName is the lowered
// title, "mbi5153" or "mbi5252".
DriverIcDescription mbi5153(DriverIc ic, const char *title)
{
    DriverIcDescription d;
    d.ic = ic;
    d.title = QLatin1String(title);
    d.cliName = d.title.toLower();
    d.registerNames = rgbRegisterNames(3);
    d.channelBase = 0;
    d.channelStride = 1;
    d.slotStride = 3;
    d.fields = mbi5153Fields();
    return d;
}

DriverIcDescription mbi5353()
{
    DriverIcDescription d;
    d.ic = DriverIc::Mbi5353;
    d.title = QStringLiteral("MBI5353");
    d.cliName = QStringLiteral("mbi5353");
    // Thirteen registers: the three universal ones at 0..2, the nine colour registers at 3..11,
    // and Extra at 12.
    d.registerNames = QStringList{"UniversalReg1", "UniversalReg2", "UniversalReg3"} + rgbRegisterNames(3)
                      + QStringList{"Extra"};
    // Base 3 skips the universal registers, so red Reg1 is index 3. Global fields use slot as the
    // register index itself: 0 is Universal1, 1 Universal2, and removeDeadPixel's 12 is Extra.
    d.channelBase = 3;
    d.channelStride = 1;
    d.slotStride = 3;
    d.fields = {
        normal(f("currentGain", QT_TRANSLATE_NOOP("DriverIc", "电流增益"), {"hScrollBar", "spinBox"}, Display::Gain, {{0, 0x003F, 0}})),
        normal(f("fixedCurrentGain", QT_TRANSLATE_NOOP("DriverIc", "固定电流增益"), {"comboBoxFixedCurrentGainAdj"}, Display::Combo,
                 {{0, 0x0007, 0}}, Scope::Global)),
        normal(f("roughCurrentGain", QT_TRANSLATE_NOOP("DriverIc", "粗调电流增益"), {"spinBox_RoughAdjCurrentGain"}, Display::Spin,
                 {{0, 0x00F0, 4}}, Scope::Global)),
        f("lowGrayCompEnable", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿使能"), {"checkBox_LowGrayCompEnable"}, Display::Check,
          {{0, 0x0100, 8}}, Scope::Global),
        f("uniformityEnable", QT_TRANSLATE_NOOP("DriverIc", "均匀性使能"), {"checkBox_UniformityEnable"}, Display::Check,
          {{0, 0x0200, 9}}, Scope::Global),
        f("powerSaveMode", QT_TRANSLATE_NOOP("DriverIc", "节能模式"), {"checkBox_PowerSaveMode"}, Display::Check, {{0, 0x0400, 10}},
          Scope::Global),
        f("lowGrayComp1Global", QT_TRANSLATE_NOOP("DriverIc", "全局低灰补偿1"), {"spinBox_LowGrayComp1Global"}, Display::Spin,
          {{1, 0x00FF, 0}}, Scope::Global),
        f("lowGrayComp2Global", QT_TRANSLATE_NOOP("DriverIc", "全局低灰补偿2"), {"spinBox_LowGrayComp2Global"}, Display::Spin,
          {{1, 0xFF00, 8}}, Scope::Global),
        f("deGhostLevel", QT_TRANSLATE_NOOP("DriverIc", "消影等级"), {"spinBox_DeGhostLevel"}, Display::Spin, {{0, 0x3000, 12}}),
        f("underLineDeGhostEnhance", QT_TRANSLATE_NOOP("DriverIc", "下消影增强"), {"checkBox_UnderLineDeGhostEnhance"}, Display::Check,
          {{0, 0x4000, 14}}),
        f("ledOpenDetect", QT_TRANSLATE_NOOP("DriverIc", "LED开路电压检测"), {"checkBox_LedOpenDetect"}, Display::Check,
          {{0, 0x8000, 15}}),
        f("firstScanDim1", QT_TRANSLATE_NOOP("DriverIc", "首扫暗1"), {"spinBox_FirstScanDim1"}, Display::Spin, {{1, 0x000F, 0}}),
        f("firstScanDim2", QT_TRANSLATE_NOOP("DriverIc", "首扫暗2"), {"spinBox_FirstScanDim2"}, Display::Spin, {{1, 0x00F0, 4}}),
        f("lowGrayComp1", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿1"), {"spinBox_LowGrayComp1"}, Display::Spin, {{1, 0x0300, 8}}),
        f("lowGrayComp2", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿2"), {"spinBox_LowGrayComp2"}, Display::Spin, {{1, 0x0C00, 10}}),
        f("lowGrayHorDimLineComp", QT_TRANSLATE_NOOP("DriverIc", "低灰横暗线补偿"), {"checkBox_LowGrayHorDimLineComp"},
          Display::Check, {{1, 0x1000, 12}}),
        normal(f("removeDeadPixel", QT_TRANSLATE_NOOP("DriverIc", "去除坏点"), {"checkBox_EnableRemoveDeadPixel"}, Display::Check,
                 {{12, 0x0001, 0}}, Scope::Global)),
    };
    return d;
}

DriverIcDescription mbi5359()
{
    DriverIcDescription d;
    d.ic = DriverIc::Mbi5359;
    d.title = QStringLiteral("MBI5359");
    d.cliName = QStringLiteral("mbi5359");
    // Group is the outer loop: Global1Reg1, Global1Reg2, Global1Reg3, Global2Reg1, ... Blue2Reg3,
    // 27 names.
    for (const char *g : {"Global1", "Global2", "Global3", "Red1", "Green1", "Blue1", "Red2", "Green2", "Blue2"})
        for (int r = 1; r <= 3; ++r)
            d.registerNames << QStringLiteral("%1Reg%2").arg(QLatin1String(g)).arg(r);
    // channelRegister(ch, slot) is 9 + 3 * ch + slot, so green Reg2 (1, 1) gives 13, Green1Reg2;
    // slots 0..2 only reach the group 1 registers. The global slots 0, 5 and 6 are Global1Reg1,
    // Global2Reg3 and Global3Reg1.
    d.channelBase = 9;
    d.channelStride = 3;
    d.slotStride = 1;
    d.fields = {
        normal(f("currentGain", QT_TRANSLATE_NOOP("DriverIc", "电流增益"), {"hScrollBar"}, Display::Gain, {{0, 0x003F, 0}})),
        fromPage(f("global1Reg1", QT_TRANSLATE_NOOP("DriverIc", "配置页参数"), {}, Display::Spin, {{0, 0xFFFF, 0}}, Scope::Global)),
        fromPage(f("global2Reg3", QT_TRANSLATE_NOOP("DriverIc", "配置页参数"), {}, Display::Spin, {{5, 0xFFFF, 0}}, Scope::Global)),
        normal(f("removeDeadPixel", QT_TRANSLATE_NOOP("DriverIc", "去除坏点"), {"checkBox_EnableRemoveDeadPixel"}, Display::Check,
                 {{6, 0x0001, 0}}, Scope::Global)),
        f("lowGrayHorStripeEliminate", QT_TRANSLATE_NOOP("DriverIc", "低灰横条纹消除"), {"checkBox_LowGrayHorStripeEliminate"},
          Display::Check, {{0, 0x4000, 14}}),
        f("lowGrayUniformityImprove", QT_TRANSLATE_NOOP("DriverIc", "低灰均匀性改善"), {"checkBox_LowGrayUniformityImprove"},
          Display::Check, {{0, 0x2000, 13}}),
        levels(f("lowGhostEliminateLevel", QT_TRANSLATE_NOOP("DriverIc", "下消影等级"), {"comboBox_LowGhostEliminateLevel"},
                 Display::Combo, {{1, 0x3010, 0}}),
               kGhostLevels),
        f("crossEliminateLevel", QT_TRANSLATE_NOOP("DriverIc", "十字消除等级"), {"spinBox_CrossEliminateLevel"}, Display::Spin,
          {{1, 0x0300, 8}}),
        f("firstScanEliminateSub", QT_TRANSLATE_NOOP("DriverIc", "首扫消除(副)"), {"spinBox_FirstScanEliminateSub"}, Display::Spin,
          {{1, 0x000E, 1}}),
        f("firstScanEliminateMain", QT_TRANSLATE_NOOP("DriverIc", "首扫消除(主)"), {"spinBox_FirstScanEliminateMain"}, Display::Spin,
          {{2, 0xF000, 12}}),
        f("lowGrayComp1", QT_TRANSLATE_NOOP("DriverIc", "低灰补偿1"), {"spinBox_LowGrayComp1"}, Display::Spin, {{2, 0x0300, 8}}),
    };
    return d;
}

DriverIcDescription icnd2065()
{
    DriverIcDescription d;
    d.ic = DriverIc::Icnd2065;
    d.title = QStringLiteral("ICND2065");
    d.cliName = QStringLiteral("icnd2065");
    // 141 names, 47 groups per colour, Red first.
    for (const char *c : {"Red", "Green", "Blue"})
        for (int g = 0; g < 47; ++g)
            d.registerNames << QStringLiteral("%1Group%2").arg(QLatin1String(c)).arg(g);
    d.channelBase = 0;
    // channelRegister(ch, group) is 47 * ch + group, so field slots are group numbers: blue group
    // 29 is 94 + 29 = 123.
    d.channelStride = 47;
    d.slotStride = 1;
    // Gain 0 shows "0.5" and 63 shows 0.5 + 63 * 0.5 = "32".
    d.gainBaseMa = 0.5;
    d.gainStepMa = 0.5; // 0.5 to 32 mA
    // lowSpeedEnable is a check box over a two-entry table, so its maximum is 1 and it writes
    // 0x0000 or 0xC000: both bits clear or both set.
    d.fields = {
        normal(f("currentGain", QT_TRANSLATE_NOOP("DriverIc", "电流增益"), {"hScrollBar"}, Display::Gain, {{8, 0x003F, 0}})),
        f("fineAdjust", QT_TRANSLATE_NOOP("DriverIc", "微调"), {"spinBox_FineAdjust"}, Display::Spin, {{8, 0x0F00, 8}}),
        f("inflectionVoltage", QT_TRANSLATE_NOOP("DriverIc", "拐点电压"), {"spinBox_InflectionVoltage"}, Display::Spin,
          {{8, 0xF000, 12}}),
        f("deadLevel", QT_TRANSLATE_NOOP("DriverIc", "消隐电平"), {"spinBox_DeadLevel"}, Display::Spin, {{9, 0x0007, 0}}),
        f("deadTime", QT_TRANSLATE_NOOP("DriverIc", "消隐时间"), {"spinBox_DeadTime"}, Display::Spin, {{9, 0x0078, 3}}),
        f("lowGrayBalance", QT_TRANSLATE_NOOP("DriverIc", "低灰平衡"), {"checkBox_LowGrayBalance"}, Display::Check, {{9, 0x0080, 7}}),
        f("lowGrayColourCast", QT_TRANSLATE_NOOP("DriverIc", "低灰偏色补偿"), {"spinBox_LowGrayColourCast"}, Display::Spin,
          {{9, 0x0F00, 8}}),
        f("couplingEnhanceMode", QT_TRANSLATE_NOOP("DriverIc", "耦合调节增强模式"), {"checkBox_CouplingEnhanceMode"}, Display::Check,
          {{9, 0x1000, 12}}),
        normal(f("removeDeadPixel", QT_TRANSLATE_NOOP("DriverIc", "去除坏点"), {"checkBox_EnableRemoveDeadPixel"}, Display::Check,
                 {{9, 0x2000, 13}}, Scope::AllChannels)),
        normal(levels(f("lowSpeedEnable", QT_TRANSLATE_NOOP("DriverIc", "慢速开启"), {"checkBox_LowSpeedEnable"}, Display::Check,
                        {{9, 0xC000, 0}}),
                      {0x0000, 0xC000})),
        f("firstScanDarkComp", QT_TRANSLATE_NOOP("DriverIc", "首扫暗补偿"), {"spinBox_FirstScanDarkComp"}, Display::Spin,
          {{29, 0x000F, 0}}),
        f("firstScanDarkCompTime", QT_TRANSLATE_NOOP("DriverIc", "首扫暗补偿时间"), {"spinBox_FirstScanDarkCompTime"}, Display::Spin,
          {{29, 0x00F0, 4}}),
        f("couplingOpt1", QT_TRANSLATE_NOOP("DriverIc", "耦合优化1"), {"spinBox_CouplingOpt1"}, Display::Spin, {{29, 0x0700, 8}}),
        f("couplingOpt1Enable", QT_TRANSLATE_NOOP("DriverIc", "耦合优化1使能"), {"checkBox_CouplingOpt1Enable"}, Display::Check,
          {{29, 0x0800, 11}}),
        f("couplingOpt2", QT_TRANSLATE_NOOP("DriverIc", "耦合优化2"), {"spinBox_CouplingOpt2"}, Display::Spin, {{29, 0x7000, 12}}),
        f("couplingOpt2Enable", QT_TRANSLATE_NOOP("DriverIc", "耦合优化2使能"), {"checkBox_CouplingOpt2Enable"}, Display::Check,
          {{29, 0x8000, 15}}),
    };
    return d;
}

int bitCount(quint16 mask)
{
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per set bit: 0x3010 gives 3.
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

} // namespace

int DriverIcField::maximum() const
{
    // A level field's maximum is its last index: kGhostLevels gives 4.
    if (!levels.isEmpty())
        return levels.size() - 1;
    // Otherwise the width is the total of the masks' set bits: 0x003F gives 63, MBI5153's
    // lowGrayComp2 (3 + 1 bits) gives 15, and a field with no parts gives 0.
    int bits = 0;
    for (const DriverIcBits &p : parts)
        bits += bitCount(p.mask);
    return (1 << bits) - 1;
}

const DriverIcField *DriverIcDescription::field(const QString &name) const
{
    // Returns the first field of that name, or nullptr when none; the pointer stays valid only
    // while this description lives.
    for (const DriverIcField &x : fields)
        if (x.name == name)
            return &x;
    return nullptr;
}

QString DriverIcDescription::gainText(int value) const
{
    // One decimal, without a trailing ".0": 63 shows "200", 1 "15.5".
    QString text = QString::number(gainBaseMa + value * gainStepMa, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

const QVector<DriverIc> &DriverIcDescription::all()
{
    // Same order as the DriverIc enum and the list in of().
    static const QVector<DriverIc> kAll = {DriverIc::Mbi5153, DriverIc::Mbi5252, DriverIc::Mbi5353, DriverIc::Mbi5359,
                                           DriverIc::Icnd2065};
    return kAll;
}

const DriverIcDescription &DriverIcDescription::of(DriverIc ic)
{
    // The vector is built on first use and index int(ic) picks the entry, so it holds one
    // description per enum value in enum order; MBI5252 reuses the MBI5153 builder with its own
    // title.
    static const QVector<DriverIcDescription> kDescriptions = {
        mbi5153(DriverIc::Mbi5153, "MBI5153"), mbi5153(DriverIc::Mbi5252, "MBI5252"), mbi5353(), mbi5359(), icnd2065()};
    return kDescriptions.at(int(ic));
}

bool DriverIcDescription::fromCliName(const QString &name, DriverIc *ic)
{
    // Matching ignores case because the input is lowered and every cliName is lowercase; *ic is
    // left untouched when nothing matches.
    for (DriverIc x : all())
        if (of(x).cliName == name.toLower()) {
            *ic = x;
            return true;
        }
    return false;
}

bool DriverIcDescription::fromChipPosition(int position, DriverIc *ic)
{
    // Positions 2..6 map to enum values 0..4 (4 gives Mbi5353); any other position returns false
    // without writing *ic.
    if (position < chipPosition(DriverIc::Mbi5153) || position > chipPosition(DriverIc::Icnd2065))
        return false;
    *ic = DriverIc(position - chipPosition(DriverIc::Mbi5153));
    return true;
}
