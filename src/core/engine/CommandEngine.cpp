/*
 * Sends a list of request frames one at a time over the serial or network link and paces them.
 * startList checks the chosen link and its readiness, then sendStep sends the frame at
 * m_commandHasSend and arms the reply timer from ReplyTimeTable. After that it either waits for a
 * reply or schedules the next step itself through continueAfter (broadcast, unacknowledged
 * transfer, fast send). m_attempt is a generation counter: each send, finish and stop raises it,
 * and delayed callbacks and reply timeouts compare against it to drop events of an earlier frame
 * or list. m_readyToSend gates every send: a failed send clears it until a reconnect sets it
 * again.
 */
#include "CommandEngine.h"

#include <QCoreApplication>

#include "BoardStamper.h"
#include "EngineLog.h"
#include "Prompter.h"
#include "ReplyTimeTable.h"
#include "link/ControllerLink.h"
#include "protocol/FrameCodec.h"

namespace {
// Used whenever no prompter is set, so m_prompter is never null.
SilentPrompter g_silentPrompter;
} // namespace

CommandEngine::CommandEngine(QObject *parent) : QObject(parent), m_prompter(&g_silentPrompter)
{
    // Single-shot timers: each frame arms its own reply and assembly wait.
    m_replyTimer.setSingleShot(true);
    m_assemblyTimer.setSingleShot(true);
    m_listEndTimer.setSingleShot(true);
    // Registered so ListOutcome can travel through queued signal connections.
    qRegisterMetaType<ListOutcome>("ListOutcome");
    connect(&m_replyTimer, &QTimer::timeout, this, &CommandEngine::onReplyTimeout);
    connect(&m_assemblyTimer, &QTimer::timeout, this, &CommandEngine::onAssemblyTimeout);
    // SlotConnectAutoDetect: the list-end timer's slot does nothing.
    connect(&m_listEndTimer, &QTimer::timeout, this, [] {});
}

CommandEngine::~CommandEngine() = default;

void CommandEngine::setPrompter(Prompter *prompter)
{
    m_prompter = prompter ? prompter : &g_silentPrompter;
}

void CommandEngine::setSerialLink(ControllerLink *link)
{
    // The old link's signals are cut, so it can no longer feed replies or losses into this engine.
    if (m_serial)
        m_serial->disconnect(this);
    m_serial = link;
    if (!link)
        return;
    connect(link, &ControllerLink::bytesReceived, this, &CommandEngine::readData);
    connect(link, &ControllerLink::deviceLost, this, &CommandEngine::handleDeviceLost);
}

void CommandEngine::setNetworkLink(ControllerLink *link)
{
    if (m_network)
        m_network->disconnect(this);
    m_network = link;
    if (!link)
        return;
    connect(link, &ControllerLink::bytesReceived, this, &CommandEngine::serverReceiveMessage);
    // The network has no detection step, so a new peer is what makes it ready again
    // after a failed list; otherwise it would stay refused until the program restarts.
    connect(link, &ControllerLink::connectedChanged, this, [this](bool connected) {
        // Not while a list is busy, so a reconnect in the middle of a list does not let a second
        // send slip in.
        if (connected && !m_listBusy)
            m_readyToSend = true;
    });
}

int CommandEngine::scaled(int ms) const
{
    // Non-positive times stay 0, while any positive time is at least 1 ms. E.g. 3000 ms at scale
    // 0.5 gives 1500, and 1 ms at 0.1 rounds to 0 and is raised to 1.
    return ms <= 0 ? 0 : qMax(1, qRound(ms * m_timeScale));
}

bool CommandEngine::networkConnected() const
{
    return m_network && m_network->isConnected();
}

ControllerLink *CommandEngine::activeLink() const
{
    // m_listTcp is set when the list starts, so replies and writes stay on one link for the whole
    // list.
    return m_listTcp ? m_network.data() : m_serial.data();
}

