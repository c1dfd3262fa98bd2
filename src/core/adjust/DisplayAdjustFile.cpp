/*
 * Saves and loads the display adjustment INI through QSettings. save range-checks the model, then
 * hands a fill step to IniDraft::save. load checks the encoding, the type key and the product
 * name, then has a Reader take each value in a fixed order, stopping at the first fault. The model
 * keeps a colour temperature index while the file holds kelvin; ColourTemperature converts between
 * the two in both directions.
 */
#include "DisplayAdjustFile.h"

#include <QSettings>

#include "ColourTemperature.h"
#include "DisplayAdjustFrames.h"
#include "GammaFile.h"
#include "GammaLimits.h"
#include "IniDraft.h"
#include "settings/TextFileCheck.h"

namespace {

// The only value the type key may hold; load refuses a file with any other.
const QString kType = QStringLiteral("DisplayAdjust");
const QString kTypeKey = QStringLiteral("CfgType/CfgType");
const QString kProductKey = QStringLiteral("CfgType/ProductName");
const QString kBrightnessKey = QStringLiteral("Brightness/Brightness");
const QString kColourTempKey = QStringLiteral("ColorTemp/ColorTemp");
const QString kGammaTypeKey = QStringLiteral("Gamma/Type");
const QString kGammaModeKey = QStringLiteral("Gamma/Mode");
const QString kGammaValueKey = QStringLiteral("Gamma/Value");
const QString kTableKey = QStringLiteral("Gamma/GammaList");

// The allowed span as shown in range messages, for example "0～255".
QString range(qint64 lo, qint64 hi)
{
    return DisplayAdjustFile::tr("%1～%2").arg(lo).arg(hi);
}

// Reads the file's values one by one; the first fault stops it with its message.
class Reader
{
public:
    // Keeps references to the settings and the error target; `error` may be null.
    Reader(QSettings &ini, QString *error) : m_ini(ini), m_error(error) {}

    bool integer(const QString &key, qint64 lo, qint64 hi, int *out)
    {
        if (!m_ini.contains(key))
            return fail(DisplayAdjustFile::missingText(key));
        // A list ("1, 2") is no number either; join it back so the message shows the text.
        const QString text = m_ini.value(key).toStringList().join(QStringLiteral(", "));
        bool ok = false;
        // The text is trimmed, so spaces around a number are accepted. Parsing to 64 bits lets a
        // value past int's range fail the range check with its own text rather than wrap.
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            return fail(DisplayAdjustFile::notNumberText(key, text));
        if (v < lo || v > hi)
            return fail(DisplayAdjustFile::valueText(key, text, range(lo, hi)));
        *out = int(v);
        return true;
    }

    // The range check comes first, then the grid check: 4250 is in range but gets a message naming
    // the 100 K grid, and 5000 is stored as index 10.
    bool kelvin(const QString &key, int *index)
    {
        int k = 0;
        if (!integer(key, ColourTemperature::kMinKelvin, ColourTemperature::kMaxKelvin, &k))
            return false;
        *index = ColourTemperature::indexFromKelvin(k);
        if (*index < 0)
            return fail(DisplayAdjustFile::valueText(
                key, QString::number(k),
                DisplayAdjustFile::tr("%1～%2 中 %3 的整数倍")
                    .arg(ColourTemperature::kMinKelvin)
                    .arg(ColourTemperature::kMaxKelvin)
                    .arg(ColourTemperature::kStepKelvin)));
        return true;
    }

    // The entry count must be one that depthForCount accepts, and each entry must parse and lie
    // within 0..kMaxEntry. GammaTable::fromValues then builds the table and may refuse it with its
    // own message.
    bool table(const QString &key, GammaTable *out)
    {
        const QStringList texts = m_ini.value(key).toStringList();
        GammaTable::Depth depth;
        if (!GammaTable::depthForCount(texts.size(), &depth))
            return fail(DisplayAdjustFile::valueText(key, DisplayAdjustFile::tr("%1 项").arg(texts.size()),
                                                     DisplayAdjustFile::tr("256、1024 或 4096 项")));
        // Parsed to 64 bits so that oversized entries fail the range check below instead of
        // wrapping.
        QVector<qint64> values(texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            bool ok = false;
            values[i] = texts[i].trimmed().toLongLong(&ok);
            if (!ok)
                return fail(DisplayAdjustFile::notNumberText(key, texts[i]));
            if (values[i] < 0 || values[i] > GammaLimits::kMaxEntry)
                return fail(DisplayAdjustFile::valueText(key, texts[i], range(0, GammaLimits::kMaxEntry)));
        }
        return GammaTable::fromValues(values, out, m_error);
    }

    // Sets the message when there is a target and returns false, so callers can write `return
    // fail(...)`.
    bool fail(const QString &text)
    {
        if (m_error)
            *m_error = text;
        return false;
    }

private:
    QSettings &m_ini;
    QString *m_error;
};

// Writes one decimal text per entry, which load reads back as a string list.
QStringList entryTexts(const GammaTable &table)
{
    QStringList out;
    out.reserve(table.size());
    for (quint16 v : table.entries())
        out << QString::number(v);
    return out;
}

} // namespace

