/*
 * Turns one request into timed reply pieces: it honours a running silence, gets a fault plan for
 * the frame's code, lets the chain handle the frame unless the plan closes the link or starts a
 * silence, then corrupts and splits the reply.
 */
#include "SimResponder.h"

#include "FrameLog.h"
#include "protocol/FrameCodec.h"

SimResponder::SimResponder(const SimChain::Config &config, quint32 seed) : m_chain(config), m_faults(seed)
{
}

void SimResponder::note(const QString &text)
{
    if (m_log)
        m_log->note(text);
}

SimResponder::Outcome SimResponder::respond(const QByteArray &frame, qint64 nowMs)
{
    Outcome out;
    if (m_log)
        m_log->in(frame);
    // The -1 state never matches here, since the monotonic clock is not negative; 0 keeps the
    // silence for good. Frames met in silence reach neither the chain nor the fault plan.
    if (m_silentUntil == 0 || nowMs < m_silentUntil) {
        note(QStringLiteral("silent (fault): no answer"));
        return out;
    }
    // A timed silence that has run out ends here, and the responder answers again.
    m_silentUntil = -1;
    const QString code = FrameCodec::bytesToText(frame.mid(3, 2));
    const FaultInjector::Plan plan = m_faults.plan(code);
    if (!plan.applied.isEmpty())
        note(QStringLiteral("faults for %1: %2").arg(code, plan.applied.join(QLatin1Char(' '))));
    if (plan.closeLink) {
        out.closeLink = true;
        return out;
    }
    if (plan.silence) {
        m_silentUntil = plan.silenceMs > 0 ? nowMs + plan.silenceMs : 0;
        return out;
    }
    const SimChain::Result result = m_chain.handle(frame, nowMs);
    for (const QString &n : result.notes)
        note(n);
    out.images = result.images;
    for (const SimChain::CompletedImage &image : result.images)
        note(QStringLiteral("upgrade of board %1 complete, %2 bytes; rebooting for %3 ms")
                 .arg(image.board).arg(image.bytes.size()).arg(m_chain.config().resetMs));
    // A dropped reply has still been through the chain, so the board state changed though nothing
    // is sent.
    if (result.reply.isEmpty() || plan.drop)
        return out;
    out.reply = m_faults.apply(result.reply, plan);
    int delay = plan.delayMs;
    // Delays grow by gapMs: delayMs 50, gapMs 10 and three pieces give 50, 60 and 70 ms.
    for (const QByteArray &piece : FaultInjector::split(out.reply, plan.pieces)) {
        out.pieces << Piece{delay, piece};
        delay += plan.gapMs;
    }
    return out;
}
