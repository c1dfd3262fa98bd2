// Reply side of CommandEngine: framing, checks, retries, post-write actions, read-back.
#include "CommandEngine.h"

#include <QCoreApplication>

#include "EngineLog.h"
#include "Prompter.h"
#include "ReadBack.h"
#include "ReplyTimeTable.h"
#include "link/ControllerLink.h"
#include "protocol/AckNames.h"
#include "protocol/FrameCodec.h"

void CommandEngine::serverReceiveMessage(const QByteArray &data)
{
    // Detection's probe (or ours after a reset) is on the line: the prober reads its answer.
    if (m_turns.isHeldBy(LinkTurns::User::Detection) || m_probingAfterReset)
        return;
    qCDebug(lcEngine).noquote() << "网络通信接收到的返回指令" << FrameCodec::bytesToText(data);
    // TCP is a byte stream too: one read may hold part of a reply, or several replies.
    const QStringList replies = m_framer.feed(FrameCodec::bytesToText(data));
    // The assembly timer starts only when the framer is left holding part of a frame and the timer
    // is not already running, so later pieces do not push the deadline back; it limits how long a
    // partial reply may wait for its remaining bytes.
    if (m_framer.isAssembling() && !m_assemblyTimer.isActive())
        m_assemblyTimer.start(scaled(ReplyTimeTable::kAssemblyMs));
    // Whether a framed reply still counts is decided in handleReply, from the attempt, the waiting
    // flag and the code, the same way as for serial replies.
    handleReplies(replies, true);
}

void CommandEngine::readData(const QByteArray &bytes)
{
    // While the network link is connected, bytes from the serial link are dropped, so only one
    // link supplies the list's replies.
    if (networkConnected())
        return;
    // Detection's own request is on the line: its answer is not ours to frame or show.
    if (m_turns.isHeldBy(LinkTurns::User::Detection) || m_probingAfterReset)
        return;
    // Once the reply wait has timed out, serial bytes are thrown away instead of framed, so a late
    // answer cannot be matched to a later frame.
    if (m_replyTimedOut) {
        // Shown once per frame: a stream of late bytes must not stack up message boxes.
        if (!m_timeoutWarned && m_waitingReply) {
            m_timeoutWarned = true;
            prompterWarning(tr("警告"), tr("接收数据超时,中止接收数据!"));
        }
        return;
    }
    qCDebug(lcEngine).noquote() << "收到数据:" << FrameCodec::bytesToText(bytes);
    const QStringList replies = m_framer.feed(FrameCodec::bytesToText(bytes));
    if (m_framer.isAssembling() && !m_assemblyTimer.isActive())
        m_assemblyTimer.start(scaled(ReplyTimeTable::kAssemblyMs));
    handleReplies(replies, false);
}

// The attempt is read once for the whole batch. If handling the first reply changes m_attempt, a
// second reply with the same code from the same read is marked stale and only counted.
void CommandEngine::handleReplies(const QStringList &replies, bool tcp)
{
    // Replies framed from one read all arrived before the next write; once one of them
    // moved the engine on, the rest belong to an earlier attempt.
    const quint64 attempt = m_attempt;
    for (const QString &reply : replies) {
        // A complete reply ends the wait for missing bytes, so the assembly timer is stopped
        // before each reply is handled.
        m_assemblyTimer.stop();
        handleReply(reply, tcp, attempt != m_attempt);
    }
}

