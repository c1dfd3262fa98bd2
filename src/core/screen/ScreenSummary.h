#pragma once

#include <QVector>

#include "ScreenLayout.h"
#include "SimpleScreen.h"
#include "StandardScreen.h"

// The 48 values that describe every setting of the page, logged with each send and carried
// beside the port vectors; never sent to the cards. Order: screen index, screen type; simple
// screen (start X, start Y, virtual mode, columns, rows, card height, card width, sending
// card, setting level, pattern, columns and rows of ports 1..4, columns, rows, pattern and
// port of areas 1..4, area arrangement); standard screen (start X, start Y, virtual mode,
// columns, rows, card width, card height, hide lines, leave blank, sending card); complex
// screen virtual mode.
namespace ScreenSummary {

constexpr int kSize = 48;

QVector<int> build(int screenIndex, ScreenKind type, const SimpleScreen &simple, const StandardScreen &standard,
                   bool complexVirtualMode);

} // namespace ScreenSummary
