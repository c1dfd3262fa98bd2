/*
 * Implements the inclusive range check and the translated messages that name a rejected gamma
 * value and its allowed range.
 */
#include "GammaLimits.h"

// Takes qint64 so a value too wide for int or quint16 is compared as it is and reported, not
// wrapped; `error` may be null.
bool GammaLimits::inRange(qint64 value, qint64 lo, qint64 hi, const QString &what, QString *error)
{
    if (value >= lo && value <= hi)
        return true;
    if (error)
        *error = outOfRangeText(what, value, lo, hi);
    return false;
}

QString GammaLimits::outOfRangeText(const QString &what, qint64 value, qint64 lo, qint64 hi)
{
    return tr("%1 %2 超出范围（%3～%4）！").arg(what).arg(value).arg(lo).arg(hi);
}

QString GammaLimits::entryOutOfRangeText(int index, qint64 value)
{
    return tr("Gamma表第%1项 %2 超出范围（0～65535）！").arg(index).arg(value);
}

// `largest` is the biggest entry that survives the shift, 0xFFFF >> shift: 4095 for a shift of 4.
QString GammaLimits::shiftOverflowText(int index, int value, int shift, int largest)
{
    return tr("Gamma表第%1项 %2 补偿左移%3位后超出16位（最大可为 %4）！").arg(index).arg(value).arg(shift).arg(largest);
}

QString GammaLimits::xOrderText(int xmin, int xmax)
{
    return tr("Xmin %1 必须小于 Xmax %2！").arg(xmin).arg(xmax);
}

QString GammaLimits::yOrderText(int ymin, int ymax)
{
    return tr("Ymin %1 不能大于 Ymax %2！").arg(ymin).arg(ymax);
}

QString GammaLimits::tableLengthText(int count)
{
    return tr("Gamma表有 %1 项，应为 256、1024 或 4096 项！").arg(count);
}
