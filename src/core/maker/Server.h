#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

// The TCP server the controller connects to. It serves exactly one peer: the device host
// named in "ServerCfg.ini", one connection at a time; every other peer is closed at once.
class Server : public QObject
{
    Q_OBJECT
public:
    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    // Listens on any address; port 0 picks a free port. status: 0 or the QAbstractSocket::SocketError.
    bool startListen(int port, int &status);
    bool isListening() const;
    quint16 serverPort() const;
    QString errorString() const;

    // The device host; 127.0.0.1 until set.
    void setAllowedPeer(const QHostAddress &peer);
    QHostAddress allowedPeer() const { return m_allowedPeer; }

    bool isConnected() const;
    QString peerAddress() const;
    // False (nothing queued) when no peer is connected.
    bool sendMessage(const QByteArray &bytes);
    void Disconnect();
    void stopListen();

signals:
    void receiveMessage(QByteArray bytes);
    void peerConnected(QString address);
    void peerDisconnected();
    void peerRefused(QString address);

private:
    void onNewConnection();
    void refuse(QTcpSocket *socket, const QString &reason);
    void dropPeer();

    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_peer;
    QHostAddress m_allowedPeer;
    QString m_errorString;
};
