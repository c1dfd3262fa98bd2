/*
 * Serialises all detection work on the links through a job queue. submit() merges jobs by key, and
 * the queue takes the Detection turn from LinkTurns when the engine offers one, runs jobs one at a
 * time and releases the turn once the queue is empty. Finding the controller (findSystem,
 * reconnect, the timed auto-open loop), counting boards by probing 1, 2, 3 until one keeps
 * failing, and the register-read and communication commands are built on it. Probes go to
 * BoardProbe or NetworkProbe according to m_networkMode, and their frames are forwarded to the
 * engine's signals.
 */
#include "SystemDetector.h"

#include <QCoreApplication>

#include "DetectLog.h"
#include "engine/CommandEngine.h"
#include "engine/Prompter.h"
#include "link/ControllerLink.h"
#include "link/SerialLink.h"
#include "protocol/FrameCodec.h"

namespace {
// Fallback used when no prompter is set, so m_prompter is never null.
SilentPrompter g_silent;

constexpr int kStartUpMs = 100;
constexpr int kAutoOpenPauseMs = 300;
constexpr int kAutoOpenRetryMs = 10000;
constexpr int kSysReconnectMs = 1000;
constexpr int kMaxAutoOpenAttempts = 9;
// A board counts as missing only after four failed probes in a row, each 100 ms apart before
// scaling.
constexpr int kEnumerateTries = 4;
constexpr int kEnumeratePauseMs = 100;
constexpr int kMaxBoards = 254;
} // namespace

SystemDetector::SystemDetector(SerialLink *link, QObject *parent)
    : QObject(parent), m_link(link), m_prompter(&g_silent), m_probe(link)
{
    m_autoOpenTimer.setSingleShot(true);
    m_reconnectTimer.setSingleShot(true);
    connect(&m_autoOpenTimer, &QTimer::timeout, this, &SystemDetector::COMDialogAutoOpen);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SystemDetector::SLOTSysReconnectTimer);
}

void SystemDetector::setEngine(CommandEngine *engine)
{
    m_engine = engine;
    if (!engine)
        return;
    // The engine finds the controller again after a reset through us, without knowing us.
    QPointer<SystemDetector> self(this);
    CommandEngine::ResetProbe probe;
    probe.probe = [self](bool network, std::function<void(bool)> done) {
        if (self)
            self->probeSystem(network, std::move(done));
        else
            done(false);
    };
    probe.cancel = [self] {
        if (self)
            self->cancelProbes();
    };
    engine->setResetProbe(std::move(probe));
    connect(&m_probe, &BoardProbe::frameSent, engine, &CommandEngine::frameSent);
    connect(&m_probe, &BoardProbe::frameReceived, engine, &CommandEngine::frameReceived);
    connect(&m_netProbe, &NetworkProbe::frameSent, engine, &CommandEngine::frameSent);
    connect(&m_netProbe, &NetworkProbe::frameReceived, engine, &CommandEngine::frameReceived);
    // Kept in step with the engine, so auto-open and the card commands see the current serial
    // state.
    connect(engine, &CommandEngine::serialConnectedChanged, this, [this](bool on) { m_serialConnected = on; });
}

void SystemDetector::setPrompter(Prompter *prompter)
{
    m_prompter = prompter ? prompter : &g_silent;
}

void SystemDetector::setTimeScale(double scale)
{
    m_timeScale = scale;
    m_probe.setTimeScale(scale);
    m_netProbe.setTimeScale(scale);
}

void SystemDetector::afterMs(int ms, std::function<void()> fn)
{
    QTimer::singleShot(qMax(1, qRound(ms * m_timeScale)), this, std::move(fn));
}

LinkTurns *SystemDetector::turns() const
{
    return m_engine ? m_engine->linkTurns() : nullptr;
}

void SystemDetector::submit(const QString &key, std::function<void(std::function<void()>)> run,
                            std::function<void()> after)
{
    // Jobs with the same non-empty key merge: the later caller's after callback joins the queued
    // or running job and its run function is dropped. Two findSystem(false) calls therefore make
    // one probe and two callbacks; an empty key never merges.
    for (Job &job : m_jobs) {
        if (!key.isEmpty() && job.key == key) {
            qCDebug(lcDetect) << "joins the detection already asked for:" << key;
            if (after)
                job.after << std::move(after);
            return;
        }
    }
    Job job;
    job.id = ++m_nextJobId;
    job.key = key;
    job.run = std::move(run);
    if (after)
        job.after << std::move(after);
    m_jobs << job;
    // While the queue is active, runFrontJob() picks up newly added jobs itself.
    if (!m_jobActive)
        startJobs();
}

