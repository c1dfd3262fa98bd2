#pragma once

#include <QCoreApplication>

struct Rgb
{
    int red, green, blue;
    bool operator==(const Rgb &o) const { return red == o.red && green == o.green && blue == o.blue; }
};

// The colour temperature presets: 56 rows of red, green and blue channel brightness, row i
// for 4000 + 100 x i kelvin.
class ColourTemperature
{
    Q_DECLARE_TR_FUNCTIONS(ColourTemperature)
public:
    static constexpr int kCount = 56;
    static constexpr int kMinKelvin = 4000;
    static constexpr int kStepKelvin = 100;
    static constexpr int kMaxKelvin = kMinKelvin + (kCount - 1) * kStepKelvin; // 9500

    // The row of `index` (0..kCount-1); {0, 0, 0} outside the table.
    static Rgb rgb(int index);
    // The row equal to (r, g, b), or -1 when none is.
    static int indexOf(int r, int g, int b);
    static int kelvin(int index) { return kMinKelvin + kStepKelvin * index; }
    // The row of a kelvin value; -1 outside 4000..9500 or off the 100 K grid.
    static int indexFromKelvin(int kelvin);

    static bool isIndex(int index) { return index >= 0 && index < kCount; }
    // Refuses, naming the value, an index outside the table or kelvin off the table's grid.
    static bool checkIndex(int index, QString *error);
    static bool checkKelvin(int kelvin, QString *error);
};
