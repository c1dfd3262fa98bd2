#include "TextFileCheck.h"

#include <QFile>
#include <QTextCodec>

bool TextFileCheck::isUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    // Chunks keep a huge file from being held twice; the state carries split sequences across.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            break;
        codec->toUnicode(chunk.constData(), chunk.size(), &state);
        if (state.invalidChars > 0)
            return false;
    }
    return state.remainingChars == 0;
}
