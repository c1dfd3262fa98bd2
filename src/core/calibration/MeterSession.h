#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "GrayRecord.h"
#include "MeterProtocol.h"

class ControllerLink;
class Prompter;

// The colour meter on its own serial port: connecting (remote mode, set-up), one measurement
// per gray frame the controller has taken, reading the values and keeping the record. One
// meter command is outstanding at a time; one timer watches it. Each block of bytes received
// is one reply, as the meter sends them.
class MeterSession : public QObject
{
    Q_OBJECT
public:
    explicit MeterSession(QObject *parent = nullptr);

    // The meter's port (not owned): a 9600 8N1 serial link, or a simulated meter in tests.
    void setLink(ControllerLink *link);
    ControllerLink *link() const { return m_link; }
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    // Multiplies every meter wait (tests run faster).
    void setTimeScale(double scale) { m_timeScale = scale; }
    // Where records are appended; the trace folder's "GrayCal.txt" unless set.
    void setRecordPath(const QString &path) { m_recordPath = path; }
    QString recordPath() const;

    // Set while the gray measurement dialog (or krmctl's loop) is open: only then does a gray
    // frame the controller took start a measurement.
    void setGrayCalActive(bool active) { m_grayCalActive = active; }
    bool grayCalActive() const { return m_grayCalActive; }

    int meterState() const { return m_state; }
    bool meterReady() const { return m_ready; }
    bool timerActive() const { return m_timer.isActive(); }
    // The wait the timer was last started with, before scaling.
    int timerMs() const { return m_timerMs; }

public slots:
    void SlotConnectToCS2000(const QString &portName);
    // One block of bytes from the meter.
    void readDataForGrayCal(const QByteArray &block);
    // The controller took a frame (code and data as text): a gray frame starts a measurement.
    void controllerAccepted(const QString &code, const QString &data);

signals:
    // For the dialog's connection-state label.
    void stateText(const QString &text);
    void logLine(const QString &line);
    // The meter took both set-up commands.
    void meterConnected();
    void recorded(const GrayRecord &record);
    // A record was made: the loop may take its next step.
    void measurementDone();
    // Meter traffic for the serial monitor.
    void monitorText(const QString &text);
    // Something the loop cannot get past by itself (already shown to the user).
    void failed(const QString &reason);

private:
    void write(MeterProtocol::Command command);
    void startTimer(int ms);
    void stopTimer();
    void onTimeout();
    void refused(const QString &text);
    void notUnderstood(const QByteArray &block);
    void reportConnectFailure();
    void handleData(const QByteArray &block);

    QPointer<ControllerLink> m_link;
    Prompter *m_prompter = nullptr;
    double m_timeScale = 1.0;
    QString m_recordPath;
    bool m_grayCalActive = false;
    int m_state = MeterProtocol::MeterConnecting;
    bool m_ready = false;
    QTimer m_timer;
    int m_timerMs = 0;
    // The gray frame being measured: its record carries this colour and level.
    int m_measuredColour = 0;
    int m_measuredLevel = 0;
};
