#pragma once

#include <QCoreApplication>
#include <array>

#include "ScreenLayout.h"

// A rectangular wall of equal cards on one sending card, cabled in one of the serpentine
// patterns: per port block (simple setting) or per area with its own pattern and port
// (advanced setting).
struct SimpleScreen
{
    Q_DECLARE_TR_FUNCTIONS(SimpleScreen)
public:
    enum class Level { Simple = 0, Advanced = 1 };
    // Areas side by side, stacked, or a 2 x 2 square (1 top left, 2 below it, 3 right of 1).
    enum class Arrangement { LeftToRight = 0, TopToBottom = 1, Square = 2 };

    struct Block
    {
        int columns = 0;
        int rows = 0;
        bool operator==(const Block &o) const { return columns == o.columns && rows == o.rows; }
    };
    struct Area
    {
        int columns = 0;
        int rows = 0;
        int pattern = 0;
        int port = 1;
        bool operator==(const Area &o) const
        {
            return columns == o.columns && rows == o.rows && pattern == o.pattern && port == o.port;
        }
    };

    qint64 startX = 0;
    qint64 startY = 0;
    int columns = 0; // the whole wall, as typed; the blocks say what is cabled
    int rows = 0;
    qint64 cardWidth = 0;
    qint64 cardHeight = 0;
    bool virtualMode = false;
    int sendingCard = 1;
    Level level = Level::Simple;
    int pattern = 0;
    std::array<Block, 4> ports{};                                 // simple setting, ports 1..4
    std::array<Area, 4> areas{{{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}}}; // advanced
    int arrangement = 0;

    // The cards of every block, port by port (advanced: area by area). Empty with a message
    // naming the value when a pattern, a block size, an area port or the arrangement is out of
    // range.
    ScreenLayout layout(QString *error) const;

    // Area `area` (0..3) takes `port`; the area that held it gets the area's previous port, so
    // the four areas always hold four different ports.
    static void choosePort(std::array<Area, 4> &areas, int area, int port);

    bool operator==(const SimpleScreen &o) const;
    bool operator!=(const SimpleScreen &o) const { return !(*this == o); }

    static QString arrangementName() { return tr("区域排列方式"); }
    static QString portName() { return tr("BNC口"); }
};
