/*
 * Builds the frame texts, through GammaFrames, that set, read back and save the display adjustment
 * registers. Each setter range-checks its value and returns an empty frame with `error` set on a
 * fault, so callers test isEmpty. Some frames go without a target while others go to all receiving
 * cards. saveToHardwareList joins the setters in a fixed order and ends with the save triggers.
 */
#include "DisplayAdjustFrames.h"

#include "ColourTemperature.h"
#include "CurrentGain.h"
#include "GammaFrames.h"
#include "GammaLimits.h"

namespace {

using Target = GammaFrames::Target;

// A code text and an address text, passed unchanged to GammaFrames::parameterFrame.
struct Register
{
    const char *code;
    const char *address;
};

// Indexed by int(Channel); colourTemperatureFrames and readBackList use rows 0, 1 and 2 as red,
// green and blue.
const Register kChannels[4] = {{"0e02", "cc000000"}, {"0f02", "cd000000"}, {"1002", "ce000000"}, {"1102", "cf000000"}};
// Has only three rows, so gainFrame refuses VR before indexing.
const Register kGains[3] = {{"1202", "a6000000"}, {"1302", "a7000000"}, {"1402", "a8000000"}};
const Register kTests[3] = {{"1902", "a0000000"}, {"1a02", "a2000000"}, {"1b02", "a4000000"}};

// Builds the frame without a target argument, unlike receivingCards.
QString sendingCard(const Register &r, int value, int bytes = 1)
{
    return GammaFrames::parameterFrame(QLatin1String(r.code), QLatin1String(r.address), bytes, value);
}

QString receivingCards(const Register &r, int value, int bytes = 1)
{
    return GammaFrames::parameterFrame(QLatin1String(r.code), QLatin1String(r.address), bytes, value,
                                       Target::AllReceivingCards);
}

// Empty on a value outside 0..kMaxByte, with the message naming `what`.
QString byteFrame(const Register &r, int value, const QString &what, QString *error)
{
    if (!GammaLimits::inRange(value, 0, GammaLimits::kMaxByte, what, error))
        return {};
    return sendingCard(r, value);
}

} // namespace

QString DisplayAdjustFrames::channelName(Channel c)
{
    switch (c) {
    case Channel::Red: return tr("R通道亮度");
    case Channel::Green: return tr("G通道亮度");
    case Channel::Blue: return tr("B通道亮度");
    case Channel::VR: return tr("VR通道亮度");
    }
    // Reached only for a value outside the four listed channels.
    return {};
}

QString DisplayAdjustFrames::gainName(Channel c)
{
    switch (c) {
    case Channel::Red: return tr("R通道电流增益");
    case Channel::Green: return tr("G通道电流增益");
    case Channel::Blue: return tr("B通道电流增益");
    case Channel::VR: break;
    }
    // VR has no current gain and so gets an empty name.
    return {};
}

QString DisplayAdjustFrames::brightnessFrame(int value, QString *error)
{
    return byteFrame({"0002", "bb000000"}, value, brightnessName(), error);
}

QString DisplayAdjustFrames::gammaModeFrame(int mode, QString *error)
{
    if (!GammaLimits::inRange(mode, 0, 1, gammaModeName(), error))
        return {};
    return sendingCard({"0102", "c0000000"}, mode);
}

QString DisplayAdjustFrames::fixedGammaModeFrame(int mode, QString *error)
{
    if (!GammaLimits::inRange(mode, 0, 1, GammaLimits::fixedModeName(), error))
        return {};
    return sendingCard({"0202", "be000000"}, mode);
}

QString DisplayAdjustFrames::fixedGammaValueFrame(int g, QString *error)
{
    if (!GammaLimits::inRange(g, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10, GammaLimits::gammaValueName(), error))
        return {};
    return sendingCard({"0302", "c1000000"}, g);
}

QString DisplayAdjustFrames::channelFrame(Channel c, int value, QString *error)
{
    return byteFrame(kChannels[int(c)], value, channelName(c), error);
}

QStringList DisplayAdjustFrames::colourTemperatureFrames(int index, QString *error)
{
    if (!ColourTemperature::checkIndex(index, error))
        return {};
    const Rgb rgb = ColourTemperature::rgb(index);
    return {sendingCard(kChannels[0], rgb.red), sendingCard(kChannels[1], rgb.green), sendingCard(kChannels[2], rgb.blue)};
}