// The tables are compared only when both sides have one; otherwise any old table left in
// customTable is ignored.
bool DisplayAdjustFile::Content::operator==(const Content &o) const
{
    return productName == o.productName && model.brightness == o.model.brightness
        && model.colourTempIndex == o.model.colourTempIndex && model.gammaMode == o.model.gammaMode
        && model.fixedGammaMode == o.model.fixedGammaMode && model.fixedGamma == o.model.fixedGamma
        && hasCustomTable == o.hasCustomTable && (!hasCustomTable || customTable == o.customTable);
}

QString DisplayAdjustFile::notNumberText(const QString &key, const QString &value)
{
    return tr("显示屏调节文件中 %1 的值“%2”不是整数！").arg(key, value);
}

QString DisplayAdjustFile::missingText(const QString &key)
{
    return tr("显示屏调节文件缺少 %1！").arg(key);
}

QString DisplayAdjustFile::wrongTypeText(const QString &value)
{
    return tr("显示屏调节文件中 CfgType/CfgType 的值“%1”不是 DisplayAdjust！").arg(value);
}

QString DisplayAdjustFile::valueText(const QString &key, const QString &value, const QString &allowed)
{
    return tr("显示屏调节文件中 %1 的值“%2”超出范围（%3）！").arg(key, value, allowed);
}

QString DisplayAdjustFile::notTextText(const QString &key, const QString &value)
{
    return tr("显示屏调节文件中 %1 的值“%2”含有无效字符！").arg(key, value);
}

// Every value is checked before anything is written, so an out-of-range model leaves the file
// untouched.
bool DisplayAdjustFile::save(const Content &c, const QString &path, QString *error)
{
    const DisplayAdjustModel &m = c.model;
    if (!GammaLimits::inRange(m.brightness, 0, GammaLimits::kMaxByte, DisplayAdjustFrames::brightnessName(), error)
        || !ColourTemperature::checkIndex(m.colourTempIndex, error)
        || !GammaLimits::inRange(m.gammaMode, 0, 1, DisplayAdjustFrames::gammaModeName(), error)
        || !GammaLimits::inRange(m.fixedGammaMode, 0, 1, GammaLimits::fixedModeName(), error)
        || !GammaLimits::inRange(m.fixedGamma, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10,
                                 GammaLimits::gammaValueName(), error))
        return false;
    // Prefixes the path's unwritable message and appends IniDraft's reason after a separator when
    // there is one.
    const auto fail = [error, &path](const QString &why) {
        if (error)
            *error = GammaFile::unwritableText(path) + (why.isEmpty() ? QString() : DisplayAdjustFile::tr("：") + why);
        return false;
    };
    // Stores kelvin rather than the index (index 10 is written as 5000). The table key is written
    // only with a custom table.
    const auto fill = [&](QSettings &ini) {
        ini.setValue(kProductKey, c.productName);
        ini.setValue(kTypeKey, kType);
        ini.setValue(kBrightnessKey, m.brightness);
        ini.setValue(kColourTempKey, ColourTemperature::kelvin(m.colourTempIndex));
        ini.setValue(kGammaTypeKey, m.gammaMode);
        ini.setValue(kGammaModeKey, m.fixedGammaMode);
        ini.setValue(kGammaValueKey, m.fixedGamma);
        if (c.hasCustomTable)
            ini.setValue(kTableKey, entryTexts(c.customTable));
    };
    QString why;
    // IniDraft::save runs the fill step and reports why it could not write.
    if (!IniDraft::save(path, fill, &why))
        return fail(why);
    return true;
}

bool DisplayAdjustFile::load(const QString &path, Content *out, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // Refuses a file that is not readable UTF-8 before QSettings parses it.
    if (!TextFileCheck::isReadableUtf8(path, error))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError)
        return fail(TextFileCheck::unreadableText(path));
    if (!ini.contains(kTypeKey))
        return fail(missingText(kTypeKey));
    // Joining puts a value that reads as a list back together, so the message shows the file's own
    // text.
    const QString type = ini.value(kTypeKey).toStringList().join(QStringLiteral(", "));
    if (type != kType)
        return fail(wrongTypeText(type));

    // Works on a copy of *out, so members the file does not hold keep the caller's values and *out
    // stays unchanged on any failure.
    Content c = *out;
    // A name with commas reads as a list; it is one text all the same.
    c.productName = ini.value(kProductKey).toStringList().join(QStringLiteral(", "));
    // An escape can spell half a UTF-16 pair, which no UTF-8 file can hold again.
    if (QString::fromUtf8(c.productName.toUtf8()) != c.productName)
        return fail(notTextText(kProductKey, c.productName));
    Reader r(ini, error);
    DisplayAdjustModel &m = c.model;
    // Reads run in this order, and the first key at fault gives the message; the remaining keys
    // are not read.
    if (!r.integer(kBrightnessKey, 0, GammaLimits::kMaxByte, &m.brightness) || !r.kelvin(kColourTempKey, &m.colourTempIndex)
        || !r.integer(kGammaTypeKey, 0, 1, &m.gammaMode) || !r.integer(kGammaModeKey, 0, 1, &m.fixedGammaMode)
        || !r.integer(kGammaValueKey, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10, &m.fixedGamma))
        return false;
    // The table's presence alone sets the flag, and the reset keeps a caller's earlier table from
    // surviving when the file has none.
    c.hasCustomTable = ini.contains(kTableKey);
    c.customTable = GammaTable();
    if (c.hasCustomTable && !r.table(kTableKey, &c.customTable))
        return false;
    *out = c;
    return true;
}
