// Engine round trip over loopback TCP: the same N short writes to board 1 (10 000 by
// default), each awaiting its reply, sent once by a minimal raw request/reply loop and once
// by CommandEngine over NetworkLink, both to the same krmsim. Prints engine ÷ raw time.
#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include "BenchSupport.h"
#include "engine/BoardStamper.h"
#include "engine/CommandEngine.h"
#include "link/NetworkLink.h"
#include "protocol/FrameCodec.h"

namespace {

// How long a round waits for krmsim to connect, and how long a list may take, in milliseconds.
constexpr int kConnectTimeoutMs = 10000;
constexpr int kListTimeoutMs = 600000;

// The least a program can do: write a frame, read until its reply is whole, write the next.
class RawLoop : public QObject
{
public:
    // Each frame is sent only after the previous reply is complete. The readyRead connection lasts
    // as long as this object, and main scopes each RawLoop inside a round so the connection ends
    // before the socket is aborted.
    explicit RawLoop(QTcpSocket *socket) : m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &RawLoop::onReadyRead);
    }

    // Resets the counters and buffer so one object can run the warm-up list and then the timed
    // list. The frames must outlive the call, since only their address is kept. Returns the
    // elapsed milliseconds once every reply has arrived, or ends the program on timeout.
    double run(const QList<QByteArray> &frames)
    {
        m_frames = &frames;
        m_next = 0;
        m_replies = 0;
        m_buffer.clear();
        QElapsedTimer clock;
        clock.start();
        sendNext();
        if (!Bench::waitFor([&] { return m_replies == frames.size(); }, kListTimeoutMs))
            Bench::fail(QStringLiteral("raw loop: %1 of %2 replies").arg(m_replies).arg(frames.size()));
        return clock.nsecsElapsed() / 1e6;
    }

private:
    void sendNext() { m_socket->write(m_frames->at(m_next++)); }

    void onReadyRead()
    {
        m_buffer += m_socket->readAll();
        // A reply is 22 bytes plus the data length in bytes 17-18 (low byte first).
        while (m_buffer.size() >= 22) {
            // For example, data length bytes 0x10 and 0x01 give 22 + (0x10 | 0x100) = 294 bytes. A
            // partial reply stays in the buffer until the next readyRead.
            const int total = 22 + (uchar(m_buffer.at(17)) | uchar(m_buffer.at(18)) << 8);
            if (m_buffer.size() < total)
                return;
            m_buffer.remove(0, total);
            // The last reply wakes waitFor instead of writing past the end of the list.
            if (++m_replies == m_frames->size()) {
                Bench::wake();
                return;
            }
            sendNext();
        }
    }

    QTcpSocket *m_socket;
    const QList<QByteArray> *m_frames = nullptr;
    int m_next = 0;
    int m_replies = 0;
    QByteArray m_buffer;
};

