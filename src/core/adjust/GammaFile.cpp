/*
 * Writes and reads the custom gamma file, an INI file holding the curve parameters, the global
 * table, optional red, green and blue tables, and the HDR settings. save() hands a filler to
 * IniDraft::save and turns any failure into one message naming the path. load() checks that the
 * file is readable UTF-8 and of the CustomGamma type, then reads the values in a fixed order
 * through Reader, which stops at the first fault with its message. content is written only when
 * everything has passed.
 */
#include "GammaFile.h"

#include <QLocale>
#include <QSettings>
#include <cmath>

#include "GammaLimits.h"
#include "IniDraft.h"
#include "settings/TextFileCheck.h"

namespace {

const QString kType = QStringLiteral("CustomGamma");
const QString kTypeKey = QStringLiteral("CfgType/CfgType");
const QString kProductKey = QStringLiteral("CfgType/ProductName");
const QString kTableKey = QStringLiteral("Gamma/GlobalGammaList");
const QString kColourKeys[3] = {QStringLiteral("Gamma/RedGammaList"), QStringLiteral("Gamma/GreenGammaList"),
                                QStringLiteral("Gamma/BlueGammaList")};

QStringList entryTexts(const GammaTable &table)
{
    // Entries go out as decimal texts, one per entry, which QSettings stores in the INI file as a
    // comma-separated list.
    QStringList out;
    out.reserve(table.size());
    for (quint16 v : table.entries())
        out << QString::number(v);
    return out;
}

QString decimal(double v)
{
    // This gives the shortest text that reads back as the same double, so 0.1 is written as 0.1.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Reads the file's values one by one; the first fault stops it with its message.
class Reader
{
public:
    Reader(QSettings &ini, QString *error) : m_ini(ini), m_error(error) {}

    bool integer(const QString &key, int *out)
    {
        QString text;
        if (!present(key, &text))
            return false;
        bool ok = false;
        // Parsing as 64 bits first lets a value such as 3000000000 fail with the not-a-number
        // message instead of wrapping into an int.
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok || v < INT_MIN || v > INT_MAX)
            return fail(GammaFile::notNumberText(key, text));
        *out = int(v);
        return true;
    }

    bool luminance(const QString &key, double *out)
    {
        QString text;
        if (!present(key, &text))
            return false;
        bool ok = false;
        *out = text.trimmed().toDouble(&ok);
        // A value that parses but is not finite is refused as not a number. A finite value must
        // then lie above 0 and at most kMaxLuminance, so 0 itself gets the luminance message.
        if (!ok || !std::isfinite(*out))
            return fail(GammaFile::notNumberText(key, text));
        if (!(*out > 0.0 && *out <= GammaLimits::kMaxLuminance))
            return fail(HdrCurves::luminanceText(key, *out));
        return true;
    }

    bool table(const QString &key, GammaTable *out)
    {
        // The entry count must be one the table depths accept before any entry is parsed. Each
        // entry must then be a decimal integer within 0..kMaxEntry, and the message names its
        // zero-based index.
        if (!m_ini.contains(key))
            return fail(GammaFile::missingText(key));
        const QStringList texts = m_ini.value(key).toStringList();
        GammaTable::Depth depth;
        if (!GammaTable::depthForCount(texts.size(), &depth))
            return fail(GammaFile::lengthText(key, texts.size()));
        QVector<qint64> values(texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            bool ok = false;
            values[i] = texts[i].trimmed().toLongLong(&ok);
            if (!ok)
                return fail(GammaFile::notNumberText(key, texts[i]));
            if (values[i] < 0 || values[i] > GammaLimits::kMaxEntry)
                return fail(GammaFile::entryText(key, i, texts[i]));
        }
        // fromValues has the last word and writes its own message through m_error.
        return GammaTable::fromValues(values, out, m_error);
    }

    bool fail(const QString &text)
    {
        // The message is kept only when the caller asked for one; the false return stops the chain
        // either way.
        if (m_error)
            *m_error = text;
        return false;
    }

private:
    bool present(const QString &key, QString *text)
    {
        if (!m_ini.contains(key))
            return fail(GammaFile::missingText(key));
        // A list ("1, 2") is no number either; join it back so the message shows the text.
        *text = m_ini.value(key).toStringList().join(QStringLiteral(", "));
        return true;
    }

    QSettings &m_ini;
    QString *m_error;
};

} // namespace

bool GammaFile::Content::operator==(const Content &o) const
{
    // The colour tables count only when hasColours is set, so leftover tables in a content without
    // colours never break equality.
    return productName == o.productName && params == o.params && table == o.table && hasColours == o.hasColours
        && (!hasColours || (red == o.red && green == o.green && blue == o.blue)) && hdrStandard == o.hdrStandard
        && peak == o.peak && surround == o.surround;
}

QString GammaFile::notNumberText(const QString &key, const QString &value)
{
    return tr("Gamma表文件中 %1 的值“%2”不是数字！").arg(key, value);
}

QString GammaFile::notTextText(const QString &key, const QString &value)
{
    return tr("Gamma表文件中 %1 的值“%2”含有无效字符！").arg(key, value);
}

QString GammaFile::missingText(const QString &key)
{
    return tr("Gamma表文件缺少 %1！").arg(key);
}

QString GammaFile::wrongTypeText(const QString &value)
{
    return tr("Gamma表文件中 CfgType/CfgType 的值“%1”不是 CustomGamma！").arg(value);
}

QString GammaFile::lengthText(const QString &key, int count)
{
    return tr("Gamma表文件中 %1 有 %2 项，应为 256、1024 或 4096 项！").arg(key).arg(count);
}

