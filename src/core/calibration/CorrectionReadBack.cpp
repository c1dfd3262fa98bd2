/*
 * `start` sets how many rows to expect (a negative count becomes zero) and clears earlier rows.
 * `take` then adds lowercase replies only until that count is reached.
 */
#include "CorrectionReadBack.h"

void CorrectionReadBack::start(int rows, int columns)
{
    m_expected = qMax(0, rows);
    m_columns = columns;
    m_blocks.clear();
}

bool CorrectionReadBack::take(const QString &code, const QString &data)
{
    if (code != QLatin1String("3302") || !isCollecting())
        return false;
    m_blocks << data.toLower();
    return true;
}
