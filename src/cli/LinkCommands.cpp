#include <QCoreApplication>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "LinkSession.h"
#include "detect/VersionReader.h"
#include "engine/BoardStamper.h"
#include "protocol/FrameCodec.h"

namespace {

LinkSession *newSession(CliContext &ctx)
{
    auto *session = new LinkSession(ctx.options(), ctx.err());
    session->setParent(QCoreApplication::instance());
    return session;
}

int runDetect(CliContext &ctx)
{
    if (ctx.options().listen)
        return ctx.usageError(QStringLiteral("detect scans serial ports; it does not use --listen"));
    const int board = ctx.options().allBoards ? 1 : ctx.options().board;
    LinkSession *session = newSession(ctx);
    session->detector().detectBoard(board, [&ctx, session, board](bool found) {
        if (found) {
            ctx.out() << session->detector().foundPort() << '\n';
            ctx.finish(kExitOk);
        } else {
            ctx.finish(ctx.fail(QStringLiteral("未检测到系统 (board %1)").arg(board)));
        }
    });
    return kExitPending;
}

// Reads the version and cabinet record of boards first..last, one after the other.
void readInfo(CliContext &ctx, VersionReader *reader, int board, int last, bool allOk)
{
    if (board > last) {
        ctx.finish(allOk ? kExitOk : kExitFailed);
        return;
    }
    reader->read(board, [&ctx, reader, board, last, allOk](bool ok, const VersionRecord &record, const QString &message) {
        if (ok && !record.error.isEmpty())
            ctx.err() << "krmctl boards: " << QStringLiteral("板卡") << board << ": " << record.error << '\n';
        if (ok)
            ctx.out() << record.displayText(board) << '\n';
        else
            ctx.err() << "krmctl boards: " << QStringLiteral("板卡") << board << ": " << message << '\n';
        ctx.out().flush();
        readInfo(ctx, reader, board + 1, last, allOk && ok);
    });
}

int runBoards(CliContext &ctx)
{
    bool info = false;
    for (const QString &arg : ctx.arguments()) {
        if (arg != QLatin1String("--info"))
            return ctx.usageError(QStringLiteral("unknown argument '%1'").arg(arg));
        info = true;
    }
    if (ctx.options().listen)
        return ctx.usageError(QStringLiteral("boards scans serial ports; it does not use --listen"));
    LinkSession *session = newSession(ctx);
    session->detector().enumerate([&ctx, session, info](int count) {
        if (count == 0) {
            ctx.finish(ctx.fail(QStringLiteral("未检测到系统")));
            return;
        }
        for (const QString &entry : session->detector().boardEntries())
            ctx.out() << entry << '\n';
        ctx.out().flush();
        if (!info) {
            ctx.finish(kExitOk);
            return;
        }
        readInfo(ctx, new VersionReader(&session->serial(), session), 1, count, true);
    });
    return kExitPending;
}

int runSend(CliContext &ctx)
{
    QStringList frames;
    for (const QString &arg : ctx.arguments()) {
        const QString text = arg.toLower();
        if (text.size() < FrameCodec::kHeaderChars || text.size() % 2 != 0)
            return ctx.usageError(QStringLiteral("'%1' is not a whole frame header").arg(arg));
        frames << text;
    }
    if (ctx.options().dryRun) {
        const BoardStamper::Result r =
            BoardStamper::stamp(frames, ctx.options().allBoards ? 0 : ctx.options().board);
        if (!r.refusal.isEmpty())
            return ctx.fail(r.refusal);
        for (const QString &f : r.frames)
            ctx.out() << f << '\n';
        return kExitOk;
    }
    LinkSession *session = newSession(ctx);
    CommandEngine &engine = session->engine();
    QObject::connect(&engine, &CommandEngine::frameReceived, session,
                     [&ctx](const QByteArray &bytes, bool, const QDateTime &) {
                         ctx.out() << FrameCodec::bytesToText(bytes) << '\n';
                         ctx.out().flush();
                     });
    QObject::connect(&engine, &CommandEngine::listFinished, session, [&ctx] { ctx.finish(kExitOk); });
    // The reason was already printed by the prompter; the exit status tells the script.
    QObject::connect(&engine, &CommandEngine::listAborted, session, [&ctx] { ctx.finish(kExitFailed); });
    session->connectController([&ctx, session, frames](bool ok, const QString &message) {
        if (!ok) {
            ctx.finish(ctx.fail(message));
            return;
        }
        session->engine().SendCommand(frames);
    });
    return kExitPending;
}

const CommandRegistrar kDetect({
    QStringLiteral("detect"),
    QString(),
    QStringLiteral("Find the serial port a controller answers on and print its name"),
    QStringLiteral("Sends the connection-test frame of the --board board (default 1) to every free\n"
                   "port (the system's, the Link/ExtraPorts setting's and --scan-extra's, or only\n"
                   "--port) and prints the first port whose answer passes every check."),
    0,
    0,
    runDetect,
});

const CommandRegistrar kBoards({
    QStringLiteral("boards"),
    QStringLiteral("[--info]"),
    QStringLiteral("Count the chained boards; print the board selection entries"),
    QStringLiteral("Detects boards 1, 2, ... until one does not answer and prints \"全部\" and one\n"
                   "\"板卡N\" line per board. --info also reads each board's FPGA and MCU versions\n"
                   "and cabinet information (code 0303)."),
    0,
    1,
    runBoards,
});

const CommandRegistrar kSend({
    QStringLiteral("send"),
    QStringLiteral("TEXT..."),
    QStringLiteral("Send frames through the command engine; print each reply"),
    QStringLiteral("TEXT is a frame without checksum. The board byte is stamped from --board as the\n"
                   "window stamps it from its board selection, the checksum appended, and the\n"
                   "frames sent one at a time with the engine's replies, retries and time-outs.\n"
                   "Serial: --port, or a scan for board 1; network: --listen. Each reply is printed\n"
                   "as hex text; exit 1 when the list is refused or aborted. --dry-run prints the\n"
                   "stamped frames instead."),
    1,
    -1,
    runSend,
});

} // namespace