void CommandEngine::handleReply(const QString &text, bool tcp, bool stale)
{
    const QByteArray bytes = FrameCodec::textToBytes(text);
    // The received signals fire before the stale check, so the command view and serial monitor
    // show every framed reply, including ignored ones.
    emit frameReceived(bytes, tcp, m_clock.now());
    emit monitorText(text);
    qCDebug(lcEngine).noquote() << (tcp ? "IN(TCP)" : "接收到的返回指令") << text;

    // Fields looked at in place; the data are cut out only for a read (deliver).
    const QStringRef head = text.midRef(FrameCodec::kHeadPos, 4);
    const QStringRef code = text.midRef(FrameCodec::kCodePos, 4);
    const QStringRef direction = text.midRef(FrameCodec::kDirectionPos, 2);
    // A reply is ignored in four cases: it is from an earlier attempt, no frame is waiting, the
    // current frame was already answered, or the code differs. For example, a late 4101 reply that
    // arrives while 3303 is current only increments m_staleEvents.
    if (stale || !m_waitingReply || m_replyComplete || code != m_current.code) {
        // Late reply of an earlier frame or attempt, or an answer nobody waits for.
        ++m_staleEvents;
        qCDebug(lcEngine) << "stale reply ignored" << code << "current" << m_current.code;
        return;
    }
    const int frameNo = m_commandHasSend;
    const int attemptNo = m_retryCount + 1;
    // A 55aa head returns before the reply timer is stopped, so the wait for this frame goes on as
    // if nothing arrived.
    if (head == QLatin1String("55aa")) {
        qCDebug(lcEngine) << "接收到的命令头是55aa";
        return;
    }
    if (head != QLatin1String("aa55")) {
        qCDebug(lcEngine).noquote() << "第" << frameNo << "条指令在第" << attemptNo << "次发送数据失败！";
        retry(Failure::Head);
        return;
    }
    qCDebug(lcEngine) << "接收到的命令头是aa55";
    // A current frame whose direction is neither 00 (read) nor 01 (write), or a reply whose
    // direction differs from it, takes the same retry path as a bad checksum.
    const bool knownDirection = m_current.direction == QLatin1String("00") || m_current.direction == QLatin1String("01");
    if (!knownDirection || direction != m_current.direction) {
        qCDebug(lcEngine) << "currentcommand.code=" << m_current.code << "receivecommand.code" << code
                          << m_current.direction << direction;
        qCDebug(lcEngine).noquote() << "第" << frameNo << "条指令在第" << attemptNo << "次发送CRC错误！";
        retry(Failure::Crc);
        return;
    }
    quint32 computed = 0, received = 0;
    const bool sumOk = FrameCodec::replyChecksumOk(text, &computed, &received);
    qCDebug(lcEngine) << "计算结果" << computed << "接收结果" << received;
    if (!sumOk) {
        qCDebug(lcEngine).noquote() << "第" << frameNo << "条指令在第" << attemptNo << "次发送CRC错误！";
        retry(Failure::Crc);
        return;
    }

    // These fields are set before deliver or acceptWrite run, because either may send the next
    // frame. A duplicate of this reply is then ignored because m_replyComplete is set.
    m_replyComplete = true;
    m_waitingReply = false;
    // The count is cleared on success, so the next frame again gets up to three sends.
    m_retryCount = 0;
    m_readyToSend = true;
    m_replyTimer.stop();
    if (direction == QLatin1String("00")) {
        qCDebug(lcEngine) << "当前指令为读指令";
        const ReplyFields f = ReplyFields::split(text);
        deliver(f.code, f.board, f.data);
        return;
    }
    qCDebug(lcEngine) << "发送数据成功，继续发送下一条指令";
    // The two status characters decide whether the list goes on quietly, asks first, or stops.
    acceptWrite(text.mid(FrameCodec::kStatusPos, 2));
}

void CommandEngine::acceptWrite(const QString &status)
{
    if (status == QLatin1String("00")) {
        emit writeAccepted(m_current.code, m_current.data);
        postWriteActions();
        return;
    }
    // The refusal is recorded before any prompt, with the frame's sequence number, so it still
    // appears in the outcome if the list is aborted.
    m_refusals.append({m_commandHasSend, m_current.code, status});
    if (m_current.code == QLatin1String("3303")) {
        const QString text = tr("帧校正数据应答错误！") + status;
        // If this warning is declined, nothing further is sent from here and the list is neither
        // aborted nor advanced.
        if (prompterWarning(tr("警告"), text))
            abortList(text);
        return;
    }
    bool ok = false;
    // For example, status "1a" parses as hex 26 and is shown as "(name)" when 26 is below
    // AckNames::kCount. A status such as "zz" fails to parse and gets name(-1).
    const int value = status.toInt(&ok, 16);
    const QString name = ok && value >= 0 && value < AckNames::kCount
        ? QStringLiteral("(") + AckNames::name(value) + QStringLiteral(")")
        : AckNames::name(-1); // "(NO DEFINITION)", through the catalogue like the names
    if (isUpgradeStart(m_current.code)) {
        // Cards that refuse the start would refuse every section too: one warning, not hundreds.
        const QString text = tr("板卡拒绝了升级开始指令，升级已中止。") + QStringLiteral("\nACK:0x") + status + name
            + tr("\n指令编码:") + m_current.code;
        if (prompterWarning(tr("警告"), text))
            abortList(text);
        return;
    }
    const QString text = tr("\n按回车键忽略ACK值继续发送下一条指令") + QStringLiteral("\nACK:0x") + status + name
        + tr("\n指令编码:") + m_current.code + tr("顺序编号:") + QString::number(m_commandHasSend);
    // Declining leaves the list where it is. Confirming ignores the refusal and sends the next
    // frame.
    if (!prompterWarning(tr("警告"), text))
        return;
    qCDebug(lcEngine) << "继续发送下一条指令...";
    sendStep(m_listTcp);
}

