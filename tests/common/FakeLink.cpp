/*
 * Stands in for a controller link inside the test process. open always succeeds, write records
 * each frame as hex text, and the optional responder's pieces are delivered later as
 * bytesReceived.
 */
#include "FakeLink.h"

#include <QTimer>

#include "protocol/FrameCodec.h"

FakeLink::FakeLink(bool network, QObject *parent) : ControllerLink(parent), m_network(network) {}

bool FakeLink::open(const QString &target)
{
    m_target = target;
    m_open = true;
    emit connectedChanged(true);
    return true;
}

void FakeLink::close()
{
    // Only the open flag is cleared. The connected flag set by setConnected stays as it was for
    // the next open.
    m_open = false;
    emit connectedChanged(false);
}

void FakeLink::setConnected(bool connected)
{
    m_connected = connected;
    emit connectedChanged(connected);
}

bool FakeLink::write(const QByteArray &bytes)
{
    // Writes to a closed link fail and are not recorded.
    if (!m_open)
        return false;
    const QString text = FrameCodec::bytesToText(bytes);
    m_written << text;
    if (!responder)
        return true;
    const QStringList pieces = responder(text);
    for (const QString &piece : pieces)
        QTimer::singleShot(0, this, [this, piece] { inject(piece); });
    return true;
}

void FakeLink::inject(const QString &hexText)
{
    emit bytesReceived(FrameCodec::textToBytes(hexText));
}