void SystemDetector::startJobs()
{
    m_jobActive = true;
    LinkTurns *t = turns();
    // take() returns false when another user holds the turn and runs the lambda later; without a
    // LinkTurns the job starts at once.
    if (t && !t->take(LinkTurns::User::Detection, this, [this] { runFrontJob(); })) {
        qCDebug(lcDetect) << "detection waits for the running list to end";
        return;
    }
    runFrontJob();
}

void SystemDetector::runFrontJob()
{
    if (m_jobs.isEmpty()) {
        m_jobActive = false;
        if (LinkTurns *t = turns())
            t->release(LinkTurns::User::Detection);
        return;
    }
    const quint64 id = m_jobs.first().id;
    auto run = m_jobs.first().run;
    // The job stays at the front while it runs; jobDone() matches it by id, so a repeated or stale
    // finish call is ignored.
    run([this, id] { jobDone(id); });
}

void SystemDetector::jobDone(quint64 id)
{
    if (m_jobs.isEmpty() || m_jobs.first().id != id)
        return;
    const Job job = m_jobs.takeFirst();
    if (m_jobs.isEmpty()) {
        m_jobActive = false;
        // Released before the callers hear the result, so a list they send goes out at once.
        if (LinkTurns *t = turns())
            t->release(LinkTurns::User::Detection);
    } else {
        // The next job is deferred to the event loop, so the after callbacks below run before it
        // and a run that finishes synchronously does not recurse.
        QTimer::singleShot(0, this, [this] { runFrontJob(); });
    }
    for (const auto &after : job.after)
        after();
}

void SystemDetector::runOnLink(const QString &key, std::function<void(std::function<void()>)> run,
                               std::function<void()> after)
{
    submit(key, std::move(run), std::move(after));
}

void SystemDetector::probeSystem(bool network, std::function<void(bool)> done)
{
    // Finding the system always probes board 1.
    if (network)
        m_netProbe.start(1, std::move(done));
    else if (m_networkMode)
        QTimer::singleShot(0, this, [done] { done(false); }); // the serial ports are not ours now
    else
        serialDetect(1, std::move(done));
}

void SystemDetector::cancelProbes()
{
    m_probe.cancel();
    m_netProbe.cancel();
}

void SystemDetector::findSystem(bool network, std::function<void(bool)> done)
{
    submit(network ? QStringLiteral("find-network") : QStringLiteral("find"),
           [this, network](std::function<void()> finished) {
               probeSystem(network, [this, finished](bool found) {
                   // m_findResult is shared between jobs; this works because jobs run one at a
                   // time and jobDone() calls the after callbacks before the next job starts.
                   m_findResult = found;
                   finished();
               });
           },
           [this, done] {
               if (done)
                   done(m_findResult);
           });
}

void SystemDetector::setConnected(bool connected)
{
    m_serialConnected = connected;
    if (m_engine)
        m_engine->setSystemConnected(connected);
    emit serialIndicator(connected);
}

void SystemDetector::detectBoard(int board, std::function<void(bool)> done)
{
    // The serial ports are not ours to scan while the network link is chosen: the board is
    // asked over the network instead.
    if (m_networkMode)
        m_netProbe.start(board, std::move(done));
    else
        serialDetect(board, std::move(done));
}

void SystemDetector::serialDetect(int board, std::function<void(bool)> done)
{
    m_probe.start(board, [this, done](bool found) {
        // Remembered so finishEnumeration() can reopen the port that the final failed probe
        // closed.
        if (found)
            m_lastPort = m_probe.foundPort();
        done(found);
    });
}

void SystemDetector::enumerate(std::function<void(int)> done)
{
    submit(QStringLiteral("enumerate"),
           [this](std::function<void()> finished) {
               // Bumping m_run makes callbacks from an earlier enumeration return without effect.
               ++m_run;
               m_enumDone = [finished](int) { finished(); };
               m_entries.clear();
               enumerateFrom(1, kEnumerateTries);
           },
           [this, done] {
               if (done)
                   done(m_boardCount);
           });
}

