/*
 * Asks one board over the controller link whether it answers. start() waits for the link to
 * connect if needed, sendProbe() writes the same frame BoardProbe uses, and onBytes() feeds
 * incoming text to a ReplyFramer so the first complete reply decides. One timer bounds first the
 * connect wait and then the answer wait; any timeout finishes with false, and finish() runs the
 * callback at most once.
 */
#include "NetworkProbe.h"

#include <QDateTime>

#include "BoardProbe.h"
#include "DetectLog.h"
#include "link/ControllerLink.h"
#include "protocol/FrameCodec.h"

NetworkProbe::NetworkProbe(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(false); });
}

int NetworkProbe::scaled(int ms) const
{
    return qMax(1, qRound(ms * m_timeScale));
}

void NetworkProbe::start(int board, std::function<void(bool)> done)
{
    // A probe still running gets false before the new callback replaces its own.
    finish(false);
    m_done = std::move(done);
    m_board = qBound(1, board, 254);
    m_sent = false;
    m_framer.reset();
    if (!m_link) {
        // Without a link the answer is still delivered through the event loop, as false.
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    m_connections << connect(m_link, &ControllerLink::bytesReceived, this, &NetworkProbe::onBytes);
    if (m_link->isConnected()) {
        QTimer::singleShot(0, this, [this] {
            // Checked again when the call fires, because a cancel or a send may have happened in
            // between.
            if (m_done && !m_sent)
                sendProbe();
        });
        return;
    }
    qCDebug(lcDetect) << "waiting for the controller to connect";
    m_connections << connect(m_link, &ControllerLink::connectedChanged, this, [this](bool on) {
        if (on && m_done && !m_sent)
            sendProbe();
    });
    // If the link connects in time, sendProbe() restarts this timer with the answer wait instead.
    m_timer.start(scaled(kConnectWaitMs));
}

void NetworkProbe::sendProbe()
{
    m_sent = true;
    const QByteArray frame = FrameCodec::textToBytes(BoardProbe::probeFrame(m_board));
    if (!m_link || !m_link->write(frame)) {
        finish(false);
        return;
    }
    emit frameSent(frame, true, QDateTime::currentDateTime());
    m_timer.start(scaled(kAnswerMs));
}

void NetworkProbe::onBytes(const QByteArray &bytes)
{
    // Bytes that arrive before the probe has gone out are dropped and never reach the framer.
    if (!m_sent)
        return;
    const QStringList replies = m_framer.feed(FrameCodec::bytesToText(bytes));
    for (const QString &reply : replies) {
        emit frameReceived(FrameCodec::textToBytes(reply), true, QDateTime::currentDateTime());
        // Any complete answer decides: a wrong one (another board, a refusal) is a no.
        finish(BoardProbe::acceptAnswer(reply, m_board));
        return;
    }
}

void NetworkProbe::finish(bool found)
{
    m_timer.stop();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(found);
}
