#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "BoardIdentity.h"
#include "FirmwareReceiver.h"
#include "SimDevice.h"

struct SimRequest;

// The controller chain: boards 1..N behind one link. Takes one request frame, returns the
// reply bytes or nothing, the way the hardware does:
// - a frame for a board that is not there, or one that is rebooting, gets no answer;
// - board FF reaches every board; with product type 0 (HDMI) nobody answers it (the engine
//   does not wait), with product type 1 (BNC) board 1 answers for the chain;
// - a request with a wrong checksum is answered with status 2 and not applied;
// - write replies carry no data (length 0); read replies carry the requested length.
class SimChain
{
public:
    enum class Product { Hdmi = 0, Bnc = 1 };

    struct Config
    {
        int boards = 3;
        Product product = Product::Hdmi;
        int receivers = 1;        // receiving cards behind each board
        qint64 resetMs = 3000;    // silence after an accepted upgrade end frame
        QList<BoardIdentity> identities; // per board; missing entries get the defaults
    };

    struct CompletedImage
    {
        int board = 0;
        FirmwareReceiver::Kind kind = FirmwareReceiver::Kind::Mcu;
        FirmwareReceiver::Card card = FirmwareReceiver::Card::Sending;
        QByteArray bytes;
    };

    struct Result
    {
        QByteArray reply;               // empty: no answer
        QStringList notes;              // refusals and silences, for the log
        QList<CompletedImage> images;   // upgrades completed by this frame
    };

    explicit SimChain(const Config &config);
    ~SimChain();

    static constexpr int kMaxBoards = 254;

    // nowMs is a monotonic clock; it decides when a rebooting board answers again.
    Result handle(const QByteArray &frame, qint64 nowMs);

    int boardCount() const { return int(m_boards.size()); }
    SimDevice &board(int number) { return *m_boards.at(size_t(number - 1)); }
    const Config &config() const { return m_config; }
    bool isResetting(int number, qint64 nowMs) const;

    static QByteArray buildReply(const SimRequest &request, quint8 status, const QByteArray &data);
    // What board `number` answers for a never-written register depends on (its place, its cabinet).
    RegisterDefaults::Context context(int number) const;

private:

    Config m_config;
    std::vector<std::unique_ptr<SimDevice>> m_boards;
    std::vector<qint64> m_silentUntil;
};
