/*
 * Detects one board over serial by trying candidate ports one after another. start() builds the
 * probe frame and connects the link's byte signal, and tryNextPort() opens each port and writes
 * the frame. onBytes() and onTimer() gather the answer in two timed phases, then evaluate() either
 * keeps the port open or moves on. A single single-shot timer drives every wait, and m_phase
 * decides what its timeout means. finish() takes the callback out of m_done, so it runs at most
 * once per start().
 */
#include "BoardProbe.h"

#include <QDateTime>
#include <utility>

#include "DetectLog.h"
#include "link/PortScanner.h"
#include "link/SerialLink.h"
#include "protocol/FrameCodec.h"

namespace {
// How long, before scaling, a freshly written port has to send its first byte; a silent port is
// closed and the next one is tried.
constexpr int kFirstAnswerMs = 300;
// How far the collect wait is extended each time more bytes arrived during the previous wait.
constexpr int kMorePiecesMs = 50;
} // namespace

BoardProbe::BoardProbe(SerialLink *link, QObject *parent)
    : QObject(parent), m_link(link), m_portSource([] { return PortScanner::candidatePorts(); })
{
    // Single-shot because each phase restarts it with its own length; a repeating timer would call
    // onTimer() again in a phase that has already moved on.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BoardProbe::onTimer);
}

int BoardProbe::scaled(int ms) const
{
    // Every wait goes through the time scale and is clamped to at least 1 ms: 300 ms at scale 0.01
    // gives 3 ms, and at 0.001 it rounds to 0, which becomes 1.
    return qMax(1, qRound(ms * m_timeScale));
}

QString BoardProbe::probeFrame(int board)
{
    return FrameCodec::withChecksum(QStringLiteral("55aa000100fe") + FrameCodec::hexByte(board)
                                    + QStringLiteral("00000000010000000000010000"));
}

bool BoardProbe::acceptAnswer(const QString &answer, int board)
{
    // Lowercased so the comparisons with the lowercase literals hold whatever case the text
    // arrived in.
    const QString text = answer.toLower();
    quint32 computed = 0, received = 0;
    // The checksum is checked before the other tests; computed and received serve only the log
    // lines below.
    const bool sumOk = FrameCodec::replyChecksumOk(text, &computed, &received);
    qCDebug(lcDetect).noquote() << "实际返回的指令:" << text << "返回的指令长度:" << text.size();
    qCDebug(lcDetect) << "计算结果" << computed << "接收结果" << received;
    return text.startsWith(QLatin1String("aa55")) && text.mid(FrameCodec::kStatusPos, 2) == QLatin1String("00")
        && text.mid(FrameCodec::kCodePos, 4) == QLatin1String("0100")
        && text.mid(FrameCodec::kBoardPos, 2) == FrameCodec::hexByte(board) && sumOk;
}

void BoardProbe::start(int board, std::function<void(bool)> done)
{
    cancel();
    m_done = std::move(done);
    // Out-of-range boards are clamped: 0 becomes 1 and 300 becomes 254.
    m_board = qBound(1, board, 254);
    m_foundPort.clear();
    // The link may still be open on a port from an earlier run; closing it lets tryNextPort() open
    // each candidate itself.
    if (m_link && m_link->isOpen())
        m_link->close();
    const QString frame = probeFrame(m_board);
    m_frame = FrameCodec::textToBytes(frame);
    // Reset so each new probe shows its frame once.
    m_sentShown = false;
    qCDebug(lcDetect).noquote() << "重新连接" << frame;
    qCDebug(lcDetect) << "普通模式重新连接";
    m_ports = m_portSource ? m_portSource() : QStringList();
    m_portIndex = 0;
    // finish() removes this connection, and m_phase Idle also makes onBytes() ignore bytes, so
    // nothing is collected between runs.
    if (m_link)
        m_bytesConnection = connect(m_link, &SerialLink::bytesReceived, this, &BoardProbe::onBytes);
    // Asynchronous even when there is nothing to try, so callers see one kind of flow.
    const quint64 run = ++m_run;
    QTimer::singleShot(0, this, [this, run] {
        if (run == m_run && m_done && m_phase == Phase::Idle && m_portIndex == 0)
            tryNextPort();
    });
}

