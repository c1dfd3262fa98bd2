#pragma once

// How a front end uses the engine:
//  - Create one CommandEngine for the run; give it a Prompter (message boxes, stderr or a
//    test script), the serial link (setSerialLink) and the network link (setNetworkLink),
//    and the probe that finds the controller again after an MCU/FPGA reset (setResetProbe;
//    the detector installs its own).
//  - Keep context() current from the status bar and pages: link choice, board selection,
//    product type, board count, the configuration and calibration page flags.
//  - Connect each page's Send(QStringList) to SendCommand. Read replies come back through
//    ReadFromHardware (both forms), DisplayPara, ProdPar, ReadScrConnectFromHardware...
//    and statusBarDisplay; pages filter by the code text they asked for.
//  - Show frameSent/frameReceived in the command view (CommandViewLine) and the serial
//    monitor; waitText/waitVisible drive the wait dialog, progressChanged the progress
//    bar, connectionText/statusLabel/statusMessage the status bar, pageStatusText the
//    configuration page's status line. listFinished/listAborted tell how a list that ran
//    ended; listEnded tells every sender how its own list ended (docs/ENGINE.md).
//  - A list handed in while another runs waits in line (submit's options say whether it
//    streams, is exclusive, and who sent it); when a list fails, those waiting behind it are
//    not sent and their senders are told.
//  - Detection calls setSystemConnected(true) when a controller answers.
//  - linkTurns() is the one owner of the link's traffic: a list handed in while detection
//    holds the link waits for detection to end (isBusy() is true meanwhile), and detection
//    requested during a list waits for the list's end.
//  - refusals() tells, after a list, which write frames the cards answered with a status
//    other than 00 (the list went on past them, as the ACK warning lets it); each list's
//    outcome carries its own.
// Everything runs on the event loop: pauses and reply waits are timers, never nested loops.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "EngineContext.h"
#include "FrameClock.h"
#include "ListOutcome.h"
#include "ReplyTimeTable.h"
#include "link/LinkTurns.h"
#include "protocol/ReplyFramer.h"

class ControllerLink;
class Prompter;

class CommandEngine : public QObject
{
    Q_OBJECT
public:
    explicit CommandEngine(QObject *parent = nullptr);
    ~CommandEngine() override;

    void setPrompter(Prompter *prompter);
    void setSerialLink(ControllerLink *link);
    void setNetworkLink(ControllerLink *link);
    // Finds the controller again after a reset (network or serial); cancel ends a probe under way.
    struct ResetProbe
    {
        std::function<void(bool network, std::function<void(bool found)> done)> probe;
        std::function<void()> cancel;
    };
    void setResetProbe(ResetProbe probe) { m_resetProbe = std::move(probe); }

    // Lists that may wait in line at once; past it a list is refused with a message.
    static constexpr int kMaxWaiting = 64;
    using OutcomeFn = std::function<void(const ListOutcome &)>;
    // Hands a list in: it is sent now, or waits in line for the lists before it. Returns its
    // ticket; its outcome comes through listEnded and, when given, done (while context lives).
    quint64 submit(const QStringList &list, const ListOptions &options = ListOptions(),
                   QObject *context = nullptr, OutcomeFn done = nullptr);

    EngineContext &context() { return m_ctx; }
    const EngineContext &context() const { return m_ctx; }

    // Multiplies every reply time and pause (tests run the real table faster).
    void setTimeScale(double scale) { m_timeScale = scale; }
    double timeScale() const { return m_timeScale; }
    int scaled(int ms) const;

    using Refusal = ListRefusal;

    LinkTurns *linkTurns() { return &m_turns; }
    // True while a list is sent or waits in line (for another list or for the link).
    bool isBusy() const { return m_listBusy || !m_waiting.isEmpty(); }
    bool isWaitingForLink() const { return m_turnRequested; }
    int waitingCount() const { return m_waiting.size(); }
    // The ticket of the list being sent, 0 when none.
    quint64 currentTicket() const { return m_listBusy ? m_running.ticket : 0; }
    // Who handed in the list being sent (progress belongs to its page), null when none.
    QObject *currentOrigin() const { return m_listBusy ? m_running.options.origin.data() : nullptr; }
    // Write frames of the current (or last) list answered with a status other than 00.
    QList<Refusal> refusals() const { return m_refusals; }
    // The current (or last) list ended because the link failed (no reply, device lost).
    bool linkFailed() const { return m_linkFailed; }
    // The upgrade start codes: a refused start frame ends the list.
    static bool isUpgradeStart(const QString &code);
    // Lists refused, not queued, while another list is sent or waits: an upgrade, a correction upload.
    static bool startsExclusiveOperation(const QStringList &frames);
    bool readyToSend() const { return m_readyToSend; }
    bool serialConnected() const { return m_serialConnected; }
    bool networkConnected() const;
    int retryCount() const { return m_retryCount; }
    int upgradeKind() const { return m_upgradeKind; }
    int commandHasSend() const { return m_commandHasSend; }
    int commandSize() const { return m_commandSize; }
    QStringList commandList() const { return m_commandList; }
    // Replies and timers that belonged to an earlier attempt and were ignored.
    int staleEvents() const { return m_staleEvents; }

public slots:
    void SendCommand(const QStringList &list);
    void SLOTwaitsendcommand();
    void SLOTwaitsendcommandForTcp();
    void readData(const QByteArray &bytes);
    void serverReceiveMessage(const QByteArray &data);
    void slotSendCommandErr();
    // Detection found (or lost) the controller on the serial link.
    void setSystemConnected(bool connected);
    void setReadyToSend(bool ready) { m_readyToSend = ready; }
    // The serial device vanished: message once, link closed, list stopped.
    void handleDeviceLost();

signals:
    void frameSent(const QByteArray &bytes, bool tcp, const QDateTime &time);
    void frameReceived(const QByteArray &bytes, bool tcp, const QDateTime &time);
    void monitorText(const QString &text);
    void waitText(const QString &text);
    void waitVisible(bool visible);
    void progressMaximum(int total);
    void progressChanged(int sent, int total);
    void progressVisible(bool visible);
    void connectionText(const QString &text);
    void statusLabel(const QString &text);
    void statusMessage(const QString &text, int timeoutMs);
    void pageStatusText(const QString &text);
    void serialConnectedChanged(bool connected);
    // The controller is gone: the serial device vanished (deviceGone) or stopped answering.
    void connectionLost(bool deviceGone);
    // The cards reset after an upgrade (true) and the system answered again (false).
    void resetWaitChanged(bool waiting);
    void solidifyMarked();
    void fastSendCleared();
    void closeUpgradeDialog();
    // A write frame the cards took (status 00), or a broadcast one that went out unanswered;
    // code and data as text. The colour meter measures after each gray frame.
    void writeAccepted(const QString &code, const QString &data);
    // A list that ran to its end; a list that failed, was not sent or was refused (not one replaced).
    void listFinished();
    void listAborted(const QString &reason);
    // Every list handed in ends here exactly once, whether it ran or not.
    void listEnded(const ListOutcome &outcome);
    // A list was put in line behind others (not when it replaced a waiting one of its stream).
    void listQueued(quint64 ticket, const QString &operation);