double runEngine(CommandEngine &engine, const QStringList &frames)
{
    bool done = false;
    QString aborted;
    auto c1 = QObject::connect(&engine, &CommandEngine::listFinished, [&] { done = true; Bench::wake(); });
    auto c2 = QObject::connect(&engine, &CommandEngine::listAborted, [&](const QString &why) {
        aborted = why.isEmpty() ? QStringLiteral("refused") : why;
        Bench::wake();
    });
    QElapsedTimer clock;
    clock.start();
    engine.SendCommand(frames);
    Bench::waitFor([&] { return done || !aborted.isEmpty(); }, kListTimeoutMs);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    if (!done)
        Bench::fail(QStringLiteral("engine list did not finish: ") + aborted);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 10000, 5);
    const int n = int(args.size);
    const QStringList frames = Bench::shortWrites(n);
    QList<QByteArray> rawFrames;
    // The raw loop gets the same frames the engine would send to board 1, stamped and turned into
    // bytes in advance, so its timing covers only the exchange.
    for (const QString &f : BoardStamper::stamp(frames, 1).frames)
        rawFrames << FrameCodec::textToBytes(f);
    // Warm-up lists of at most 500 frames run before each timed list and are not counted.
    const QList<QByteArray> rawWarmUp = rawFrames.mid(0, qMin(n, 500));
    const QStringList warmUp = frames.mid(0, qMin(n, 500));

    // krmsim connects to one server at a time: the raw loop's and the engine's take turns on
    // one port, round after round, so both see the same machine load.
    QTcpServer rawServer;
    // Port 0 lets the system pick a free port, and later rounds reuse the same number.
    if (!rawServer.listen(QHostAddress::Any, 0))
        Bench::fail(QStringLiteral("cannot listen: ") + rawServer.errorString());
    const quint16 port = rawServer.serverPort();
    // Each new connection wakes waitFor, so hasPendingConnections is checked at once.
    Bench::wakeOn(&rawServer, &QTcpServer::newConnection);

    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.setStandardOutputFile(QProcess::nullDevice());
    sim.start(Bench::siblingProgram(QStringLiteral("krmsim"), "KRMSIM"),
              {QStringLiteral("--connect"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--boards"),
               QStringLiteral("1")});
    if (!sim.waitForStarted())
        Bench::fail(QStringLiteral("cannot start krmsim: ") + sim.errorString());

    NetworkLink link;
    // The same is done for the engine's link, so the wait for isConnected ends when the state
    // changes.
    Bench::wakeOn(&link, &ControllerLink::connectedChanged);
    Bench::CountingPrompter prompter;
    CommandEngine engine;
    engine.setPrompter(&prompter);
    engine.setNetworkLink(&link);
    engine.context().link = EngineContext::LinkChoice::Network;
    engine.context().boardSelection = 1;

    double rawBest = 0, engineBest = 0;
    for (int r = 0; r < args.repeat; ++r) {
        // From the second round on, the engine's link is closed first so the raw server can take
        // the port back. A failure to listen here ends the program.
        if (r > 0) {
            link.close();
            if (!rawServer.listen(QHostAddress::Any, port))
                Bench::fail(QStringLiteral("cannot listen again: ") + rawServer.errorString());
        }
        if (!Bench::waitFor([&] { return rawServer.hasPendingConnections(); }, kConnectTimeoutMs))
            Bench::fail(QStringLiteral("krmsim did not connect to the raw loop"));
        // Options as the engine's server leaves them: the same kind of socket.
        QTcpSocket *rawSocket = rawServer.nextPendingConnection();
        double rawT = 0;
        {
            RawLoop raw(rawSocket);
            raw.run(rawWarmUp);
            rawT = raw.run(rawFrames);
        }
        rawBest = r == 0 ? rawT : qMin(rawBest, rawT);
        // Dropping the raw connection and closing the server frees the port for the engine's link
        // to listen on.
        rawSocket->abort();
        rawSocket->deleteLater();
        rawServer.close();

        // The link is opened with the port number, and its error text is reported as a failure to
        // listen.
        if (!link.open(QString::number(port)))
            Bench::fail(QStringLiteral("engine link cannot listen: ") + link.errorString());
        if (!Bench::waitFor([&] { return link.isConnected(); }, kConnectTimeoutMs))
            Bench::fail(QStringLiteral("krmsim did not connect to the engine"));
        runEngine(engine, warmUp);
        // Only this list is timed; the warm-up before it is discarded.
        const double t = runEngine(engine, frames);
        engineBest = r == 0 ? t : qMin(engineBest, t);
        Bench::note(QStringLiteral("round %1: raw %2, engine %3").arg(r + 1).arg(Bench::ms(rawT)).arg(Bench::ms(t)));
    }
    // Any message from the engine means a list did not run as a plain send, so the timings do not
    // count.
    if (!prompter.messages.isEmpty())
        Bench::fail(QStringLiteral("the engine warned: ") + prompter.messages.first());

    sim.terminate();
    sim.waitForFinished(3000);

    Bench::note(QStringLiteral("%1 frames: raw %2 (%3 us/frame), engine %4 (%5 us/frame)")
                    .arg(n)
                    .arg(Bench::ms(rawBest))
                    .arg(rawBest * 1000 / n, 0, 'f', 1)
                    .arg(Bench::ms(engineBest))
                    .arg(engineBest * 1000 / n, 0, 'f', 1));
    // Best engine time over best raw time: 1200 ms against 1000 ms gives 1.20, which meets the
    // 1.25 goal.
    const double ratio = engineBest / rawBest;
    Bench::report(QStringLiteral("1 engine round trip over TCP, engine : raw"), QStringLiteral("<= 1.25"),
                  QString::number(ratio, 'f', 2), ratio <= 1.25);
    return 0;
}
