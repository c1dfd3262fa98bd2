/*
 * Decides whether a file is readable UTF-8 by streaming it through Qt's UTF-8 codec and watching
 * the converter state. isReadableUtf8 turns the outcome into one of two translated messages that
 * name the file with native separators.
 */
#include "TextFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

bool TextFileCheck::isUtf8(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as UTF-8 here.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    // Chunks keep a huge file from being held twice; the state carries split sequences across.
    while (!file.atEnd()) {
        // Read 64 KiB at a time.
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            break;
        // The decoded text is discarded; only the state's counters are used.
        codec->toUnicode(chunk.constData(), chunk.size(), &state);
        if (state.invalidChars > 0)
            return false;
    }
    // A file ending in the middle of a multi-byte sequence leaves remainingChars above 0 and gives
    // false; an empty file gives true.
    return state.remainingChars == 0;
}

bool TextFileCheck::isReadableUtf8(const QString &path, QString *error)
{
    QFile probe(path);
    QString text;
    // The isFile test turns away a directory or a missing path before open; this check is needed
    // because isUtf8 alone passes a file that cannot be opened.
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly))
        text = unreadableText(path);
    else if (!isUtf8(path))
        text = notUtf8Text(path);
    if (text.isEmpty())
        return true;
    if (error)
        *error = text;
    return false;
}

QString TextFileCheck::unreadableText(const QString &path)
{
    return QCoreApplication::translate("TextFileCheck", "无法读取文件%1").arg(QDir::toNativeSeparators(path));
}

QString TextFileCheck::notUtf8Text(const QString &path)
{
    return QCoreApplication::translate("TextFileCheck", "文件不是UTF-8编码：%1").arg(QDir::toNativeSeparators(path));
}
