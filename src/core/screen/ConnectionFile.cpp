/*
 * Writes and reads the standard-screen connection file, and picks which cards of a loaded file go
 * on one output. save builds the INI text itself and replaces the file through QSaveFile. load
 * checks that the file opens, then reads it through QSettings with a Reader that stops at the
 * first bad value. It fills a Content only when every key passes. layoutOn works on that Content
 * alone, choosing between the per-port lists and the common list replayed.
 */
#include "ConnectionFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "ScreenLimits.h"

namespace {

// QSettings names a key of group StdScreen as StdScreen/Key; key and portKey build those full
// names, so portKey(2, "StartNum") is StdScreen/BNC2StartNum.
const QString kGroup = QStringLiteral("StdScreen/");

QString key(const char *name)
{
    return kGroup + QLatin1String(name);
}

QString portKey(int port, const char *name)
{
    return kGroup + QStringLiteral("BNC%1%2").arg(port).arg(QLatin1String(name));
}

// Each cell becomes the pixel start of its card, computed in qint64 so column times card width
// cannot overflow: start X 100, card width 128 and column 2 give 356.
QStringList numbers(const QVector<QPoint> &cells, const StandardScreen &s, bool x)
{
    QStringList out;
    for (const QPoint &c : cells)
        out << QString::number(x ? s.startX + qint64(c.x()) * s.cardWidth : s.startY + qint64(c.y()) * s.cardHeight);
    return out;
}

// Reads the file's values one by one; the first fault stops it with its message.
class Reader
{
public:
    Reader(QSettings &ini, QString *error) : m_ini(ini), m_error(error) {}

    // Missing, non-numeric and out-of-range values each stop the read with their own message; the
    // range message comes from ScreenLimits::inRange.
    bool number(const QString &k, qint64 lo, qint64 hi, qint64 *out)
    {
        if (!m_ini.contains(k))
            return fail(ConnectionFile::missingText(k));
        return parse(k, m_ini.value(k).toString(), out) && ScreenLimits::inRange(*out, lo, hi, k, m_error);
    }

    bool optionalNumber(const QString &k, qint64 lo, qint64 hi, qint64 *out)
    {
        // An absent key succeeds and leaves *out as the caller set it, which is how the start
        // numbers default to 1.
        return !m_ini.contains(k) || number(k, lo, hi, out);
    }

    // Pixel pairs are mapped through the grid already in s, so the grid keys must be read first. A
    // negative column from cellAt means the cell is outside the grid. The message counts cells
    // from 1, and out may be left half filled when a read fails.
    bool cells(const QString &keyX, const QString &keyY, const StandardScreen &s, QVector<QPoint> *out)
    {
        const QStringList xs = list(keyX);
        const QStringList ys = list(keyY);
        if (xs.size() != ys.size())
            return fail(ConnectionFile::lengthsDifferText(keyX, keyY));
        out->clear();
        for (int i = 0; i < xs.size(); ++i) {
            qint64 x = 0;
            qint64 y = 0;
            if (!parse(keyX, xs[i], &x) || !parse(keyY, ys[i], &y))
                return false;
            const QPoint cell = s.cellAt(x, y);
            if (cell.x() < 0)
                return fail(ConnectionFile::outsideGridText(keyX, i + 1, x, y));
            *out << cell;
        }
        return true;
    }

private:
    QStringList list(const QString &k) const
    {
        const QStringList l = m_ini.value(k).toStringList();
        // "Key=" holds one empty text, which means no cell rather than a cell with no value.
        return l.size() == 1 && l.first().trimmed().isEmpty() ? QStringList() : l;
    }

    bool parse(const QString &k, const QString &text, qint64 *out)
    {
        bool ok = false;
        *out = text.trimmed().toLongLong(&ok);
        // A failed parse returns false through fail, with the key and the raw text in the message.
        return ok || fail(ConnectionFile::notNumberText(k, text));
    }

    bool fail(const QString &text)
    {
        if (m_error)
            *m_error = text;
        return false;
    }

    QSettings &m_ini;
    QString *m_error;
};

} // namespace

QString ConnectionFile::notNumberText(const QString &key, const QString &value)
{
    return tr("连接配置文件中 %1 的值“%2”不是数字！").arg(key, value);
}

QString ConnectionFile::missingText(const QString &key)
{
    return tr("连接配置文件缺少 %1！").arg(key);
}

QString ConnectionFile::lengthsDifferText(const QString &keyX, const QString &keyY)
{
    return tr("连接配置文件中 %1 与 %2 的个数不同！").arg(keyX, keyY);
}

QString ConnectionFile::outsideGridText(const QString &key, int index, qint64 x, qint64 y)
{
    return tr("连接配置文件中 %1 的第%2个单元格（%3, %4）不在屏体范围内！").arg(key).arg(index).arg(x).arg(y);
}

QString ConnectionFile::unreadableText(const QString &path)
{
    return tr("无法读取文件%1").arg(path);
}

QString ConnectionFile::unwritableText(const QString &path)
{
    return tr("无法写入文件%1").arg(path);
}