QString GammaFile::entryText(const QString &key, int index, const QString &value)
{
    return tr("Gamma表文件中 %1 的第%2项 %3 超出范围（0～65535）！").arg(key).arg(index).arg(value);
}

QString GammaFile::coloursText()
{
    return tr("Gamma表文件中 RedGammaList、GreenGammaList、BlueGammaList 须同时给出且项数相同！");
}

QString GammaFile::unwritableText(const QString &path)
{
    return tr("无法写入文件%1").arg(path);
}

bool GammaFile::save(const Content &c, const QString &path, QString *error)
{
    // The path always heads the message, and the reason, when there is one, follows a colon.
    const auto fail = [error, &path](const QString &why) {
        if (error)
            *error = unwritableText(path) + (why.isEmpty() ? QString() : tr("：") + why);
        return false;
    };
    const auto fill = [&](QSettings &ini) {
        ini.setValue(kProductKey, c.productName);
        ini.setValue(kTypeKey, kType);
        ini.setValue(QStringLiteral("Gamma/Xmin"), c.params.xmin);
        ini.setValue(QStringLiteral("Gamma/Xmax"), c.params.xmax);
        ini.setValue(QStringLiteral("Gamma/Ymin"), c.params.ymin);
        ini.setValue(QStringLiteral("Gamma/Ymax"), c.params.ymax);
        ini.setValue(QStringLiteral("Gamma/Mode"), c.params.curveMode);
        ini.setValue(QStringLiteral("Gamma/PicQuaMode"), c.params.pictureQuality);
        ini.setValue(QStringLiteral("Gamma/Value"), c.params.gammaX10);
        ini.setValue(kTableKey, entryTexts(c.table));
        // The colour keys are written only when the content has them, so load() later finds all
        // three or none.
        if (c.hasColours) {
            ini.setValue(kColourKeys[0], entryTexts(c.red));
            ini.setValue(kColourKeys[1], entryTexts(c.green));
            ini.setValue(kColourKeys[2], entryTexts(c.blue));
        }
        // The HDR standard is stored as its number, which load() accepts only as 0 or 1.
        ini.setValue(QStringLiteral("Config/Mode"), int(c.hdrStandard));
        ini.setValue(QStringLiteral("Config/Ypeak"), decimal(c.peak));
        ini.setValue(QStringLiteral("Config/Ysurround"), decimal(c.surround));
    };
    QString why;
    if (!IniDraft::save(path, fill, &why))
        return fail(why);
    return true;
}

bool GammaFile::load(const QString &path, Content *content, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // The UTF-8 check runs before QSettings opens the file, so a file that fails it is refused
    // before any key is read.
    if (!TextFileCheck::isReadableUtf8(path, error))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError)
        return fail(TextFileCheck::unreadableText(path));
    if (!ini.contains(kTypeKey))
        return fail(missingText(kTypeKey));
    const QString type = ini.value(kTypeKey).toString();
    // The type must match exactly; a missing key and a wrong value give different messages.
    if (type != kType)
        return fail(wrongTypeText(type));

    Reader r(ini, error);
    Content c;
    // A name with commas reads as a list; it is one text all the same.
    c.productName = ini.value(kProductKey).toStringList().join(QStringLiteral(", "));
    // An escape can spell half a UTF-16 pair, which no UTF-8 file can hold again.
    if (QString::fromUtf8(c.productName.toUtf8()) != c.productName)
        return fail(notTextText(kProductKey, c.productName));
    int standard = 0;
    // Order matters here: the first failing step stops the chain with its message. The parameters
    // are validated before the table is read, so a bad parameter is reported ahead of a bad table.
    if (!r.integer(QStringLiteral("Gamma/Xmin"), &c.params.xmin) || !r.integer(QStringLiteral("Gamma/Xmax"), &c.params.xmax)
        || !r.integer(QStringLiteral("Gamma/Ymin"), &c.params.ymin) || !r.integer(QStringLiteral("Gamma/Ymax"), &c.params.ymax)
        || !r.integer(QStringLiteral("Gamma/Mode"), &c.params.curveMode)
        || !r.integer(QStringLiteral("Gamma/PicQuaMode"), &c.params.pictureQuality)
        || !r.integer(QStringLiteral("Gamma/Value"), &c.params.gammaX10) || !c.params.validate(error)
        || !r.table(kTableKey, &c.table) || !r.integer(QStringLiteral("Config/Mode"), &standard)
        || !GammaLimits::inRange(standard, 0, 1, QStringLiteral("Config/Mode"), error)
        || !r.luminance(QStringLiteral("Config/Ypeak"), &c.peak)
        || !r.luminance(QStringLiteral("Config/Ysurround"), &c.surround))
        return false;
    // The cast is made only after the range check has kept standard at 0 or 1.
    c.hdrStandard = HdrCurves::Standard(standard);

    int colours = 0;
    for (const QString &key : kColourKeys)
        colours += ini.contains(key) ? 1 : 0;
    // Colour tables are all or nothing: having one or two of the three keys is an error, and the
    // three tables present must have the same number of entries.
    if (colours != 0) {
        if (colours != 3)
            return fail(coloursText());
        if (!r.table(kColourKeys[0], &c.red) || !r.table(kColourKeys[1], &c.green) || !r.table(kColourKeys[2], &c.blue))
            return false;
        if (c.red.size() != c.green.size() || c.red.size() != c.blue.size())
            return fail(coloursText());
        c.hasColours = true;
    }
    *content = c;
    return true;
}
