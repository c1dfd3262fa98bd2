#include "SectionPlan.h"

// Ceiling division: 10240 bytes at 5120 give count 2 and lastLength 5120, and 10241 bytes give
// count 3 and lastLength 1.
SectionPlan SectionPlan::of(qint64 size, int sectionSize)
{
    SectionPlan p;
    if (size <= 0 || sectionSize <= 0)
        return p;
    p.count = size / sectionSize;
    const qint64 rest = size % sectionSize;
    if (rest > 0) {
        ++p.count;
        p.lastLength = int(rest);
    } else {
        p.lastLength = sectionSize;
    }
    return p;
}
