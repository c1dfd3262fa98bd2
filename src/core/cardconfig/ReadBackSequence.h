#pragma once

#include <QStringList>

#include "ReadBackDispatcher.h"

// One "从板卡读取": the chip read, then the read list its reply chooses. The normal list reads
// the chip again; only the first chip reply chooses a list, so a read back never loops.
class ReadBackSequence
{
public:
    struct Step
    {
        QStringList followUp;   // the list to send now (empty: nothing more to send)
        bool ended = false;     // the chip ended the read back (unknown chip or a bad reply)
        int stackIndex = -1;    // the parameter stack page to show, -1 to keep it
        bool changed = false;
        CardMessages messages;
    };

    // The first list; the sequence then waits for the chip reply.
    QStringList start();
    Step onReply(CardConfigModel &model, const QString &code, const QString &data);
    bool awaitingChip() const { return m_awaitingChip; }

private:
    bool m_awaitingChip = false;
};
