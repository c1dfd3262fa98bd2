#pragma once

#include <QString>
#include <QStringList>

// Sets the board byte of each frame from the board selection and appends the checksum.
namespace BoardStamper {

struct Result
{
    QStringList frames;  // with checksum
    QString refusal;     // non-empty: the whole list is refused with this warning
};

// selection: 0 or negative for all boards, N for board N.
Result stamp(const QStringList &frames, int selection);

} // namespace BoardStamper
