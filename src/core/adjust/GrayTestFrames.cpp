/*
 * Maps each gray-test channel to its frame code and log title, and builds the level frame through
 * GammaFrames::parameterFrame once the level is checked against 0..65535.
 */
#include "GrayTestFrames.h"

#include "GammaFrames.h"
#include "GammaLimits.h"

QString GrayTestFrames::code(Channel channel)
{
    switch (channel) {
    case Channel::White: return QStringLiteral("1103");
    case Channel::Red: return QStringLiteral("0e03");
    case Channel::Green: return QStringLiteral("0f03");
    case Channel::Blue: return QStringLiteral("1003");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString GrayTestFrames::title(Channel channel)
{
    switch (channel) {
    case Channel::White: return QStringLiteral("白色亮度设置指令：");
    case Channel::Red: return QStringLiteral("红色亮度设置指令：");
    case Channel::Green: return QStringLiteral("绿色亮度设置指令：");
    case Channel::Blue: return QStringLiteral("蓝色亮度设置指令：");
    }
    return QString();
}

QString GrayTestFrames::frame(Channel channel, int level, QString *error)
{
    // A wider level would wrap into another, valid-looking one.
    if (!GammaLimits::inRange(level, 0, GammaLimits::kMaxEntry, tr("灰度值"), error))
        return QString();
    // Two bytes to the sending card, the default target: level 256 (0x0100) goes as "0001".
    return GammaFrames::parameterFrame(code(channel), QStringLiteral("bb000000"), 2, level);
}
