/*
 * Reads, writes and names the parameter package. kComponents pairs each Component with its ParaCfg
 * key in send order; sendOrder, key and componentOfKey walk that table while the text functions
 * switch on the enum, so a new component needs both. read turns a file into a component-to-name
 * map after checking every key, save writes such a map back in send order, and resolve and nameFor
 * convert between names stored in a package and real paths.
 */
#include "ParameterPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "adjust/IniDraft.h"
#include "settings/TextFileCheck.h"

namespace {
const QString kGroup = QStringLiteral("ParaCfg");

struct ComponentInfo
{
    ParameterPackage::Component component;
    const char *key;
};

// The array order is what sendOrder() returns; a component missing here gets an empty key() and is
// never written by save().
const ComponentInfo kComponents[] = {
    {ParameterPackage::Component::BoardCardCfg, "BoardCardCfg"},
    {ParameterPackage::Component::FPGABasicPara, "FPGABasicPara"},
    {ParameterPackage::Component::FPGAModulePara, "FPGAModulePara"},
    {ParameterPackage::Component::FPGAPosCal, "FPGAPosCal"},
    {ParameterPackage::Component::CustomGamma, "CustomGamma"},
    {ParameterPackage::Component::DisplayAdjust, "DisplayAdjust"},
    {ParameterPackage::Component::AdjustSwitch, "AdjustSwitch"},
    {ParameterPackage::Component::FPGAFirmware, "FPGAFirmware"},
    {ParameterPackage::Component::MCUFirmware, "MCUFirmware"},
};
} // namespace

QList<ParameterPackage::Component> ParameterPackage::sendOrder()
{
    QList<Component> order;
    for (const ComponentInfo &c : kComponents)
        order << c.component;
    return order;
}

QString ParameterPackage::key(Component c)
{
    for (const ComponentInfo &i : kComponents) {
        if (i.component == c)
            return QLatin1String(i.key);
    }
    return QString();
}

// Matching is exact and case sensitive; on a miss *c is left untouched.
bool ParameterPackage::componentOfKey(const QString &key, Component *c)
{
    for (const ComponentInfo &i : kComponents) {
        if (key == QLatin1String(i.key)) {
            *c = i.component;
            return true;
        }
    }
    return false;
}

QString ParameterPackage::progressText(Component c)
{
    switch (c) {
    case Component::BoardCardCfg: return tr("正在发送板卡配置数据。。。");
    case Component::FPGABasicPara: return tr("正在发送基本参数配置数据。。。");
    case Component::FPGAModulePara: return tr("正在发送模组参数配置数据。。。");
    case Component::FPGAPosCal: return tr("正在发送位置校正表配置数据。。。");
    case Component::CustomGamma: return tr("正在发送自定义Gamma表配置数据。。。");
    case Component::DisplayAdjust: return tr("正在发送显示屏配置配置数据。。。");
    case Component::AdjustSwitch: return tr("正在发送亮色度校正开关配置数据。。。");
    case Component::FPGAFirmware: return tr("正在发送FPGA程序数据。。。");
    case Component::MCUFirmware: return tr("正在发送MCU程序数据。。。");
    }
    return QString();
}

QString ParameterPackage::displayName(Component c)
{
    switch (c) {
    case Component::BoardCardCfg: return tr("板卡配置文件");
    case Component::FPGABasicPara: return tr("基本参数配置文件");
    case Component::FPGAModulePara: return tr("模组参数配置文件");
    case Component::FPGAPosCal: return tr("位置校正配置文件");
    case Component::CustomGamma: return tr("自定义Gamma配置文件");
    case Component::DisplayAdjust: return tr("显示屏配置文件");
    case Component::AdjustSwitch: return tr("亮色度校正配置文件");
    case Component::FPGAFirmware: return QStringLiteral("FPGA firmware");
    case Component::MCUFirmware: return QStringLiteral("MCU firmware");
    }
    return QString();
}

QString ParameterPackage::fileFilter(Component c)
{
    switch (c) {
    case Component::BoardCardCfg:
    case Component::FPGABasicPara:
    case Component::FPGAModulePara: return tr("接收卡配置文件(*.rcfg)");
    case Component::FPGAPosCal: return tr("位置校正表文件(*.ini *.dat)");
    case Component::CustomGamma: return tr("Gamma表配置文件(*.gamdat)");
    case Component::DisplayAdjust:
    case Component::AdjustSwitch: return tr("配置文件(*.ini)");
    case Component::FPGAFirmware: return tr("FPGA程序文件(*.rbf)");
    case Component::MCUFirmware: return tr("MCU程序文件(*.bin)");
    }
    return QString();
}