void CommandEngine::setSystemConnected(bool connected)
{
    m_serialConnected = connected;
    // Connecting makes the engine ready; a disconnect does not clear readiness here.
    if (connected)
        m_readyToSend = true;
    emit serialConnectedChanged(connected);
}

void CommandEngine::SendCommand(const QStringList &list)
{
    submit(list);
}

void CommandEngine::startList(const QStringList &frames)
{
    qCDebug(lcEngine) << "发送:" << frames;
    // frames must not be empty, since first() needs an element. A list whose first code is not
    // "0001" ends fast-send mode.
    if (frames.first().mid(FrameCodec::kCodePos, 4) != QLatin1String("0001") && m_ctx.configFastSend) {
        // Cleared when the list starts, not when it is handed in: the list in flight keeps its state.
        m_ctx.configFastSend = false;
        m_commandHasSend = 0;
        emit progressChanged(0, m_commandSize);
        emit fastSendCleared();
    }
    m_refusals.clear();
    m_linkFailed = false;
    // A count left over from an aborted list would take the next list's first bad checksum
    // straight to the final question.
    m_retryCount = 0;
    // A second copy of the list is kept alongside the working one.
    m_commandList = frames;
    m_commandListBackup = frames;
    m_commandSize = m_commandList.size();
    m_commandHasSend = 0;
    emit progressMaximum(m_commandSize);
    qCDebug(lcEngine) << "待发送数据命令总条数：" << m_commandSize;

    QString refusal;
    switch (m_ctx.link) {
    case EngineContext::LinkChoice::Serial:
        if (!m_serialConnected)
            refusal = tr("请先连接串口设备");
        else if (!m_readyToSend)
            refusal = tr("请重新连接系统");
        else if (m_serial && m_serial->isOpen()) {
            m_listTcp = false;
            SLOTwaitsendcommand();
            return;
        } else
            refusal = tr("请先连接系统");
        break;
    case EngineContext::LinkChoice::Network:
        if (!networkConnected())
            refusal = tr("请先连接网络设备");
        else if (!m_readyToSend)
            // Otherwise the list would sit there unsent and unexplained after a failed one.
            refusal = tr("请重新连接系统");
        else {
            m_listTcp = true;
            SLOTwaitsendcommandForTcp();
            return;
        }
        break;
    case EngineContext::LinkChoice::None:
        break;
    }
    // A list that did not start must not go out later by surprise (e.g. after a reconnect).
    m_commandList.clear();
    m_commandListBackup.clear();
    m_commandSize = 0;
    m_listBusy = false;
    releaseLink();
    // Only a real refusal is shown; the None choice fails silently with an empty reason.
    if (!refusal.isEmpty())
        prompterWarning(tr("警告"), refusal);
    failCurrent(refusal);
}

void CommandEngine::releaseLink()
{
    // The link turn is kept while a list runs or another turn is requested.
    if (!m_listBusy && !m_turnRequested)
        m_turns.release(LinkTurns::User::Engine);
}

bool CommandEngine::isUpgradeStart(const QString &code)
{
    return code == QLatin1String("2202") || code == QLatin1String("2302") || code == QLatin1String("2402");
}

void CommandEngine::SLOTwaitsendcommand()
{
    sendStep(false);
}

void CommandEngine::SLOTwaitsendcommandForTcp()
{
    sendStep(true);
}

