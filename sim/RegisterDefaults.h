#pragma once

#include <QByteArray>
#include <QString>

// Values a never-written register reads back as, so that a fresh read back gives a
// working configuration instead of zeros (a zero refresh rate or gray level is refused
// by the pages). Registers not listed read as zeros.
namespace RegisterDefaults {

struct Context
{
    int board = 1;       // 1-based position in the chain
    int boardCount = 1;
    int cabinetColumns = 128;
    int cabinetRows = 128;
};

// The default data for a read of `code`, or an empty array when there is none.
QByteArray value(const QString &code, const Context &context);

} // namespace RegisterDefaults
