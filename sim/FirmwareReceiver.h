#pragma once

#include <QByteArray>
#include <QString>

struct SimRequest;

// The program-upgrade side of one board.
//
// Address convention of the upgrade frames (the engine and the upgrade dialogs follow it):
// the 4-byte address field is written as the text "<CCCC><IIII>", where CCCC is the number
// of data sections of the transfer as four hex digits (most significant first) and IIII
// the section index, also most significant first, counting from 0000. Start and end frames
// carry "<CCCC>0000". Example: a 10241-byte file in 5120-byte sections is three sections;
// the start frame's address text is "00030000", the data frames' "00030000", "00030001",
// "00030002", and the end frame's "00030000".
//
// Checks: a start announces size and section count; sections must come in order, carry the
// announced count, and not exceed the announced size; the end needs every section and
// exactly the announced size. A section repeated right after it was accepted (the engine
// retrying after a lost reply) is acknowledged again and not appended twice.
class FirmwareReceiver
{
public:
    enum class Kind { Mcu, Fpga };
    enum class Card { Sending = 0, Receiving = 1 };

    struct Outcome
    {
        quint8 status = 0;
        bool completed = false; // an end frame accepted: the image is whole
        Kind kind = Kind::Mcu;
        Card card = Card::Sending;
        QByteArray image;
        QString note;           // for the log when something was refused
    };

    static bool isUpgradeFrame(const SimRequest &request);
    Outcome handle(const SimRequest &request);

    static constexpr quint32 kMaxMcuImage = 1024 * 1024;
    static constexpr quint32 kMaxFpgaImage = 32 * 1024 * 1024;

private:
    struct Transfer
    {
        bool active = false;
        Kind kind = Kind::Mcu;
        quint32 size = 0;
        quint16 sections = 0;
        int nextIndex = 0;
        QByteArray image;
        QByteArray lastSection;
    };

    Outcome start(const SimRequest &request, Kind kind, Card card);
    Outcome section(const SimRequest &request, Card card);
    Outcome finish(const SimRequest &request, Card card);
    Outcome refuse(Transfer &t, quint8 status, const QString &note);

    Transfer m_transfers[2];
};
