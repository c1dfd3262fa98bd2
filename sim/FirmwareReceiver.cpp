/*
 * Follows one upgrade transfer for each card selector, sending and receiving, through start,
 * section and end frames, and hands out the assembled image once an end frame matches everything
 * the start announced. handle() checks the selector and dispatches by code to start(), section()
 * or finish(), each working on that card's Transfer. The two cards never share state. Any refusal
 * resets the card's transfer, so the sender must begin again with a start frame. An Outcome with
 * status 0 and completed false acknowledges a step.
 */
#include "FirmwareReceiver.h"

#include <QStringList>

#include "SimRequest.h"
#include "SimStatus.h"

namespace {

const char *kindName(FirmwareReceiver::Kind k)
{
    return k == FirmwareReceiver::Kind::Mcu ? "MCU" : "FPGA";
}

} // namespace

// Only writes count. handle() sends every code other than 2202, 2302, 2402 and 2102 to finish(),
// so it should see only frames this function accepts.
bool FirmwareReceiver::isUpgradeFrame(const SimRequest &r)
{
    if (!r.isWrite())
        return false;
    static const QStringList codes{QStringLiteral("2202"), QStringLiteral("2302"), QStringLiteral("2402"),
                                   QStringLiteral("2102"), QStringLiteral("2002"), QStringLiteral("2005")};
    return codes.contains(r.code);
}

FirmwareReceiver::Outcome FirmwareReceiver::handle(const SimRequest &r)
{
    // The card selector must be 0 or 1. A bad selector is refused here without touching either
    // transfer.
    if (r.reserved1 > 1) {
        Outcome o;
        o.status = SimStatus::kParameterErr;
        o.note = QStringLiteral("upgrade card selector %1 is neither 00 nor 01").arg(r.reserved1);
        return o;
    }
    const Card card = Card(r.reserved1);
    if (r.code == QLatin1String("2202"))
        return start(r, Kind::Mcu, card);
    if (r.code == QLatin1String("2302") || r.code == QLatin1String("2402")) {
        // An FPGA start must name its own card: 2302 with the sending card and 2402 with the
        // receiving card. An MCU start (2202) may name either card.
        const Card expected = r.code == QLatin1String("2302") ? Card::Sending : Card::Receiving;
        if (card != expected) {
            Outcome o;
            o.status = SimStatus::kParameterErr;
            o.note = QStringLiteral("code %1 with card selector %2").arg(r.code).arg(r.reserved1);
            return o;
        }
        return start(r, Kind::Fpga, card);
    }
    if (r.code == QLatin1String("2102"))
        return section(r, card);
    return finish(r, card);
}

// Returns the given status and note with the rest of Outcome at its defaults.
FirmwareReceiver::Outcome FirmwareReceiver::refuse(Transfer &t, quint8 status, const QString &note)
{
    // A refused transfer is over: what arrives after it must start again.
    t = Transfer();
    Outcome o;
    o.status = status;
    o.note = note;
    return o;
}

FirmwareReceiver::Outcome FirmwareReceiver::start(const SimRequest &r, Kind kind, Card card)
{
    Transfer &t = m_transfers[int(card)];
    // Every refused start also discards any transfer already running on that card.
    if (r.data.size() != 4)
        return refuse(t, SimStatus::kDataLenError, QStringLiteral("upgrade start carries %1 bytes, not 4").arg(r.data.size()));
    // The size is little-endian, so bytes 01 00 01 00 give 65537. The top byte is widened to
    // quint32 before the 24-bit shift so bytes of 0x80 or more do not overflow an int.
    const quint32 size = uchar(r.data.at(0)) | (uchar(r.data.at(1)) << 8) | (uchar(r.data.at(2)) << 16)
        | (quint32(uchar(r.data.at(3))) << 24);
    const quint32 limit = kind == Kind::Mcu ? kMaxMcuImage : kMaxFpgaImage;
    if (size == 0)
        return refuse(t, SimStatus::kSoftwareSizeErr, QStringLiteral("upgrade start announces 0 bytes"));
    if (size > limit)
        return refuse(t, kind == Kind::Mcu ? SimStatus::kMcuSoftwareOversize : SimStatus::kFpgaSoftwareOversize,
                      QStringLiteral("%1 image of %2 bytes exceeds %3").arg(QLatin1String(kindName(kind))).arg(size).arg(limit));
    // The section count cannot exceed the size, so every section can carry at least one byte.
    if (r.addressHigh() == 0 || r.addressLow() != 0 || r.addressHigh() > size)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("upgrade start address %1 is not <section count>0000").arg(QString::fromLatin1(r.address.toHex())));
    // A valid start replaces any unfinished transfer on the card, which lets a sender restart
    // midway.
    t = Transfer();
    t.active = true;
    t.kind = kind;
    t.size = size;
    t.sections = r.addressHigh();
    t.image.reserve(int(size));
    return Outcome();
}

FirmwareReceiver::Outcome FirmwareReceiver::section(const SimRequest &r, Card card)
{
    Transfer &t = m_transfers[int(card)];
    if (!t.active)
        return refuse(t, SimStatus::kUpdataPackageError, QStringLiteral("upgrade section without a start"));
    const int index = r.addressLow();
    if (r.addressHigh() != t.sections)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("section announces %1 sections, the start %2").arg(r.addressHigh()).arg(t.sections));
    // The index and the data must both equal the section just accepted. A changed payload at the
    // old index is refused as out of order.
    if (index == t.nextIndex - 1 && r.data == t.lastSection)
        return Outcome(); // a retry of the section just accepted
    if (index != t.nextIndex)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("section %1 arrived, %2 expected").arg(index).arg(t.nextIndex));
    if (index >= t.sections)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("section %1 beyond the announced %2").arg(index).arg(t.sections));
    if (r.data.isEmpty())
        return refuse(t, SimStatus::kDataLenError, QStringLiteral("empty upgrade section %1").arg(index));
    // Both sums stay within 32 MiB plus one section, so the quint32 addition cannot wrap.
    if (quint32(t.image.size()) + quint32(r.data.size()) > t.size)
        return refuse(t, SimStatus::kSoftwareSizeErr,
                      QStringLiteral("section %1 overruns the announced %2 bytes").arg(index).arg(t.size));
    t.image += r.data;
    t.lastSection = r.data;
    ++t.nextIndex;
    return Outcome();
}

// The end frame must repeat the start's address, come after every section, and leave exactly the
// announced byte count.
FirmwareReceiver::Outcome FirmwareReceiver::finish(const SimRequest &r, Card card)
{
    Transfer &t = m_transfers[int(card)];
    if (!t.active)
        return refuse(t, SimStatus::kUpdataPackageError, QStringLiteral("upgrade end without a start"));
    if (r.addressHigh() != t.sections || r.addressLow() != 0)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("upgrade end address %1 does not match the start").arg(QString::fromLatin1(r.address.toHex())));
    if (t.nextIndex != t.sections)
        return refuse(t, SimStatus::kUpdataPackageError,
                      QStringLiteral("upgrade ended after %1 of %2 sections").arg(t.nextIndex).arg(t.sections));
    if (quint32(t.image.size()) != t.size)
        return refuse(t, SimStatus::kSoftwareSizeErr,
                      QStringLiteral("upgrade ended with %1 of %2 bytes").arg(t.image.size()).arg(t.size));
    Outcome o;
    o.completed = true;
    o.kind = t.kind;
    o.card = card;
    o.image = t.image;
    // The image was copied into the outcome first, so the card is free for a new transfer.
    t = Transfer();
    return o;
}
