#pragma once

#include <QPoint>
#include <QVector>
#include <array>

#include "ScreenLayout.h"

// The grid of a standard screen and the cells clicked on it, per output in click order.
// Output 0 is HDMI, 1..4 the BNC ports.
struct StandardScreen
{
    static constexpr int kOutputs = 5;

    qint64 startX = 0;
    qint64 startY = 0;
    int columns = 0;
    int rows = 0;
    qint64 cardWidth = 0;
    qint64 cardHeight = 0;
    bool hideLine = false;
    bool virtualMode = false;
    bool siteBlank = false; // leave position blank
    int sendingCard = 1;
    std::array<QVector<QPoint>, kOutputs> cells; // QPoint(column, row), both from 0
    std::array<int, kOutputs> startNumbers{{1, 1, 1, 1, 1}};

    // HDMI: the cards of the HDMI list. BNC: the cards of ports 1..4, port by port.
    ScreenLayout layout(bool hdmi) const;
    // The cell a card at pixel (x, y) sits in, or (-1, -1) when it lies outside the grid or
    // the cards have no size.
    QPoint cellAt(qint64 x, qint64 y) const;

    bool operator==(const StandardScreen &o) const;
    bool operator!=(const StandardScreen &o) const { return !(*this == o); }
};
