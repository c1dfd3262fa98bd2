/*
 * Turns a list of frames into a command result, either printed under dry run or sent once a
 * session's link is open. Sessions are parented to the application and are not deleted here. Each
 * helper that has to wait returns kExitPending, and the real exit code comes later from a
 * ctx.finish call made in a signal handler or callback.
 */
#include "ListSend.h"

#include <QCoreApplication>

#include "BoardChoice.h"
#include "CliContext.h"
#include "LinkSession.h"

namespace ListSend {

int printDryRun(CliContext &ctx, const QStringList &frames)
{
    QStringList stamped;
    // A nonzero result is the exit code of the refusal, and in that case no frame is printed.
    const int refused = BoardChoice::stamp(ctx, frames, &stamped);
    if (refused != kExitOk)
        return refused;
    for (const QString &f : stamped)
        ctx.out() << f << '\n';
    return kExitOk;
}

LinkSession *newSession(CliContext &ctx)
{
    auto *session = new LinkSession(ctx.options(), ctx.err());
    session->setParent(QCoreApplication::instance());
    return session;
}

int send(CliContext &ctx, const QStringList &frames, std::function<void()> done)
{
    if (ctx.options().dryRun)
        return printDryRun(ctx, frames);
    LinkSession *session = newSession(ctx);
    // Both handlers are connected before the link opens, so a list that finishes or aborts is not
    // missed. ctx is captured by reference and must stay alive while the session can still emit.
    QObject::connect(&session->engine(), &CommandEngine::listFinished, session, [&ctx, done] {
        if (done)
            done();
        else
            ctx.finish(kExitOk);
    });
    QObject::connect(&session->engine(), &CommandEngine::listAborted, session, [&ctx] { ctx.finish(kExitFailed); });
    // The frames are copied into the callback, because sending starts only after connectController
    // reports success.
    return whenConnected(ctx, session, [session, frames] { session->engine().SendCommand(frames); });
}

int whenConnected(CliContext &ctx, LinkSession *session, std::function<void()> start)
{
    session->connectController([&ctx, start](bool ok, const QString &message) {
        if (!ok)
            ctx.finish(ctx.fail(message));
        else
            start();
    });
    return kExitPending;
}

int whenCounted(CliContext &ctx, LinkSession *session, std::function<void(int)> start)
{
    session->detector().enumerate([&ctx, session, start](int count) {
        // With zero boards the command fails and start never runs.
        if (count == 0) {
            ctx.finish(ctx.fail(QStringLiteral("未检测到系统")));
            return;
        }
        session->engine().setSystemConnected(true);
        start(count);
    });
    return kExitPending;
}

} // namespace ListSend
