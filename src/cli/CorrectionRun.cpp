/*
 * Drives one or more lists of correction frames through a link session's command engine and turns
 * the outcome into the command's exit code. start creates the session and a CorrectionRun owned by
 * it, and sends once the controller connects. The engine's signals then feed read replies,
 * progress lines and the end of each list back into the run. After a list ends, the run checks the
 * cards' refusals, asks Options::next for a follow-up list and otherwise calls onFinished. done
 * hands the exit code to the context once, and m_done silences every later signal.
 */
#include "CorrectionRun.h"

#include <QTimer>

#include "BoardChoice.h"
#include "CliContext.h"
#include "LinkSession.h"
#include "ListSend.h"

namespace {

QString clockText(qint64 ms)
{
    // Negative means no estimate. Milliseconds are rounded up to whole seconds, so any remainder
    // counts as one more second: 61500 ms gives s = 62 and "01:02", and 3725000 ms gives
    // "1:02:05". Hours appear only from 3600 s on.
    if (ms < 0)
        return QStringLiteral("--:--");
    const qint64 s = (ms + 999) / 1000;
    const QString mmss = QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return s >= 3600 ? QString::number(s / 3600) + QLatin1Char(':') + mmss : mmss;
}

} // namespace

int CorrectionRun::start(CliContext &ctx, const QStringList &frames, const Options &options)
{
    LinkSession *session = ListSend::newSession(ctx);
    auto *run = new CorrectionRun(ctx, session, frames, options);
    // frames is captured by value because this callback runs after start has returned. A failed
    // connection ends the run with the context's failure code instead of sending.
    session->connectController([&ctx, run, frames](bool ok, const QString &message) {
        if (!ok)
            run->done(ctx.fail(message));
        else
            run->send(frames);
    });
    // The real exit code arrives later, through ctx.finish called from done.
    return kExitPending;
}

int CorrectionRun::sendOrPrint(CliContext &ctx, const QStringList &frames, const Options &options)
{
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, frames);
    // Under --dry-run the frames are printed without this board check. A non-OK result from the
    // check is returned as it is, and no session is created.
    const int refused = BoardChoice::stamp(ctx, frames, nullptr);
    if (refused != kExitOk)
        return refused;
    return start(ctx, frames, options);
}

// The run is parented to the session, so it lives as long as the session does. Its connections use
// this as context, so they are dropped with it. The read and progress hookups are made only when
// the options ask for them.
CorrectionRun::CorrectionRun(CliContext &ctx, LinkSession *session, const QStringList &frames, const Options &options)
    : QObject(session), m_ctx(ctx), m_session(session), m_frames(frames), m_options(options)
{
    CommandEngine &engine = session->engine();
    if (m_options.onRead)
        connect(&engine, &CommandEngine::DisplayPara, this, [this](const QString &code, const QString &data) {
            if (!m_done)
                m_options.onRead(code, data);
        });
    if (m_options.progress)
        connect(&engine, &CommandEngine::progressChanged, this, &CorrectionRun::onProgress);
    connect(&engine, &CommandEngine::listFinished, this, &CorrectionRun::onListFinished);
    connect(&engine, &CommandEngine::listAborted, this, [this](const QString &reason) {
        // The prompter has printed the engine's own message already.
        done(reason.isEmpty() ? kExitFailed : m_ctx.fail(reason));
    });
}

void CorrectionRun::send(const QStringList &frames)
{
    m_frames = frames;
    // Resetting the last printed percent makes the first progress step of each list print,
    // including a follow-up list.
    m_percent = -1;
    m_clock.start(int(m_frames.size()));
    m_elapsed.start();
    m_session->engine().SendCommand(m_frames);
}

void CorrectionRun::onProgress(int sent, int total)
{
    // The clock is fed even after done or with no total, so its estimate keeps up. A line is
    // printed only when the whole percent changes, so each list prints one line per distinct
    // percent.
    m_clock.update(sent);
    const int percent = m_clock.percent();
    if (m_done || total <= 0 || percent == m_percent)
        return;
    m_percent = percent;
    m_ctx.err() << QStringLiteral("%1: %2/%3 frames, %4 %, %5 s, %6 left\n")
                       .arg(m_options.label)
                       .arg(sent)
                       .arg(total)
                       .arg(percent)
                       .arg(double(m_elapsed.elapsed()) / 1000.0, 0, 'f', 1)
                       .arg(clockText(m_clock.msLeft()));
    m_ctx.err().flush();
}

void CorrectionRun::onListFinished()
{
    // A read reply is handed on just before its list ends; look once it had its turn.
    QTimer::singleShot(0, this, [this] {
        if (m_done)
            return;
        const QList<CommandEngine::Refusal> refusals = m_session->engine().refusals();
        if (!refusals.isEmpty()) {
            // Only the first refusal is detailed. For example, two refusals among 40 frames read
            // "the cards refused 2 of 40 frames (first: frame 7, ...)".
            const CommandEngine::Refusal &first = refusals.first();
            done(m_ctx.fail(QStringLiteral("the cards refused %1 of %2 frames (first: frame %3, code %4, status %5)")
                                .arg(refusals.size())
                                .arg(m_frames.size())
                                .arg(first.frame)
                                .arg(first.code, first.status)));
            return;
        }
        // Without a next callback, or when it returns an empty list, the run ends with
        // onFinished's code, or with kExitOk when none is set.
        const QStringList next = m_options.next ? m_options.next() : QStringList();
        if (!next.isEmpty()) {
            QStringList stamped;
            // A follow-up list goes through the same board check as the first. If the check does
            // not return OK, the run ends with the check's code.
            const int refused = BoardChoice::stamp(m_ctx, next, &stamped);
            if (refused != kExitOk)
                done(refused);
            else
                send(next);
            return;
        }
        done(m_options.onFinished ? m_options.onFinished() : kExitOk);
    });
}

void CorrectionRun::done(int exitCode)
{
    // Both the engine's abort signal and the list-end path can reach here, and the guard limits
    // ctx.finish to one call.
    if (m_done)
        return;
    m_done = true;
    m_ctx.finish(exitCode);
}
