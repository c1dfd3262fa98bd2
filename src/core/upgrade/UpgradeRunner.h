#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "engine/CommandEngine.h"

class SystemDetector;

// Runs one upgrade list through the engine and tells how it ended. It marks the engine
// context for the upgrade (the reset wait and reconnect after "2002" run only inside a
// transfer, and the "2102" pause needs the per-board time) and puts it back afterwards.
// The window and krmctl use it alike, so both judge an upgrade the same way.
//
// When the list ends without the engine's own reset wait (frames to all boards of an HDMI
// system get no reply; the engine knows an FPGA upgrade only by the sending card's start
// code; the "2005" end code), the runner waits for the reset and finds the system again
// the way the engine does, so an upgrade is called good only when the system answered.
class UpgradeRunner : public QObject
{
    Q_OBJECT
public:
    explicit UpgradeRunner(CommandEngine *engine, QObject *parent = nullptr);

    // The setting Upgrade/MsPerBoard until set here.
    void setMsPerBoard(int ms) { m_msPerBoard = ms; }
    // Without one, a list that ended without the engine's reset wait counts as done unconfirmed.
    void setDetector(SystemDetector *detector);
    int msPerBoard() const { return m_msPerBoard; }
    bool isRunning() const { return m_running; }
    // The cards answered the end frame, reset, and the system was found again.
    bool resetAndReconnected() const { return m_resetSeen && m_reconnected; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

    static QString busyText();
    static QString doneText();
    static QString linkFailedText();
    static QString refusedText(const QList<CommandEngine::Refusal> &refused);
    // The reset wait with the seconds still to go.
    static QString resetWaitText(bool mcu, int secondsLeft);

public slots:
    // Hands the list to the engine; the outcome comes as finished(), also when refused.
    void start(const QStringList &frames);

signals:
    void progress(int sent, int total);
    void waitText(const QString &text);
    void statusText(const QString &text);
    void finished(bool ok, const QString &message);

private:
    void end(bool ok, const QString &message);
    void listDone();
    void reconnect(int attemptsLeft);
    // Counts the reset wait down in statusText, once a second, until stopCountdown().
    void startCountdown(int ms);
    void stopCountdown();
    void countdownTick();

    QPointer<CommandEngine> m_engine;
    SystemDetector *m_detector = nullptr;
    QPointer<QObject> m_detectorAlive; // SystemDetector is only declared here
    bool m_mcu = true;
    quint64 m_run = 0;
    int m_msPerBoard = 0;
    bool m_running = false;
    bool m_resetSeen = false;
    bool m_reconnected = false;
    bool m_savedConfigSending = false;
    QList<QMetaObject::Connection> m_connections;
    QElapsedTimer m_clock;
    QTimer m_countdown;
    QElapsedTimer m_countdownClock;
    int m_countdownMs = 0;
};
