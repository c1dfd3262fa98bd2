#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "BoardProbe.h"
#include "NetworkProbe.h"
#include "link/ControllerLink.h"

class CommandEngine;
class ControllerLink;
class LinkTurns;
class Prompter;
class SerialLink;

// Finds the controller and counts the boards: automatic opening at start-up, reconnect,
// enumeration of the board selection, the card-count read list and the communication
// test. Every wait is a timer; results and status texts leave as signals.
//
// Detection takes turns with the engine's lists on the link (the engine's LinkTurns):
// each request becomes a job that runs when the link is free, one job at a time. A request
// equal to one already running or waiting joins it and gets its result, instead of
// cancelling it. detectBoard and probeSystem are the raw steps for whoever already holds
// the link (the engine's reconnect after a reset runs inside its list).
class SystemDetector : public QObject
{
    Q_OBJECT
public:
    explicit SystemDetector(SerialLink *link, QObject *parent = nullptr);

    void setEngine(CommandEngine *engine);
    void setNetworkLink(ControllerLink *link)
    {
        m_network = link;
        m_netProbe.setLink(link);
    }
    void setPrompter(Prompter *prompter);
    void setTimeScale(double scale);
    void setPortSource(std::function<QStringList()> source) { m_probe.setPortSource(std::move(source)); }
    // The status bar dialog's network mode: no serial scan then.
    void setNetworkMode(bool on) { m_networkMode = on; }

    // Detection of one board, result through the callback. Raw: the caller holds the link.
    void detectBoard(int board, std::function<void(bool)> done);
    // Board 1 on the serial ports, or the controller on the network link. Raw as above.
    void probeSystem(bool network, std::function<void(bool)> done);
    // probeSystem as a job that waits for its turn on the link.
    void findSystem(bool network, std::function<void(bool)> done);
    // Ends a raw probe under way (its callback gets false).
    void cancelProbes();
    // Boards 1, 2, ... until one does not answer; the callback gets the count. A job.
    void enumerate(std::function<void(int)> done);
    // Any other detection-side use of the link (record reads): run(finished) starts when
    // the link is free and must call finished() once; after() runs when it has. A job;
    // a non-empty key joins an equal job.
    void runOnLink(const QString &key, std::function<void(std::function<void()>)> run,
                   std::function<void()> after = nullptr);

    bool isRunning() const { return m_probe.isRunning() || m_netProbe.isRunning() || !m_jobs.isEmpty(); }
    bool serialConnected() const { return m_serialConnected; }
    int connectedBoardCount() const { return m_boardCount; }
    QStringList boardEntries() const { return m_entries; }
    int autoOpenAttempts() const { return m_autoOpenAttempts; }
    QString foundPort() const { return m_lastPort; }
    // The serial ports the last scan went through (for saying what a failed search tried).
    QStringList scannedPorts() const { return m_probe.scannedPorts(); }
    BoardProbe *probe() { return &m_probe; }

    // The read list SlotGetCardCount sends for each board.
    static QStringList cardCountReadList(int boardCount);

public slots:
    void startAutoOpen();
    void stopAutoOpen();
    void COMDialogAutoOpen();
    void SLOTSysReconnectTimer();
    void on_action_Reconnect_triggered();
    void SlotGetCardCount();
    void SLOTTestCommunication();
    void SlotResetConnectCardCount();
    // A page that knows the cards better than the last count (the screen layout just sent).
    void setConnectedBoardCount(int count);

signals:
    void connectionText(const QString &text);
    void statusLabel(const QString &text);
    void statusMessage(const QString &text, int timeoutMs);
    void serialIndicator(bool on);
    void networkIndicator(bool on);
    void boardEntriesChanged(const QStringList &entries);
    void boardCountChanged(int count);
    void testCommunicationResult(const QString &text);
    void reconnectFinished(bool found);
    // Automatic opening or a reconnect looks for the controller, and its answer.
    void searchStarted();
    void searchEnded(bool found);
    void enumerationFinished(int count);

private:
    struct Job
    {
        quint64 id = 0;
        QString key;
        std::function<void(std::function<void()>)> run;
        QList<std::function<void()>> after;
    };

    void submit(const QString &key, std::function<void(std::function<void()>)> run, std::function<void()> after);
    void startJobs();
    void runFrontJob();
    void jobDone(quint64 id);
    LinkTurns *turns() const;
    void setConnected(bool connected);
    void serialDetect(int board, std::function<void(bool)> done);
    void enumerateFrom(int board, int triesLeft);
    void finishEnumeration(int count);
    void afterMs(int ms, std::function<void()> fn);

    QPointer<SerialLink> m_link;
    QPointer<ControllerLink> m_network;
    QPointer<CommandEngine> m_engine;
    Prompter *m_prompter;
    BoardProbe m_probe;
    NetworkProbe m_netProbe;
    QList<Job> m_jobs;
    bool m_jobActive = false;
    quint64 m_nextJobId = 0;
    bool m_findResult = false;
    double m_timeScale = 1.0;
    bool m_networkMode = false;
    bool m_serialConnected = false;
    int m_boardCount = 0;
    QStringList m_entries;
    QString m_lastPort;
    std::function<void(int)> m_enumDone;
    int m_autoOpenAttempts = 0;
    QTimer m_autoOpenTimer;
    QTimer m_reconnectTimer;
    quint64 m_run = 0;
};
