/*
 * Range checks for values about to be written into a cutting table. Each check returns true inside
 * its closed bounds; otherwise it returns false and, when error is non-null, fills it with a
 * translated message naming the value, what it is and both bounds. The card check runs the count,
 * number and rectangle checks in turn and stops at the first failure.
 */
#include "ScreenLimits.h"

#include "CablingPattern.h"

QString ScreenLimits::outOfRangeText(const QString &what, qint64 value, qint64 lo, qint64 hi)
{
    return tr("%1 %2 超出范围（%3～%4）！").arg(what).arg(value).arg(lo).arg(hi);
}

bool ScreenLimits::inRange(qint64 value, qint64 lo, qint64 hi, const QString &what, QString *error)
{
    if (value >= lo && value <= hi)
        return true;
    if (error)
        *error = outOfRangeText(what, value, lo, hi);
    return false;
}

bool ScreenLimits::pattern(qint64 value, QString *error)
{
    return inRange(value, 0, CablingPattern::kCount - 1, patternName(), error);
}

bool ScreenLimits::cards(const QVector<ScreenCard> &cards, qint64 maxNumber, QString *error)
{
    // The count is checked before any card. Because numbers must lie in 1..maxNumber, an output
    // can hold at most maxNumber cards.
    if (!inRange(cards.size(), 0, maxNumber, cardCountName(), error))
        return false;
    for (const ScreenCard &c : cards) {
        if (!inRange(c.number, 1, maxNumber, cardNumberName(), error))
            return false;
        // Each failing rectangle value is reported under the card's own number, so the message
        // says which card is out of range.
        if (!pixel(c.x, ofCard(c.number, startXName()), error) || !pixel(c.y, ofCard(c.number, startYName()), error)
            || !pixel(c.width, ofCard(c.number, widthName()), error)
            || !pixel(c.height, ofCard(c.number, heightName()), error))
            return false;
    }
    return true;
}
