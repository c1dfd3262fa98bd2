#pragma once

#include <QCoreApplication>
#include <QString>

// The gray test of the gamma page: one output level per channel written to the sending card,
// two bytes little endian at address "bb000000".
class GrayTestFrames
{
    Q_DECLARE_TR_FUNCTIONS(GrayTestFrames)
public:
    enum class Channel { White, Red, Green, Blue };

    static QString code(Channel channel);
    // The log title of the channel's frame.
    static QString title(Channel channel);
    // Empty, with a message naming the value, for a level outside 0..65535.
    static QString frame(Channel channel, int level, QString *error);
};
