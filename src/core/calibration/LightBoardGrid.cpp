/*
 * Works out the rows, columns and unit size of the seam grid. It uses whole cabinets, or light
 * boards when that mode is on. On any refusal, `out` is left as it was.
 */
#include "LightBoardGrid.h"

bool LightBoardGrid::compute(const Wall &w, LightBoardGrid *out, QString *error)
{
    const auto refuse = [error] {
        *error = tr("箱体大小或灯板大小配置错误，请重新配置！");
        return false;
    };
    if (w.boxRows <= 0 || w.boxColumns <= 0 || w.boxWidth <= 0 || w.boxHeight <= 0)
        return refuse();
    if (!w.lightBoards) {
        *out = LightBoardGrid{w.boxRows, w.boxColumns, w.boxWidth, w.boxHeight};
        return true;
    }
    // For example, 2 cabinet rows of height 256 with boards of height 64 give 2 × 256 / 64 = 8
    // rows. Columns work the same way, using widths.
    if (w.boardWidth <= 0 || w.boardHeight <= 0 || w.boxWidth % w.boardWidth != 0 || w.boxHeight % w.boardHeight != 0)
        return refuse();
    *out = LightBoardGrid{w.boxRows * w.boxHeight / w.boardHeight, w.boxColumns * w.boxWidth / w.boardWidth, w.boardWidth,
                          w.boardHeight};
    return true;
}
