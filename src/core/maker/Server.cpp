/*
 * Listens for TCP connections on any address and keeps at most one as m_peer, and only from the
 * allowed peer. onNewConnection refuses everyone else, dropPeer handles a close by the peer, and
 * Disconnect closes from this side. Received bytes, connections, refusals and closes are all
 * reported as signals. m_peer is a QPointer, so it reads null once its socket is deleted.
 */
#include "Server.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
Q_LOGGING_CATEGORY(lcServer, "krm.link", QtInfoMsg)

// A dual-stack listener reports IPv4 peers as ::ffff:a.b.c.d; compare them as IPv4.
QHostAddress normalised(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}
} // namespace

Server::Server(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_allowedPeer(QHostAddress::LocalHost)
{
    connect(m_server, &QTcpServer::newConnection, this, &Server::onNewConnection);
}

Server::~Server()
{
    // Detached before abort, so the disconnected signal cannot run dropPeer on an object being
    // destroyed.
    if (m_peer) {
        m_peer->disconnect(this);
        m_peer->abort();
    }
}

bool Server::startListen(int port, int &status)
{
    if (port < 0 || port > 0xFFFF) {
        status = int(QAbstractSocket::UnsupportedSocketOperationError);
        m_errorString = tr("Invalid port number %1").arg(port);
        qCWarning(lcServer) << "server port out of range:" << port;
        return false;
    }
    if (m_server->isListening()) {
        // Asking for port 0 while already listening keeps the current port instead of picking a
        // new one; any other port closes the listener and reopens it.
        if (port == 0 || m_server->serverPort() == port) {
            status = 0;
            return true;
        }
        m_server->close();
    }
    if (!m_server->listen(QHostAddress::Any, quint16(port))) {
        status = int(m_server->serverError());
        m_errorString = m_server->errorString();
        qCWarning(lcServer) << "server cannot listen on port" << port << ":" << m_errorString;
        return false;
    }
    status = 0;
    m_errorString.clear();
    qCDebug(lcServer) << "server listening on port" << m_server->serverPort();
    return true;
}

bool Server::isListening() const
{
    return m_server->isListening();
}

quint16 Server::serverPort() const
{
    return m_server->serverPort();
}

QString Server::errorString() const
{
    return m_errorString;
}

void Server::setAllowedPeer(const QHostAddress &peer)
{
    m_allowedPeer = normalised(peer);
}

bool Server::isConnected() const
{
    return m_peer && m_peer->state() == QAbstractSocket::ConnectedState;
}

QString Server::peerAddress() const
{
    return m_peer ? normalised(m_peer->peerAddress()).toString() : QString();
}

bool Server::sendMessage(const QByteArray &bytes)
{
    if (!isConnected())
        return false;
    return m_peer->write(bytes) == bytes.size();
}

void Server::Disconnect()
{
    if (!m_peer)
        return;
    QTcpSocket *socket = m_peer;
    // Cleared first, so isConnected() is false from here on and a new controller can be accepted
    // at once.
    m_peer = nullptr;
    socket->disconnect(this);
    // Let bytes already queued go out before the socket closes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    // If the socket is already unconnected at this point, deletion is scheduled directly instead
    // of waiting for a disconnected signal.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
    emit peerDisconnected();
}

void Server::stopListen()
{
    m_server->close();
}

void Server::onNewConnection()
{
    // Drains every pending connection. The peer address is checked before the one-peer rule, so a
    // stranger is refused as a stranger even while a controller is connected.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QHostAddress from = normalised(socket->peerAddress());
        if (from != m_allowedPeer) {
            refuse(socket, QStringLiteral("not the device host %1").arg(m_allowedPeer.toString()));
            continue;
        }
        if (m_peer) {
            refuse(socket, QStringLiteral("a controller is already connected from %1").arg(peerAddress()));
            continue;
        }
        m_peer = socket;
        // The connection's context is this, so it ends when the socket is detached in dropPeer or
        // Disconnect.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray bytes = socket->readAll();
            if (!bytes.isEmpty())
                emit receiveMessage(bytes);
        });
        connect(socket, &QTcpSocket::disconnected, this, &Server::dropPeer);
        qCInfo(lcServer) << "controller connected from" << from.toString();
        emit peerConnected(from.toString());
    }
}

void Server::refuse(QTcpSocket *socket, const QString &reason)
{
    const QString from = normalised(socket->peerAddress()).toString();
    qCWarning(lcServer).noquote() << "refused connection from" << from << "-" << reason;
    // Aborted at once, which discards anything the peer sent, then deleted later.
    socket->abort();
    socket->deleteLater();
    emit peerRefused(from);
}

void Server::dropPeer()
{
    if (!m_peer)
        return;
    QTcpSocket *socket = m_peer;
    m_peer = nullptr;
    // The last bytes may arrive together with the close.
    const QByteArray rest = socket->isReadable() ? socket->readAll() : QByteArray();
    socket->disconnect(this);
    socket->deleteLater();
    if (!rest.isEmpty())
        emit receiveMessage(rest);
    qCInfo(lcServer) << "controller disconnected";
    emit peerDisconnected();
}
