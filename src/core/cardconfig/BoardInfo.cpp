/*
 * Converts board descriptions between the model's module settings, held as list positions, and
 * BoardInfo's list texts, and stores them as INI files. Saving writes entries() through
 * IniFileWriter. Loading checks each key in a fixed order with Reader, stopping at the first
 * fault, then checks the channel order. The caller's BoardInfo is changed only when every check
 * passes. list() loads every file of a folder and keeps the failures with their reasons.
 */
#include "BoardInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ParamChoices.h"
#include "settings/IniFileWriter.h"

// Values in the "ParamChoices" context, so ParamChoices::label() names them.
QStringList BoardInfo::dataTypes()
{
    // These are the untranslated texts, the same ones stored in files and compared on load.
    return {QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "并行驱动")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "三色1点串行")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "三色8点串行")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "三色16点串行")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "四色1点串行")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "四色8点串行")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "四色16点串行"))};
}

QStringList BoardInfo::boardTypes()
{
    return {QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "常规灯板")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("ParamChoices", "异型灯板"))};
}

QStringList BoardInfo::decodings()
{
    // Only the first three decodings of the configuration list.
    return ParamChoices::decodings().mid(0, 3);
}

namespace {
int positionIn(const QStringList &list, const QString &text, int fallback)
{
    const int i = list.indexOf(text);
    // A text that is not in the list leaves the caller's fallback value.
    return i < 0 ? fallback : i;
}
} // namespace

void BoardInfo::applyTo(CardConfigModel *model) const
{
    ModuleParams &m = model->module;
    // Texts become list positions. An unknown text keeps the model's current position, while the
    // numbers below are copied unchecked.
    m.chip = positionIn(ParamChoices::moduleChips(), moduleChip, m.chip);
    m.oePolarity = positionIn(ParamChoices::oePolarities(), oePolarity, m.oePolarity);
    m.dataGroupNum = dataGroups;
    m.dataGroupWidth = dataGroupWidth;
    m.dataGroupHeight = dataGroupHeight;
    m.xnum = width;
    m.ynum = height;
    m.decode = positionIn(ParamChoices::decodings(), decode, m.decode);
    m.scan = positionIn(ParamChoices::scans(), scan, m.scan);
    m.rowNum = rows;
    m.columnNum = columns;
    m.direction = positionIn(ParamChoices::directions(), direction, m.direction);
}

BoardInfo BoardInfo::fromModel(const CardConfigModel &model, const QString &name)
{
    const ModuleParams &m = model.module;
    BoardInfo b;
    b.name = name;
    // QList::value() returns the default for an out-of-range position, so the field keeps
    // BoardInfo's default. Fields not set here keep their defaults too.
    b.moduleChip = ParamChoices::moduleChips().value(m.chip, b.moduleChip);
    b.oePolarity = ParamChoices::oePolarities().value(m.oePolarity, b.oePolarity);
    b.width = m.xnum;
    b.height = m.ynum;
    b.dataGroups = m.dataGroupNum;
    b.dataGroupWidth = m.dataGroupWidth;
    b.dataGroupHeight = m.dataGroupHeight;
    b.decode = ParamChoices::decodings().value(m.decode, b.decode);
    b.scan = ParamChoices::scans().value(m.scan, b.scan);
    b.rows = m.rowNum;
    b.columns = m.columnNum;
    b.direction = ParamChoices::directions().value(m.direction, b.direction);
    return b;
}

bool BoardInfo::operator==(const BoardInfo &o) const
{
    // Compares every field.
    return name == o.name && dataType == o.dataType && moduleChip == o.moduleChip && oePolarity == o.oePolarity
           && boardType == o.boardType && width == o.width && height == o.height && dataGroups == o.dataGroups
           && decode == o.decode && scan == o.scan && rows == o.rows && columns == o.columns
           && direction == o.direction && hub == o.hub && afterGlow == o.afterGlow && rgbChannel == o.rgbChannel
           && positions == o.positions && strAdjustIC == o.strAdjustIC && channelNum == o.channelNum
           && dataGroupHeight == o.dataGroupHeight && dataGroupWidth == o.dataGroupWidth;
}

