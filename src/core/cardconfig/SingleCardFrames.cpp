/*
 * Rewrites broadcast frames so they reach one receiving card. readdress() checks the address,
 * builds the six-character receiver text once, and swaps it into each frame whose receiver field
 * reads ffffff.
 */
#include "SingleCardFrames.h"

namespace SingleCardFrames {

namespace {
constexpr int kReceiverAt = 16; // character offset of bytes 8-10
constexpr int kReceiverChars = 6;
} // namespace

bool validAddress(int port, int card)
{
    return port >= kMinPort && port <= kMaxPort && card >= kMinCard && card <= kMaxCard;
}

QString receiverText(int port, int card)
{
    // The port comes first, then the card number low byte first: port 2 with card 300 (0x012c)
    // gives "022c01".
    return QStringLiteral("%1%2%3")
        .arg(port, 2, 16, QLatin1Char('0'))
        .arg(card & 0xff, 2, 16, QLatin1Char('0'))
        .arg((card >> 8) & 0xff, 2, 16, QLatin1Char('0'));
}

QStringList readdress(const QStringList &frames, int port, int card)
{
    if (!validAddress(port, card))
        return {};
    const QString receiver = receiverText(port, card);
    QStringList out;
    out.reserve(frames.size());
    for (QString frame : frames) {
        // Frames too short to hold the field, or with another receiver, are copied unchanged; the
        // loop works on a copy, so the input list is not modified.
        if (frame.size() >= kReceiverAt + kReceiverChars
            && frame.midRef(kReceiverAt, kReceiverChars).compare(QLatin1String("ffffff"), Qt::CaseInsensitive) == 0)
            frame.replace(kReceiverAt, kReceiverChars, receiver);
        out << frame;
    }
    return out;
}

} // namespace SingleCardFrames
