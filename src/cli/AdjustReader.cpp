/*
 * Handles "read --out FILE". command checks the arguments and the target folder, then creates an
 * AdjustReader parented to a new LinkSession, so the reader lives as long as the session. The
 * reader's DisplayAdjustReader starts once the session reports a connection. onFinished saves what
 * was read to the file, prints the saved result, and ends the command through ctx.finish with its
 * exit code.
 */
#include "AdjustReader.h"

#include <QFileInfo>

#include "CliContext.h"
#include "JsonOutput.h"
#include "wall/WallParts.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"

AdjustReader::AdjustReader(CliContext &ctx, LinkSession *session, Kind kind, const QString &out)
    : QObject(session), m_ctx(ctx), m_reader(&session->engine(), kind, this), m_out(out)
{
    connect(&m_reader, &DisplayAdjustReader::finished, this, &AdjustReader::onFinished);
}

int AdjustReader::command(CliContext &ctx, const QStringList &args, Kind kind)
{
    const QString file = kind == Kind::Gamma ? QStringLiteral("FILE.gamdat") : QStringLiteral("FILE.ini");
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"out"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    if (!w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("read needs --out %1").arg(file));
    // Dry run is checked before the folder, so it needs neither a file nor a connection; it only
    // prints the read requests.
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, AdjustReader::frames(kind));
    const QString out = w.value(QStringLiteral("out"));
    // Only the folder must exist; the file itself is written by save. For "out/x.ini" with no
    // "out" folder, the command fails before connecting.
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return ctx.fail(QStringLiteral("no such folder: %1").arg(QFileInfo(out).absolutePath()));
    LinkSession *session = ListSend::newSession(ctx);
    auto *reader = new AdjustReader(ctx, session, kind, out);
    // The reader is started only once the session reports a connection.
    return ListSend::whenConnected(ctx, session, [reader] { reader->start(); });
}

void AdjustReader::start()
{
    m_reader.start();
}

void AdjustReader::onFinished(bool ok, const QString &error)
{
    if (!ok) {
        // An aborted read ends with kExitFailed and no new message; any other failure reports its
        // error through ctx.fail, whose code is used.
        m_ctx.finish(m_reader.aborted() ? kExitFailed : m_ctx.fail(error));
        return;
    }
    QString saveError;
    if (!m_reader.save(m_out, &saveError)) {
        m_ctx.finish(m_ctx.fail(saveError));
        return;
    }
    // The kind decides which part name is printed with the saved file.
    JsonOutput::printSaved(m_ctx, m_out, m_reader.kind() == Kind::Gamma ? WallParts::kGamma : WallParts::kAdjust);
    m_ctx.finish(kExitOk);
}
