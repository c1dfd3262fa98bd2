/*
 * Steps the gray level down from the upper to the lower bound for each colour in the order list.
 * The single-shot timer drives each step. A step sends one frame and then waits. `measurementDone`
 * restarts the timer unless a stop was requested, so one measurement always sits between two
 * steps. When the last colour is done, a stop is marked, and the next `measurementDone` ends the
 * loop.
 */
#include "GrayLoop.h"

#include "GrayRecord.h"
#include "adjust/GammaFrames.h"
#include "engine/Prompter.h"

GrayLoop::GrayLoop(QObject *parent) : QObject(parent)
{
    m_order = {GrayRecord::White, GrayRecord::Red, GrayRecord::Green, GrayRecord::Blue};
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &GrayLoop::SlotCollectData);
}

void GrayLoop::setUp(int up)
{
    m_up = up;
    m_level = up;
}

QString GrayLoop::stepFrame(int colour, int level)
{
    return GammaFrames::parameterFrame(GrayRecord::codeOfColour(colour), QStringLiteral("bb000000"), 2, level);
}

bool GrayLoop::start()
{
    if (m_busy && m_busy()) {
        if (m_prompter)
            m_prompter->warning(tr("警告"), tr("正在发送其他指令，请稍后再试！"));
        return false;
    }
    if (!m_meterConnected) {
        if (m_prompter)
            m_prompter->warning(tr("失败"), tr("先连接CS2000再开始采集数据！"));
        return false;
    }
    m_stopRequested = false;
    resetProgress();
    // The pause is scaled but never below 1 ms. For example, a scale of 0.001 gives 0.2 ms, which
    // is raised to 1.
    m_stepTimer.start(qMax(1, int(kStepPauseMs * m_timeScale)));
    emit logLine(QString());
    emit logLine(tr("开始测试......"));
    return true;
}

void GrayLoop::stop()
{
    m_stopRequested = true;
    m_stepTimer.stop();
    emit logLine(tr("测试结束！"));
    emit finished();
}

void GrayLoop::measurementDone()
{
    if (!m_stopRequested) {
        m_stepTimer.start(qMax(1, int(kStepPauseMs * m_timeScale)));
        return;
    }
    emit logLine(tr("测试结束！"));
    emit finished();
}

void GrayLoop::SlotCollectData()
{
    m_stepTimer.stop();
    // Counts up from the lower end as the level goes down, inside the range set at the start.
    emit progressValue(m_low + m_up - m_level);
    emit Send({stepFrame(m_colour, m_level)});
    // The lower level itself is sent once. Only after that does the loop move to the next colour.
    if (m_low < m_level) {
        --m_level;
        return;
    }
    const int next = nextColour(m_colour);
    if (next < 0) {
        // Marking the stop here makes the measurement of this last frame end the loop instead of
        // starting another step.
        m_stopRequested = true;
        emit allColoursSent();
        if (m_prompter)
            m_prompter->information(tr("提示"), tr("所有颜色灰度测试已完成！"));
        return;
    }
    m_colour = next;
    m_level = m_up;
    emit colourChanged(next);
    resetProgress();
}

int GrayLoop::nextColour(int colour) const
{
    const int at = m_order.indexOf(colour);
    // A colour that is not in the order, or the last colour in it, gives -1, which ends the loop.
    return at >= 0 && at + 1 < m_order.size() ? m_order.at(at + 1) : -1;
}

void GrayLoop::resetProgress()
{
    emit progressRange(m_low, m_up);
    emit progressValue(m_low);
}