void CommandEngine::retry(Failure failure)
{
    m_waitingReply = false;
    m_replyTimer.stop();
    const bool write = m_current.direction != QLatin1String("00");
    ++m_retryCount;
    // Worked count: the first failure sets m_retryCount to 1 and the second to 2, and both resend.
    // The third sets it to 3 and gives up, so one frame goes out at most three times.
    if (m_retryCount < 3) {
        // A checksum failure on a write asks before resending unless fast send is set. Declining
        // returns with the reply wait already off.
        if (failure == Failure::Crc && write && !m_ctx.configFastSend
            && !prompterWarning(tr("警告"), tr("校验和错误！\n按确认键重新发送。")))
            return;
        // The sent count is stepped back before sendStep, so the resend counts as the same frame
        // rather than the next one.
        --m_commandHasSend;
        m_readyToSend = true;
        sendStep(m_listTcp);
        return;
    }
    m_retryCount = 0;
    // After three bad heads the list goes straight to slotSendCommandErr. After three checksum
    // failures the user is asked whether to skip the frame.
    if (failure == Failure::Head) {
        slotSendCommandErr();
        return;
    }
    const quint64 token = m_attempt;
    const QString text = tr("\n是否忽略本条指令继续发送下一条指令?") + tr("\nCRC错误，发送失败！") + tr("\n指令编码:")
        + m_current.code + tr("顺序编号:") + QString::number(m_commandHasSend);
    const bool yes = m_prompter->question(tr("警告"), text);
    // If m_attempt changed while the question was open, the engine has already moved on and this
    // answer is dropped.
    if (token != m_attempt)
        return;
    // Skipping does not step the sent count back, so sendStep moves past the failed frame.
    if (yes) {
        m_readyToSend = true;
        sendStep(m_listTcp);
        return;
    }
    // Partial bytes held by the framer are discarded before the error handling ends the list.
    m_framer.reset();
    slotSendCommandErr();
}

void CommandEngine::postWriteActions()
{
    const QString &code = m_current.code;
    if (code == QLatin1String("2002")) {
        // Outside configuration sending, a 2002 write reports the link as lost and still sends the
        // next frame. During configuration with no upgrade pending, it simply continues.
        if (!m_ctx.configSending || m_upgradeKind == 0) {
            if (!m_ctx.configSending) {
                emit connectionText(tr("断开连接"));
                emit statusLabel(tr("等待系统连接"));
                emit connectionLost(false);
            }
            sendStep(m_listTcp);
            return;
        }
        const bool mcu = m_upgradeKind == 1;
        // The upgrade kind is cleared so a later 2002 in the same list does not start another
        // reset wait.
        m_upgradeKind = 0;
        emit waitText(mcu ? tr("正在等待MCU复位，请勿进行其他操作!") : tr("正在等待FPGA复位，请勿进行其他操作!"));
        emit waitVisible(true);
        emit pageStatusText(mcu ? tr("正在等待MCU复位。。。") : tr("正在等待FPGA复位。。。"));
        m_readyToSend = false;
        // Only the serial link is marked disconnected here. Over the network the controller
        // connects again by itself.
        if (!m_listTcp) {
            m_serialConnected = false;
            emit serialConnectedChanged(false);
        }
        emit resetWaitChanged(true);
        // After the MCU or FPGA reset delay the reconnect chain starts. The list resumes through
        // sendStep only when the controller is found.
        after(mcu ? ReplyTimeTable::kMcuResetMs : ReplyTimeTable::kFpgaResetMs,
              [this] { reconnectAfterReset(ReplyTimeTable::kReconnectAttempts); });
        return;
    }
    // The pause after 4101 happens only when the solidify mark is set. Clearing the mark makes it
    // a single pause.
    if (code == QLatin1String("4101") && m_solidifyMark) {
        m_solidifyMark = false;
        emit pageStatusText(tr("正在固化参数。。。"));
        continueAfter(ReplyTimeTable::kSolidifyMs);
        return;
    }
    if (code == QLatin1String("3401")) {
        const QString first = m_current.data.left(2);
        QString text;
        if (first == QLatin1String("01"))
            text = tr("打开灯板Flash成功！");
        else if (first == QLatin1String("00"))
            text = tr("关闭灯板Flash成功！");
        else if (first == QLatin1String("02"))
            text = tr("保存灯板Flash成功！");
        if (!text.isEmpty()) {
            // The same attempt token as in retry: if the engine moved on while the message was
            // shown, no frame is sent from here.
            const quint64 token = m_attempt;
            m_prompter->information(tr("提示"), text);
            if (token != m_attempt)
                return;
        }
    }
    sendStep(m_listTcp);
}

