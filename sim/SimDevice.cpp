/*
 * Simulates one board. handle() checks the direction and whether the addressed receiving card
 * exists. It then routes the frame to the firmware receiver, to the correction, stored-image or
 * position/seam state, or else to a register memory keyed by output byte, receiver, code and
 * address. Accepted frames are first shown to the panel state, and plain writes also go to the
 * adjustment and position/seam observers. Reads fall back from the exact key to the all-receivers
 * key, then to the code's single known key, and last to the register defaults. Completed firmware
 * images are kept per kind and card.
 */
#include "SimDevice.h"

#include "SimRequest.h"
#include "SimStatus.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kVersionRecord = QStringLiteral("0303");
const QString kFlashLoad = QStringLiteral("4002");
// A card located for a flash load is named by output port and number; a board has four outputs.
constexpr int kOutputs = 4;

int imageSlot(FirmwareReceiver::Kind kind, FirmwareReceiver::Card card)
{
    // Kind times two plus card; for example, kind 1 with card 1 gives slot 3.
    return int(kind) * 2 + int(card);
}

QByteArray sized(const QByteArray &data, int length)
{
    // Cuts or zero-fills to the asked length, so a 2-byte value read with length 4 returns the
    // value followed by 00 00.
    return data.left(length).leftJustified(length, '\0');
}

// Output port 1..4, then a card number of at least 1 low byte first.
bool addressesOneCard(const SimRequest &r)
{
    // Reads three receiver bytes, so the receiver must hold at least three.
    const int port = uchar(r.receiver.at(0));
    const int card = uchar(r.receiver.at(1)) | (uchar(r.receiver.at(2)) << 8);
    return port >= 1 && port <= kOutputs && card >= 1;
}

} // namespace

bool SimDevice::isScreenConnectCode(const QString &code)
{
    static const QStringList kCodes = {
        QStringLiteral("0001"), QStringLiteral("0101"), QStringLiteral("0201"), QStringLiteral("0401"),
        QStringLiteral("0501"), QStringLiteral("0601"), QStringLiteral("0701"), QStringLiteral("0a01"),
        QStringLiteral("1701"), QStringLiteral("1801"), QStringLiteral("2201"), QStringLiteral("2301"),
        QStringLiteral("2401"), QStringLiteral("2701"), QStringLiteral("2801"), QStringLiteral("3201"),
        QStringLiteral("3301"), QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("1d01"),
        QStringLiteral("1e01"), QStringLiteral("1f01"), QStringLiteral("2001")};
    return kCodes.contains(code);
}

QByteArray SimDevice::screenReceiver()
{
    return QByteArray::fromHex("010000");
}

SimDevice::SimDevice(int number, const BoardIdentity &identity, int receivers)
    : m_number(number), m_identity(identity), m_receivers(receivers)
{
}

QByteArray SimDevice::key(const SimRequest &r, bool allReceivers)
{
    // Ten bytes: the output byte, three receiver bytes (FF FF FF when allReceivers is set), two
    // code bytes decoded from the hex text, and four address bytes. storedWrites() splits keys at
    // these offsets.
    QByteArray k;
    k.reserve(10);
    k.append(char(r.reserved1));
    k += allReceivers ? QByteArray(3, char(0xFF)) : r.receiver;
    k += QByteArray::fromHex(r.code.toLatin1());
    k += r.address;
    return k;
}

void SimDevice::write(const SimRequest &r)
{
    const QByteArray k = key(r);
    m_memory.insert(k, r.data);
    // m_onlyKeyOfCode holds a code's key while it has been written at one key only. A second,
    // different key moves the code to m_codesAtSeveralKeys for good, which ends read()'s fallback
    // to it.
    if (m_codesAtSeveralKeys.contains(r.code))
        return;
    const auto it = m_onlyKeyOfCode.constFind(r.code);
    if (it == m_onlyKeyOfCode.constEnd())
        m_onlyKeyOfCode.insert(r.code, k);
    else if (*it != k) {
        m_onlyKeyOfCode.remove(r.code);
        m_codesAtSeveralKeys.insert(r.code);
    }
}

QByteArray SimDevice::read(const SimRequest &r, const RegisterDefaults::Context &context) const
{
    const int length = r.length;
    // The version record, the correction and position/seam states, and the adjustment tables
    // answer from their own data, ahead of the register memory.
    if (r.code == kVersionRecord)
        return sized(m_identity.record(), length);
    if (CorrectionState::isCorrectionCode(r.code))
        return m_correction.read(r);
    if (PositionSeamState::handles(r.code))
        return m_positionSeam.read(r);
    QByteArray table;
    if (m_adjust.readTable(r, &table))
        return table;
    auto it = m_memory.constFind(key(r));
    // A read for one receiver falls back to what was written to all receivers.
    if (it == m_memory.constEnd() && !r.toAllReceivers() && !r.toBoardItself())
        it = m_memory.constFind(key(r, true));
    // A card addressed on its own answers with what it was given or what all cards were
    // given, never with what another single card got.
    const bool oneCard = addressesOneCard(r);
    // If the code was written at exactly one key, that value is returned whatever receiver or
    // address the read names, unless the read names one card by port.
    if (it == m_memory.constEnd() && !oneCard) {
        const auto only = m_onlyKeyOfCode.constFind(r.code);
        if (only != m_onlyKeyOfCode.constEnd())
            it = m_memory.constFind(*only);
    }
    if (it != m_memory.constEnd())
        return sized(*it, length);
    // Nothing stored: the default value, zero-filled, or all zeros when there is none. For
    // example, "5000" read with length 2 gives 0F 00.
    return sized(RegisterDefaults::value(r.code, context), length);
}

