#include "ListSend.h"

#include <QCoreApplication>

#include "BoardChoice.h"
#include "CliContext.h"
#include "LinkSession.h"

namespace ListSend {

int printDryRun(CliContext &ctx, const QStringList &frames)
{
    QStringList stamped;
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
    QObject::connect(&session->engine(), &CommandEngine::listFinished, session, [&ctx, done] {
        if (done)
            done();
        else
            ctx.finish(kExitOk);
    });
    QObject::connect(&session->engine(), &CommandEngine::listAborted, session, [&ctx] { ctx.finish(kExitFailed); });
    session->connectController([&ctx, session, frames](bool ok, const QString &message) {
        if (!ok)
            ctx.finish(ctx.fail(message));
        else
            session->engine().SendCommand(frames);
    });
    return kExitPending;
}

} // namespace ListSend
