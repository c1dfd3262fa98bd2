#pragma once

#include <QString>

// The seven values of a custom gamma curve, as the page sends them after its table.
struct CustomGammaParams
{
    // 0: power curve between the limits; 1: power curve with a linear floor; 2: power curve.
    int curveMode = 0;
    int xmin = 0;        // input levels, one byte each
    int xmax = 255;
    int ymin = 0;        // output levels, two bytes each
    int ymax = 65535;
    int gammaX10 = 22;   // gamma value in tenths
    int pictureQuality = 2; // 1: the exponent is a quarter of the gamma value; 2: the value as is

    // Refuses, naming the value, what no table or frame can carry: a field outside its range,
    // Xmin >= Xmax, Ymin > Ymax.
    bool validate(QString *error) const;
    double exponent() const { return (pictureQuality == 1 ? gammaX10 / 4.0 : double(gammaX10)) / 10.0; }

    bool operator==(const CustomGammaParams &o) const
    {
        return curveMode == o.curveMode && xmin == o.xmin && xmax == o.xmax && ymin == o.ymin && ymax == o.ymax
            && gammaX10 == o.gammaX10 && pictureQuality == o.pictureQuality;
    }
    bool operator!=(const CustomGammaParams &o) const { return !(*this == o); }
};