bool ConnectionFile::save(const StandardScreen &s, const QVector<QPoint> &cells, const QString &path, QString *error)
{
    // Written as text rather than through QSettings, which sorts the keys: the common keys come
    // first, in their usual order, and ours after them. Every value is digits, so none needs
    // the INI quoting; an empty list is written as QSettings writes it.
    QByteArray text = "[StdScreen]\n";
    // Keys are passed with the group prefix and written without it, under the [StdScreen] header.
    const auto line = [&text](const QString &k, const QString &value) {
        text += k.mid(kGroup.size()).toUtf8() + '=' + value.toUtf8() + '\n';
    };
    const auto listLine = [&line](const QString &k, const QStringList &values) {
        // Values are joined with ", ", which QSettings reads back as a list.
        line(k, values.isEmpty() ? QStringLiteral("@Invalid()") : values.join(QStringLiteral(", ")));
    };
    line(key("CoordX"), QString::number(s.startX));
    line(key("CoordY"), QString::number(s.startY));
    line(key("RecCardColumns"), QString::number(s.columns));
    line(key("RecCardRows"), QString::number(s.rows));
    line(key("HideLine"), s.hideLine ? QStringLiteral("true") : QStringLiteral("false"));
    line(key("RecCardWidth"), QString::number(s.cardWidth));
    line(key("RecCardHeight"), QString::number(s.cardHeight));
    listLine(key("CoordXList"), numbers(cells, s, true));
    listLine(key("CoordYList"), numbers(cells, s, false));
    line(key("HDMIStartNum"), QString::number(s.startNumbers[0]));
    for (int port = 1; port <= 4; ++port) {
        listLine(portKey(port, "CoordXList"), numbers(s.cells[size_t(port)], s, true));
        listLine(portKey(port, "CoordYList"), numbers(s.cells[size_t(port)], s, false));
        line(portKey(port, "StartNum"), QString::number(s.startNumbers[size_t(port)]));
    }
    QSaveFile out(path);
    // A short write counts as a failure too, and path is replaced only when commit succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        if (error)
            *error = unwritableText(path) + tr("：") + out.errorString();
        return false;
    }
    return true;
}

bool ConnectionFile::load(const QString &path, Content *content, QString *error)
{
    // QSettings does not report a missing file, so this probe makes the message name the file
    // rather than a missing key.
    QFile probe(path);
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly)) {
        if (error)
            *error = unreadableText(path);
        return false;
    }
    probe.close();
    QSettings ini(path, QSettings::IniFormat);
    // The codec is set before any value is read, so non-ASCII text decodes as UTF-8.
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = unreadableText(path);
        return false;
    }
    Reader r(ini, error);
    Content c;
    StandardScreen &s = c.screen;
    qint64 columns = 0;
    qint64 rows = 0;
    // The grid and card size are read before the cell lists that cellAt maps through them. Columns
    // and rows are capped at kMaxByte, so the int casts below keep their value.
    if (!r.number(key("CoordX"), 0, ScreenLimits::kMaxPixel, &s.startX)
        || !r.number(key("CoordY"), 0, ScreenLimits::kMaxPixel, &s.startY)
        || !r.number(key("RecCardColumns"), 1, ScreenLimits::kMaxByte, &columns)
        || !r.number(key("RecCardRows"), 1, ScreenLimits::kMaxByte, &rows)
        || !r.number(key("RecCardWidth"), 1, ScreenLimits::kMaxPixel, &s.cardWidth)
        || !r.number(key("RecCardHeight"), 1, ScreenLimits::kMaxPixel, &s.cardHeight))
        return false;
    s.columns = int(columns);
    s.rows = int(rows);
    // Only the exact text true sets hideLine; an absent key or any other text leaves it false.
    s.hideLine = ini.value(key("HideLine")).toString() == QLatin1String("true");
    if (!r.cells(key("CoordXList"), key("CoordYList"), s, &c.cells))
        return false;
    qint64 start = 1;
    if (!r.optionalNumber(key("HDMIStartNum"), 1, ScreenLimits::kMaxByte, &start))
        return false;
    s.startNumbers[0] = int(start);
    for (int port = 1; port <= 4; ++port) {
        const QString keyX = portKey(port, "CoordXList");
        const QString keyY = portKey(port, "CoordYList");
        const QString keyStart = portKey(port, "StartNum");
        // Any one of a port's three keys marks the file as carrying port keys, even when its lists
        // are empty.
        c.hasPortKeys = c.hasPortKeys || ini.contains(keyX) || ini.contains(keyY) || ini.contains(keyStart);
        // start is reset for each port because optionalNumber leaves it unchanged for an absent
        // key; otherwise the previous port's value would carry over.
        start = 1;
        // Absent port lists read as two empty lists of equal size, so such a file loads with no
        // BNC cells.
        if (!r.cells(keyX, keyY, s, &s.cells[size_t(port)])
            || !r.optionalNumber(keyStart, 1, ScreenLimits::kMaxByte, &start))
            return false;
        s.startNumbers[size_t(port)] = int(start);
    }
    *content = c;
    return true;
}

ScreenLayout ConnectionFile::layoutOn(const Content &content, bool hdmi, int port)
{
    StandardScreen screen = content.screen;
    if (hdmi) {
        // The file's list holds the clicks of every output; the cells our keys give to a BNC
        // port hang there, not on HDMI.
        QVector<QPoint> cells;
        for (const QPoint &cell : content.cells) {
            bool onBnc = false;
            for (int p = 1; p <= 4; ++p)
                onBnc = onBnc || screen.cells[size_t(p)].contains(cell);
            if (!onBnc)
                cells << cell;
        }
        screen.cells[0] = cells;
        return screen.layout(true);
    }
    bool portLists = false;
    for (int p = 1; p <= 4; ++p)
        portLists = portLists || (content.hasPortKeys && !screen.cells[size_t(p)].isEmpty());
    if (!portLists) {
        // A file of the common keys only (or of an HDMI layout): its cells replayed on the
        // chosen port.
        for (int p = 1; p <= 4; ++p)
            screen.cells[size_t(p)].clear();
        screen.cells[size_t(port == 0 ? 1 : port)] = content.cells;
    } else if (port != 0) {
        for (int p = 1; p <= 4; ++p)
            if (p != port)
                screen.cells[size_t(p)].clear();
    }
    return screen.layout(false);
}
