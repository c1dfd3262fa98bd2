#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "AdjustState.h"
#include "BoardIdentity.h"
#include "CorrectionState.h"
#include "FirmwareReceiver.h"
#include "ModulePanel.h"
#include "PositionSeamState.h"
#include "RegisterDefaults.h"
#include "StoredImageState.h"

struct SimRequest;

// One board (sending card) with its receiving cards: register memory, the version and
// cabinet record, and the program-upgrade receiver.
//
// Memory: a write stores its data under (output/card byte, receiver, code, address); a
// read with the same key returns it, cut or zero-filled to the requested length. When the
// exact key was never written: a single receiver falls back to what was written to all
// receivers; then, if the code was written at exactly one place on this board, that value
// is returned (a few read-back frames use another address than the write of the same
// code); then the documented defaults; then zeros. Correction rows (3302) are keyed by the
// row index alone, because the write and the read put different counts in front of it.
class SimDevice
{
public:
    SimDevice(int number, const BoardIdentity &identity, int receivers);

    struct Answer
    {
        quint8 status = 0;
        QByteArray data;
        FirmwareReceiver::Outcome upgrade;
        QString note;
    };

    Answer handle(const SimRequest &request, const RegisterDefaults::Context &context);

    // Screen-connection codes: their frames carry the receiver bytes 01 00 00 whatever card they
    // are for (the board byte picks the HDMI card, byte 7 the BNC port).
    static bool isScreenConnectCode(const QString &code);
    static QByteArray screenReceiver();

    int number() const { return m_number; }
    const BoardIdentity &identity() const { return m_identity; }
    int receivers() const { return m_receivers; }
    // The last complete image received for a target (empty when none).
    QByteArray firmware(FirmwareReceiver::Kind kind, FirmwareReceiver::Card card) const;
    // What a read of this exact frame would return, for tests and the log.
    QByteArray read(const SimRequest &request, const RegisterDefaults::Context &context) const;
    // The display adjustment as written to this board and its receiving cards.
    const AdjustState &adjustState() const { return m_adjust; }
    // The correction data as written to this board.
    const CorrectionState &correction() const { return m_correction; }
    // The position table, colour order, seam switch and joint table as written to this board.
    const PositionSeamState &positionSeam() const { return m_positionSeam; }
    // The module the receiving cards drive: what the smart setting wizard lights on it.
    ModulePanel &panel() { return m_panel; }
    const ModulePanel &panel() const { return m_panel; }
    // The pictures kept in the sending card's slots.
    const StoredImageState &storedImages() const { return m_storedImages; }

    // One value of the register memory as it was last written there.
    struct StoredWrite
    {
        quint8 output = 0;    // byte 7
        QByteArray receiver;  // 3 bytes
        QString code;
        QByteArray address;   // 4 bytes, as sent
        QByteArray data;
    };
    // The whole register memory, ordered by its keys (output, receiver, code, address), so a
    // dump of it comes out the same every time.
    QList<StoredWrite> storedWrites() const;

private:
    static QByteArray key(const SimRequest &request, bool allReceivers = false);
    void write(const SimRequest &request);

    int m_number;
    BoardIdentity m_identity;
    int m_receivers;
    QHash<QByteArray, QByteArray> m_memory;
    QHash<QString, QByteArray> m_onlyKeyOfCode;
    QSet<QString> m_codesAtSeveralKeys;
    AdjustState m_adjust;
    CorrectionState m_correction;
    PositionSeamState m_positionSeam;
    ModulePanel m_panel;
    StoredImageState m_storedImages;
    FirmwareReceiver m_firmware;
    QHash<int, QByteArray> m_images;
};
