#include "TextField.h"

#include "FrameCodec.h"

namespace TextField {
namespace {

constexpr int kGroupChars = 6; // "\u" + four hex digits

} // namespace

QString encode(const QString &text)
{
    QString out;
    out.reserve(text.size() * kGroupChars);
    for (QChar c : text)
        out += QStringLiteral("\\u") + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

bool decode(const QString &field, QString &text)
{
    if (field.size() % kGroupChars != 0)
        return false;
    QString out;
    out.reserve(field.size() / kGroupChars);
    for (int i = 0; i < field.size(); i += kGroupChars) {
        if (field.at(i) != QLatin1Char('\\') || field.at(i + 1) != QLatin1Char('u'))
            return false;
        ushort code = 0;
        for (int k = 2; k < kGroupChars; ++k) {
            const int v = FrameCodec::hexDigitValue(field.at(i + k));
            if (v < 0)
                return false;
            code = ushort(code * 16 + v);
        }
        out += QChar(code);
    }
    text = out;
    return true;
}

QString markersFromWire(const QString &hexText)
{
    QString out;
    out.reserve(hexText.size());
    int i = 0;
    while (i + 1 < hexText.size()) {
        const QStringRef pair = hexText.midRef(i, 2);
        if (pair.compare(QLatin1String("ef"), Qt::CaseInsensitive) == 0) {
            // The two bytes after a marker are the character itself and may be EF too
            // (U+00EF, U+4EEF): copy them untouched instead of taking them for markers.
            out += QStringLiteral("\\u");
            out += hexText.midRef(i + 2, 4);
            i += kGroupChars;
        } else {
            out += pair;
            i += 2;
        }
    }
    return out;
}

} // namespace TextField
