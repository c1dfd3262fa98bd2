/*
 * Runs one read of the HDMI layout. start builds the read frames and submits them to the engine.
 * onValue feeds each answered value into a ScreenReadBack until it reports complete cells or a
 * warning, and listEnded handles the end of the submitted list. finish is the only exit: it
 * restores the engine's page flag, drops the signal connections and emits finished once per start.
 */
#include "ScreenConnectionReader.h"

#include <QTimer>

#include "ScreenFrames.h"
#include "engine/CommandEngine.h"

ScreenConnectionReader::ScreenConnectionReader(CommandEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine)
{
}

void ScreenConnectionReader::start(int cards)
{
    m_cards = cards;
    QString error;
    const QStringList frames = ScreenFrames::readList(cards, &error);
    if (frames.isEmpty()) {
        emit finished(false, error);
        return;
    }
    m_running = true;
    m_aborted = false;
    // The engine hands screen-connection values on only while their page is shown.
    m_pageWasShown = m_engine->context().configPageShown;
    m_engine->context().configPageShown = true;
    connect(m_engine, &CommandEngine::ReadScrConnectFromHardware, this, &ScreenConnectionReader::onValue);

    m_readBack.start(cards, SimpleScreen(), StandardScreen());
    m_engine->submit(frames, ListOptions(), this, [this](const ListOutcome &outcome) { listEnded(outcome); });
}

void ScreenConnectionReader::onValue(int desAddr, const QString &code, int data)
{
    if (!m_running)
        return;
    const ScreenReadBack::Outcome out = m_readBack.apply(desAddr, code, data);
    if (out.effect == ScreenReadBack::Effect::Warning) {
        finish(false, out.warning);
        return;
    }
    if (out.effect != ScreenReadBack::Effect::CellsComplete)
        return;
    m_screen = m_readBack.standard();
    m_screen.cells[0] = out.cells;
    m_cells = out.cells;
    finish(true, QString());
}

void ScreenConnectionReader::onListFinished()
{
    // A value is handed on just before its list ends; look once it had its turn.
    QTimer::singleShot(0, this, [this] {
        if (m_running)
            finish(false, QStringLiteral("the read ended before all %1 cards answered; nothing saved").arg(m_cards));
    });
}

void ScreenConnectionReader::finish(bool ok, const QString &error)
{
    // Keeps finished to a single emit, for example when a warning from onValue is followed by the
    // list ending.
    if (!m_running)
        return;
    m_running = false;
    m_engine->context().configPageShown = m_pageWasShown;
    disconnect(m_engine, nullptr, this, nullptr);
    emit finished(ok, error);
}

void ScreenConnectionReader::listEnded(const ListOutcome &outcome)
{
    // Only our own list's end counts: another sender's list may run before ours.
    if (outcome.end == ListOutcome::End::Done) {
        onListFinished();
        return;
    }
    m_aborted = true;
    finish(false, QStringLiteral("the screen connection read was aborted"));
}
