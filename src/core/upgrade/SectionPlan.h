#pragma once

#include <QtGlobal>

// How a file of `size` bytes is cut into sections of `sectionSize` bytes.
struct SectionPlan
{
    qint64 count = 0;
    int lastLength = 0;

    static SectionPlan of(qint64 size, int sectionSize);
    // Length of section `index` (0 based).
    int length(qint64 index, int sectionSize) const { return index == count - 1 ? lastLength : sectionSize; }
};