void CommandEngine::sendStep(bool tcp)
{
    // Does nothing while a frame awaits its reply (not ready) or when no list is loaded.
    if (!m_readyToSend || m_commandList.isEmpty())
        return;
    m_listTcp = tcp;
    qCDebug(lcEngine) << "commandlist:" << m_commandList.size() << "commandhassend:" << m_commandHasSend
                      << "commandsize:" << m_commandSize;
    m_replyComplete = false;
    m_replyTimer.stop();
    emit progressChanged(m_commandHasSend, m_commandSize);
    // The step after the last frame ends the list, so finishing always goes through one more
    // sendStep.
    if (m_commandHasSend >= m_commandSize) {
        finishList();
        return;
    }
    if (m_commandHasSend == 0)
        m_listBusy = true;
    qCDebug(lcEngine).noquote() << (tcp ? "SLOTwaitsendcommandForTcp发送第" : "SLOTwaitsendcommand发送第")
                                << m_commandHasSend << "条指令...";

    const QString frame = m_commandList.at(m_commandHasSend);
    // Fixed text offsets of the request header; the two length bytes come low byte first.
    m_current.head = frame.mid(0, 4);
    m_current.status = frame.mid(4, 2);
    m_current.code = frame.mid(6, 4);
    m_current.board = frame.mid(12, 2);
    m_current.direction = frame.mid(22, 2);
    m_current.lengthLo = frame.mid(34, 2);
    m_current.lengthHi = frame.mid(36, 2);
    const int dataChars = qMax(0, frame.size() - FrameCodec::kHeaderChars - FrameCodec::kChecksumChars);
    // Only write frames (direction "01") carry data; reads record an empty string.
    m_current.data = m_current.direction == QLatin1String("01") ? frame.mid(FrameCodec::kDataPos, dataChars)
                                                                : QString();
    const QByteArray bytes = FrameCodec::textToBytes(frame);

    // Whatever is still in the pipe belongs to an earlier frame.
    m_framer.reset();
    m_assemblyTimer.stop();
    m_waitingReply = false;
    m_replyTimedOut = false;
    m_timeoutWarned = false;
    // Raising the generation makes any pending after() callback or reply timeout of the previous
    // frame stale.
    ++m_attempt;

    ControllerLink *link = activeLink();
    // A missing link or a failed write is handled as a lost connection, not as a frame error.
    if (!link || !link->write(bytes)) {
        qCWarning(lcEngine) << "write failed" << (link ? link->errorString() : QString());
        slotSendCommandErr();
        return;
    }
    emit frameSent(bytes, tcp, m_clock.now());
    emit monitorText(frame);
    qCDebug(lcEngine).noquote() << "Send command:" << frame;
    // The upgrade kind is remembered so a later "2102" frame shows the matching MCU or FPGA status
    // text.
    if (m_current.code == QLatin1String("2202"))
        m_upgradeKind = 1;
    else if (m_current.code == QLatin1String("2302") || m_current.code == QLatin1String("2402"))
        m_upgradeKind = 2; // 2402 starts the FPGA upgrade of the receiving cards
    if (m_ctx.configSending)
        showPageStatusForWrite(m_current.code);
    qCDebug(lcEngine).noquote() << "寄存器地址" << frame.mid(FrameCodec::kAddressPos, 8) << "writedata"
                                << m_current.data;
    // Advanced before the reply so that the next sendStep, whether it comes from a reply or from
    // continueAfter, takes the following frame.
    ++m_commandHasSend;
    if (m_current.head != QLatin1String("55aa")) {
        // No controller answers a frame without a request head; stopping here would leave
        // the list busy forever and every later list silently dropped.
        qCWarning(lcEngine) << "frame without request head" << frame;
        abortList(QStringLiteral("frame without request head"));
        return;
    }

    // Stays false until a reply or a scheduled continuation sets it, which blocks a second
    // sendStep meanwhile.
    m_readyToSend = false;
    const ReplyTimeTable::Entry entry = ReplyTimeTable::lookup(m_current.code, m_current.direction == QLatin1String("00"));
    // onReplyTimeout compares this copy with m_attempt to recognise a timeout of an older frame.
    m_replyTimerAttempt = m_attempt;
    m_replyTimer.start(scaled(entry.replyMs));
    if (entry.replyMs == 3000)
        qCDebug(lcEngine) << "定时3秒";
    applyWaitDialog(entry);

    // The board-byte and fast-send shortcuts apply only to product type 0; other products always
    // wait for a reply.
    if (m_ctx.productType == 0) {
        if (m_current.board.compare(QLatin1String("ff"), Qt::CaseInsensitive) == 0) {
            // Broadcast frames get no reply; the boards need a moment before the next one.
            // Having gone out is all the acknowledgement such a frame gets.
            m_replyTimer.stop();
            emit writeAccepted(m_current.code, m_current.data);
            continueAfter(ReplyTimeTable::broadcastPauseMs(m_current.code, m_current.data,
                                                           m_ctx.connectedBoardCount, m_ctx.upgradeMsPerBoard));
            return;
        }
        if (m_current.code == QLatin1String("4101") && m_ctx.configSending) {
            m_solidifyMark = true;
            emit solidifyMarked();
        } else if ((m_current.code == QLatin1String("3202") || m_current.code == QLatin1String("3302"))
                   && m_ctx.calibUnackTransfer) {
            m_replyTimer.stop();
            continueAfter(ReplyTimeTable::kUnackTransferMs);
            return;
        } else if (m_ctx.configFastSend) {
            m_replyTimer.stop();
            continueAfter(ReplyTimeTable::kFastSendMs);
            return;
        }
    }
    m_waitingReply = true;
}

