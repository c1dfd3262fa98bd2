#include <QtTest>

#include <QTcpSocket>
#include <memory>

#include "maker/Client.h"
#include "maker/Server.h"

namespace {

// Upper bound for every wait; a passing test moves on as soon as the awaited event arrives.
constexpr int kWaitMs = 5000;

// A socket standing in for a controller; collects whatever the server sends it.
struct Peer
{
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;

    Peer(const QString &localAddress, quint16 port)
    {
        // Appends on each readyRead, since one write on the far side may arrive over several
        // reads.
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [this] { received += socket->readAll(); });
        // Binding to port 0 fixes only the source address, which is what the server filters on,
        // and lets the system pick the port.
        socket->bind(QHostAddress(localAddress), 0);
        socket->connectToHost(QHostAddress::LocalHost, port);
    }
};

// Joins the blocks of receiveMessage, however TCP splits them.
struct Collector
{
    QByteArray bytes;
    template <typename Endpoint>
    explicit Collector(Endpoint *endpoint)
    {
        // Works for any type with a receiveMessage(QByteArray) signal; here that is Server and
        // Client.
        QObject::connect(endpoint, &Endpoint::receiveMessage, [this](const QByteArray &b) { bytes += b; });
    }
};

} // namespace

class tst_Server : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void servesOnlyTheDeviceHost();
    void otherDeviceHost();
    void secondControllerRefused();
    void bytesBothWays();
    void disconnectDeliversQueuedBytes();
    void peerLeavesAndComesBack();
    void busyPortAndStopListen();
    void clientRoundTrip();
    void clientRejectsBadTarget();

private:
    // Recreated in init and released in cleanup, so no connection or listening socket carries over
    // between tests.
    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
};

void tst_Server::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Server::init()
{
    m_server = std::make_unique<Server>();
    int status = -1;
    // Port 0 asks the system for a free port; serverPort then reports which one, and status stays
    // 0 on success.
    QVERIFY(m_server->startListen(0, status));
    QCOMPARE(status, 0);
    m_port = m_server->serverPort();
    QVERIFY(m_port != 0);
}

void tst_Server::cleanup()
{
    m_server.reset();
}

