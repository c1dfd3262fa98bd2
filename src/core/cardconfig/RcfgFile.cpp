/*
 * Turns a card configuration model into an ordered list of INI group/key entries and writes them
 * through IniFileWriter. A file is loaded by handing it to RcfgReader, and the reader's model is
 * copied back only on success. The key tables here are shared with RcfgReader, so writing and
 * reading use the same names. Which Performance keys are written depends on whether the model is
 * on the ICND2065 chip. HDMI models add the scan, IC count, chip position and product fields, and
 * the driver-register group follows the chip position.
 */
#include "RcfgFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ClockMath.h"
#include "ParamChoices.h"
#include "RcfgReader.h"
#include "settings/IniFileWriter.h"

namespace {

// Position i names the Parameter key of product field i, matching the index used for productHdmi
// in the loops over kProductFieldCount.
const char *const kProductKeys[kProductFieldCount] = {
    "ProductType", "PixelConstitution", "PixelInterval", "PixelSize", "ModuleSize",
    "BoxSize", "BoxMaterial", "BoxWeight", "GrayLevel", "RefreshRate",
    "Brightness", "HorizontalViewAngle", "VerticalViewAngle", "Power", "ProtectionLevel"};

// Joins group and key with '/', the QSettings form for a key inside an INI section; e.g.
// key("Parameter", "Power") gives "Parameter/Power".
QString key(const char *group, const QString &name)
{
    return QLatin1String(group) + QLatin1Char('/') + name;
}

} // namespace

// Key names of the channel registers: Red, Green, Blue for Reg1, then for Reg2 and Reg3.
QStringList RcfgReader::channelKeys(const QStringList &channels, const QString &prefix)
{
    QStringList out;
    // The register number is the outer loop, so the keys run RedReg1, GreenReg1, BlueReg1, RedReg2
    // and so on; values are paired with keys by this position.
    for (int reg = 1; reg <= 3; ++reg)
        for (const QString &ch : channels)
            out << prefix + ch + QStringLiteral("Reg") + QString::number(reg);
    return out;
}

