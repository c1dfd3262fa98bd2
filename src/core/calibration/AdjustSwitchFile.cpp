/*
 * Reads and writes the correction switch file. load checks the file is readable UTF-8 text, then
 * its CfgType, then each switch through readSwitch, and assigns `out` only when all pass; save
 * hands the three values to IniDraft::save. Both dereference `error` without a null check, so
 * callers must pass one.
 */
#include "AdjustSwitchFile.h"

#include <QDir>
#include <QSettings>

#include "adjust/IniDraft.h"
#include "settings/TextFileCheck.h"

namespace {
const QString kType = QStringLiteral("AdjustSwitch");
const QString kBright = QStringLiteral("AdjustSwitch/BrightAdjust");
const QString kColour = QStringLiteral("AdjustSwitch/ColorAdjust");

// Only the two words the file is written with: a typo must not switch correction off.
bool readSwitch(const QSettings &ini, const QString &key, bool *value, QString *error)
{
    if (!ini.contains(key)) {
        *error = AdjustSwitchFile::tr("亮色度校正开关文件缺少 %1！").arg(key);
        return false;
    }
    // Case and surrounding spaces are ignored, so " TRUE " reads as true; anything else, "1" or
    // "yes" included, is refused, the message showing the raw value.
    const QString text = ini.value(key).toString().trimmed().toLower();
    if (text != QLatin1String("true") && text != QLatin1String("false")) {
        *error = AdjustSwitchFile::tr("亮色度校正开关文件中 %1 的值“%2”不是 true 或 false！")
                     .arg(key, ini.value(key).toString());
        return false;
    }
    *value = text == QLatin1String("true");
    return true;
}
} // namespace

bool AdjustSwitchFile::load(const QString &path, Content *out, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!TextFileCheck::isReadableUtf8(path, error))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    const QString type = ini.value(QStringLiteral("CfgType/CfgType")).toString();
    // A missing CfgType reads as an empty string and fails the comparison, as a parse error does.
    if (ini.status() != QSettings::NoError || type != kType) {
        *error = tr("%1 不是亮色度校正开关文件（CfgType/CfgType 应为 AdjustSwitch）！").arg(shown);
        return false;
    }
    Content c;
    if (!readSwitch(ini, kBright, &c.brightness, error) || !readSwitch(ini, kColour, &c.chroma, error))
        return false;
    *out = c;
    return true;
}

bool AdjustSwitchFile::save(const Content &content, const QString &path, QString *error)
{
    QString why;
    const bool ok = IniDraft::save(
        path,
        [&content](QSettings &ini) {
            ini.setValue(QStringLiteral("CfgType/CfgType"), kType);
            // Written as the exact words readSwitch accepts, so a saved file loads back.
            ini.setValue(kBright, content.brightness ? QStringLiteral("true") : QStringLiteral("false"));
            ini.setValue(kColour, content.chroma ? QStringLiteral("true") : QStringLiteral("false"));
        },
        &why);
    if (!ok)
        *error = tr("无法写入文件：%1").arg(QDir::toNativeSeparators(path)) + (why.isEmpty() ? QString() : QLatin1Char('\n') + why);
    return ok;
}
