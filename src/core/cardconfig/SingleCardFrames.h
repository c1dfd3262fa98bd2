#pragma once

#include <QString>
#include <QStringList>

// Frames for one receiving card instead of all of them: the receiver field (bytes 8-10)
// names the output port, then the card's number low byte first, the form the cards answer to
// on their own. Frames for the sending card itself, or already addressed, are left alone.
namespace SingleCardFrames {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 4;
constexpr int kMinCard = 1;
constexpr int kMaxCard = 65535;

bool validAddress(int port, int card);
// The six hex characters of the receiver field for that card.
QString receiverText(int port, int card);
// The frames with every "all receiving cards" receiver replaced by that card's; an empty list
// for an address out of range.
QStringList readdress(const QStringList &frames, int port, int card);

} // namespace SingleCardFrames
