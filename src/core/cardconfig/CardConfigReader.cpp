/*
 * Runs one read back of the card configuration through the command engine. start copies the seed
 * model, resets the ReadBackSequence and connects to the engine's DisplayPara signal. Each reply
 * goes through the sequence, which fills the model and may ask for a follow-up list; send submits
 * that list and counts it. Once every submitted list has ended and no chip reply is pending,
 * finish emits finished once and disconnects from the engine.
 */
#include "CardConfigReader.h"

#include <QTimer>

#include "TransferBatches.h"
#include "engine/CommandEngine.h"

CardConfigReader::CardConfigReader(CommandEngine *engine, QObject *parent) : QObject(parent), m_engine(engine) {}

QStringList CardConfigReader::requestFrames()
{
    return TransferBatches::readChipBatch() + TransferBatches::normalReadList() + TransferBatches::icnd2065ReadList();
}

void CardConfigReader::start(const CardConfigModel &start)
{
    m_model = start;
    m_sequence = ReadBackSequence();
    m_running = true;
    m_aborted = false;
    connect(m_engine, &CommandEngine::DisplayPara, this, &CardConfigReader::onValue);
    send(m_sequence.start());
}

void CardConfigReader::send(const QStringList &frames)
{
    // The count lets onListFinished run only after the last outstanding list ends, including
    // follow-ups sent from replies.
    ++m_outstanding;
    // Only our own lists' ends count: another sender's list may run before ours.
    m_engine->submit(frames, ListOptions(), this, [this](const ListOutcome &outcome) {
        --m_outstanding;
        // After finish, late list ends only lower the count.
        if (!m_running)
            return;
        // Any end other than Done stops the whole read, sets aborted() and reports failure.
        if (outcome.end != ListOutcome::End::Done) {
            m_aborted = true;
            finish(false, QStringLiteral("the configuration read was aborted"));
            return;
        }
        if (m_outstanding == 0)
            onListFinished();
    });
}

void CardConfigReader::onValue(const QString &code, const QString &data)
{
    if (!m_running)
        return;
    const ReadBackSequence::Step step = m_sequence.onReply(m_model, code, data);
    if (!step.messages.isEmpty())
        emit messages(step.messages);
    // The sequence ends the read when the chip reply names an unknown chip; data is that reply,
    // quoted in the error.
    if (step.ended)
        finish(false, QStringLiteral("module chip unknown, read stopped (chip %1)").arg(data));
    else if (!step.followUp.isEmpty())
        send(step.followUp);
}

void CardConfigReader::onListFinished()
{
    if (!m_running)
        return;
    // The chip's value arrives just after its list ends; look again once it had its turn.
    if (m_sequence.awaitingChip()) {
        // Deferred by one event-loop turn; the conditions are checked again because a reply or a
        // new list may arrive in between.
        QTimer::singleShot(0, this, [this] {
            if (m_running && m_outstanding == 0 && m_sequence.awaitingChip())
                finish(false, QStringLiteral("no chip reply"));
        });
        return;
    }
    finish(true, QString());
}

void CardConfigReader::finish(bool ok, const QString &error)
{
    if (!m_running)
        return;
    m_running = false;
    // Drops every connection from the engine to this reader, not only DisplayPara.
    disconnect(m_engine, nullptr, this, nullptr);
    emit finished(ok, error);
}
