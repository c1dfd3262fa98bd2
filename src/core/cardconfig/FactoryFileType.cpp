/*
 * Classifies a file chosen on the factory tab and names its type. The suffixes bin, rbf, rcfg and
 * gamdat decide on their own, in any case. An existing ".ini" file is opened as UTF-8 INI: it is a
 * package when it has a ParaCfg group, otherwise it is sorted by its CfgType/CfgType value.
 * displayName maps each kind to the shown text, translated for all but the two firmware names.
 */
#include "FactoryFileType.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

FactoryFileType::Kind FactoryFileType::detect(const QString &path)
{
    // suffix() is the text after the last dot, lowercased here, so "a.tar.BIN" counts as MCU
    // firmware.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bin"))
        return Kind::McuFirmware;
    if (suffix == QLatin1String("rbf"))
        return Kind::FpgaFirmware;
    if (suffix == QLatin1String("rcfg"))
        return Kind::BoardCard;
    if (suffix == QLatin1String("gamdat"))
        return Kind::CustomGamma;
    // Other suffixes, and an ".ini" path that is missing or a directory, are Unknown without
    // opening anything.
    if (suffix != QLatin1String("ini") || !QFileInfo(path).isFile())
        return Kind::Unknown;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    // A package names its component files in the group "ParaCfg".
    if (!ini.childGroups().contains(QStringLiteral("ParaCfg")) && ini.status() == QSettings::NoError) {
        const QString type = ini.value(QStringLiteral("CfgType/CfgType")).toString();
        if (type == QLatin1String("PosCal"))
            return Kind::PosCal;
        if (type == QLatin1String("BasicPara"))
            return Kind::BasicPara;
        if (type == QLatin1String("ModulePara"))
            return Kind::ModulePara;
        if (type == QLatin1String("DisplayAdjust"))
            return Kind::DisplayAdjust;
        if (type == QLatin1String("AdjustSwitch"))
            return Kind::AdjustSwitch;
        // A card configuration saved under an ".ini" name is still one.
        if (type == QLatin1String("BoardCardCfg"))
            return Kind::BoardCard;
        // A missing CfgType or any other value.
        return Kind::Unknown;
    }
    return ini.status() == QSettings::NoError ? Kind::Package : Kind::Unknown;
}

QString FactoryFileType::displayName(Kind kind)
{
    switch (kind) {
    case Kind::McuFirmware: return QStringLiteral("MCU firmware");
    case Kind::FpgaFirmware: return QStringLiteral("FPGA firmware");
    case Kind::BoardCard: return QCoreApplication::translate("FactoryFileType", "板卡配置文件");
    case Kind::CustomGamma: return QCoreApplication::translate("FactoryFileType", "自定义Gamma配置文件");
    case Kind::PosCal: return QCoreApplication::translate("FactoryFileType", "位置校正配置文件");
    case Kind::BasicPara: return QCoreApplication::translate("FactoryFileType", "基本参数配置文件");
    case Kind::ModulePara: return QCoreApplication::translate("FactoryFileType", "模组参数配置文件");
    case Kind::DisplayAdjust: return QCoreApplication::translate("FactoryFileType", "显示屏配置文件");
    case Kind::AdjustSwitch: return QCoreApplication::translate("FactoryFileType", "亮色度校正配置文件");
    case Kind::Package: return QCoreApplication::translate("FactoryFileType", "全局配置文件");
    case Kind::Unknown: break;
    }
    // Unknown and any value outside the enum give an empty text.
    return QString();
}