namespace {

QString key(const char *name)
{
    // For example, "Hub" becomes "Information/Hub".
    return QStringLiteral("Information/") + QLatin1String(name);
}

QString positionsText(const QVector<int> &positions)
{
    QStringList parts;
    for (int p : positions)
        parts << QString::number(p);
    // For example, {3,10,7} becomes "3,10,7", and an empty list becomes an empty string.
    return parts.join(QLatin1Char(','));
}

bool isChannelOrder(const QString &text)
{
    // Uppercases and sorts the letters, so any order of R, G and B, or R, G, B and W, passes in
    // any case. For example, "gbr" sorts to "BGR", while "RRG" sorts to "GRR" and fails.
    const QString sorted = [&] {
        QString s = text.toUpper();
        std::sort(s.begin(), s.end());
        return s;
    }();
    return sorted == QLatin1String("BGR") || sorted == QLatin1String("BGRW");
}

// Reads the keys one by one; the first problem stops it and names its key.
class Reader
{
public:
    // The file is read with the UTF-8 codec, matching how it is written.
    explicit Reader(const QString &path) : m_ini(path, QSettings::IniFormat) { m_ini.setIniCodec("UTF-8"); }

    QString error;

    // A missing key was already recorded by value(). An empty text fails unless emptyOk is set.
    bool text(const char *name, QString *field, bool emptyOk = false)
    {
        const QVariant v = value(name);
        if (!v.isValid())
            return false;
        const QString t = v.toString();
        if (t.isEmpty() && !emptyOk)
            return fail(name, BoardInfoFile::tr("为空"));
        *field = t;
        return true;
    }
    bool choice(const char *name, const QStringList &choices, QString *field)
    {
        QString t;
        if (!text(name, &t))
            return false;
        // The match is exact and case-sensitive against the list texts.
        if (!choices.contains(t))
            return fail(name, BoardInfoFile::tr("“%1”不是可选值").arg(t));
        *field = t;
        return true;
    }
    bool number(const char *name, int min, int max, int *field)
    {
        QString t;
        if (!text(name, &t))
            return false;
        bool ok = false;
        // Decimal only, with an inclusive range. For example, "0x10" fails.
        const int n = t.trimmed().toInt(&ok);
        if (!ok || n < min || n > max)
            return fail(name, BoardInfoFile::tr("“%1”不是%2到%3之间的整数").arg(t).arg(min).arg(max));
        *field = n;
        return true;
    }
    bool numbers(const char *name, QVector<int> *field)
    {
        const QVariant v = value(name);
        if (!v.isValid())
            return false;
        // QSettings hands a comma-separated value back as a list.
        QStringList parts = v.toStringList();
        // Unquoted commas come back as several elements. A single element is split here instead,
        // skipping empty parts, so "3,,4" gives {3, 4} and an empty value gives an empty list.
        if (parts.size() == 1)
            parts = parts.first().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVector<int> out;
        for (const QString &p : parts) {
            bool ok = false;
            const int n = p.trimmed().toInt(&ok);
            if (!ok || n < 0 || n > 0xFFFF)
                return fail(name, BoardInfoFile::tr("“%1”不是0到65535之间的整数").arg(p));
            out << n;
        }
        *field = out;
        return true;
    }

private:
    QVariant value(const char *name)
    {
        const QString k = key(name);
        // A missing key records its error and returns an invalid QVariant, which makes the caller
        // stop.
        if (!m_ini.contains(k)) {
            fail(name, BoardInfoFile::tr("缺少此项"));
            return QVariant();
        }
        return m_ini.value(k);
    }
    bool fail(const char *name, const QString &why)
    {
        // The message names the full key; each new failure overwrites the previous one.
        error = BoardInfoFile::tr("灯板信息文件错误：%1 %2").arg(key(name), why);
        return false;
    }

    QSettings m_ini;
};

} // namespace

