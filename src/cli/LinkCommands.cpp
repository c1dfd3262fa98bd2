/*
 * Registers the link commands detect, boards and send. detect and boards scan serial ports, while
 * send can also use --listen. Each run creates a LinkSession parented to the application and
 * starts an asynchronous step; its callbacks print the results and call ctx.finish with the final
 * status. boards chains one version read per board, each started from the previous read's
 * callback, and builds its JSON document as it goes. send stamps the board byte into each frame,
 * then gives the frames to the command engine and prints each read reply the engine accepts.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

#include "BoardChoice.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "JsonOutput.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "detect/VersionReader.h"
#include "engine/CommandViewLine.h"
#include "protocol/FrameCodec.h"
#include "wall/VersionInventory.h"

namespace {

// Parenting the session to the application keeps it alive after the run function returns, while
// its callbacks are still due.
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
    // A probe answers for one board: "all" (the default) probes board 1.
    const int board = ctx.options().board;
    LinkSession *session = newSession(ctx);
    // The callback captures ctx by reference and prints either the port name or a JSON object with
    // the port and the probed board.
    session->detector().detectBoard(board, [&ctx, session, board](bool found) {
        if (found && ctx.options().json) {
            QJsonObject o;
            o.insert(QStringLiteral("port"), session->detector().foundPort());
            o.insert(QStringLiteral("board"), board);
            JsonOutput::print(ctx, o);
            ctx.finish(kExitOk);
        } else if (found) {
            ctx.out() << session->detector().foundPort() << '\n';
            ctx.finish(kExitOk);
        } else {
            // Not found: fail writes the message, and its status becomes the finish status.
            ctx.finish(ctx.fail(QStringLiteral("未检测到系统 (board %1)").arg(board)));
        }
    });
    // The final status is given later, by the callback through ctx.finish.
    return kExitPending;
}

// What boards --json prints: the count and entries, then per board its record.
struct BoardsDocument
{
    // Holds count and entries from the start; the boards array is added once the last read has
    // finished.
    QJsonObject root;
    // One object per board whose read succeeded, in board order.
    QJsonArray boards;
    // Version entries for the same boards, handed to VersionInventory::odd.
    QList<VersionInventory::Board> versions;
};

// Reads the version and cabinet record of boards first..last, one after the other.
void readInfo(CliContext &ctx, VersionReader *reader, int board, int last, bool allOk,
              std::shared_ptr<BoardsDocument> doc)
{
    // Past the last board, the document is completed and printed (under --json only) and the run
    // ends. The exit is 0 only if every read succeeded.
    if (board > last) {
        if (ctx.options().json) {
            // Boards whose firmware differs from the others are marked: the inventory's point.
            const QSet<int> odd = VersionInventory::odd(doc->versions);
            QJsonArray boards;
            for (const QJsonValue &v : doc->boards) {
                QJsonObject o = v.toObject();
                o.insert(QStringLiteral("versionsDiffer"), odd.contains(o.value(QStringLiteral("board")).toInt()));
                boards.append(o);
            }
            doc->root.insert(QStringLiteral("boards"), boards);
            JsonOutput::print(ctx, doc->root);
        }
        ctx.finish(allOk ? kExitOk : kExitFailed);
        return;
    }
    // Each read starts the next one from its callback, so reads never overlap. A board that fails
    // is reported on stderr and the chain continues, only turning allOk false.
    reader->read(board, [&ctx, reader, board, last, allOk, doc](bool ok, const VersionRecord &record, const QString &message) {
        // A successful read can still carry a record error. It is reported on stderr and added to
        // the board's JSON entry, but the board still counts as ok.
        if (ok && !record.error.isEmpty())
            ctx.err() << "krmctl boards: board " << board << ": " << record.error << '\n';
        if (ok && ctx.options().json) {
            QJsonObject o = VersionInventory::json(board, record);
            if (!record.error.isEmpty())
                o.insert(QStringLiteral("error"), record.error);
            doc->boards.append(o);
            doc->versions << VersionInventory::of(board, record);
        } else if (ok) {
            ctx.out() << record.displayText(board) << '\n';
        } else {
            ctx.err() << "krmctl boards: board " << board << ": " << message << '\n';
        }
        // Flushed after every board, so a script sees each line as soon as it is written.
        ctx.out().flush();
        readInfo(ctx, reader, board + 1, last, allOk && ok, doc);
    });
}

int runBoards(CliContext &ctx)
{
    // --info is the only argument accepted; giving it twice is allowed.
    bool info = false;
    for (const QString &arg : ctx.arguments()) {
        if (arg != QLatin1String("--info"))
            return ctx.usageError(QStringLiteral("unknown argument '%1'").arg(arg));
        info = true;
    }
    if (ctx.options().listen)
        return ctx.usageError(QStringLiteral("boards scans serial ports; it does not use --listen"));
    LinkSession *session = newSession(ctx);
    // enumerate reports how many boards answered; zero ends the run with exit 1.
    session->detector().enumerate([&ctx, session, info](int count) {
        if (count == 0) {
            ctx.finish(ctx.fail(QStringLiteral("未检测到系统")));
            return;
        }
        auto doc = std::make_shared<BoardsDocument>();
        if (ctx.options().json) {
            doc->root.insert(QStringLiteral("count"), count);
            // Without --info the JSON holds only count and entries. With --info, boards is added
            // after the last read.
            doc->root.insert(QStringLiteral("entries"), QJsonArray::fromStringList(session->detector().boardEntries()));
            if (!info) {
                JsonOutput::print(ctx, doc->root);
                ctx.finish(kExitOk);
                return;
            }
        } else {
            // The count alone on the first line, whatever follows: scripts read that line.
            ctx.out() << count << '\n';
            if (!info) {
                ctx.finish(kExitOk);
                return;
            }
            for (const QString &entry : session->detector().boardEntries())
                ctx.out() << entry << '\n';
            ctx.out().flush();
        }
        // Reads boards 1 through count. The reader is parented to the session.
        readInfo(ctx, new VersionReader(&session->serial(), session), 1, count, true, doc);
    });
    return kExitPending;
}

int runSend(CliContext &ctx)
{
    QStringList frames;
    bool verbose = false;
    for (const QString &arg : ctx.arguments()) {
        if (arg == QLatin1String("--verbose")) {
            verbose = true;
            continue;
        }
        if (arg.startsWith(QLatin1String("--")))
            return ctx.usageError(QStringLiteral("unknown option '%1'").arg(arg));
        // Each frame text must be at least a header long and have an even length, and it is
        // lower-cased. "abc" is refused for its odd length.
        const QString text = arg.toLower();
        if (text.size() < FrameCodec::kHeaderChars || text.size() % 2 != 0)
            return ctx.usageError(QStringLiteral("'%1' is not a whole frame header").arg(arg));
        frames << text;
    }
    if (frames.isEmpty())
        return ctx.usageError(QStringLiteral("no frame to send"));
    QStringList stamped;
    // A status other than kExitOk from stamp is returned as it is, before any session is opened.
    const int refused = BoardChoice::stamp(ctx, frames, &stamped);
    if (refused != kExitOk)
        return refused;
    // --dry-run prints the stamped frames and opens no link.
    if (ctx.options().dryRun) {
        for (const QString &f : stamped)
            ctx.out() << f << '\n';
        return kExitOk;
    }
    LinkSession *session = newSession(ctx);
    CommandEngine &engine = session->engine();
    // Only what the engine accepted: a reply it refused (a bad checksum, asked again) never
    // reaches DisplayPara, so a script sees each read once, with its good data.
    QObject::connect(&engine, &CommandEngine::DisplayPara, session, [&ctx](const QString &code, const QString &data) {
        ctx.out() << code << ' ' << data << '\n';
        ctx.out().flush();
    });
    if (verbose) {
        // A single view object formats both the sent and the received frames, in the order the
        // engine reports them.
        auto view = std::make_shared<CommandViewLine>();
        auto line = [&ctx, view](CommandViewLine::Direction direction, const QByteArray &bytes, bool tcp,
                                 const QDateTime &time) {
            ctx.err() << view->next(time, direction, tcp, bytes) << '\n';
            ctx.err().flush();
        };
        QObject::connect(&engine, &CommandEngine::frameSent, session,
                         [line](const QByteArray &b, bool tcp, const QDateTime &t) {
                             line(CommandViewLine::Direction::Out, b, tcp, t);
                         });
        QObject::connect(&engine, &CommandEngine::frameReceived, session,
                         [line](const QByteArray &b, bool tcp, const QDateTime &t) {
                             line(CommandViewLine::Direction::In, b, tcp, t);
                         });
    }
    // A finished list ends with exit 0, whether or not any reply was printed.
    QObject::connect(&engine, &CommandEngine::listFinished, session, [&ctx] { ctx.finish(kExitOk); });
    // The reason was already printed by the prompter; the exit status tells the script.
    QObject::connect(&engine, &CommandEngine::listAborted, session, [&ctx] { ctx.finish(kExitFailed); });
    // The frames go to the engine as one list, once the link is up.
    return ListSend::whenConnected(ctx, session, [session, frames] { session->engine().SendCommand(frames); });
}

const CommandRegistrar kDetect({
    QStringLiteral("detect"),
    QString(),
    QStringLiteral("Find the serial port a controller answers on and print its name"),
    QStringLiteral("Sends the connection-test frame of board 1 (or of --board N) to every free\n"
                   "port (the system's, the Link/ExtraPorts setting's and --scan-extra's, or only\n"
                   "--port) and prints the first port whose answer passes every check."),
    0,
    0,
    runDetect,
});

const CommandRegistrar kBoards({
    QStringLiteral("boards"),
    QStringLiteral("[--info]"),
    QStringLiteral("Count the chained boards; print the count"),
    QStringLiteral("Detects boards 1, 2, ... until one does not answer and prints the count, a\n"
                   "number alone on the first line. --info then prints the board selection entries\n"
                   "(\"全部\" and one \"板卡N\" line per board) and each board's FPGA and MCU\n"
                   "versions and cabinet information (code 0303). Exit 1 when no board answers.\n"
                   "--json prints {\"count\", \"entries\", \"boards\": [{\"board\", \"fpgaVersion\",\n"
                   "\"mcuVersion\", \"cabinet\", \"versionsDiffer\"}]} instead (boards with --info)."),
    0,
    1,
    runBoards,
});

const CommandRegistrar kSend({
    QStringLiteral("send"),
    QStringLiteral("[--verbose] TEXT..."),
    QStringLiteral("Send frames through the command engine; print each read reply's code and data"),
    QStringLiteral("TEXT is a frame without checksum. The board byte is stamped from --board (all\n"
                   "boards by default) as the window stamps it from its board selection, the\n"
                   "checksum appended, and the frames sent one at a time with the engine's replies,\n"
                   "retries and time-outs. Serial: --port, or a scan for board 1; network: --listen.\n"
                   "Each read reply the engine accepted is printed as \"<code> <data>\" on its own\n"
                   "line, lower-case hex (e.g. \"5000 d002\"); writes print nothing. --verbose also\n"
                   "shows every frame out and in on stderr, as the command view shows them.\n"
                   "Frames with code 3302 or 3403 go to one board only: they need --board N.\n"
                   "Exit 1 when the list is refused or aborted. --dry-run prints the stamped frames\n"
                   "instead."),
    1,
    -1,
    runSend,
});

} // namespace
