#include "TextField.h"

#include <cctype>

namespace TextField {

QString encode(const QString &text)
{
    QString out;
    out.reserve(text.size() * 6);
    for (QChar c : text)
        out += QStringLiteral("\\u") + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

bool decode(const QString &field, QString &text)
{
    if (field.size() % 6 != 0)
        return false;
    QString out;
    out.reserve(field.size() / 6);
    for (int i = 0; i < field.size(); i += 6) {
        if (field.at(i) != QLatin1Char('\\') || field.at(i + 1) != QLatin1Char('u'))
            return false;
        const QStringRef digits = field.midRef(i + 2, 4);
        for (QChar d : digits)
            if (!isxdigit(d.toLatin1()))
                return false;
        bool ok = false;
        const uint code = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        out += QChar(ushort(code));
    }
    text = out;
    return true;
}

QString markersFromWire(const QString &hexText)
{
    QString out;
    out.reserve(hexText.size());
    for (int i = 0; i + 1 < hexText.size(); i += 2) {
        const QStringRef pair = hexText.midRef(i, 2);
        if (pair.compare(QLatin1String("ef"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("\\u");
        else
            out += pair;
    }
    return out;
}

} // namespace TextField
