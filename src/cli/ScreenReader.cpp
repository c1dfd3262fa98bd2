#include "ScreenReader.h"

#include <QTimer>

#include "CliContext.h"
#include "LinkSession.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"

ScreenReader::ScreenReader(CliContext &ctx, LinkSession *session, const QString &out)
    : QObject(session), m_ctx(ctx), m_session(session), m_out(out)
{
    CommandEngine &engine = session->engine();
    // The engine hands screen-connection values on only while their page is shown.
    engine.context().configPageShown = true;
    connect(&engine, &CommandEngine::ReadScrConnectFromHardware, this, &ScreenReader::onValue);
    connect(&engine, &CommandEngine::listFinished, this, &ScreenReader::onListFinished);
    connect(&engine, &CommandEngine::listAborted, this, [this] { done(kExitFailed); });
}

void ScreenReader::start(int cards)
{
    m_cards = cards;
    QString error;
    const QStringList frames = ScreenFrames::readList(cards, &error);
    if (frames.isEmpty()) {
        done(m_ctx.fail(error));
        return;
    }
    m_readBack.start(cards, SimpleScreen(), StandardScreen());
    m_session->engine().SendCommand(frames);
}

void ScreenReader::onValue(int desAddr, const QString &code, int data)
{
    if (m_done)
        return;
    const ScreenReadBack::Outcome out = m_readBack.apply(desAddr, code, data);
    if (out.effect == ScreenReadBack::Effect::Warning) {
        done(m_ctx.fail(out.warning));
        return;
    }
    if (out.effect != ScreenReadBack::Effect::CellsComplete)
        return;
    StandardScreen screen = m_readBack.standard();
    screen.cells[0] = out.cells;
    QString error;
    if (!ConnectionFile::save(screen, out.cells, m_out, &error)) {
        done(m_ctx.fail(error));
        return;
    }
    m_ctx.out() << m_out << '\n';
    done(kExitOk);
}

void ScreenReader::onListFinished()
{
    // A value is handed on just before its list ends; look once it had its turn.
    QTimer::singleShot(0, this, [this] {
        if (!m_done)
            done(m_ctx.fail(QStringLiteral("the read ended before all %1 cards answered; nothing saved").arg(m_cards)));
    });
}

void ScreenReader::done(int exitCode)
{
    if (m_done)
        return;
    m_done = true;
    m_ctx.finish(exitCode);
}
