#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

// Outgoing TCP connection to the device host. Bytes written right after connectToHost are
// queued and go out once the connection stands.
class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    // False at once for an empty host or a port outside 1..65535; otherwise the connection
    // proceeds and ends in connected() or errorOccurred().
    bool connectToHost(QString host, int port);
    // False when no connection is open or being opened.
    bool sendMessage(const QByteArray &bytes);
    void disconnectFromHost();
    bool isConnected() const;
    QString errorString() const;

signals:
    void receiveMessage(QByteArray bytes);
    void connected();
    void disconnected();
    void errorOccurred(QString message);

private:
    QTcpSocket *m_socket = nullptr;
    QString m_errorString;
};