void SystemDetector::enumerateFrom(int board, int triesLeft)
{
    const quint64 run = m_run;
    detectBoard(board, [this, run, board, triesLeft](bool found) {
        if (run != m_run)
            return;
        if (found) {
            // One entry per board found: "全部" before the first.
            if (board == 1 && m_entries.isEmpty())
                m_entries << tr("全部");
            const QString entry = tr("板卡") + QString::number(board);
            if (!m_entries.contains(entry))
                m_entries << entry;
            if (board == kMaxBoards) {
                finishEnumeration(board);
                return;
            }
            enumerateFrom(board + 1, kEnumerateTries);
            return;
        }
        if (triesLeft > 1) {
            afterMs(kEnumeratePauseMs, [this, run, board, triesLeft] {
                if (run == m_run)
                    enumerateFrom(board, triesLeft - 1);
            });
            return;
        }
        // The count is the last board found: if boards 1 to 3 answer and board 4 fails four times,
        // the count is 3, and if board 1 fails it is 0.
        finishEnumeration(board - 1);
    });
}

void SystemDetector::finishEnumeration(int count)
{
    m_boardCount = qBound(0, count, kMaxBoards);
    // The failed probe of the next board closed the port; the controller is still there.
    if (!m_networkMode && m_boardCount > 0 && m_link && !m_link->isOpen() && !m_lastPort.isEmpty())
        m_link->open(m_lastPort);
    if (m_engine)
        m_engine->context().connectedBoardCount = m_boardCount;
    emit boardEntriesChanged(m_entries);
    emit boardCountChanged(m_boardCount);
    emit enumerationFinished(m_boardCount);
    auto done = std::move(m_enumDone);
    m_enumDone = nullptr;
    if (done)
        done(m_boardCount);
}

void SystemDetector::startAutoOpen()
{
    // The first attempt starts after a short start-up delay.
    m_autoOpenTimer.start(qMax(1, qRound(kStartUpMs * m_timeScale)));
}

void SystemDetector::stopAutoOpen()
{
    m_autoOpenTimer.stop();
    m_reconnectTimer.stop();
    m_autoOpenAttempts = 0;
}

void SystemDetector::SLOTSysReconnectTimer()
{
    COMDialogAutoOpen();
}

void SystemDetector::COMDialogAutoOpen()
{
    m_autoOpenTimer.stop();
    m_reconnectTimer.stop();
    ++m_autoOpenAttempts;
    const bool network = m_network && m_network->isConnected();
    if (!network && !m_serialConnected) {
        emit connectionText(tr("正在连接。。。"));
        emit statusLabel(tr(" 等待连接 "));
        // Calls 1 to 9 each probe; the tenth in a row ends the search with false and resets the
        // counter without starting a timer.
        if (m_autoOpenAttempts > kMaxAutoOpenAttempts) {
            m_autoOpenAttempts = 0;
            emit searchEnded(false);
            return;
        }
        emit searchStarted();
        afterMs(kAutoOpenPauseMs, [this] {
            qCDebug(lcDetect) << "正在自动连接3。。。";
            findSystem(false, [this](bool found) {
                if (found) {
                    qCDebug(lcDetect) << "正在自动连接4。。。";
                    setConnected(true);
                    emit statusMessage(QStringLiteral("Tarvo KRM1.0"), 0);
                    emit statusLabel(tr(" 系统已连接 "));
                    emit searchEnded(true);
                    return;
                }
                // Both timers restart; the reconnect timer fires first after 1000 ms, and
                // COMDialogAutoOpen() then stops the 10000 ms one, so retries follow about one
                // second after each failed probe.
                m_autoOpenTimer.start(qMax(1, qRound(kAutoOpenRetryMs * m_timeScale)));
                m_reconnectTimer.start(qMax(1, qRound(kSysReconnectMs * m_timeScale)));
            });
        });
        return;
    }
    // When serial is already connected and no network link is up, nothing is emitted.
    if (network) {
        qCDebug(lcDetect) << "调试信息网络连接已连接。。。";
        emit networkIndicator(true);
        emit statusMessage(QStringLiteral("Tarvo KRM1.0"), 0);
        emit connectionText(tr("串口未连接"));
        emit statusLabel(tr(" 系统已连接 "));
        emit searchEnded(true);
    }
}

