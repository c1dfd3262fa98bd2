/*
 * Implements the wall command and its backup, restore and diff subcommands. backup reads every
 * board's parts through a WallReader into a folder with a manifest. restore either writes a backup
 * folder back through WallRestore, or sends a parameter package and then reads back the parts the
 * cards can report. diff reads the wall into a temporary folder and compares it with the backup
 * through WallDiff. Each path checks its arguments and local files first, then goes through
 * withWall, which counts the boards over serial and runs a continuation with the open session; the
 * result arrives later through ctx.finish. Notices go to stderr through say, while the folder path
 * and diff output go to stdout.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "PackageSend.h"
#include "cardconfig/ParameterPackage.h"
#include "engine/CommandEngine.h"
#include "wall/PackageCheck.h"
#include "wall/WallBncScreen.h"
#include "wall/WallDiff.h"
#include "wall/WallParts.h"
#include "wall/WallReader.h"
#include "wall/WallRestore.h"

namespace {

// Prefixes and flushes at once, so progress lines appear while the command waits on the boards.
void say(CliContext &ctx, const QString &text)
{
    ctx.err() << "krmctl wall: " << text << '\n';
    ctx.err().flush();
}

// Clamps a negative product type to 0; elsewhere in this file the value 1 selects the BNC
// handling.
int productType(const CliContext &ctx)
{
    return qMax(0, ctx.options().prodType());
}

// Builds the manifest's link field: "network:" with the listen port, or "serial:" with the given
// --port or, when none was given, the port the detector found.
QString linkText(const CliContext &ctx, LinkSession *session)
{
    if (ctx.options().listen)
        return QStringLiteral("network:%1").arg(ctx.options().listenPort);
    return QStringLiteral("serial:%1").arg(ctx.options().port.isEmpty() ? session->detector().foundPort()
                                                                          : ctx.options().port);
}

// Counts the boards over the serial ports and hands the open session on; the wall's reads go
// per board, so the count comes first.
int withWall(CliContext &ctx, std::function<void(LinkSession *, int)> run)
{
    // Both refusals come before any session is opened; restorePackage returns from its dry run
    // before it reaches this point.
    if (ctx.options().listen)
        return ctx.usageError(QStringLiteral("wall counts the boards over serial ports; it does not use --listen"));
    if (ctx.options().dryRun)
        return ctx.usageError(QStringLiteral("wall reads the wall; --dry-run has nothing to show"));
    LinkSession *session = ListSend::newSession(ctx);
    // run receives the same session that counted the boards, together with the count.
    return ListSend::whenCounted(ctx, session, [session, run](int count) { run(session, count); });
}

WallReader *newReader(CliContext &ctx, LinkSession *session)
{
    // The reader is a child of the session and lives as long as the session does.
    auto *reader = new WallReader(&session->engine(), &session->serial(), session);
    reader->setProductType(productType(ctx));
    // As the window's reconnect: board 1 detected again on the port, then lists are taken again.
    reader->setReconnect([session](std::function<void(bool)> done) {
        // The reconnect detects board 1 only, and sets the engine's connected flag to the result
        // before reporting it.
        session->detector().detectBoard(1, [session, done](bool found) {
            session->engine().setSystemConnected(found);
            done(found);
        });
    });
    // Using the session as the context ends this forwarding when the session is destroyed.
    QObject::connect(reader, &WallReader::progress, session, [&ctx](const QString &text) { say(ctx, text); });
    return reader;
}

QStringList partsOf(const WallManifest &m)
{
    QStringList parts;
    // A board's package only names the files of the other parts: comparing it would say twice
    // what they say.
    for (const WallManifest::File &f : m.files)
        if (f.part != WallParts::kPackage && !parts.contains(f.part))
            parts << f.part;
    // Parts keep the order in which they were first seen in the manifest, each listed only once.
    return parts;
}

int runBackup(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    // Accepts --screen and --force; a parse error is reported as a usage error.
    if (!CommandWords::split(args, {"screen"}, {}, &w, &error, {"force"}))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("backup needs one DIR"));
    // A BNC wall's layout cannot be read back; the connection file that was sent stands for it.
    const bool bnc = productType(ctx) == 1;
    const QString screenFile = w.value(QStringLiteral("screen"));
    // Giving --screen at all, even with an empty value, is refused when the product is not BNC.
    if (w.has(QStringLiteral("screen")) && !bnc)
        return ctx.usageError(QStringLiteral("--screen is for a BNC product (--product bnc); an HDMI wall's screen connection is read back"));
    // The screen file is parsed up front, so a bad file fails before any folder is created or any
    // board is read; an empty value skips this check.
    if (!screenFile.isEmpty() && WallBncScreen::frames(screenFile, &error).isEmpty())
        return ctx.fail(error + QStringLiteral("; nothing written"));
    const QString folder = QDir(w.plain.first()).absolutePath();
    const QDir dir(folder);
    // Hidden files count as content while "." and ".." do not; --force allows writing into a
    // folder that is not empty.
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) && !w.has(QStringLiteral("force")))
        return ctx.fail(QStringLiteral("%1 is not empty; give --force to write the backup into it").arg(folder));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return ctx.fail(QStringLiteral("cannot create %1").arg(folder));
    return withWall(ctx, [&ctx, folder, bnc, screenFile](LinkSession *session, int count) {
        say(ctx, QStringLiteral("%1 boards").arg(count));
        WallReader *reader = newReader(ctx, session);
        // On a BNC product the reader gets the given screen file, together with the text that
        // points the user at --screen.
        if (bnc)
            reader->setBncScreenFile(screenFile, WallBncScreen::unreadableText()
                                                     + QStringLiteral("; give the connection file that was sent with --screen FILE.ini"));
        QObject::connect(reader, &WallReader::finished, session, [&ctx, session, reader, folder](bool allRead) {
            // The manifest is saved even when some parts failed; those parts are then named on
            // stderr and the exit code is kExitFailed.
            WallManifest m = reader->manifest();
            m.date = QDateTime::currentDateTimeUtc();
            m.programVersion = WallManifest::currentProgramVersion();
            m.link = linkText(ctx, session);
            QString error;
            if (!m.save(folder, &error)) {
                ctx.finish(ctx.fail(error));
                return;
            }
            for (const WallManifest::Failure &f : m.failed)
                say(ctx, QStringLiteral("not in the backup: %1 (%2)").arg(WallParts::label(f.part, f.board), f.reason));
            // Only the absolute backup folder goes to stdout, so a script can capture it.
            ctx.out() << folder << '\n';
            ctx.finish(allRead ? kExitOk : kExitFailed);
        });
        // Reads every part for all counted boards into the folder.
        reader->start(folder, count, WallParts::all());
    });
}

// Without --only this returns every writable part. With it, the comma-separated names are trimmed
// and empty items skipped, e.g. "rcfg, gamma" gives [rcfg, gamma] while "," fails with "names no
// part". A repeated name is kept twice.
bool parseOnly(const CommandWords &w, QStringList *parts, QString *error)
{
    *parts = WallParts::writable();
    if (!w.has(QStringLiteral("only")))
        return true;
    parts->clear();
    for (const QString &p : w.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString part = p.trimmed();
        if (!WallParts::writable().contains(part)) {
            *error = QStringLiteral("--only takes %1, not '%2'").arg(WallParts::writable().join(QLatin1Char(',')), part);
            return false;
        }
        *parts << part;
    }
    if (parts->isEmpty()) {
        *error = QStringLiteral("--only names no part");
        return false;
    }
    return true;
}

bool askToWrite(CliContext &ctx)
{
    // --yes skips the prompt. Otherwise one line is read from stdin, and only "y" or "yes" in any
    // case counts; an empty line or end of input means no.
    if (ctx.options().yes)
        return true;
    ctx.err() << "Write this to the wall? [y/N] ";
    ctx.err().flush();
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

void printDifferences(const QList<WallDiff::Difference> &differences, QTextStream &stream)
{
    for (const WallDiff::Difference &d : differences)
        stream << d.text() << '\n';
    stream.flush();
}

// Sends a package to the --board (or every board), then reads back what the cards can report
// of it and compares; firmware and tables are sent but cannot be read back, and are named.
int restorePackage(CliContext &ctx, const QString &path)
{
    // A board selection above 0 names that board; 0 means the package goes to all boards.
    say(ctx, QStringLiteral("will write the package %1 to %2:")
                 .arg(QDir::toNativeSeparators(path), ctx.options().boardSelection() > 0
                                                          ? QStringLiteral("board %1").arg(ctx.options().board)
                                                          : QStringLiteral("all boards")));
    QList<PackageSender::Part> parts;
    // A false result returns kExitFailed without adding a message here.
    if (!listParameterPackage(ctx, path, &parts))
        return kExitFailed;
    const QStringList frames = PackageSender::frames(parts);
    // The dry run prints the frames before the prompt and before any session is opened.
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, frames);
    if (!askToWrite(ctx))
        return ctx.fail(QStringLiteral("not written"));
    return withWall(ctx, [&ctx, path, frames](LinkSession *session, int count) {
        const int selected = ctx.options().boardSelection();
        // The selection is checked against the real count before anything is sent.
        if (selected > count) {
            ctx.finish(ctx.fail(QStringLiteral("the wall has %1 boards, no board %2; nothing written").arg(count).arg(selected)));
            return;
        }
        QList<int> boards;
        // With 4 boards, selection 0 gives boards 1 to 4 and selection 3 gives only board 3.
        for (int board = 1; board <= count; ++board)
            if (selected == 0 || board == selected)
                boards << board;
        // The two temporary folders are not QObjects, so a plain QObject child of the session owns
        // them: deleting it, by deleteLater after the compare or with the session, deletes both
        // folders.
        auto *dirs = new QObject(session);
        auto *expected = new QTemporaryDir;
        auto *read = new QTemporaryDir;
        QObject::connect(dirs, &QObject::destroyed, [expected, read] {
            delete expected;
            delete read;
        });
        QStringList checked;
        QStringList unverified;
        QString error;
        // This is checked before anything is written locally or sent to the boards.
        if (!expected->isValid() || !read->isValid()) {
            ctx.finish(ctx.fail(QStringLiteral("no temporary folder for the read back; nothing written")));
            return;
        }
        // Writes what the read back should show into the expected folder, and splits the package's
        // parts into checked and unverified.
        if (!PackageCheck::writeExpected(path, productType(ctx), boards, expected->path(), &checked, &unverified, &error)) {
            ctx.finish(ctx.fail(error));
            return;
        }
        // Both handlers share these handles, so whichever signal comes first disconnects both.
        // Only one of listFinished or listAborted acts, and a later list on the same engine does
        // not enter these handlers again.
        auto finishedOnce = std::make_shared<QMetaObject::Connection>();
        auto abortedOnce = std::make_shared<QMetaObject::Connection>();
        *abortedOnce = QObject::connect(&session->engine(), &CommandEngine::listAborted, session,
                                        [&ctx, finishedOnce, abortedOnce](const QString &reason) {
                                            QObject::disconnect(*finishedOnce);
                                            QObject::disconnect(*abortedOnce);
                                            ctx.finish(ctx.fail(QStringLiteral("writing was aborted: %1").arg(reason)));
                                        });
        *finishedOnce = QObject::connect(&session->engine(), &CommandEngine::listFinished, session, [=, &ctx] {
            QObject::disconnect(*finishedOnce);
            QObject::disconnect(*abortedOnce);
            if (!unverified.isEmpty())
                say(ctx, QStringLiteral("sent, not read back: %1").arg(unverified.join(QStringLiteral(", "))));
            // With nothing to compare the write alone decides the result.
            if (checked.isEmpty()) {
                say(ctx, QStringLiteral("written; nothing in the package can be read back"));
                ctx.finish(kExitOk);
                return;
            }
            say(ctx, QStringLiteral("reading back what was written"));
            WallReader *reader = newReader(ctx, session);
            QObject::connect(reader, &WallReader::finished, session, [=, &ctx](bool allRead) {
                // Compares only the checked parts over all counted boards, and the differences are
                // printed even when the read failed.
                const QList<WallDiff::Difference> differences = WallDiff::compare(expected->path(), read->path(), checked, count);
                printDifferences(differences, ctx.err());
                dirs->deleteLater();
                // A failed read is reported ahead of any differences, though both lead to a
                // failure exit.
                if (!allRead) {
                    ctx.finish(ctx.fail(QStringLiteral("the read back after writing failed")));
                    return;
                }
                if (!differences.isEmpty()) {
                    ctx.finish(ctx.fail(QStringLiteral("the read back differs from the package")));
                    return;
                }
                say(ctx, QStringLiteral("written; the read back matches the package"));
                ctx.finish(kExitOk);
            });
            // Reads back only the checked parts, and only from the boards the package went to.
            reader->start(read->path(), count, checked, boards);
        });
        // Sending starts only after both connections are in place, so neither signal can be
        // missed.
        session->engine().SendCommand(frames);
    });
}

int runRestore(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"only"}, {}, &w, &error))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("restore needs one DIR"));
    // A parameter package made elsewhere is written as the data package page sends it; it has
    // no manifest, so what it holds is itself what the read back must show.
    if (QFileInfo(w.plain.first()).isFile() && ParameterPackage::isPackage(w.plain.first())) {
        // --only is refused for a package, which is always sent whole.
        if (w.has(QStringLiteral("only")))
            return ctx.usageError(QStringLiteral("--only takes a backup folder, not a package"));
        return restorePackage(ctx, w.plain.first());
    }
    QStringList parts;
    if (!parseOnly(w, &parts, &error))
        return ctx.usageError(error);
    const QString folder = QDir(w.plain.first()).absolutePath();
    QList<WallRestore::Step> steps;
    WallManifest manifest;
    // Planning reads the folder and fails before the user is asked anything.
    if (!WallRestore::plan(folder, parts, productType(ctx), &steps, &manifest, &error))
        return ctx.fail(error);
    // Collects the distinct boards with their own steps, ignoring steps for board 0. For example,
    // steps for boards 2, 2 and 0 of a 4-board backup give "will write to 1 of 4 boards"; with no
    // board steps the full board count is shown.
    QStringList boards;
    for (const WallRestore::Step &s : steps)
        if (s.board > 0 && !boards.contains(QString::number(s.board)))
            boards << QString::number(s.board);
    say(ctx, QStringLiteral("will write to %1 of %2 boards:").arg(boards.isEmpty() ? manifest.boardCount : boards.size())
                 .arg(manifest.boardCount));
    for (const QString &line : WallRestore::describe(steps))
        say(ctx, QStringLiteral("  ") + line);
    if (!askToWrite(ctx))
        return ctx.fail(QStringLiteral("not written"));
    return withWall(ctx, [&ctx, folder, steps, manifest](LinkSession *session, int count) {
        // Restore requires an exact board count, while diff only warns about a mismatch.
        if (count != manifest.boardCount) {
            ctx.finish(ctx.fail(QStringLiteral("the wall has %1 boards, the backup %2; nothing written")
                                    .arg(count).arg(manifest.boardCount)));
            return;
        }
        auto *restore = new WallRestore(&session->engine(), &session->serial(), session);
        restore->setProductType(productType(ctx));
        QObject::connect(restore, &WallRestore::progress, session, [&ctx](const QString &text) { say(ctx, text); });
        // The differences and the unverified parts are printed before the exit code is decided.
        QObject::connect(restore, &WallRestore::finished, session, [&ctx, restore](bool ok, const QString &error) {
            printDifferences(restore->differences(), ctx.err());
            for (const QString &part : restore->unverified())
                say(ctx, QStringLiteral("%1: %2").arg(part, WallBncScreen::notVerifiedText()));
            if (!ok) {
                ctx.finish(ctx.fail(error));
                return;
            }
            say(ctx, QStringLiteral("written; the read back matches the backup"));
            ctx.finish(kExitOk);
        });
        restore->start(folder, steps, count);
    });
}

// A null backup or wall value becomes JSON null. "unread" lists the reader manifest's failures,
// and each notCompared entry carries the same reason text.
QJsonObject diffJson(const QList<WallDiff::Difference> &differences, const WallManifest &read, const QStringList &notCompared)
{
    QJsonArray list;
    for (const WallDiff::Difference &d : differences) {
        QJsonObject o;
        o.insert(QStringLiteral("part"), d.part);
        o.insert(QStringLiteral("board"), d.board);
        o.insert(QStringLiteral("field"), d.field);
        o.insert(QStringLiteral("backup"), d.backup.isNull() ? QJsonValue() : QJsonValue(d.backup));
        o.insert(QStringLiteral("wall"), d.wall.isNull() ? QJsonValue() : QJsonValue(d.wall));
        list.append(o);
    }
    QJsonArray unread;
    for (const WallManifest::Failure &f : read.failed) {
        QJsonObject o;
        o.insert(QStringLiteral("part"), f.part);
        o.insert(QStringLiteral("board"), f.board);
        o.insert(QStringLiteral("reason"), f.reason);
        unread.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("differences"), list);
    root.insert(QStringLiteral("unread"), unread);
    QJsonArray skipped;
    for (const QString &part : notCompared)
        skipped.append(QJsonObject{{QStringLiteral("part"), part}, {QStringLiteral("reason"), WallBncScreen::notComparedText()}});
    root.insert(QStringLiteral("notCompared"), skipped);
    return root;
}

int runDiff(CliContext &ctx, const QStringList &args)
{
    CommandWords w;
    QString error;
    // diff takes no options, only the folder.
    if (!CommandWords::split(args, {}, {}, &w, &error))
        return ctx.usageError(error);
    if (w.plain.size() != 1)
        return ctx.usageError(QStringLiteral("diff needs one DIR"));
    const QString folder = QDir(w.plain.first()).absolutePath();
    WallManifest manifest;
    if (!WallManifest::load(folder, &manifest, &error))
        return ctx.fail(error);
    // A nonempty clash means the backup was made for the other product type.
    const QString clash = manifest.productClash(productType(ctx));
    if (!clash.isEmpty())
        return ctx.fail(clash);
    // Each mismatch between the folder and its manifest is printed on its own indented line.
    const QStringList problems = manifest.verify(folder);
    if (!problems.isEmpty())
        return ctx.fail(QStringLiteral("the folder does not match its manifest:\n  ") + problems.join(QStringLiteral("\n  ")));
    return withWall(ctx, [&ctx, folder, manifest](LinkSession *session, int count) {
        // A count mismatch only warns here.
        if (count != manifest.boardCount)
            say(ctx, QStringLiteral("the wall has %1 boards, the backup %2").arg(count).arg(manifest.boardCount));
        // The temporary folder is deleted in the finished handler, or at once when it cannot be
        // created.
        auto *readDir = new QTemporaryDir;
        if (!readDir->isValid()) {
            delete readDir;
            ctx.finish(ctx.fail(QStringLiteral("no temporary folder for the read")));
            return;
        }
        WallReader *reader = newReader(ctx, session);
        // Reads the larger of the two counts so that boards on either side are compared; e.g. a
        // wall of 5 and a backup of 4 reads 5 boards.
        const int boards = qMax(count, manifest.boardCount);
        QStringList parts = partsOf(manifest);
        QStringList notCompared;
        // A BNC wall's cutting tables cannot be read back: its screen part is left out, said once.
        if (productType(ctx) == 1 && parts.removeAll(WallParts::kScreen) > 0) {
            notCompared << WallParts::kScreen;
            say(ctx, QStringLiteral("%1: %2").arg(WallParts::kScreen, WallBncScreen::notComparedText()));
        }
        QObject::connect(reader, &WallReader::finished, session, [&ctx, reader, readDir, folder, parts, boards, notCompared](bool allRead) {
            const QList<WallDiff::Difference> differences = WallDiff::compare(folder, readDir->path(), parts, boards);
            // JSON or text, the result goes to stdout, while the summary line goes to stderr.
            if (ctx.options().json) {
                ctx.out() << QJsonDocument(diffJson(differences, reader->manifest(), notCompared)).toJson(QJsonDocument::Indented);
                ctx.out().flush();
            } else {
                printDifferences(differences, ctx.out());
            }
            delete readDir;
            say(ctx, differences.isEmpty() ? QStringLiteral("no differences")
                                           : QStringLiteral("%1 differences").arg(differences.size()));
            // Unread parts fail the run even when no differences were found.
            ctx.finish(differences.isEmpty() && allRead ? kExitOk : kExitFailed);
        });
        reader->start(readDir->path(), boards, parts);
    });
}

int runWall(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    // The first argument picks the subcommand; with no arguments the empty name is reported as
    // unknown.
    const QString sub = args.value(0);
    if (sub == QLatin1String("backup"))
        return runBackup(ctx, args.mid(1));
    if (sub == QLatin1String("restore"))
        return runRestore(ctx, args.mid(1));
    if (sub == QLatin1String("diff"))
        return runDiff(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Registers the wall command with its name, usage line, summary, help text and runWall as its
// handler.
const CommandRegistrar kWall({
    QStringLiteral("wall"),
    QStringLiteral("backup DIR [--force] [--screen FILE.ini] | restore DIR [--only rcfg,screen,adjust,gamma] | restore PACKAGE.ini | diff DIR"),
    QStringLiteral("Back up the whole wall into a folder, restore it, or compare the wall with it"),
    QStringLiteral(
        "backup DIR [--force] [--screen FILE.ini]\n"
        "    counts the boards and reads, per board, the version record, the receiving-card\n"
        "    configuration (.rcfg), the display adjustment (.ini) and the gamma table (.gamdat),\n"
        "    then the screen connection of the whole wall, into DIR with a manifest.json\n"
        "    (docs/WALL-BACKUP.md), and per board a parameter package (boardN/package.ini)\n"
        "    naming that board's files. DIR must be empty unless --force. A part that cannot be\n"
        "    read is named in the manifest and on stderr; the rest is kept; exit 1 then.\n"
        "    On a BNC product (--product bnc) the cutting tables cannot be read back: --screen\n"
        "    FILE.ini gives the connection file that was sent, kept as the backup's screen.ini;\n"
        "    without it the screen part is not in the backup. The manifest records the product;\n"
        "    restore and diff refuse a backup of the other product type.\n"
        "restore DIR [--only rcfg,screen,adjust,gamma]\n"
        "    refuses a folder whose files do not match its manifest, shows what it will write\n"
        "    and asks (--yes answers yes), writes with the pages' builders (the configuration\n"
        "    solidified, the adjustment saved to hardware), reads the written parts back and\n"
        "    compares; exit 0 only when the read back matches. A BNC wall's screen part is\n"
        "    sent as its cutting tables and reported as written, not verified.\n"
        "restore PACKAGE.ini\n"
        "    a parameter package made elsewhere (a backup's boardN/package.ini included): its\n"
        "    components are listed, then, after asking, sent to the --board as the data package\n"
        "    page sends them; the card configuration, adjustment and gamma it holds are then read\n"
        "    back from the boards it went to and compared (firmware and tables are sent only).\n"
        "    Exit 0 only when the read back matches.\n"
        "diff DIR\n"
        "    reads the wall and prints, per part, each field that differs from the backup\n"
        "    (\"board 2 rcfg: Group/Key: backup X, wall Y\"); nothing when they match.\n"
        "    Exit 0 when nothing differs, 1 when something does or a part cannot be read.\n"
        "    --json prints {\"differences\": [...], \"unread\": [...], \"notCompared\": [...]}\n"
        "    instead. A BNC wall's screen part is not compared (said once on stderr).\n"
        "Progress goes to stderr. The boards are counted over the serial ports (--port or a\n"
        "scan); --listen is not taken."),
    1,
    -1,
    runWall,
});

} // namespace
