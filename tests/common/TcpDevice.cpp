/*
 * Plays a controller chain over TCP. Incoming bytes are decoded into a text buffer, ChainModel
 * takes whole requests out of it, and each non-empty reply is written back either whole or in
 * pieceSize slices.
 */
#include "TcpDevice.h"

#include <QHostAddress>

#include "protocol/FrameCodec.h"

TcpDevice::TcpDevice(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &TcpDevice::onReadyRead);
}

void TcpDevice::connectTo(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

void TcpDevice::onReadyRead()
{
    m_buffer += FrameCodec::bytesToText(m_socket.readAll());
    for (const QString &request : ChainModel::takeRequests(m_buffer)) {
        const QString reply = model.answer(request);
        if (reply.isEmpty())
            continue;
        const QByteArray bytes = FrameCodec::textToBytes(reply);
        if (pieceSize <= 0) {
            m_socket.write(bytes);
            continue;
        }
        for (int i = 0; i < bytes.size(); i += pieceSize) {
            m_socket.write(bytes.mid(i, pieceSize));
            // Each slice is flushed before the next is written, so the slices go out as separate
            // writes.
            m_socket.flush();
        }
    }
}
