/*
 * Drives one upgrade. start() refuses when busy, saves and sets engine context values, forwards
 * engine signals and submits the list, and the outcome callback either ends the run or calls
 * listDone(). listDone() fails on any refusal, and accepts when the engine already ran a reset
 * wait or no detector is set. Otherwise it waits out the reset itself and calls reconnect(), which
 * retries detection a limited number of times. m_run tags every deferred callback so one from an
 * earlier run is ignored. end() is the single exit, which restores configSending and emits
 * finished().
 */
#include "UpgradeRunner.h"

#include "UpgradeLog.h"
#include "UpgradeSettings.h"
#include "detect/SystemDetector.h"
#include "link/ControllerLink.h"
#include "engine/CommandEngine.h"
#include "engine/ReplyTimeTable.h"
#include "protocol/FrameCodec.h"

#include <QMap>
#include <QTimer>

UpgradeRunner::UpgradeRunner(CommandEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_msPerBoard(UpgradeSettings::msPerBoard())
{
    m_countdown.setSingleShot(true);
    connect(&m_countdown, &QTimer::timeout, this, &UpgradeRunner::countdownTick);
}

void UpgradeRunner::setDetector(SystemDetector *detector)
{
    m_detector = detector;
    // m_detectorAlive turns null if the detector is destroyed, and is checked before the raw
    // pointer is used.
    m_detectorAlive = detector;
}

QString UpgradeRunner::busyText()
{
    return tr("正在发送其他指令，请稍后再进行程序升级！");
}

QString UpgradeRunner::doneText()
{
    return tr("程序升级完成！");
}

QString UpgradeRunner::linkFailedText()
{
    return tr("硬件升级失败！请重新打开串口。");
}

QString UpgradeRunner::resetWaitText(bool mcu, int secondsLeft)
{
    return mcu ? tr("正在等待MCU复位，还剩%1秒。。。").arg(secondsLeft)
               : tr("正在等待FPGA复位，还剩%1秒。。。").arg(secondsLeft);
}

void UpgradeRunner::startCountdown(int ms)
{
    m_countdownMs = ms;
    m_countdownClock.start();
    countdownTick();
}

void UpgradeRunner::stopCountdown()
{
    m_countdown.stop();
    m_countdownMs = 0;
}

void UpgradeRunner::countdownTick()
{
    // For example, with a 5000 ms wait and 1200 ms gone, left is 3800, so 4 s is shown and the
    // next tick comes in 800 ms. At 3000 left it shows 3 and waits 1000 ms.
    const qint64 left = m_countdownMs - m_countdownClock.elapsed();
    // Ticking stops once the time is up or after stopCountdown() has zeroed the length.
    if (m_countdownMs <= 0 || left <= 0)
        return;
    // Whole seconds rounded up, so "0" never shows while the wait still runs.
    emit statusText(resetWaitText(m_mcu, int((left + 999) / 1000)));
    const qint64 toNextSecond = left % 1000 == 0 ? 1000 : left % 1000;
    m_countdown.start(int(toNextSecond));
}

QString UpgradeRunner::refusedText(const QList<CommandEngine::Refusal> &refused)
{
    // Each status once, with how often it came, so hundreds of refusals stay one line.
    QStringList statuses;
    // statuses keeps the order in which each status first appeared; the map only counts, because
    // its keys would come out sorted.
    QMap<QString, int> counts;
    for (const CommandEngine::Refusal &r : refused) {
        if (!counts.contains(r.status))
            statuses << r.status;
        ++counts[r.status];
    }
    QStringList parts;
    for (const QString &status : qAsConst(statuses))
        parts << tr("ACK:0x%1 共%2条").arg(status).arg(counts.value(status));
    // Uses the first refusal's frame and code, so the list must not be empty, as listDone()
    // ensures.
    return tr("程序升级失败！板卡拒绝了%1条指令（%2），首条为第%3条指令（指令编码:%4）。")
        .arg(refused.size())
        .arg(parts.join(tr("，")))
        .arg(refused.first().frame)
        .arg(refused.first().code);
}

void UpgradeRunner::start(const QStringList &frames)
{
    // An upgrade never waits in line behind other lists: the user starts it again when idle.
    if (m_running || !m_engine || m_engine->isBusy()) {
        emit finished(false, busyText());
        return;
    }
    m_running = true;
    // A new run number makes any callback still pending from an earlier run return at once.
    ++m_run;
    // The start frame tells the program kind: only 2202 is an MCU upgrade.
    m_mcu = !frames.isEmpty() && frames.first().mid(FrameCodec::kCodePos, 4) == QLatin1String("2202");
    m_resetSeen = false;
    m_reconnected = false;
    m_clock.start();
    EngineContext &ctx = m_engine->context();
    // The previous configSending is saved so that end() can restore it.
    m_savedConfigSending = ctx.configSending;
    ctx.configSending = true;
    ctx.upgradeMsPerBoard = m_msPerBoard;

    CommandEngine *e = m_engine;
    m_connections << connect(e, &CommandEngine::progressChanged, this, &UpgradeRunner::progress);
    m_connections << connect(e, &CommandEngine::waitText, this, &UpgradeRunner::waitText);
    m_connections << connect(e, &CommandEngine::pageStatusText, this, &UpgradeRunner::statusText);
    // When the engine starts its own reset wait, the reset is marked as seen and the countdown is
    // shown. When that wait ends after a reset, the run counts as reconnected.
    m_connections << connect(e, &CommandEngine::resetWaitChanged, this, [this](bool waiting) {
        if (waiting) {
            m_resetSeen = true;
            startCountdown(m_engine->scaled(m_mcu ? ReplyTimeTable::kMcuResetMs : ReplyTimeTable::kFpgaResetMs));
        } else {
            stopCountdown();
            if (m_resetSeen)
                m_reconnected = true;
        }
    });
    qCDebug(lcUpgrade) << "upgrade list of" << frames.size() << "frames," << m_msPerBoard << "ms per board";
    ListOptions options;
    options.operation = tr("程序升级");
    options.exclusive = true; // a second upgrade never waits behind the first
    const quint64 run = m_run;
    e->submit(frames, options, this, [this, run](const ListOutcome &outcome) {
        // Drops a callback from an older run or one that arrives after end().
        if (run != m_run || !m_running)
            return;
        // A link failure replaces the engine's reason with its own text.
        if (outcome.end == ListOutcome::End::Done)
            listDone();
        else
            end(false, m_engine && m_engine->linkFailed() ? linkFailedText() : outcome.reason);
    });
}

void UpgradeRunner::listDone()
{
    // Forwarding stops here, so engine signals no longer reach listeners during the runner's own
    // wait.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    const QList<CommandEngine::Refusal> refused = m_engine ? m_engine->refusals() : QList<CommandEngine::Refusal>();
    if (!refused.isEmpty()) {
        // The cards said no to part of the image: whatever they store now is not the file.
        end(false, refusedText(refused));
        return;
    }
    // Either the engine already ran its reset wait, or there is no detector to confirm the reset,
    // so the run ends as done.
    if (m_resetSeen || !m_detectorAlive) {
        end(true, doneText());
        return;
    }
    // Kept from sending while the cards reboot, as the engine does during its own wait.
    m_engine->setSystemConnected(false);
    m_engine->setReadyToSend(false);
    // Set here so that resetAndReconnected() turns true once reconnect() succeeds.
    m_resetSeen = true;
    const QString text = m_mcu ? tr("正在等待MCU复位。。。") : tr("正在等待FPGA复位。。。");
    emit waitText(m_mcu ? tr("正在等待MCU复位，请勿进行其他操作!") : tr("正在等待FPGA复位，请勿进行其他操作!"));
    emit statusText(text);
    const int waitMs = m_engine->scaled(m_mcu ? ReplyTimeTable::kMcuResetMs : ReplyTimeTable::kFpgaResetMs);
    startCountdown(waitMs);
    const quint64 run = m_run;
    // After the full scaled reset time, reconnecting starts with kReconnectAttempts tries.
    QTimer::singleShot(waitMs, this, [this, run] {
        if (run == m_run && m_running)
            reconnect(ReplyTimeTable::kReconnectAttempts);
    });
}

void UpgradeRunner::reconnect(int attemptsLeft)
{
    if (!m_engine || !m_detectorAlive) {
        end(false, tr("重新连接系统失败！"));
        return;
    }
    if (attemptsLeft <= 0) {
        end(false, tr("重新连接系统失败！"));
        return;
    }
    stopCountdown();
    emit statusText(tr("重新连接系统。。。"));
    const quint64 run = m_run;
    const bool network = m_engine->context().link == EngineContext::LinkChoice::Network;
    m_detector->findSystem(network, [this, run, attemptsLeft, network](bool found) {
        if (run != m_run || !m_running || !m_engine)
            return;
        // On success, only the flag that matches the link is set again: ready-to-send for a
        // network link, system-connected otherwise.
        if (found) {
            if (network)
                m_engine->setReadyToSend(true);
            else
                m_engine->setSystemConnected(true);
            m_reconnected = true;
            emit statusText(tr("重新连接系统成功！"));
            end(true, doneText());
            return;
        }
        emit statusText(tr("连接系统失败，自动重新连接。。。"));
        // Each failed search waits kReconnectRetryMs (scaled), then tries again with one attempt
        // fewer.
        QTimer::singleShot(m_engine->scaled(ReplyTimeTable::kReconnectRetryMs), this, [this, run, attemptsLeft] {
            if (run == m_run && m_running)
                reconnect(attemptsLeft - 1);
        });
    });
}

void UpgradeRunner::end(bool ok, const QString &message)
{
    // Only the first call ends a run; later calls return at once.
    if (!m_running)
        return;
    m_running = false;
    stopCountdown();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_engine)
        m_engine->context().configSending = m_savedConfigSending;
    qCDebug(lcUpgrade) << "upgrade ended" << ok << message << "after" << m_clock.elapsed() << "ms";
    emit finished(ok, message);
}
