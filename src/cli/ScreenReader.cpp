/*
 * Connects a ScreenConnectionReader to the end of the command. The constructor wires up the
 * finished signal, and start passes the card count on. onFinished saves the result as a connection
 * file, reports the saved path, and finishes the command with an exit code.
 */
#include "ScreenReader.h"

#include "CliContext.h"
#include "JsonOutput.h"
#include "LinkSession.h"
#include "screen/ConnectionFile.h"
#include "wall/WallParts.h"

ScreenReader::ScreenReader(CliContext &ctx, LinkSession *session, const QString &out)
    : QObject(session), m_ctx(ctx), m_reader(&session->engine(), this), m_out(out)
{
    connect(&m_reader, &ScreenConnectionReader::finished, this, &ScreenReader::onFinished);
}

void ScreenReader::start(int cards)
{
    m_reader.start(cards);
}

void ScreenReader::onFinished(bool ok, const QString &error)
{
    if (!ok) {
        // An aborted read ends with kExitFailed and no message of its own; any other failure
        // reports the reader's error through fail.
        m_ctx.finish(m_reader.aborted() ? kExitFailed : m_ctx.fail(error));
        return;
    }
    QString saveError;
    if (!ConnectionFile::save(m_reader.screen(), m_reader.cells(), m_out, &saveError)) {
        m_ctx.finish(m_ctx.fail(saveError));
        return;
    }
    JsonOutput::printSaved(m_ctx, m_out, WallParts::kScreen);
    m_ctx.finish(kExitOk);
}