SimDevice::Answer SimDevice::handle(const SimRequest &r, const RegisterDefaults::Context &context)
{
    Answer a;
    if (!r.isRead() && !r.isWrite()) {
        a.status = SimStatus::kParameterErr;
        a.note = QStringLiteral("direction byte %1 is neither read nor write").arg(r.direction, 2, 16, QLatin1Char('0'));
        return a;
    }
    const bool upgrade = FirmwareReceiver::isUpgradeFrame(r);
    // A sending-card upgrade addresses "all receivers" in its start and end frames but
    // needs no receiving card at all.
    const bool sendingCardUpgrade = upgrade && r.reserved1 == 0;
    if (!r.toBoardItself() && !sendingCardUpgrade) {
        // The first receiver byte is the high byte, so 00 00 02 is card 2. A frame to all
        // receivers, or a screen frame, needs at least one card; any other frame needs a number no
        // larger than m_receivers.
        const quint32 receiver = (uchar(r.receiver.at(0)) << 16) | (uchar(r.receiver.at(1)) << 8) | uchar(r.receiver.at(2));
        const bool screenFrame = isScreenConnectCode(r.code) && r.receiver == screenReceiver();
        bool noCard = r.toAllReceivers() || screenFrame ? m_receivers == 0 : receiver > quint32(m_receivers);
        // Output port, then the card's number low byte first: a flash load always, any other
        // frame whose first receiver byte names a port (one card on its own). A plain card
        // number never has a first byte of 1..4: that would be a number above 65535.
        const bool portForm = !screenFrame && addressesOneCard(r);
        // For example, 02 03 00 names port 2, card 3, and is refused when m_receivers is 2.
        if (r.code == kFlashLoad || portForm) {
            const int port = uchar(r.receiver.at(0));
            const int card = uchar(r.receiver.at(1)) | (uchar(r.receiver.at(2)) << 8);
            noCard = port < 1 || port > kOutputs || card < 1 || card > m_receivers;
        }
        if (noCard) {
            // The sending card answers for a receiving card that does not exist.
            a.status = SimStatus::kNextLevelTimeOut;
            a.note = QStringLiteral("no receiving card %1 behind board %2").arg(QString::fromLatin1(r.receiver.toHex())).arg(m_number);
            return a;
        }
    }
    // The panel sees every frame that passed the card check, including ones a later state refuses.
    m_panel.observe(r);
    if (upgrade) {
        a.upgrade = m_firmware.handle(r);
        a.status = a.upgrade.status;
        a.note = a.upgrade.note;
        if (a.upgrade.completed)
            m_images.insert(imageSlot(a.upgrade.kind, a.upgrade.card), a.upgrade.image);
        return a;
    }
    if (CorrectionState::isCorrectionCode(r.code) || CorrectionState::isCoordinateReset(r)) {
        const CorrectionState::Result c = m_correction.handle(r);
        a.status = c.status;
        a.data = c.data;
        a.note = c.note;
        return a;
    }
    if (StoredImageState::handles(r.code)) {
        const StoredImageState::Result i = m_storedImages.handle(r);
        a.status = i.status;
        a.data = i.data;
        a.note = i.note;
        return a;
    }
    if (PositionSeamState::handles(r.code)) {
        const PositionSeamState::Result p = m_positionSeam.handle(r);
        a.status = p.status;
        a.data = p.data;
        a.note = p.note;
        return a;
    }
    if (r.isWrite()) {
        write(r);
        m_adjust.observe(r);
        m_positionSeam.observe(r);
    }
    else
        a.data = read(r, context);
    return a;
}

QList<SimDevice::StoredWrite> SimDevice::storedWrites() const
{
    // Sorting the keys bytewise orders the list by output, then receiver, code and address.
    QList<QByteArray> keys = m_memory.keys();
    std::sort(keys.begin(), keys.end());
    QList<StoredWrite> out;
    out.reserve(keys.size());
    for (const QByteArray &k : keys) {
        StoredWrite w;
        w.output = quint8(k.at(0));
        w.receiver = k.mid(1, 3);
        w.code = QString::fromLatin1(k.mid(4, 2).toHex());
        w.address = k.mid(6, 4);
        w.data = m_memory.value(k);
        out << w;
    }
    return out;
}

QByteArray SimDevice::firmware(FirmwareReceiver::Kind kind, FirmwareReceiver::Card card) const
{
    // Empty when no image of that kind and card has completed.
    return m_images.value(imageSlot(kind, card));
}
