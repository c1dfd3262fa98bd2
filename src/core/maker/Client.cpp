/*
 * Wraps one QTcpSocket, owned through its parent, as an outgoing connection. connectToHost
 * validates the target and starts connecting. The socket's signals are forwarded as connected,
 * disconnected, receiveMessage and errorOccurred. errorString keeps the last failure text and is
 * cleared at each new attempt.
 */
#include "Client.h"

#include <QLoggingCategory>
#include <QTcpSocket>

namespace {
Q_LOGGING_CATEGORY(lcClient, "krm.link", QtInfoMsg)
}

Client::Client(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    // Each readyRead hands over everything buffered so far, so one message may arrive split over
    // several calls or merged with the next.
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = m_socket->readAll();
        if (!bytes.isEmpty())
            emit receiveMessage(bytes);
    });
    connect(m_socket, &QTcpSocket::connected, this, &Client::connected);
    connect(m_socket, &QTcpSocket::disconnected, this, &Client::disconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        m_errorString = m_socket->errorString();
        qCWarning(lcClient).noquote() << "client:" << m_errorString;
        emit errorOccurred(m_errorString);
    });
}

Client::~Client()
{
    // Detached first, so abort emits nothing into an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

bool Client::connectToHost(QString host, int port)
{
    host = host.trimmed();
    if (host.isEmpty() || port < 1 || port > 0xFFFF) {
        m_errorString = tr("Invalid device host %1:%2").arg(host).arg(port);
        qCWarning(lcClient).noquote() << "client:" << m_errorString;
        return false;
    }
    // A socket that is still looking up, connecting or connected is reset, because a new
    // connectToHost needs the unconnected state.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_errorString.clear();
    m_socket->connectToHost(host, quint16(port));
    return true;
}

bool Client::sendMessage(const QByteArray &bytes)
{
    // While the host is being looked up or connected to, QTcpSocket buffers the write and sends it
    // once connected.
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::ConnectedState:
        return m_socket->write(bytes) == bytes.size();
    default:
        return false;
    }
}

void Client::disconnectFromHost()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket->disconnectFromHost();
}

bool Client::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

QString Client::errorString() const
{
    return m_errorString;
}
