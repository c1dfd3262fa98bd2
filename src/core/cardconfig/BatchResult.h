#pragma once

#include <QStringList>

#include "CardMessage.h"

// Frame texts without checksum (the engine appends it) and the warnings met on the way;
// a warning omits only its own frame.
struct BatchResult
{
    QStringList frames;
    CardMessages messages;

    // prefix + value as big-endian hex of the register width. A value that does not fit is
    // reported under the parameter's name and its frame left out, never cut to fit.
    void add(const char *prefix, qint64 value, int bytes, const QString &what);
    void warn(const QString &text);

    BatchResult &operator+=(const BatchResult &o)
    {
        frames += o.frames;
        messages += o.messages;
        return *this;
    }
};