    void ReadFromHardware(const QString &SerialNumber, int Value);
    void ReadFromHardware(const QString &SerialNumber, const QStringList &DataList);
    void DisplayPara(const QString &serialNumber, const QString &Para);
    void ProdPar(const QString &data);
    void ReadScrConnectFromHardware(int DesAddr, const QString &serialNumber, int Data);
    void ReadScrConnectFromHardwareForDevelopOpt(int DesAddr, const QString &serialNumber, long Data);
    void statusBarDisplay(const QString &code, const QString &data);

private:
    enum class Failure { Head, Crc };
    struct Current
    {
        QString head, status, code, board, direction, lengthLo, lengthHi, data;
    };
    struct Entry
    {
        quint64 ticket = 0;
        QStringList frames; // stamped when handed in
        ListOptions options;
        QPointer<QObject> context;
        bool hasContext = false;
        OutcomeFn done;
    };

    void sendStep(bool tcp);
    void finishList();
    void stopList();
    void abortList(const QString &reason);
    void after(int ms, std::function<void()> fn);
    void continueAfter(int ms);
    void showPageStatusForWrite(const QString &code);
    void applyWaitDialog(const ReplyTimeTable::Entry &entry);
    void handleReplies(const QStringList &replies, bool tcp);
    void handleReply(const QString &text, bool tcp, bool stale);
    void acceptWrite(const QString &status);
    void retry(Failure failure);
    void postWriteActions();
    void reconnectAfterReset(int attemptsLeft);
    void releaseLink();
    void startList(const QStringList &frames);
    void pump();
    void pumpUnlessEnding();
    void startNext();
    void endEntry(Entry entry, ListOutcome::End end, const QString &reason, const QList<Refusal> &refusals);
    void endCurrent(bool ok, const QString &reason);
    void failCurrent(const QString &reason);
    QList<Entry> takeWaiting();
    void tellNotSent(const QList<Entry> &entries, const QString &reason);
    QString operationName(const Entry &entry) const;
    void deliver(const QString &code, const QString &board, const QString &data);
    void onReplyTimeout();
    void onAssemblyTimeout();
    bool prompterWarning(const QString &title, const QString &text);
    ControllerLink *activeLink() const;

    EngineContext m_ctx;
    Prompter *m_prompter = nullptr;
    QPointer<ControllerLink> m_serial;
    QPointer<ControllerLink> m_network;
    ResetProbe m_resetProbe;
    double m_timeScale = 1.0;

    LinkTurns m_turns;
    QList<Entry> m_waiting;
    Entry m_running; // the list being sent (valid while m_listBusy)
    bool m_turnRequested = false;
    bool m_ending = false; // outcomes are being told: new lists wait for the next pump
    quint64 m_nextTicket = 0;
    QList<Refusal> m_refusals;
    bool m_linkFailed = false;
    bool m_probingAfterReset = false;
    QStringList m_commandList;
    QStringList m_commandListBackup;
    int m_commandSize = 0;
    int m_commandHasSend = 0;
    bool m_readyToSend = true;
    bool m_listBusy = false;
    bool m_listTcp = false;
    bool m_serialConnected = false;
    Current m_current;
    ReplyFramer m_framer;
    FrameClock m_clock;
    bool m_waitingReply = false;
    bool m_replyComplete = false;
    bool m_replyTimedOut = false;
    bool m_timeoutWarned = false;
    bool m_solidifyMark = false;
    int m_retryCount = 0;
    int m_upgradeKind = 0;
    quint64 m_attempt = 0;
    quint64 m_replyTimerAttempt = 0;
    int m_staleEvents = 0;

    const char *m_waitTextSource = nullptr;
    QString m_waitText;

    QTimer m_replyTimer;
    QTimer m_assemblyTimer;
    QTimer m_listEndTimer;
};
