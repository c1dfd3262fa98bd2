#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "DisplayAdjustModel.h"

// Frames of the display adjustment (without checksum). Every builder checks its values first
// and, for a value out of range, returns an empty text or list and a message naming the value:
// nothing half-built goes out.
class DisplayAdjustFrames
{
    Q_DECLARE_TR_FUNCTIONS(DisplayAdjustFrames)
public:
    enum class Channel { Red, Green, Blue, VR };

    // The percentage beside the brightness slider: 255 shows 100, 128 shows 50.
    static int brightnessPercent(int brightness) { return brightness * 100 / 255; }

    static QString brightnessFrame(int value, QString *error = nullptr);                 // "0002"
    static QString gammaModeFrame(int mode, QString *error = nullptr);                   // "0102"
    static QString fixedGammaModeFrame(int mode, QString *error = nullptr);              // "0202"
    static QString fixedGammaValueFrame(int g, QString *error = nullptr);                // "0302"
    static QString channelFrame(Channel c, int value, QString *error = nullptr); // "0e02","0f02","1002","1102"
    // The red, green and blue channel frames of a colour temperature row.
    static QStringList colourTemperatureFrames(int index, QString *error = nullptr);
    // To every receiving card: "1202", "1302", "1402"; the VR channel has no current gain.
    static QString gainFrame(Channel c, int slider, QString *error = nullptr);
    static QString brightnessSyncFrame(bool on);                                          // "1702"
    static QString gainSyncFrame(bool on);                                                // "1802"
    static QString vrEnableFrame(bool on);                                                // "1602"
    // "4001" 00, 01 to the sending card, then "4101" 00, 01 to every receiving card.
    static QStringList saveTriggerFrames();

    // Brightness, gamma mode, (fixed gamma mode and value), the colour temperature row's
    // red, green and blue, then the save triggers.
    static QStringList saveToHardwareList(const DisplayAdjustModel &m, QString *error = nullptr);
    // The read requests of the page: brightness, gamma mode, fixed gamma mode and value, the
    // custom gamma parameters, the four gamma tables, then red, green and blue.
    static QStringList readBackList();
    // One step of the brightness test: "0002" with v, then "1902", "1a02", "1b02" with
    // v x red, v x green, v x blue as two bytes each.
    static QStringList brightnessTestFrames(int v, int red, int green, int blue, QString *error = nullptr);

    static QString brightnessName() { return tr("亮度"); }
    static QString channelName(Channel c);
    static QString gainName(Channel c);
    static QString gammaModeName() { return tr("Gamma模式"); }
    static QString noGainText() { return tr("VR通道没有电流增益！"); }
};