QList<BoardInfoFile::Entry> BoardInfoFile::entries(const BoardInfo &i)
{
    // The key order here is the order written to the file. The positions are written as comma
    // text.
    return {
        {key("Name"), i.name},
        {key("DataType"), i.dataType},
        {key("ModuleChip"), i.moduleChip},
        {key("OEPolarity"), i.oePolarity},
        {key("BoardType"), i.boardType},
        {key("Boardwidth_Xnum"), i.width},
        {key("Boardheight_Ynum"), i.height},
        {key("BoardDataGroupNum"), i.dataGroups},
        {key("DecodeType"), i.decode},
        {key("ScanType"), i.scan},
        {key("Onload_RowNum"), i.rows},
        {key("Onload_ColumnNum"), i.columns},
        {key("ModuleDirection"), i.direction},
        {key("Hub"), i.hub},
        {key("AfterGlow"), i.afterGlow},
        {key("RgbChannel"), i.rgbChannel},
        {key("PositionList"), positionsText(i.positions)},
        {key("StrAdjustIC"), i.strAdjustIC},
        {key("ChannelNum"), i.channelNum},
        {key("DataGroupHeight"), i.dataGroupHeight},
        {key("DataGroupWidth"), i.dataGroupWidth},
    };
}

bool BoardInfoFile::save(const BoardInfo &info, const QString &path, QString *error)
{
    return IniFileWriter::write(entries(info), path, error);
}

bool BoardInfoFile::load(const QString &path, BoardInfo *info, QString *error)
{
    // Checked first, because QSettings on a missing file would only report the first key as
    // missing.
    if (!QFileInfo(path).isFile()) {
        *error = tr("找不到灯板信息文件：%1").arg(path);
        return false;
    }
    Reader r(path);
    BoardInfo b;
    // The && chain stops at the first failing key, leaving r.error naming it. Reading into a local
    // b keeps *info untouched on failure.
    const bool ok = r.text("Name", &b.name) && r.choice("DataType", BoardInfo::dataTypes(), &b.dataType)
                    && r.choice("ModuleChip", ParamChoices::moduleChips(), &b.moduleChip)
                    && r.choice("OEPolarity", ParamChoices::oePolarities(), &b.oePolarity)
                    && r.choice("BoardType", BoardInfo::boardTypes(), &b.boardType)
                    && r.number("Boardwidth_Xnum", 1, 0xFFFF, &b.width)
                    && r.number("Boardheight_Ynum", 1, 0xFFFF, &b.height)
                    && r.number("BoardDataGroupNum", 1, 0xFF, &b.dataGroups)
                    && r.choice("DecodeType", ParamChoices::decodings(), &b.decode)
                    && r.choice("ScanType", ParamChoices::scans2(), &b.scan)
                    && r.number("Onload_RowNum", 1, 0xFF, &b.rows) && r.number("Onload_ColumnNum", 1, 0xFF, &b.columns)
                    && r.choice("ModuleDirection", ParamChoices::directions(), &b.direction)
                    && r.number("Hub", 0, 0xFF, &b.hub)
                    && r.choice("AfterGlow", ParamChoices::oePolarities(), &b.afterGlow)
                    && r.text("RgbChannel", &b.rgbChannel) && r.numbers("PositionList", &b.positions)
                    && r.text("StrAdjustIC", &b.strAdjustIC, true) && r.number("ChannelNum", 1, 0xFF, &b.channelNum)
                    && r.number("DataGroupHeight", 1, 0xFFFF, &b.dataGroupHeight)
                    && r.number("DataGroupWidth", 1, 0xFFFF, &b.dataGroupWidth);
    if (!ok) {
        *error = r.error;
        return false;
    }
    // The channel order is checked only after every key has read.
    if (!isChannelOrder(b.rgbChannel)) {
        *error = tr("灯板信息文件错误：%1 %2").arg(key("RgbChannel"), tr("“%1”不是R、G、B各一次的顺序").arg(b.rgbChannel));
        return false;
    }
    *info = b;
    return true;
}

QList<BoardInfoFile::Listed> BoardInfoFile::list(const QString &folder)
{
    QList<Listed> out;
    const QDir dir(folder);
    // Lists readable files only, sorted by name without regard to case.
    const QStringList names =
        dir.entryList({QStringLiteral("*.") + suffix()}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &n : names) {
        Listed l;
        l.path = dir.filePath(n);
        // The result is ignored. On failure l.info keeps its defaults and l.error holds the
        // reason; on success the error stays empty.
        load(l.path, &l.info, &l.error);
        out << l;
    }
    return out;
}
