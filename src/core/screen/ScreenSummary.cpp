#include "ScreenSummary.h"

#include <climits>

namespace ScreenSummary {

QVector<int> build(int screenIndex, ScreenKind type, const SimpleScreen &simple, const StandardScreen &standard,
                   bool complexVirtualMode)
{
    // Pixel values are 64-bit in the models; the summary is only logged, so a value out of
    // int range is saturated rather than wrapped.
    const auto v = [](qint64 x) { return int(qBound<qint64>(INT_MIN, x, INT_MAX)); };
    QVector<int> s;
    s.reserve(kSize);
    s << screenIndex << int(type);
    s << v(simple.startX) << v(simple.startY) << int(simple.virtualMode) << simple.columns << simple.rows
      << v(simple.cardHeight) << v(simple.cardWidth) << simple.sendingCard << int(simple.level) << simple.pattern;
    for (const SimpleScreen::Block &b : simple.ports)
        s << b.columns << b.rows;
    for (const SimpleScreen::Area &a : simple.areas)
        s << a.columns << a.rows << a.pattern << a.port;
    s << simple.arrangement;
    s << v(standard.startX) << v(standard.startY) << int(standard.virtualMode) << standard.columns << standard.rows
      << v(standard.cardWidth) << v(standard.cardHeight) << int(standard.hideLine) << int(standard.siteBlank)
      << standard.sendingCard;
    s << int(complexVirtualMode);
    return s;
}

} // namespace ScreenSummary
