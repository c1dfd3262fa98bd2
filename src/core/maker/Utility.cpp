/*
 * Collects standalone helpers. Unicode2Chinese normalises a reply field and hands it to TextField
 * for decoding. copyFileToPath copies through QSaveFile, so the destination changes only on
 * commit. ChiponeGamma fills a four-column gamma table from a gamma value and a bit depth. Only
 * copyFileToPath sets errorString; the gamma helper reports through its message argument.
 */
#include "Utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtMath>

#include "protocol/TextField.h"

bool Utility::Unicode2Chinese(QString field, QString &text)
{
    // Trimmed first, so surrounding blanks do not reach the decoder or the marker check.
    field = field.trimmed();
    // Callers may hand over the data as it came off the wire, before EF became "\u".
    if (!field.contains(QLatin1Char('\\')))
        field = TextField::markersFromWire(field);
    return TextField::decode(field, text);
}

bool Utility::copyFileToPath(QString source, QString destination, bool overwrite)
{
    m_errorString.clear();
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile()) {
        m_errorString = tr("源文件不存在：%1").arg(source);
        return false;
    }
    if (destination.trimmed().isEmpty()) {
        m_errorString = tr("未指定目标文件");
        return false;
    }
    if (QFileInfo(destination).isDir())
        destination = QDir(destination).filePath(sourceInfo.fileName());
    const QFileInfo destinationInfo(destination);
    if (destinationInfo.exists() && !overwrite) {
        m_errorString = tr("目标文件已存在：%1").arg(destination);
        return false;
    }
    // Copying a file onto itself, with the same canonical path (for example through a symlink),
    // succeeds without doing anything; this is checked only after the overwrite rule.
    if (destinationInfo.exists() && destinationInfo.canonicalFilePath() == sourceInfo.canonicalFilePath())
        return true;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(destinationInfo.absolutePath())) {
        m_errorString = tr("无法创建文件夹：%1").arg(destinationInfo.absolutePath());
        return false;
    }

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        m_errorString = tr("无法读取文件%1：%2").arg(source, in.errorString());
        return false;
    }
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        m_errorString = tr("无法写入文件%1：%2").arg(destination, out.errorString());
        return false;
    }
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk without a device error is not a failure; the loop simply tests atEnd
        // again.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            m_errorString = tr("无法读取文件%1：%2").arg(source, in.errorString());
            return false;
        }
        if (out.write(chunk) != chunk.size())
            break; // commit() reports the write error
    }
    // The existence check above and the rename below are not one step; check again so a file
    // that appeared meanwhile is still not replaced.
    if (!overwrite && QFileInfo::exists(destination)) {
        out.cancelWriting();
        m_errorString = tr("目标文件已存在：%1").arg(destination);
        return false;
    }
    if (!out.commit()) {
        m_errorString = tr("无法写入文件%1：%2").arg(destination, out.errorString());
        return false;
    }
    return true;
}

bool Utility::ChiponeGamma(int *table, int gammaX10, int bits, QString &message)
{
    if (!table) {
        message = tr("Gamma表缓冲区无效！");
        return false;
    }
    if (gammaX10 < kMinGammaX10 || gammaX10 > kMaxGammaX10) {
        message = tr("Gamma值%1超出范围（%2~%3），请重新设置！").arg(gammaX10).arg(kMinGammaX10).arg(kMaxGammaX10);
        return false;
    }
    if (bits < kMinBits || bits > kMaxBits) {
        message = tr("灰度位数%1超出范围（%2~%3），请重新设置！").arg(bits).arg(kMinBits).arg(kMaxBits);
        return false;
    }
    // Example: gammaX10 22 and bits 10 give maxOut 1023 and shift 6. Level 128 gives (128/255)^2.2
    // ≈ 0.2195, so 225 goes in columns 0 to 2 and 14400 in column 3. Level 255 gives 1023 and
    // 65472.
    const double gamma = gammaX10 / 10.0;
    const int maxOut = (1 << bits) - 1;
    const int shift = 16 - bits;
    for (int level = 0; level < kGammaLevels; ++level) {
        const double p = std::pow(level / double(kGammaLevels - 1), gamma);
        const int value = qRound(maxOut * p);
        for (int column = 0; column < 3; ++column)
            table[column * kGammaLevels + level] = value;
        // Shifting by 16 - bits moves the top output bit to bit 15; with 16 bits the shift is 0
        // and column 3 equals the other columns.
        table[3 * kGammaLevels + level] = value << shift;
    }
    message.clear();
    return true;
}
