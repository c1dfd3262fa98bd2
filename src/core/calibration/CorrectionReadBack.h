#pragma once

#include <QString>
#include <QStringList>

// Collects the rows of a coefficient read-back in the order their replies arrive (one frame is
// in flight at a time, so the order is the rows' order).
class CorrectionReadBack
{
public:
    void start(int rows, int columns);
    // The data of a "3302" read reply; false for other codes and when no read-back runs.
    bool take(const QString &code, const QString &data);
    bool isCollecting() const { return m_expected > 0 && m_blocks.size() < m_expected; }
    bool isComplete() const { return m_expected > 0 && m_blocks.size() == m_expected; }
    int received() const { return int(m_blocks.size()); }
    int expected() const { return m_expected; }
    bool hasData() const { return !m_blocks.isEmpty(); }
    QStringList blocks() const { return m_blocks; }

private:
    int m_expected = 0;
    int m_columns = 0;
    QStringList m_blocks;
};
