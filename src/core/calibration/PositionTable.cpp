/*
 * Reads the position-correction table from an INI file and checks it: the depth must equal the
 * entry count and every entry must be a 16-bit decimal. The entries then become one frame with
 * each value low byte first. load checks the file itself and passes the raw strings to parse.
 * tableText and frame only format their input.
 */
#include "PositionTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "protocol/FrameCodec.h"

bool PositionTable::load(const QString &path, QVector<quint16> *entries, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = tr("找不到位置校正表文件：%1").arg(path);
        return false;
    }
    // QSettings reads an unreadable file as an empty one, which would be called a length error.
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly)) {
        *error = tr("无法读取文件%1").arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError) {
        *error = tr("位置校正表文件格式错误：%1").arg(path);
        return false;
    }
    // QSettings returns a comma-separated value as a string list.
    const QVariant list = ini.value(QStringLiteral("PosCal/PosCalList"));
    // One entry reads as a string, several as a list.
    const QStringList items = list.type() == QVariant::StringList ? list.toStringList()
        : list.toString().isEmpty()                                 ? QStringList()
                                                                   : QStringList{list.toString()};
    return parse(ini.value(QStringLiteral("PosCal/Depth")).toString(), items, entries, error);
}

bool PositionTable::parse(const QString &depthText, const QStringList &list, QVector<quint16> *entries, QString *error)
{
    bool ok = false;
    const int depth = depthText.trimmed().toInt(&ok);
    // For example, Depth "3" with entries "1,2,3" passes. Depth "3" with two entries fails with
    // the length message, and so do a non-numeric depth and a depth of 0.
    if (!ok || depth != list.size() || depth <= 0) {
        *error = tr("位置校正表数据长度错误！");
        return false;
    }
    // kMaxDepth is 32767: 32767 entries take 65534 bytes, which still fits the 16-bit length.
    if (depth > kMaxDepth) {
        *error = tr("位置校正表有%1项，一帧最多%2项。").arg(depth).arg(kMaxDepth);
        return false;
    }
    QVector<quint16> out;
    out.reserve(depth);
    for (int i = 0; i < list.size(); ++i) {
        const QString text = list.at(i).trimmed();
        const uint v = text.toUInt(&ok, 10);
        // toUInt accepts a leading '+', which is refused here so that only digits pass.
        if (!ok || v > 0xFFFF || text.startsWith(QLatin1Char('+'))) {
            *error = tr("位置校正表第%1项“%2”不是0到65535之间的整数。").arg(i + 1).arg(text);
            return false;
        }
        out << quint16(v);
    }
    *entries = out;
    return true;
}

QString PositionTable::tableText(const QVector<quint16> &entries)
{
    QString text;
    text.reserve(entries.size() * 4);
    for (const quint16 e : entries)
        text += FrameCodec::le16(e);
    return text;
}

QString PositionTable::frame(const QVector<quint16> &entries)
{
    // The length field is the byte count written low byte first; e.g. 3 entries give 6, which is
    // "0600".
    return QStringLiteral("55aa001000fe0100ffffff010000000000") + FrameCodec::le16(quint16(entries.size() * 2))
        + tableText(entries);
}