void CommandEngine::reconnectAfterReset(int attemptsLeft)
{
    if (attemptsLeft <= 0) {
        const QString text = tr("重新连接系统失败！");
        emit connectionLost(false);
        m_prompter->warning(tr("警告"), text);
        abortList(text);
        // m_readyToSend stays false after abortList, so sending does not resume until something
        // sets it again.
        m_readyToSend = false;
        return;
    }
    emit pageStatusText(tr("重新连接系统。。。"));
    // The detector may outlive the engine; its answer must not reach a deleted engine.
    auto onResult = [this, self = QPointer<CommandEngine>(this), attemptsLeft, token = m_attempt](bool found) {
        if (!self)
            return;
        // The flag is cleared on every answer, stale or not, so both links' bytes are framed
        // again.
        m_probingAfterReset = false;
        if (token != m_attempt) {
            ++m_staleEvents;
            return;
        }
        if (found) {
            emit pageStatusText(tr("重新连接系统成功！"));
            // Over the network the engine only becomes ready to send. On serial it goes through
            // setSystemConnected(true), as detection does.
            if (m_listTcp)
                m_readyToSend = true;
            else
                setSystemConnected(true);
            emit resetWaitChanged(false);
            sendStep(m_listTcp);
            return;
        }
        emit pageStatusText(tr("连接系统失败，自动重新连接。。。"));
        // Each failed probe waits kReconnectRetryMs, then tries again with one attempt fewer. For
        // example, with attemptsLeft 2 there are two probes, then a call with 0, which shows the
        // failure and aborts the list.
        after(ReplyTimeTable::kReconnectRetryMs, [this, attemptsLeft] { reconnectAfterReset(attemptsLeft - 1); });
    };
    // With no probe installed, every attempt counts as not found, so the chain runs through its
    // waits to the failure message.
    if (!m_resetProbe.probe) {
        onResult(false);
        return;
    }
    // Over the network the controller connects to us again and answers the connection test.
    m_probingAfterReset = true;
    // Until onResult runs, readData and serverReceiveMessage drop incoming bytes, leaving the
    // probe's answer to the prober.
    m_resetProbe.probe(m_listTcp, onResult);
}

void CommandEngine::deliver(const QString &code, const QString &board, const QString &data)
{
    if (code == QLatin1String("0300")) {
        // The next frame goes out before the page sees the value.
        sendStep(m_listTcp);
        emit DisplayPara(code, data);
        return;
    }
    // Every read reply reaches DisplayPara, and 0203 also reaches ProdPar. After that, at most one
    // of the ReadBack categories applies, checked in this order.
    emit DisplayPara(code, data);
    if (code == QLatin1String("0203"))
        emit ProdPar(data);
    if (ReadBack::isValueCode(code))
        emit ReadFromHardware(code, ReadBack::hexValue(data));
    else if (ReadBack::isGroupCode(code))
        emit ReadFromHardware(code, ReadBack::swappedGroups(data));
    else if (ReadBack::isScreenConnectCode(code)) {
        // The board field is parsed as a hex address. The configuration page gets the value of the
        // first 8 data characters, and the develop page gets the value of all the data.
        const int desAddr = board.toInt(nullptr, 16);
        if (m_ctx.configPageShown)
            emit ReadScrConnectFromHardware(desAddr, code, int(ReadBack::littleEndianValue(data.left(8))));
        if (m_ctx.developOptShown)
            emit ReadScrConnectFromHardwareForDevelopOpt(desAddr, code, long(ReadBack::littleEndianValue(data)));
    } else if (ReadBack::isStatusBarCode(code))
        emit statusBarDisplay(code, data);
    // The next frame goes out only after the page signals for this reply have been emitted.
    sendStep(m_listTcp);
}