void CommandEngine::showPageStatusForWrite(const QString &code)
{
    QString text;
    // Only the listed codes change the page status; any other code leaves the last text standing.
    if (code == QLatin1String("2102"))
        text = m_upgradeKind == 2 ? tr("正在进行FPGA程序升级。。。") : tr("正在进行MCU程序升级。。。");
    else if (code == QLatin1String("1000"))
        text = tr("正在发送位置校正数据。。。");
    else if (code == QLatin1String("1003"))
        text = tr("正在发送基本参数数据。。。");
    else if (code == QLatin1String("f100"))
        text = tr("正在发送模组参数数据。。。");
    else if (code == QLatin1String("5000"))
        text = tr("正在发送板卡配置参数数据。。。");
    else if (code == QLatin1String("0002"))
        text = tr("正在发送显示屏配置参数数据。。。");
    else if (code == QLatin1String("0402"))
        text = tr("正在发送自定义Gamma配置数据。。。");
    else if (code == QLatin1String("3002"))
        text = tr("正在发送亮色度校正开关配置数据。。。");
    if (!text.isEmpty())
        emit pageStatusText(text);
}

void CommandEngine::applyWaitDialog(const ReplyTimeTable::Entry &entry)
{
    // The wait box appears for marked entries, long lists, or while configuration sending,
    // transfer or calibration measuring is active.
    const bool show = entry.alwaysShown || m_commandSize > ReplyTimeTable::kLongListFrames
        || m_ctx.configSending || m_ctx.configTransferStep > 0 || m_ctx.calibMeasuring;
    if (!show)
        return;
    if (!entry.keepText) {
        // Translated once per text, not once per frame.
        if (entry.waitTextSource != m_waitTextSource) {
            m_waitTextSource = entry.waitTextSource;
            m_waitText = entry.waitText();
        }
        emit waitText(m_waitText);
    }
    emit waitVisible(true);
}

void CommandEngine::after(int ms, std::function<void()> fn)
{
    // The generation is captured now; if it has changed by the time the timer fires, the callback
    // is counted as stale and dropped.
    const quint64 token = m_attempt;
    QTimer::singleShot(scaled(ms), this, [this, token, fn = std::move(fn)] {
        if (token != m_attempt) {
            ++m_staleEvents;
            return;
        }
        fn();
    });
}

void CommandEngine::continueAfter(int ms)
{
    // A zero pause still goes through the event loop, so long broadcast lists do not recurse.
    after(ms, [this] {
        m_readyToSend = true;
        sendStep(m_listTcp);
    });
}

