#pragma once

#include <QCoreApplication>
#include <QString>

// The units the seam view draws: the cabinets themselves, or the light boards inside them
// when the light-board mode is on (then the cabinet must be a whole number of boards).
struct LightBoardGrid
{
    Q_DECLARE_TR_FUNCTIONS(LightBoardGrid)
public:
    int rows = 0;
    int columns = 0;
    int unitWidth = 0;
    int unitHeight = 0;

    struct Wall
    {
        int boxRows = 0;
        int boxColumns = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        bool lightBoards = false;
        int boardWidth = 0;
        int boardHeight = 0;
    };

    // False with "箱体大小或灯板大小配置错误，请重新配置！" when a cabinet is not a whole number of
    // light boards (or a size is not positive); the grid is then left as it was.
    static bool compute(const Wall &wall, LightBoardGrid *out, QString *error);
};
