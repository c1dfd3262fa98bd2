#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <QStringList>
#include <QTimer>

class Prompter;

// The gray measurement loop: the wall shows one colour at one gray level after another, from
// the upper level down to the lower one, colour after colour. Each step writes one gray frame
// to the sending card; the meter measures once the controller has taken it, and the loop takes
// its next step 200 ms after the record (measurementDone). The dialog and krmctl wire it.
class GrayLoop : public QObject
{
    Q_OBJECT
public:
    explicit GrayLoop(QObject *parent = nullptr);

    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    // True while the engine sends or holds other lists: the loop never starts behind them
    // (its measurements follow its own gray frames, one by one).
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Multiplies the step pause (tests run faster).
    void setTimeScale(double scale) { m_timeScale = scale; }

    // The colours in the order the loop takes them; a colour is followed by the next one
    // in this list. White, red, green, blue unless set.
    void setOrder(const QList<int> &colours) { m_order = colours; }
    QList<int> order() const { return m_order; }

    void setLow(int low) { m_low = low; }
    // Also the level of the next step.
    void setUp(int up);
    int low() const { return m_low; }
    int up() const { return m_up; }

    // The gray level of the next step and the colour being measured (GrayRecord::Colour).
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int colour() const { return m_colour; }
    void setColour(int colour) { m_colour = colour; }

    void setMeterConnected(bool connected) { m_meterConnected = connected; }
    bool meterConnected() const { return m_meterConnected; }
    bool stopRequested() const { return m_stopRequested; }
    bool stepPending() const { return m_stepTimer.isActive(); }

    // The one frame of a step.
    static QString stepFrame(int colour, int level);
    static constexpr int kStepPauseMs = 200;

public slots:
    // Refused with the warning while the meter is not ready.
    bool start();
    void stop();
    // After a record: the next step, or "测试结束！" when the loop was stopped.
    void measurementDone();
    void SlotCollectData();

signals:
    void Send(const QStringList &frames);
    // The loop moved on to another colour (the dialog checks its button).
    void colourChanged(int colour);
    void progressRange(int minimum, int maximum);
    void progressValue(int value);
    void logLine(const QString &line);
    // Every colour of the order was sent; its last measurement is still to come.
    void allColoursSent();
    void finished();

private:
    int nextColour(int colour) const;
    void resetProgress();

    Prompter *m_prompter = nullptr;
    double m_timeScale = 1.0;
    QList<int> m_order;
    int m_low = 0;
    int m_up = 0;
    int m_level = 0;
    int m_colour = 0;
    bool m_meterConnected = false;
    std::function<bool()> m_busy;
    bool m_stopRequested = false;
    QTimer m_stepTimer;
};
