/*
 * Builds the board chain from the configuration and routes each parsed request to one board or,
 * for board FF, to every board in turn, assembling a single reply. A per-board deadline in
 * m_silentUntil, set when an upgrade completes, means that board is skipped and stays silent until
 * the clock passes it. buildReply writes the reply as hex text and turns it into bytes with the
 * codec's checksum.
 */
#include "SimChain.h"

#include <algorithm>

#include "SimRequest.h"
#include "SimStatus.h"
#include "protocol/FrameCodec.h"

SimChain::SimChain(const Config &config) : m_config(config)
{
    // The board count is clamped to 1..254, and boards past the end of the identities list get a
    // default BoardIdentity.
    const int n = qBound(1, config.boards, kMaxBoards);
    m_config.boards = n;
    for (int b = 1; b <= n; ++b) {
        BoardIdentity id = b <= config.identities.size() ? config.identities.at(b - 1) : BoardIdentity();
        m_boards.push_back(std::make_unique<SimDevice>(b, id, config.receivers));
    }
    m_silentUntil.assign(size_t(n), 0);
}

SimChain::~SimChain() = default;

bool SimChain::isResetting(int number, qint64 nowMs) const
{
    // Numbers outside the chain count as not resetting. The deadline is exclusive, so a board
    // answers again once nowMs equals it.
    return number >= 1 && number <= boardCount() && nowMs < m_silentUntil.at(size_t(number - 1));
}

RegisterDefaults::Context SimChain::context(int number) const
{
    RegisterDefaults::Context c;
    c.board = number;
    c.boardCount = boardCount();
    const BoardIdentity &id = m_boards.at(size_t(number - 1))->identity();
    c.cabinetColumns = id.pixelColumns;
    c.cabinetRows = id.pixelRows;
    return c;
}

QByteArray SimChain::buildReply(const SimRequest &r, quint8 status, const QByteArray &data)
{
    using FrameCodec::hexByte;
    // The reply echoes the request's code, addresses and direction after the status, followed by a
    // little-endian data length; with empty data that length is 0000.
    const QString text = QStringLiteral("aa55") + hexByte(status) + r.code + hexByte(r.source) + hexByte(r.board)
        + hexByte(r.reserved1) + FrameCodec::bytesToText(r.receiver) + hexByte(r.direction) + hexByte(r.reserved2)
        + FrameCodec::bytesToText(r.address) + FrameCodec::le16(quint16(data.size())) + FrameCodec::bytesToText(data);
    return FrameCodec::textToBytes(FrameCodec::withChecksum(text));
}

SimChain::Result SimChain::handle(const QByteArray &frame, qint64 nowMs)
{
    Result result;
    SimRequest r;
    if (!SimRequest::parse(frame, &r)) {
        result.notes << QStringLiteral("not a request frame, ignored");
        return result;
    }
    const bool broadcast = r.board == SimRequest::kAllBoards;
    if (!broadcast && (r.board < 1 || r.board > boardCount())) {
        result.notes << QStringLiteral("no board %1 in a chain of %2").arg(r.board).arg(boardCount());
        return result;
    }
    // A broadcast is answered only for the BNC product, and then with board 1's data.
    const bool answers = !broadcast || m_config.product == Product::Bnc;
    const int replier = broadcast ? 1 : r.board;

    if (!r.checksumOk) {
        result.notes << QStringLiteral("request checksum wrong");
        if (answers && !isResetting(replier, nowMs))
            result.reply = buildReply(r, SimStatus::kVerifyError, QByteArray());
        return result;
    }

    const int first = broadcast ? 1 : r.board;
    const int last = broadcast ? boardCount() : r.board;
    quint8 status = SimStatus::kSucceed;
    QByteArray data;
    // Status keeps the first non-success in board order: if boards 2 and 3 both refuse, board 2's
    // status is the one sent.
    for (int b = first; b <= last; ++b) {
        if (isResetting(b, nowMs)) {
            result.notes << QStringLiteral("board %1 is rebooting").arg(b);
            continue;
        }
        SimDevice::Answer a = m_boards.at(size_t(b - 1))->handle(r, context(b));
        if (!a.note.isEmpty())
            result.notes << QStringLiteral("board %1: %2").arg(b).arg(a.note);
        if (b == replier)
            data = a.data;
        if (status == SimStatus::kSucceed)
            status = a.status;
        if (a.upgrade.completed) {
            result.images << CompletedImage{b, a.upgrade.kind, a.upgrade.card, a.upgrade.image};
            // A completed upgrade starts that board's silence of resetMs, and frames within it
            // skip the board.
            m_silentUntil[size_t(b - 1)] = nowMs + m_config.resetMs;
        }
    }
    // The replier answers the end frame that starts its reboot, then goes quiet.
    const bool replierJustReset = !result.images.isEmpty()
        && std::any_of(result.images.cbegin(), result.images.cend(), [replier](const CompletedImage &i) { return i.board == replier; });
    if (answers && (replierJustReset || !isResetting(replier, nowMs)))
        result.reply = buildReply(r, status, data);
    return result;
}
