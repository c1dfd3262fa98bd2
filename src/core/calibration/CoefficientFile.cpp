#include "CoefficientFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "settings/AppPaths.h"

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool CoefficientFile::checkBlock(const QByteArray &hexText, int line, QString *block, QString *error)
{
    if (hexText.isEmpty()) {
        *error = tr("校正系数文件第%1行为空。").arg(line);
        return false;
    }
    for (int i = 0; i < hexText.size(); ++i) {
        if (!isHexDigit(hexText.at(i))) {
            *error = tr("校正系数文件第%1行第%2个字符不是十六进制数字。").arg(line).arg(i + 1);
            return false;
        }
    }
    if (hexText.size() % 2 != 0) {
        *error = tr("校正系数文件第%1行的十六进制数字个数为奇数，不能组成整字节。").arg(line);
        return false;
    }
    if (hexText.size() / 2 > kMaxBlockBytes) {
        *error = tr("校正系数文件第%1行有%2字节，一帧最多%3字节。").arg(line).arg(hexText.size() / 2).arg(kMaxBlockBytes);
        return false;
    }
    *block = QString::fromLatin1(hexText.toLower());
    return true;
}

bool CoefficientFile::parse(const QByteArray &content, QStringList *blocks, QString *error)
{
    QStringList out;
    int start = 0;
    int line = 0;
    while (start < content.size()) {
        int end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        QByteArray text = content.mid(start, end - start);
        if (text.endsWith('\r'))
            text.chop(1);
        ++line;
        if (line > kMaxBlocks) {
            *error = tr("校正系数文件超过%1行，无法发送。").arg(kMaxBlocks);
            return false;
        }
        QString block;
        if (!checkBlock(text, line, &block, error))
            return false;
        out << block;
        start = end + 1;
    }
    if (out.isEmpty()) {
        *error = tr("校正系数文件为空。");
        return false;
    }
    *blocks = out;
    return true;
}

bool CoefficientFile::load(const QString &path, QStringList *blocks, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("无法打开校正系数文件%1：%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // The largest valid file: kMaxBlocks lines of kMaxBlockBytes; anything bigger is refused unread.
    constexpr qint64 kLargest = qint64(kMaxBlocks) * (qint64(kMaxBlockBytes) * 2 + 2);
    if (file.size() > kLargest) {
        *error = tr("校正系数文件过大。");
        return false;
    }
    return parse(file.readAll(), blocks, error);
}

bool CoefficientFile::append(const QString &path, const QStringList &blocks, QString *error)
{
    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            *error = old.errorString();
            return false;
        }
        content = old.readAll();
    }
    for (const QString &b : blocks) {
        content += b.toLatin1();
        content += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString CoefficientFile::sentLogPath()
{
    return QDir(AppPaths::traceDir()).filePath(QLatin1String(kSentLogName));
}