void SystemDetector::on_action_Reconnect_triggered()
{
    emit statusMessage(tr("系统连接"), 0);
    emit connectionText(tr("正在连接。。。"));
    const bool network = m_networkMode;
    const QString key = network ? QStringLiteral("reconnect-network") : QStringLiteral("reconnect");
    // Without this check, submit() would still merge the job, but searchStarted and the after
    // callback's signals would be emitted a second time.
    for (const Job &job : qAsConst(m_jobs)) {
        if (job.key == key)
            return; // pressed again: the reconnect under way answers for both
    }
    emit searchStarted();
    submit(key,
           [this, network](std::function<void()> finished) {
               probeSystem(network, [this, finished](bool found) {
                   m_findResult = found;
                   finished();
               });
           },
           [this, network] {
               const bool found = m_findResult;
               if (network) {
                   // Only the network path marks the engine ready to send; the serial path goes
                   // through setConnected().
                   if (found && m_engine)
                       m_engine->setReadyToSend(true);
                   emit networkIndicator(found);
                   if (found) {
                       emit statusMessage(QStringLiteral("Tarvo KRM1.0"), 0);
                       emit statusLabel(tr(" 系统已连接 "));
                   } else {
                       emit connectionText(tr("网络未连接"));
                   }
               } else if (found) {
                   setConnected(true);
                   emit statusMessage(QStringLiteral("Tarvo KRM1.0"), 0);
                   emit statusLabel(tr(" 系统已连接 "));
               } else {
                   setConnected(false);
                   emit connectionText(tr("串口未连接"));
               }
               emit searchEnded(found);
               emit reconnectFinished(found);
           });
}

QStringList SystemDetector::cardCountReadList(int boardCount)
{
    static const QStringList kCodes = {
        QStringLiteral("1701"), QStringLiteral("1801"), QStringLiteral("2801"), QStringLiteral("2701"),
        QStringLiteral("0100"), QStringLiteral("2201"), QStringLiteral("2301"), QStringLiteral("3801"),
        QStringLiteral("3901"), QStringLiteral("3201"), QStringLiteral("3301")};
    QStringList frames;
    // One frame per board and code, board by board: a count of 3 gives 33 frames, and a count of 0
    // gives none.
    for (int b = 1; b <= boardCount; ++b) {
        for (const QString &code : kCodes) {
            // Board registers read as two-byte values from every receiver of the board.
            frames << QStringLiteral("%1%2%3%4%5%6%7%8%9%10")
                          .arg(QStringLiteral("55aa00"), code, QStringLiteral("fe"), FrameCodec::hexByte(b),
                               QStringLiteral("00"), QStringLiteral("ffffff"), QStringLiteral("00"),
                               QStringLiteral("00"), QStringLiteral("00000000"), QStringLiteral("0200"));
        }
    }
    return frames;
}

void SystemDetector::SlotGetCardCount()
{
    if (!m_serialConnected) {
        m_prompter->warning(tr("警告"), tr("请先连接系统！"));
        return;
    }
    qCDebug(lcDetect) << "读板卡数量。。。";
    enumerate([this](int count) {
        qCDebug(lcDetect) << "connectedCardCount:" << count;
        // A count of 0 sends nothing.
        if (m_engine && count > 0)
            m_engine->SendCommand(cardCountReadList(count));
    });
}

void SystemDetector::SLOTTestCommunication()
{
    enumerate([this](int count) {
        QString text;
        if (count == 0) {
            text = tr("没有连接任何板卡!");
        } else {
            text = tr("系统已连接板卡1~板卡") + QString::number(count);
            // Only an unset connection is raised here; in both cases the communication text is
            // shown.
            if (!m_serialConnected)
                setConnected(true); // already connected: no second count and record read
            emit statusLabel(tr("系统已连接！"));
        }
        emit testCommunicationResult(text);
        m_prompter->information(tr("通信状态"), text);
    });
}

void SystemDetector::setConnectedBoardCount(int count)
{
    // Clamped to 0..254 like an enumeration result, then passed to the engine's context.
    m_boardCount = qBound(0, count, kMaxBoards);
    if (m_engine)
        m_engine->context().connectedBoardCount = m_boardCount;
    emit boardCountChanged(m_boardCount);
}

void SystemDetector::SlotResetConnectCardCount()
{
    m_boardCount = 0;
    if (m_engine)
        m_engine->context().connectedBoardCount = 0;
    emit boardCountChanged(0);
}