QString DisplayAdjustFrames::gainFrame(Channel c, int slider, QString *error)
{
    if (c == Channel::VR) {
        if (error)
            *error = noGainText();
        return {};
    }
    // The slider runs 0..63, the six bits CurrentGain describes.
    if (!GammaLimits::inRange(slider, 0, CurrentGain::kMaxSlider, gainName(c), error))
        return {};
    return receivingCards(kGains[int(c)], slider);
}

// On sends 1 and off sends 0; the same holds for the next two frames.
QString DisplayAdjustFrames::brightnessSyncFrame(bool on)
{
    return sendingCard({"1702", "ba000000"}, on ? 1 : 0);
}

QString DisplayAdjustFrames::gainSyncFrame(bool on)
{
    return sendingCard({"1802", "bd000000"}, on ? 1 : 0);
}

QString DisplayAdjustFrames::vrEnableFrame(bool on)
{
    return sendingCard({"1602", "cb000000"}, on ? 1 : 0);
}

QStringList DisplayAdjustFrames::saveTriggerFrames()
{
    // Each register gets 0 and then 1, first without a target and then on all receiving cards.
    return {sendingCard({"4001", "70000000"}, 0), sendingCard({"4001", "70000000"}, 1),
            receivingCards({"4101", "e0000000"}, 0), receivingCards({"4101", "e0000000"}, 1)};
}

QStringList DisplayAdjustFrames::saveToHardwareList(const DisplayAdjustModel &m, QString *error)
{
    QStringList frames;
    // Appends even an empty frame but reports it, so any fault empties the whole list below.
    const auto add = [&frames](const QString &frame) {
        frames << frame;
        return !frame.isEmpty();
    };
    if (!add(brightnessFrame(m.brightness, error)) || !add(gammaModeFrame(m.gammaMode, error)))
        return {};
    // The fixed gamma frames are sent only in mode 0. A valid model gives 2 + 2 + 3 + 4 = 11
    // frames in mode 0 and 9 in mode 1.
    if (m.gammaMode == 0
        && (!add(fixedGammaModeFrame(m.fixedGammaMode, error)) || !add(fixedGammaValueFrame(m.fixedGamma, error))))
        return {};
    const QStringList colour = colourTemperatureFrames(m.colourTempIndex, error);
    if (colour.isEmpty())
        return {};
    return frames + colour + saveTriggerFrames();
}

QStringList DisplayAdjustFrames::readBackList()
{
    // One-byte reads unless told otherwise; two registers below are read as two bytes.
    const auto read = [](const char *code, const char *address, int bytes = 1) {
        return GammaFrames::readFrame(QLatin1String(code), QLatin1String(address), bytes);
    };
    QStringList frames{read("0002", "bb000000"), read("0102", "c0000000"), read("0202", "be000000"),
                       read("0302", "c1000000"), read("0402", "bf000000"), read("0502", "c2000000"),
                       read("0602", "c3000000"), read("0702", "c4000000", 2), read("0802", "c6000000", 2),
                       read("0902", "c8000000"),  read("0a02", "c9000000")};
    // Four 512-byte reads at address zero from all receiving cards.
    for (const char *code : {"0c02", "0c03", "0c04", "0c05"})
        frames << GammaFrames::readFrame(QLatin1String(code), QStringLiteral("00000000"), 512, Target::AllReceivingCards);
    // Reads back only the red, green and blue channel registers, not VR.
    for (int c = 0; c < 3; ++c)
        frames << read(kChannels[c].code, kChannels[c].address);
    return frames;
}

// Checks the brightness first and then each channel, and sends each channel's product with the
// brightness as a two-byte value: for example, 128 × 200 = 25600.
QStringList DisplayAdjustFrames::brightnessTestFrames(int v, int red, int green, int blue, QString *error)
{
    const QString first = brightnessFrame(v, error);
    if (first.isEmpty() || !GammaLimits::inRange(red, 0, GammaLimits::kMaxByte, channelName(Channel::Red), error)
        || !GammaLimits::inRange(green, 0, GammaLimits::kMaxByte, channelName(Channel::Green), error)
        || !GammaLimits::inRange(blue, 0, GammaLimits::kMaxByte, channelName(Channel::Blue), error))
        return {};
    // 255 x 255 still fits the two bytes.
    return {first, receivingCards(kTests[0], v * red, 2), receivingCards(kTests[1], v * green, 2),
            receivingCards(kTests[2], v * blue, 2)};
}
