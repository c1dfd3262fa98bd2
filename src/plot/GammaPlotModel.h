#pragma once

#include "adjust/GammaTable.h"

// What a gamma plot shows: the table about to be sent (or its red, green and blue tables when
// they differ), a power law for comparison and, optionally, an HDR curve.
struct GammaPlotModel
{
    GammaTable table;
    bool hasColours = false;
    GammaTable red, green, blue;
    // The comparison power law in tenths; 0 draws none.
    int comparisonGammaX10 = 22;
    bool hasHdr = false;
    GammaTable hdr;

    // Colour tables are drawn only when they differ from each other; equal ones are the table.
    bool coloursDiffer() const { return hasColours && (red != green || green != blue); }
};
