#include "CoefficientFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

#include "settings/AppPaths.h"
#include "settings/WholeFileAppend.h"

namespace {

// The lower-case form of every hex digit, 0 for every other byte: one lookup per character
// instead of three range tests.
struct LowerHex
{
    ushort digit[256] = {};
    constexpr LowerHex()
    {
        for (int c = '0'; c <= '9'; ++c)
            digit[c] = ushort(c);
        for (int c = 'a'; c <= 'f'; ++c)
            digit[c] = digit[c - 'a' + 'A'] = ushort(c);
    }
};
constexpr LowerHex kLowerHex;

} // namespace

bool CoefficientFile::checkBlock(const QByteArray &hexText, int line, QString *block, QString *error)
{
    const int n = hexText.size();
    if (n == 0) {
        *error = tr("校正系数文件第%1行为空。").arg(line);
        return false;
    }
    // One pass checks, lowers and widens: a cabinet's file is megabytes, and every copy of it
    // costs more in fresh memory than in work.
    const bool fits = n / 2 <= kMaxBlockBytes;
    QString out;
    QChar *d = nullptr;
    if (fits) {
        out = QString(n, Qt::Uninitialized);
        d = out.data();
    }
    const uchar *p = reinterpret_cast<const uchar *>(hexText.constData());
    for (int i = 0; i < n; ++i) {
        const ushort c = kLowerHex.digit[p[i]];
        if (!c) {
            *error = tr("校正系数文件第%1行第%2个字符不是十六进制数字。").arg(line).arg(i + 1);
            return false;
        }
        if (d)
            d[i] = QChar(c);
    }
    if (n % 2 != 0) {
        *error = tr("校正系数文件第%1行的十六进制数字个数为奇数，不能组成整字节。").arg(line);
        return false;
    }
    if (!fits) {
        *error = tr("校正系数文件第%1行有%2字节，一帧最多%3字节。").arg(line).arg(n / 2).arg(kMaxBlockBytes);
        return false;
    }
    *block = out;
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
        int length = end - start;
        if (length > 0 && content.at(end - 1) == '\r')
            --length;
        ++line;
        if (line > kMaxBlocks) {
            *error = tr("校正系数文件超过%1行，无法发送。").arg(kMaxBlocks);
            return false;
        }
        QString block;
        // A view of the line, not a copy; content outlives it.
        if (!checkBlock(QByteArray::fromRawData(content.constData() + start, length), line, &block, error))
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
    // The largest valid file would be kMaxBlocks lines of kMaxBlockBytes, over 8 GB; what one
    // byte array can hold (2 GB) comes first. A bigger file is refused unread: reading it whole
    // gave an empty array, taken for an empty file.
    constexpr qint64 kLargest = qMin(qint64(kMaxBlocks) * (qint64(kMaxBlockBytes) * 2 + 2), qint64(INT_MAX) - 64);
    const qint64 size = file.size();
    if (size > kLargest) {
        *error = tr("校正系数文件过大。");
        return false;
    }
    // Mapped rather than read: the lines are copied into blocks anyway, and a copy of the whole
    // file in fresh memory costs about a third of the time of a load.
    if (size > 0) {
        if (const uchar *mapped = file.map(0, size))
            return parse(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(size)), blocks, error);
    }
    return parse(file.readAll(), blocks, error);
}

bool CoefficientFile::append(const QString &path, const QStringList &blocks, QString *error)
{
    QByteArray lines;
    for (const QString &b : blocks) {
        lines += b.toLatin1();
        lines += "\r\n";
    }
    return WholeFileAppend::append(path, lines, error);
}

bool CoefficientFile::appendToSentLog(const QStringList &blocks, QString *error)
{
    QFile file(sentLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = file.errorString();
        return false;
    }
    for (const QString &b : blocks) {
        const QByteArray line = b.toLatin1() + "\r\n";
        if (file.write(line) != line.size()) {
            *error = file.errorString();
            return false;
        }
    }
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString CoefficientFile::sentLogPath()
{
    return QDir(AppPaths::traceDir()).filePath(QLatin1String(kSentLogName));
}
