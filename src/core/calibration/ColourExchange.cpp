/*
 * Builds the frames that show the light board in each of its three states, and the one frame that
 * sets its colour order. `dataFor` turns the three named colours into a data byte, and
 * `exchangeFrame` sends that byte.
 */
#include "ColourExchange.h"

#include "protocol/FrameCodec.h"

namespace {
QString frameWith(int data)
{
    return QStringLiteral("55aa001d00fe0100ffffff01001c0000000100") + FrameCodec::hexByte(data);
}
} // namespace

QString ColourExchange::stateFrame(int state)
{
    // Any state outside 1 to 3 gives an empty string, not a frame.
    return state >= 1 && state <= 3 ? frameWith(state) : QString();
}

QString ColourExchange::dataFor(int s1, int s2, int s3, QString *error)
{
    // Each colour from 0 to 2 takes one decimal digit. For example, Blue, Green and Red in states
    // 1, 2 and 3 give 200 + 0 + 1 = 201, which maps to "05". A repeated colour gives a key that is
    // not one of the six orders.
    const int key = 100 * s3 + 10 * s1 + s2;
    switch (key) {
    case 12: return QStringLiteral("01");
    case 21: return QStringLiteral("02");
    case 102: return QStringLiteral("03");
    case 120: return QStringLiteral("04");
    case 201: return QStringLiteral("05");
    case 210: return QStringLiteral("06");
    default: break;
    }
    *error = tr("三种状态下的灯板颜色必须各不相同，请重新选择！");
    return QString();
}

QString ColourExchange::exchangeFrame(int s1, int s2, int s3, QString *error)
{
    const QString data = dataFor(s1, s2, s3, error);
    // An empty data string means the colours clashed, and the error is already set. Otherwise "05"
    // parses as hex to 5 and is written back through `hexByte`.
    return data.isEmpty() ? QString() : frameWith(data.toInt(nullptr, 16));
}
