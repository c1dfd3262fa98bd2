#pragma once

#include <QString>

#include "CardConfigModel.h"

// Visual refresh rate, gray depth, brightness efficiency, dark-field and line blanking times
// derived from the timing parameters, in single precision as the cards' firmware expects.
class RefreshCalculator
{
public:
    struct Inputs
    {
        float gclkMHz = 0;       // G
        int tDead = 0;           // D
        int scanLines = 0;       // S
        int frameRate = 0;       // F
        bool gclkDouble = false; // X
        int lineGclkCount = 0;   // L
        int lowGrayA = 0;        // A
        int lowGrayB = 0;        // B
    };

    struct Result
    {
        bool valid = false;       // false when S is 0: only the "-1" texts below
        float deadTime = 0;       // tD, us
        float lowGrayTime = 0;    // tL, us
        float rowScanTime = 0;    // tR, us
        int grayFields = 0;       // n
        int refreshRate = -1;     // n x F
        int grayValue = 0;        // v
        int grayDepth = -1;       // b, -1 below 2
        float brightness = 0;     // percent
        float darkFieldTime = 0;  // us
        QString refreshText;      // item 0 of comboBoxRefreshFreq
        QString grayDepthText;    // the text set into comboBoxGrayLevels
        QString brightnessText;   // labelBrightness
        QString darkFieldText;    // label_DarkFieldTime
        QString deadTimeText;     // LblDeadTime
    };

    static Inputs inputsFrom(const CardConfigModel &model);
    static Result calculate(const Inputs &in);
    // Depth for a computed gray value: largest b whose threshold v reaches, -1 below 2.
    static int grayDepth(int grayValue);
    // Recalculates and puts the results into the model's fields, as the page's controls take them:
    // a depth that the gray list does not offer keeps the previous entry.
    static Result apply(CardConfigModel &model);

    // Choosing refresh multiplier position i also picks the single-line GCLK count
    // (position i, or i + 1 with GCLK doubling) before the recalculation. Returns the value of
    // UpdateDoubleFreshRate for MBI5153/MBI5252 (0 or 1024), or -1 when it is not emitted.
    static int applyRefreshMultiplier(CardConfigModel &model, int position);
};
