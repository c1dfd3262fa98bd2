#include "VersionRecord.h"

#include <QCoreApplication>
#include <QStringList>

#include "DetectLog.h"
#include "protocol/FrameCodec.h"
#include "protocol/TextField.h"

namespace {
constexpr int kVersionBytes = 20;
constexpr int kCabinetStart = 2 * kVersionBytes;
constexpr int kEntriesLooked = 5;

QString tr(const char *text)
{
    return QCoreApplication::translate("VersionRecord", text);
}

QList<int> byteValues(const QString &hex, int firstByte, int count)
{
    QList<int> out;
    for (int i = firstByte; i < firstByte + count && 2 * i + 2 <= hex.size(); ++i)
        out << hex.midRef(2 * i, 2).toInt(nullptr, 16);
    return out;
}


struct Entry
{
    int type = 0;
    QString value;  // text with "\u" markers
};
} // namespace

QString VersionRecord::requestFrame(int board)
{
    return FrameCodec::withChecksum(QStringLiteral("55aa000303fe") + FrameCodec::hexByte(board)
                                    + QStringLiteral("00ffffff0000000000002801"));
}

VersionRecord VersionRecord::parse(const QString &dataText)
{
    VersionRecord r;
    const QString hex = dataText.toLower();
    r.fpgaVersion = byteValues(hex, 0, kVersionBytes);
    r.mcuVersion = byteValues(hex, kVersionBytes, kVersionBytes);

    // Entries are cut from the wire bytes and only their values get the markers back:
    // a type or length byte of EF must not be taken for the start of a character.
    const QString info = hex.mid(2 * kCabinetStart);
    qCDebug(lcDetect).noquote() << "BoxInfoStr:" << info;
    QList<Entry> entries;
    for (int pos = 0; pos + 4 <= info.size();) {
        bool okType = false, okLen = false;
        const int type = info.midRef(pos, 2).toInt(&okType, 16);
        const int len = info.midRef(pos + 2, 2).toInt(&okLen, 16);
        // A truncated or garbled entry ends the list rather than reading past the data; toInt()
        // takes a sign too, and a negative length would step backwards for ever.
        if (!okType || !okLen || len < 0 || pos + 4 + 2 * len > info.size())
            break;
        entries.append({type, TextField::markersFromWire(info.mid(pos + 4, 2 * len))});
        qCDebug(lcDetect) << "ParType:" << type << "ParLength:" << len;
        pos += 4 + 2 * len;
    }
    for (int i = 0; i < qMin(kEntriesLooked, int(entries.size())); ++i) {
        const int t = entries.at(i).type;
        if (t < Kind || t > Description)
            continue;
        // The hardware stores the entries in type order from type 0, so the entry of
        // type t sits at position t; a shorter list simply lacks that entry.
        if (t >= entries.size())
            continue;
        QString text;
        if (!TextField::decode(entries.at(t).value, text)) {
            r.error = tr("Unicode编码错误");
            return r;
        }
        r.cabinet.insert(t, text);
    }
    qCDebug(lcDetect) << "ParStrList:" << r.cabinet;
    return r;
}

QString VersionRecord::versionText(const QList<int> &values)
{
    // The firmware fills its 20 version bytes with zeros after the fields in use.
    constexpr int kKeptFields = 2;
    int used = values.size();
    while (used > kKeptFields && values.at(used - 1) == 0)
        --used;
    QStringList parts;
    for (int i = 0; i < used; ++i)
        parts << QString::number(values.at(i));
    return parts.join(QLatin1Char('.'));
}

bool VersionRecord::hasCabinetInfo() const
{
    return error.isEmpty() && cabinet.contains(Kind) && cabinet.contains(CabinetId)
        && cabinet.contains(PixelColumns) && cabinet.contains(PixelRows);
}

QString VersionRecord::displayText(int board) const
{
    QString text = tr("板卡") + QString::number(board) + tr(",FPGA版本:") + versionText(fpgaVersion)
        + QLatin1Char(',') + tr("MCU版本:") + versionText(mcuVersion) + QLatin1Char('\n');
    if (!hasCabinetInfo())
        return text + tr("当前板卡没有有效箱体信息！");
    return text + tr("箱体信息如下：") + QLatin1Char('\n') + tr("类型：") + cabinet.value(Kind) + QLatin1Char('\n')
        + tr("箱体ID：") + cabinet.value(CabinetId) + QLatin1Char('\n') + tr("像素列数：")
        + cabinet.value(PixelColumns) + QLatin1Char('\n') + tr("像素行数：") + cabinet.value(PixelRows);
}
