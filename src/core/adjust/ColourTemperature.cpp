/*
 * Maps between preset indexes, kelvin values and channel triples held in one table, and checks
 * indexes and kelvin values for callers. Index i stands for kelvin(i), so indexFromKelvin and
 * kelvin undo each other on the 100 K grid.
 */
#include "ColourTemperature.h"

#include "GammaLimits.h"

namespace {

// Declared with kCount rows, so each index 0..kCount-1 has a row.
const Rgb kTable[ColourTemperature::kCount] = {
    {254, 207, 58},  {254, 210, 61},  {254, 214, 64},  {254, 217, 67},  {254, 220, 70},  {254, 224, 73},
    {254, 227, 76},  {254, 230, 79},  {254, 232, 82},  {254, 235, 85},  {254, 238, 88},  {254, 240, 91},
    {254, 243, 94},  {254, 245, 97},  {254, 247, 99},  {254, 249, 102}, {254, 251, 105}, {254, 253, 108},
    {254, 254, 110}, {252, 254, 112}, {250, 254, 114}, {249, 254, 115}, {247, 254, 117}, {245, 254, 119},
    {244, 254, 120}, {243, 254, 122}, {241, 254, 124}, {240, 254, 125}, {239, 254, 127}, {238, 254, 128},
    {237, 254, 130}, {236, 254, 131}, {235, 254, 133}, {234, 254, 134}, {233, 254, 135}, {232, 254, 137},
    {231, 254, 138}, {230, 254, 139}, {229, 254, 141}, {229, 254, 142}, {228, 254, 143}, {227, 254, 144},
    {226, 254, 145}, {226, 254, 147}, {225, 254, 148}, {225, 254, 149}, {224, 254, 150}, {223, 254, 151},
    {223, 254, 152}, {222, 254, 153}, {222, 254, 154}, {221, 254, 155}, {221, 254, 156}, {220, 254, 157},
    {220, 254, 158}, {219, 254, 159}};

} // namespace

Rgb ColourTemperature::rgb(int index)
{
    // An index outside the table gives black instead of a read past the array.
    return isIndex(index) ? kTable[index] : Rgb{0, 0, 0};
}

int ColourTemperature::indexOf(int r, int g, int b)
{
    // A linear scan that returns the first row equal to the triple.
    for (int i = 0; i < kCount; ++i) {
        if (kTable[i] == Rgb{r, g, b})
            return i;
    }
    return -1;
}

int ColourTemperature::indexFromKelvin(int kelvin)
{
    // For example, 4150 lies in range but is 150 K off the grid, so it gives -1, while 4200 gives
    // (4200-4000)/100 = 2.
    if (kelvin < kMinKelvin || kelvin > kMaxKelvin || (kelvin - kMinKelvin) % kStepKelvin != 0)
        return -1;
    return (kelvin - kMinKelvin) / kStepKelvin;
}

bool ColourTemperature::checkIndex(int index, QString *error)
{
    // Refuses anything outside 0..55, with inRange writing the message.
    return GammaLimits::inRange(index, 0, kCount - 1, tr("色温序号"), error);
}

bool ColourTemperature::checkKelvin(int kelvin, QString *error)
{
    // The range check runs first, so 4050 passes it and then fails on the grid with its own
    // message.
    if (!GammaLimits::inRange(kelvin, kMinKelvin, kMaxKelvin, tr("色温(K)"), error))
        return false;
    if ((kelvin - kMinKelvin) % kStepKelvin == 0)
        return true;
    if (error)
        *error = tr("色温 %1K 不是%2K的整数倍！").arg(kelvin).arg(kStepKelvin);
    return false;
}