bool ParameterPackage::isPackage(const QString &path)
{
    // Only the INI parse and the group are checked; unlike read() there is no UTF-8 or key check,
    // so true does not mean read() will succeed.
    if (!QFileInfo(path).isFile())
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return ini.status() == QSettings::NoError && ini.childGroups().contains(kGroup);
}

bool ParameterPackage::read(const QString &path, Files *files, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A file failing the UTF-8 check is refused before QSettings parses it, with whatever
    // TextFileCheck left in `error`.
    if (!TextFileCheck::isReadableUtf8(path, error))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError || !ini.childGroups().contains(kGroup)) {
        *error = noGroupText(shown);
        return false;
    }
    ini.beginGroup(kGroup);
    Files found;
    for (const QString &k : ini.childKeys()) {
        Component c;
        // An unknown key refuses the whole package rather than being skipped, so a misspelled key
        // never drops a component silently.
        if (!componentOfKey(k, &c)) {
            *error = unknownKeyText(kGroup + QLatin1Char('/') + k);
            return false;
        }
        // A value with a comma reads as a list; a file name never holds one on purpose.
        const QVariant v = ini.value(k);
        // QSettings parses an unquoted "x,y.rcfg" as two list items, so they are joined back into
        // one name.
        const QString file = v.type() == QVariant::StringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
        if (file.trimmed().isEmpty()) {
            *error = emptyKeyText(kGroup + QLatin1Char('/') + k);
            return false;
        }
        // Names are stored trimmed; keys in one group are unique, so each component appears at
        // most once.
        found.insert(c, file.trimmed());
    }
    if (found.isEmpty()) {
        *error = emptyPackageText();
        return false;
    }
    *files = found;
    return true;
}

bool ParameterPackage::save(const Files &files, const QString &path, QString *error)
{
    // An empty map is refused before anything touches the disk.
    if (files.isEmpty()) {
        *error = emptyPackageText();
        return false;
    }
    QString why;
    const bool ok = IniDraft::save(
        path,
        [&files](QSettings &ini) {
            // CfgType/CfgType is written but isPackage and read only look for the ParaCfg group.
            ini.setValue(QStringLiteral("CfgType/CfgType"), kGroup);
            // Walking sendOrder() writes the keys in send order; components absent from the map
            // are left out.
            for (Component c : sendOrder()) {
                if (files.contains(c))
                    ini.setValue(kGroup + QLatin1Char('/') + key(c), files.value(c));
            }
        },
        &why);
    if (!ok)
        *error = tr("无法写入参数包文件：%1").arg(QDir::toNativeSeparators(path))
            + (why.isEmpty() ? QString() : QLatin1Char('\n') + why);
    return ok;
}

QString ParameterPackage::resolve(const QString &packagePath, const QString &file)
{
    // Example: a package at /w/p/pkg.ini with "../fw/a.rbf" resolves to /w/fw/a.rbf; an absolute
    // name is only cleaned.
    if (QDir::isAbsolutePath(file))
        return QDir::cleanPath(file);
    return QDir::cleanPath(QFileInfo(packagePath).absoluteDir().filePath(file));
}

QString ParameterPackage::nameFor(const QString &packagePath, const QString &file)
{
    const QDir dir = QFileInfo(packagePath).absoluteDir();
    // A relative `file` is made absolute against the process's current folder, not the package's.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QString relative = dir.relativeFilePath(absolute);
    // Example: package /w/pkg.ini with /w/sub/a.rcfg gives "sub/a.rcfg", while /x/a.rcfg gives
    // "../x/a.rcfg", which starts with "../" and is written as /x/a.rcfg; when relativeFilePath
    // can only return an absolute path, as on another drive, that path is kept.
    return relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative) ? absolute : relative;
}

QString ParameterPackage::unknownKeyText(const QString &key)
{
    return tr("参数包中的 %1 不是已知的组件！").arg(key);
}

QString ParameterPackage::emptyKeyText(const QString &key)
{
    return tr("参数包中的 %1 没有文件名！").arg(key);
}

QString ParameterPackage::noGroupText(const QString &path)
{
    return tr("%1 不是参数包文件（没有 ParaCfg 组）！").arg(path);
}

QString ParameterPackage::emptyPackageText()
{
    return tr("参数包中没有任何组件文件！");
}