void tst_Server::servesOnlyTheDeviceHost()
{
    QSignalSpy refused(m_server.get(), &Server::peerRefused);
    QSignalSpy connected(m_server.get(), &Server::peerConnected);

    // A refused peer is logged, not just dropped.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused connection from 127\\.0\\.0\\.2")));
    Peer stranger(QStringLiteral("127.0.0.2"), m_port);
    QSignalSpy strangerClosed(stranger.socket.get(), &QTcpSocket::disconnected);
    // The refusal is awaited before the server is queried, because it happens only once the event
    // loop handles the incoming connection.
    QVERIFY(refused.wait(kWaitMs));
    QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("127.0.0.2"));
    // disconnected may already have fired during the earlier wait, and a fresh wait would then
    // time out, so the count is checked first.
    QVERIFY(strangerClosed.count() > 0 || strangerClosed.wait(kWaitMs));
    QVERIFY(!m_server->isConnected());
    // With no accepted peer, sendMessage has nowhere to write and returns false.
    QVERIFY(!m_server->sendMessage(QByteArray("\x55\xaa", 2)));

    // The listener reports IPv4 peers in mapped IPv6 form; the controller must still match.
    Peer controller(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(connected.wait(kWaitMs));
    QCOMPARE(connected.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(m_server->isConnected());
    QCOMPARE(refused.count(), 1);
}

void tst_Server::otherDeviceHost()
{
    m_server->setAllowedPeer(QHostAddress(QStringLiteral("::ffff:127.0.0.2")));
    QSignalSpy refused(m_server.get(), &Server::peerRefused);
    QSignalSpy connected(m_server.get(), &Server::peerConnected);
    Peer loopback(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(refused.wait(kWaitMs));
    Peer controller(QStringLiteral("127.0.0.2"), m_port);
    QVERIFY(connected.wait(kWaitMs));
    QCOMPARE(m_server->peerAddress(), QStringLiteral("127.0.0.2"));
}

void tst_Server::secondControllerRefused()
{
    QSignalSpy connected(m_server.get(), &Server::peerConnected);
    QSignalSpy refused(m_server.get(), &Server::peerRefused);
    Collector fromPeer(m_server.get());
    Peer first(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(connected.wait(kWaitMs));

    // Same address as the first peer, so the refusal comes from the slot being taken, not from the
    // address filter.
    Peer second(QStringLiteral("127.0.0.1"), m_port);
    QSignalSpy secondClosed(second.socket.get(), &QTcpSocket::disconnected);
    QVERIFY(refused.wait(kWaitMs));
    QVERIFY(secondClosed.count() > 0 || secondClosed.wait(kWaitMs));
    // Still exactly one connection, so the refused second peer never replaced the first.
    QCOMPARE(connected.count(), 1);

    // The first controller is untouched.
    QVERIFY(m_server->isConnected());
    first.socket->write(QByteArray::fromHex("aa5500"));
    QTRY_COMPARE_WITH_TIMEOUT(fromPeer.bytes, QByteArray::fromHex("aa5500"), kWaitMs);
}

void tst_Server::bytesBothWays()
{
    QSignalSpy connected(m_server.get(), &Server::peerConnected);
    Collector fromPeer(m_server.get());
    Peer controller(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(connected.wait(kWaitMs));

    QByteArray reply;
    // 70000 bytes is large enough that delivery is likely split, so the Collector must rejoin the
    // blocks in order; i * 7 wraps into varied byte values.
    for (int i = 0; i < 70000; ++i)
        reply.append(char(i * 7));
    controller.socket->write(reply);
    QTRY_COMPARE_WITH_TIMEOUT(fromPeer.bytes.size(), reply.size(), kWaitMs);
    QCOMPARE(fromPeer.bytes, reply);

    // The frame is an opaque payload here; the test only checks that it arrives byte for byte.
    const QByteArray frame = QByteArray::fromHex("55aa000100fe0100000000010000000000010000575600");
    QVERIFY(m_server->sendMessage(frame));
    QTRY_COMPARE_WITH_TIMEOUT(controller.received, frame, kWaitMs);
}

void tst_Server::disconnectDeliversQueuedBytes()
{
    QSignalSpy connected(m_server.get(), &Server::peerConnected);
    QSignalSpy gone(m_server.get(), &Server::peerDisconnected);
    Peer controller(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(connected.wait(kWaitMs));
    QSignalSpy closed(controller.socket.get(), &QTcpSocket::disconnected);

    const QByteArray frame = QByteArray::fromHex("55aa000100fe0100000000010000000000010000575600");
    QVERIFY(m_server->sendMessage(frame));
    // Disconnect comes right after sendMessage, while the frame may still be queued; the
    // controller must still receive all of it before its socket closes.
    m_server->Disconnect();
    // peerDisconnected is counted without waiting, so Disconnect emits it before returning.
    QCOMPARE(gone.count(), 1);
    QVERIFY(!m_server->isConnected());
    QVERIFY(!m_server->sendMessage(frame));
    QVERIFY(closed.wait(kWaitMs));
    QCOMPARE(controller.received, frame);
    m_server->Disconnect(); // no peer: nothing to do, no second signal
    QCOMPARE(gone.count(), 1);
}

void tst_Server::peerLeavesAndComesBack()
{
    QSignalSpy connected(m_server.get(), &Server::peerConnected);
    QSignalSpy gone(m_server.get(), &Server::peerDisconnected);
    Collector fromPeer(m_server.get());
    {
        Peer controller(QStringLiteral("127.0.0.1"), m_port);
        QVERIFY(connected.wait(kWaitMs));
        // Bytes written just before closing are not lost.
        controller.socket->write(QByteArray::fromHex("aa55ff"));
        controller.socket->disconnectFromHost();
        // The emptied scope then destroys the client socket; fromPeer is checked right after this
        // signal, so the bytes sent before the close must already have been delivered.
        QVERIFY(gone.wait(kWaitMs));
    }
    QCOMPARE(fromPeer.bytes, QByteArray::fromHex("aa55ff"));
    QVERIFY(!m_server->isConnected());

    // A new connection is accepted after the first one left, so the single slot is freed when the
    // peer disconnects.
    Peer again(QStringLiteral("127.0.0.1"), m_port);
    QVERIFY(connected.wait(kWaitMs));
    QVERIFY(m_server->isConnected());
}

void tst_Server::busyPortAndStopListen()
{
    Server other;
    int status = 0;
    // A second Server on a port that is already taken fails and reports QAbstractSocket's error
    // code through status.
    QVERIFY(!other.startListen(m_port, status));
    QCOMPARE(status, int(QAbstractSocket::AddressInUseError));
    QVERIFY(!other.errorString().isEmpty());
    // 70000 is beyond any TCP port; only a nonzero status is required, not a particular code.
    QVERIFY(!other.startListen(70000, status));
    QVERIFY(status != 0);

    m_server->stopListen();
    QVERIFY(!m_server->isListening());
    QTcpSocket late;
    QSignalSpy failed(&late, &QAbstractSocket::errorOccurred);
    late.connectToHost(QHostAddress::LocalHost, m_port);
    // A connection made after stopListen must be actively refused, showing the listening socket is
    // closed and not merely turning peers away.
    QVERIFY(failed.count() > 0 || failed.wait(kWaitMs));
    QCOMPARE(late.error(), QAbstractSocket::ConnectionRefusedError);
}

void tst_Server::clientRoundTrip()
{
    QSignalSpy serverSide(m_server.get(), &Server::peerConnected);
    QSignalSpy gone(m_server.get(), &Server::peerDisconnected);
    Collector atServer(m_server.get());
    Client client;
    QSignalSpy clientUp(&client, &Client::connected);
    QSignalSpy clientDown(&client, &Client::disconnected);
    Collector atClient(&client);

    // The connection-test frame goes out right after connectToHost, before the link stands.
    const QByteArray test = QByteArray::fromHex("55aa000100fe0100000000010000000000010000575600");
    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), m_port));
    // sendMessage succeeds while the connection is still pending; the bytes reach the server after
    // connected fires.
    QVERIFY(client.sendMessage(test));
    QVERIFY(clientUp.wait(kWaitMs));
    QVERIFY(client.isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(atServer.bytes, test, kWaitMs);
    QVERIFY(serverSide.count() == 1);

    const QByteArray answer = QByteArray::fromHex("aa55000100fe0100000000010000000000010000575600");
    QVERIFY(m_server->sendMessage(answer));
    QTRY_COMPARE_WITH_TIMEOUT(atClient.bytes, answer, kWaitMs);

    client.disconnectFromHost();
    // Client may emit disconnected inside disconnectFromHost itself, hence the count check before
    // waiting.
    QVERIFY(clientDown.count() > 0 || clientDown.wait(kWaitMs));
    // The server notices the close separately and emits peerDisconnected.
    QVERIFY(gone.wait(kWaitMs));
    QVERIFY(!client.isConnected());
    QVERIFY(!client.sendMessage(test));
}

void tst_Server::clientRejectsBadTarget()
{
    Client client;
    // Port 0, port 65536 and a blank host are refused at once, with connectToHost returning false
    // and errorString holding the reason.
    QVERIFY(!client.connectToHost(QStringLiteral("127.0.0.1"), 0));
    QVERIFY(!client.connectToHost(QStringLiteral("127.0.0.1"), 65536));
    QVERIFY(!client.connectToHost(QStringLiteral("  "), 5200));
    QVERIFY(!client.errorString().isEmpty());

    // Nobody listens any more: the failure is reported, not swallowed.
    m_server->stopListen();
    QSignalSpy failed(&client, &Client::errorOccurred);
    // Here connectToHost returns true because the attempt has only started; the refusal arrives
    // later through errorOccurred.
    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), m_port));
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY(!client.isConnected());
}

QTEST_GUILESS_MAIN(tst_Server)
#include "tst_Server.moc"
