/*
 * Runs one read back. start marks the sequence as waiting and returns the chip read batch. onReply
 * passes every reply to the dispatcher, and only the first "0300" reply seen while waiting picks
 * the follow-up list or ends the sequence.
 */
#include "ReadBackSequence.h"

#include "TransferBatches.h"

QStringList ReadBackSequence::start()
{
    m_awaitingChip = true;
    return TransferBatches::readChipBatch();
}

ReadBackSequence::Step ReadBackSequence::onReply(CardConfigModel &model, const QString &code, const QString &data)
{
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(model, code, data);
    Step step;
    step.changed = o.changed;
    step.messages = o.messages;
    // Once the first chip reply has been taken, later "0300" replies only update the model.
    if (!m_awaitingChip || code.compare(QLatin1String("0300"), Qt::CaseInsensitive) != 0)
        return step;
    m_awaitingChip = false;
    step.stackIndex = o.stackIndex;
    switch (o.next) {
    case ReadBackDispatcher::Next::NormalList:
        step.followUp = TransferBatches::normalReadList();
        break;
    case ReadBackDispatcher::Next::Icnd2065List:
        step.followUp = TransferBatches::icnd2065ReadList();
        break;
    default:
        step.ended = true;
        break;
    }
    return step;
}
