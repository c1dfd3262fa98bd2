/*
 * Wraps a Server as the controller link. The constructor forwards received bytes and turns the
 * server's peer connect, disconnect and refusal signals into link signals. open() checks the port
 * and starts listening afresh, and close() drops any peer before it stops listening.
 */
#include "NetworkLink.h"

#include "LinkLog.h"
#include "maker/Server.h"

NetworkLink::NetworkLink(QObject *parent) : ControllerLink(parent), m_server(new Server(this))
{
    connect(m_server, &Server::receiveMessage, this, &ControllerLink::bytesReceived);
    connect(m_server, &Server::peerConnected, this, [this](const QString &peer) {
        qCDebug(lcLink) << "peer connected" << peer;
        emit connectedChanged(true);
    });
    connect(m_server, &Server::peerDisconnected, this, [this] {
        qCDebug(lcLink) << "peer disconnected";
        emit connectedChanged(false);
    });
    connect(m_server, &Server::peerRefused, this, [this](const QString &peer) {
        qCDebug(lcLink) << "peer refused" << peer;
        // busy is set when the refused address equals the allowed peer, so the allowed host itself
        // being turned away is reported as busy rather than as a wrong host.
        const QString allowed = m_server->allowedPeer().toString();
        emit peerRefused(peer, allowed, peer == allowed);
    });
}

NetworkLink::~NetworkLink()
{
    // The server is a child, destroyed only after this body; cutting its connections first keeps
    // anything it emits then from reaching the lambdas that use this half-destroyed object.
    m_server->disconnect(this);
}

bool NetworkLink::open(const QString &target)
{
    bool ok = true;
    // Examples: "" gives 5200, "0" passes, "abc" fails toInt and "70000" fails the range check,
    // both setting m_error.
    const int port = target.isEmpty() ? kDefaultPort : target.toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        m_error = tr("invalid port: %1").arg(target);
        return false;
    }
    // Reopening while listening first closes, which drops any connected peer.
    if (m_server->isListening())
        close();
    int status = 0;
    if (!m_server->startListen(port, status)) {
        m_error = m_server->errorString();
        qCDebug(lcLink) << "listen failed" << port << m_error;
        return false;
    }
    m_error.clear();
    qCDebug(lcLink) << "listening on" << m_server->serverPort();
    return true;
}

void NetworkLink::close()
{
    // Disconnect() reports the lost peer itself (peerDisconnected -> connectedChanged).
    m_server->Disconnect();
    m_server->stopListen();
}

bool NetworkLink::isOpen() const
{
    return m_server->isListening();
}

bool NetworkLink::isConnected() const
{
    return m_server->isConnected();
}

bool NetworkLink::write(const QByteArray &bytes)
{
    return m_server->sendMessage(bytes);
}

QString NetworkLink::target() const
{
    // Read from the server, so after opening with "0" this is the port actually chosen.
    return QString::number(m_server->serverPort());
}

quint16 NetworkLink::serverPort() const
{
    return m_server->serverPort();
}

void NetworkLink::setAllowedPeer(const QHostAddress &peer)
{
    m_server->setAllowedPeer(peer);
}