void CommandEngine::finishList()
{
    // Raised first so that callbacks still pending from the finished list are ignored.
    ++m_attempt;
    m_listBusy = false;
    m_waitingReply = false;
    m_replyTimer.stop();
    m_commandHasSend = 0;
    m_commandSize = 0;
    m_commandList.clear();
    m_commandListBackup.clear();
    releaseLink();
    emit waitVisible(false);
    emit progressVisible(false);
    if (m_ctx.configTransferStep == 3)
        emit pageStatusText(tr("发送完成！"));
    m_listEndTimer.start(scaled(ReplyTimeTable::kListEndMs));
    endCurrent(true, QString());
    // Re-checked because endCurrent may already have started another list. One read frame goes to
    // each board 1..connectedBoardCount, and with zero boards nothing is sent.
    if (m_ctx.measurementLoop && !m_listBusy) {
        QStringList frames;
        for (int b = 1; b <= m_ctx.connectedBoardCount; ++b)
            frames << QStringLiteral("55aa00d001fe") + FrameCodec::hexByte(b)
                    + QStringLiteral("00ffffff0000000000000200");
        qCDebug(lcEngine) << "测量值commandList:" << frames;
        if (!frames.isEmpty())
            SendCommand(frames);
    }
    pump();
}

void CommandEngine::stopList()
{
    ++m_attempt; // whatever is still on its way belongs to the stopped list
    if (m_probingAfterReset && m_resetProbe.cancel)
        m_resetProbe.cancel(); // the stopped list's reconnect must not go on scanning
    m_waitingReply = false;
    m_replyTimer.stop();
    m_assemblyTimer.stop();
    m_framer.reset();
    m_commandHasSend = 0;
    m_commandSize = 0;
    m_commandList.clear();
    m_commandListBackup.clear();
    m_listBusy = false;
    releaseLink();
    emit waitVisible(false);
    emit progressVisible(false);
}

void CommandEngine::abortList(const QString &reason)
{
    stopList();
    // Unlike a send error, an abort leaves the engine ready for the next list.
    m_readyToSend = true;
    failCurrent(reason);
}

void CommandEngine::slotSendCommandErr()
{
    m_replyComplete = false;
    if (m_ctx.upgradeDialogOpen)
        emit closeUpgradeDialog();
    qCDebug(lcEngine) << "error";
    m_linkFailed = true;
    stopList();
    // After stopList, readiness stays off until setSystemConnected(true) or a new network peer
    // sets it again.
    m_readyToSend = false;
    const QString text = tr("指令发送失败！\n请重新连接系统。");
    emit connectionText(tr("断开连接"));
    emit statusLabel(tr("等待系统连接"));
    emit connectionLost(false);
    m_prompter->warning(tr("警告"), text);
    failCurrent(text);
}

void CommandEngine::handleDeviceLost()
{
    // Captured before abortList clears m_listBusy.
    const bool wasBusy = m_listBusy;
    m_serialConnected = false;
    emit serialConnectedChanged(false);
    emit connectionText(tr("串口连接失败"));
    emit connectionLost(true);
    emit statusMessage(QStringLiteral("Disconnected"), 2000);
    // The list cannot go on; its own failure box would only repeat this message.
    if (wasBusy && !m_listTcp) {
        m_linkFailed = true;
        abortList(tr("串口连接失败"));
        // abortList has just set readiness, so it is cleared again: the serial link must be
        // reconnected before the next list.
        m_readyToSend = false;
    } else if (!m_listBusy && m_ctx.link == EngineContext::LinkChoice::Serial) {
        // Lists waiting for detection's turn would only fail the same way.
        tellNotSent(takeWaiting(), tr("串口连接失败"));
        pumpUnlessEnding();
    }
    if (m_serial)
        m_serial->close();
    m_prompter->critical(tr("严重错误"), tr("串口连接失败"));
}

bool CommandEngine::prompterWarning(const QString &title, const QString &text)
{
    const quint64 token = m_attempt;
    m_prompter->warning(title, text);
    // A modal box runs the event loop: the list may have been aborted meanwhile.
    return token == m_attempt;
}

void CommandEngine::onReplyTimeout()
{
    // A timeout armed for an earlier frame or list is counted and ignored.
    if (m_replyTimerAttempt != m_attempt) {
        ++m_staleEvents;
        return;
    }
    slotSendCommandErr();
}

void CommandEngine::onAssemblyTimeout()
{
    // Marks the reply as timed out and throws away the bytes gathered so far.
    m_replyTimedOut = true;
    m_framer.reset();
}
