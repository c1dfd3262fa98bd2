/*
 * Feeds written bytes through a framer into the simulated responder and delivers each answer's
 * pieces later from the event loop by single-shot timers. A generation counter, raised by every
 * close, marks any timer queued before that close as stale, so its bytes are dropped.
 */
#include "SimLink.h"

#include <QPointer>
#include <QTimer>

SimLink::SimLink(const SimChain::Config &config, quint32 seed, QObject *parent)
    : ControllerLink(parent), m_responder(config, seed)
{
    m_clock.start();
}

bool SimLink::open(const QString &target)
{
    m_target = target;
    m_error.clear();
    if (!m_open) {
        m_open = true;
        emit connectedChanged(true);
    }
    return true;
}

void SimLink::close()
{
    m_framer.reset();
    // Invalidates every reply timer already queued, so a later reopen never receives answers to
    // frames sent before this close.
    ++m_generation;
    if (m_open) {
        m_open = false;
        emit connectedChanged(false);
    }
}

bool SimLink::write(const QByteArray &bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return false;
    }
    for (const QByteArray &frame : m_framer.feed(bytes)) {
        const SimResponder::Outcome out = m_responder.respond(frame, m_clock.elapsed());
        const quint64 generation = m_generation;
        if (out.closeLink) {
            QTimer::singleShot(0, this, [this, generation] {
                if (generation != m_generation)
                    return;
                close();
                emit deviceLost();
            });
            // Frames after the one that closes the link in this same write are not answered.
            return true;
        }
        for (const SimResponder::Piece &piece : out.pieces) {
            QTimer::singleShot(piece.delayMs, this, [this, generation, b = piece.bytes] {
                if (generation == m_generation && m_open)
                    emit bytesReceived(b);
            });
        }
    }
    return true;
}
