/*
 * A TCP client transport that keeps trying to connect. tryConnect aborts any pending attempt and
 * connects again. A connection error or a disconnect schedules one retry. dropLink cuts the link
 * on purpose and reconnects after a longer pause. Received bytes are passed on as they arrive.
 */
#include "TcpTransport.h"

namespace {
constexpr int kReplugMs = 1000;
}

TcpTransport::TcpTransport(const QString &host, quint16 port, QObject *parent)
    : SimTransport(parent), m_host(host), m_port(port)
{
    // One-shot, and scheduleRetry starts it only when idle, so an error and a disconnect arriving
    // together queue a single retry.
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &TcpTransport::tryConnect);
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        // Disables Nagle's algorithm so short frames leave at once instead of being held back.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit ready(description());
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { emit bytesReceived(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        emit linkLost();
        scheduleRetry(kRetryMs);
    });
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Refused or unreachable while TarvoKRM is not listening yet: try again later.
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            scheduleRetry(kRetryMs);
    });
}

TcpTransport::~TcpTransport()
{
    // The socket's last "disconnected" must not reach a half-destroyed transport or session.
    m_socket.disconnect(this);
    m_retry.stop();
    m_socket.abort();
}

QString TcpTransport::description() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_port);
}

bool TcpTransport::start(QString *)
{
    tryConnect();
    return true;
}

void TcpTransport::tryConnect()
{
    // A socket still connecting or connected must be reset before connectToHost can start a new
    // attempt.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_socket.connectToHost(m_host, m_port);
}

void TcpTransport::scheduleRetry(int ms)
{
    if (!m_retry.isActive())
        m_retry.start(ms);
}

void TcpTransport::write(const QByteArray &bytes)
{
    // Bytes written while there is no connection are dropped.
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(bytes);
}

void TcpTransport::dropLink()
{
    // The stop comes first so a pending short retry cannot reconnect early. The later start
    // restarts the timer with the longer delay.
    m_retry.stop();
    m_socket.abort();
    emit linkLost();
    m_retry.start(kReplugMs);
}
