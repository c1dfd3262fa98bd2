#pragma once

// The values of the display adjustment page, as plain numbers: the page fills it from its
// controls, the core builds frames and files from it.
struct DisplayAdjustModel
{
    int brightness = 255;        // 0..255
    int gammaMode = 0;           // 0 fixed, 1 custom
    int fixedGammaMode = 0;      // 0 mode A, 1 mode B
    int fixedGamma = 22;         // tenths (22 is 2.2)
    int colourTempIndex = 25;    // 0..55, 4000 + 100 x index K
    int red = 243, green = 254, blue = 122, vr = 0;   // channel brightness 0..255
    int gainRed = 0, gainGreen = 0, gainBlue = 0;      // current-gain slider values
    bool brightnessSync = false, gainSync = false, gainEnabled = false, vrEnabled = false;

    bool operator==(const DisplayAdjustModel &o) const
    {
        return brightness == o.brightness && gammaMode == o.gammaMode && fixedGammaMode == o.fixedGammaMode
            && fixedGamma == o.fixedGamma && colourTempIndex == o.colourTempIndex && red == o.red
            && green == o.green && blue == o.blue && vr == o.vr && gainRed == o.gainRed && gainGreen == o.gainGreen
            && gainBlue == o.gainBlue && brightnessSync == o.brightnessSync && gainSync == o.gainSync
            && gainEnabled == o.gainEnabled && vrEnabled == o.vrEnabled;
    }
    bool operator!=(const DisplayAdjustModel &o) const { return !(*this == o); }
};
