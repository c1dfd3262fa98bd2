#pragma once

#include <QObject>
#include <QTcpSocket>

#include "ChainModel.h"

// A controller chain as a TCP client of our server; replies may be cut into pieces
// or sent with garbage in front, since TCP keeps no message boundaries.
class TcpDevice : public QObject
{
    Q_OBJECT
public:
    explicit TcpDevice(QObject *parent = nullptr);

    void connectTo(quint16 port);
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QAbstractSocket::SocketState state() const { return m_socket.state(); }
    QString errorString() const { return m_socket.errorString(); }
    ChainModel model;
    // Bytes per write of a reply; 0 sends each reply whole.
    int pieceSize = 0;

private:
    void onReadyRead();

    QTcpSocket m_socket;
    QString m_buffer;
};
