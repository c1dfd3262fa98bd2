#include "CurrentGain.h"

#include <cmath>

int CurrentGain::slider(double shown)
{
    // The +1 puts a value typed 0.01 below a step (27.34 for 27.35) on that step.
    return int(std::lround(shown * 100.0 + 1.0) - 1250) / 297;
}