QStringList RcfgReader::rgbKeys()
{
    return channelKeys({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")}, QString());
}

QStringList RcfgReader::mbi5359Keys()
{
    // Nine Global keys come first, then eighteen colour keys, 27 in all, paired by position with
    // the entries of r.mbi5359.
    return channelKeys({QStringLiteral("Global1"), QStringLiteral("Global2"), QStringLiteral("Global3")}, QString())
           + channelKeys({QStringLiteral("Red1"), QStringLiteral("Green1"), QStringLiteral("Blue1"),
                          QStringLiteral("Red2"), QStringLiteral("Green2"), QStringLiteral("Blue2")},
                         QString());
}

QString RcfgReader::productKey(int field)
{
    return key("Parameter", QLatin1String(kProductKeys[field]));
}

void RcfgFile::driverEntries(const CardConfigModel &model, QList<Entry> &out)
{
    const DriverRegisters &r = model.registers;
    // values.value(i) gives an empty QVariant when a register list is shorter than its key list,
    // so every key is still written.
    auto group = [&out](const char *name, const QStringList &keys, const QStringList &values) {
        for (int i = 0; i < keys.size(); ++i)
            out << Entry{key(name, keys.at(i)), values.value(i)};
    };
    // Cases 2 to 5 are positions in the chip list; any position not listed here writes no register
    // group.
    switch (model.basic.moduleChip2) {
    case 2:
        group("MBI5153", RcfgReader::rgbKeys(), r.mbi5153);
        break;
    case 3:
        group("MBI5252", RcfgReader::rgbKeys(), r.mbi5252);
        break;
    case 4:
        group("MBI5353", {QStringLiteral("UniversalReg1"), QStringLiteral("UniversalReg2"), QStringLiteral("UniversalReg3")},
              r.mbi5353Universal);
        group("MBI5353", RcfgReader::rgbKeys(), r.mbi5353);
        out << Entry{QStringLiteral("LowGrayComp/LowGrayComp1"), r.lowGrayCompA};
        out << Entry{QStringLiteral("LowGrayComp/LowGrayComp2"), r.lowGrayCompB};
        break;
    case 5:
        group("MBI5359", RcfgReader::mbi5359Keys(), r.mbi5359);
        break;
    case ParamChoices::kChip2Icnd2065:
        out << Entry{QStringLiteral("ICND2065/RedRegGroupList"), r.icndRed};
        out << Entry{QStringLiteral("ICND2065/GreenRegGroupList"), r.icndGreen};
        out << Entry{QStringLiteral("ICND2065/BlueRegGroupList"), r.icndBlue};
        break;
    default:
        break;
    }
}

QList<RcfgFile::Entry> RcfgFile::entries(const CardConfigModel &model)
{
    QList<Entry> out;
    auto perf = [&out](const char *name, const QVariant &v) { out << Entry{key("Performance", QLatin1String(name)), v}; };
    // Written for every product type and taken from the HDMI product texts.
    out << Entry{QStringLiteral("CfgType/ProductName"), model.productHdmi[size_t(ProductField::ProductType)]};
    // RcfgReader::read() refuses any file whose CfgType differs from this text.
    out << Entry{QStringLiteral("CfgType/CfgType"), QStringLiteral("BoardCardCfg")};
    if (model.isIcnd2065()) {
        const Icnd2065Params &c = model.icnd;
        perf("comboBoxRefreshFreq", c.refreshFreq);
        perf("labelBrightness", c.brightness);
        perf("comboBoxGrayLevels", c.grayLevels);
        perf("comboBoxDCLKFreq", c.dclkFreq);
        perf("comboBoxDCLKPhase", c.dclkPhase);
        perf("comboBoxDCLKDutyRation", c.dutyRatio);
        perf("comboBoxGCLKFreq", c.gclkFreq);
        perf("comboBoxRefreshRate", c.refreshRate);
        perf("comboBoxFreqDivCoef", c.freqDivCoef);
        perf("spinBoxNewLine", c.newLine);
        perf("spinBoxSingleLineDCLKCnt", c.singleLineDclkCnt);
        perf("spinBoxNewLine_2", c.newLine2);
        perf("spinBox_ICND2018DeadTimeLevel", c.deadTimeLevel);
        perf("ChkICND2018DeadTimeEnhance", c.deadTimeEnhance);
    } else {
        const BasicParams &b = model.basic;
        perf("comboBoxRefreshFreq", b.refreshFreq);
        perf("comboBoxSingleLineGCLKCnt", b.singleLineGclkCnt);
        perf("spinBoxTDead", b.tDead);
        perf("comboBoxGrayLevels", b.grayLevels);
        perf("spinBoxAfterGlow", b.afterGlow);
        perf("comboBoxRefreshRate", b.refreshRate);
        perf("comboBoxGCLKFreq", b.gclkFreq);
        perf("ChkOpenGCLKDouble", b.gclkDouble);
        perf("comboBoxDCLKDutyRation", b.dutyRatio);
        perf("comboBoxDCLKFreq", b.dclkFreq);
        perf("comboBoxDCLKPhase", b.dclkPhase);
        perf("spinBoxNewLine", b.newLine);
        // A value read from the cards is written so that it parses back to itself.
        perf("labelBrightness", b.brightnessRegister >= 0 ? ClockMath::brightnessFileText(b.brightnessRegister)
                                                         : b.brightness);
    }
    if (model.isHdmi()) {
        // List position + 1, as the scan frame carries it: 33 and 34 for "40扫" and "48扫".
        perf("scan", model.basic.scan2 + 1);
        perf("spinBox_ConnectICAmount", model.basic.connectIcAmount);
        out << Entry{QStringLiteral("ModuleConfig/comboBox_moduleChip"), model.basic.moduleChip2};
        for (int i = 0; i < kProductFieldCount; ++i)
            out << Entry{RcfgReader::productKey(i), model.productHdmi[size_t(i)]};
    }
    // The register group always comes last, whatever the product type.
    driverEntries(model, out);
    return out;
}

bool RcfgFile::save(const CardConfigModel &model, const QString &path, QString *error)
{
    // Entries are regenerated from the model on each save, so the file holds exactly what
    // entries() returns.
    return IniFileWriter::write(entries(model), path, error);
}

RcfgFile::LoadResult RcfgFile::load(const QString &path, CardConfigModel &model)
{
    LoadResult result;
    // The reader works on a copy of the model, so keys absent from the file keep their current
    // values. The copy replaces the caller's model only when read() succeeds.
    RcfgReader reader(path, model);
    result.ok = reader.read();
    // Messages are passed on either way: the failure reason, or warnings such as the missing R
    // value after a successful read.
    result.messages = reader.messages();
    if (result.ok)
        model = reader.model();
    return result;
}