void BoardProbe::cancel()
{
    if (!m_done)
        return;
    m_timer.stop();
    if (m_link && m_link->isOpen())
        m_link->close();
    finish(false);
}

void BoardProbe::tryNextPort()
{
    // m_portIndex advances before the open, so a port that fails is not retried in this run. An
    // empty list or a missing link falls straight through to finish(false).
    while (m_link && m_portIndex < m_ports.size()) {
        const QString name = m_ports.at(m_portIndex++);
        // Busy or vanished ports are skipped without a word.
        if (!m_link->open(name)) {
            qCDebug(lcDetect) << "skip" << name << m_link->errorString();
            continue;
        }
        m_received.clear();
        m_gotMore = false;
        m_phase = Phase::WaitFirst;
        m_link->write(m_frame);
        // One probe is one frame for the command view, though it goes to every port in turn
        // (the system's silent ports first); which port answered is in the detection log.
        if (!std::exchange(m_sentShown, true))
            emit frameSent(m_frame, false, QDateTime::currentDateTime());
        qCDebug(lcDetect).noquote() << "重新连接发送数据" << name;
        m_timer.start(scaled(kFirstAnswerMs));
        return;
    }
    qCDebug(lcDetect) << "未检测到系统";
    finish(false);
}

void BoardProbe::onBytes(const QByteArray &bytes)
{
    if (m_phase == Phase::Idle)
        return;
    // The time of the first piece stamps the whole answer when showAnswer() emits it.
    if (m_received.isEmpty())
        m_firstByteTime = QDateTime::currentDateTime();
    m_received += bytes;
    if (m_phase == Phase::WaitFirst) {
        qCDebug(lcDetect).noquote() << "检测到系统1:" << FrameCodec::bytesToText(m_received);
        m_phase = Phase::Collect;
        // The collect wait grows with the board number: before scaling, board 1 waits 130 ms,
        // board 10 waits 580 ms and board 254 waits 12780 ms.
        m_timer.start(scaled(m_board * 50 + 80));
        return;
    }
    // Later pieces only set a flag; the timer is not restarted here, so onTimer() checks for new
    // data once per wait.
    m_gotMore = true;
}

void BoardProbe::onTimer()
{
    if (m_phase == Phase::WaitFirst) {
        qCDebug(lcDetect) << "返回数据不正确";
        m_link->close();
        m_phase = Phase::Idle;
        tryNextPort();
        return;
    }
    // Collection ends only after a whole wait with no new bytes. For board 1 with bytes at 0, 100
    // and 160 ms, the timeout at 130 sees more data and waits to 180, which sees more and waits to
    // 230, and the answer is evaluated then.
    if (m_phase == Phase::Collect && m_gotMore) {
        qCDebug(lcDetect) << "检测到系统2";
        m_gotMore = false;
        m_timer.start(scaled(kMorePiecesMs));
        return;
    }
    evaluate();
}

void BoardProbe::showAnswer()
{
    // The answer as one IN line, however many pieces it arrived in.
    if (!m_received.isEmpty())
        emit frameReceived(m_received, false, m_firstByteTime);
}

void BoardProbe::evaluate()
{
    // Set first so bytes arriving after the verdict are not added to this answer.
    m_phase = Phase::Idle;
    showAnswer();
    if (acceptAnswer(FrameCodec::bytesToText(m_received), m_board)) {
        // The port that answered correctly stays open on the link for the caller.
        m_foundPort = m_link->target();
        finish(true);
        return;
    }
    qCDebug(lcDetect) << "返回数据不正确";
    m_link->close();
    tryNextPort();
}

void BoardProbe::finish(bool found)
{
    m_phase = Phase::Idle;
    m_timer.stop();
    disconnect(m_bytesConnection);
    // Moved out and cleared before it is called, so a callback that calls start() again finds no
    // running probe in cancel() and keeps its own new m_done.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(found);
}
