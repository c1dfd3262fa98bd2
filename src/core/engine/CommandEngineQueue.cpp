// The line of CommandEngine: lists handed in wait here for the list before them, and every
// list's sender hears how it ended, whether it ran or not (docs/ENGINE.md).
#include "CommandEngine.h"

#include "BoardStamper.h"
#include "EngineLog.h"
#include "Prompter.h"
#include "protocol/FrameCodec.h"

quint64 CommandEngine::submit(const QStringList &list, const ListOptions &options, QObject *context, OutcomeFn done)
{
    qCDebug(lcEngine) << "发送1:" << list;
    Entry entry;
    const quint64 ticket = ++m_nextTicket;
    entry.ticket = ticket;
    entry.frames = list;
    entry.options = options;
    entry.context = context;
    entry.hasContext = context != nullptr;
    entry.done = std::move(done);

    // Stamped now, so a list that waits still goes where the selection pointed when it was handed
    // in (a count that ends meanwhile may reset the selection to all boards).
    const BoardStamper::Result stamped = BoardStamper::stamp(list, m_ctx.boardSelection);
    if (!stamped.refusal.isEmpty()) {
        prompterWarning(tr("警告"), stamped.refusal);
        emit listAborted(stamped.refusal);
        endEntry(std::move(entry), ListOutcome::End::Refused, stamped.refusal, {});
        pumpUnlessEnding();
        return ticket;
    }
    if (list.isEmpty()) {
        // Nothing to send: done at once, and no list of someone else's is disturbed.
        endEntry(std::move(entry), ListOutcome::End::Done, QString(), {});
        pumpUnlessEnding();
        return ticket;
    }
    if ((options.exclusive || startsExclusiveOperation(list)) && isBusy()) {
        const QString text = tr("正在发送其他指令，请稍后再试！");
        prompterWarning(tr("警告"), text);
        emit listAborted(text);
        endEntry(std::move(entry), ListOutcome::End::Refused, text, {});
        pumpUnlessEnding();
        return ticket;
    }
    entry.frames = stamped.frames;
    if (!options.stream.isEmpty()) {
        for (Entry &waiting : m_waiting) {
            if (waiting.options.stream != options.stream)
                continue;
            // The newer value takes the older one's place in line; the older one never goes out.
            Entry older = std::move(waiting);
            waiting = std::move(entry);
            endEntry(std::move(older), ListOutcome::End::Replaced, QString(), {});
            pumpUnlessEnding();
            return ticket;
        }
    }
    if (m_waiting.size() >= kMaxWaiting) {
        const QString text = tr("等待发送的指令已满（%1条），本次操作未发送！").arg(kMaxWaiting);
        prompterWarning(tr("警告"), text);
        emit listAborted(text);
        endEntry(std::move(entry), ListOutcome::End::Refused, text, {});
        pumpUnlessEnding();
        return ticket;
    }
    const bool behind = isBusy();
    const QString operation = operationName(entry);
    m_waiting.append(std::move(entry));
    if (behind) {
        qCDebug(lcEngine) << "list waits in line" << ticket << operation;
        emit statusMessage(tr("将在当前指令发送完成后发送"), 3000);
        emit listQueued(ticket, operation);
    }
    pumpUnlessEnding();
    return ticket;
}

void CommandEngine::pumpUnlessEnding()
{
    // While outcomes are told, lists handed in by listeners wait for the teller to pump.
    if (!m_ending)
        pump();
}

bool CommandEngine::startsExclusiveOperation(const QStringList &frames)
{
    // An upgrade, or a correction upload (its upload mark opens with data 02): the cards must not
    // get them twice in a row, nor half of one after the first failed. Either starts in the first two frames.
    for (int i = 0; i < qMin(2, int(frames.size())); ++i) {
        const QString &f = frames.at(i);
        const QString code = f.mid(FrameCodec::kCodePos, 4);
        if (isUpgradeStart(code))
            return true;
        if (code == QLatin1String("3202") && f.mid(FrameCodec::kDirectionPos, 2) == QLatin1String("01")
            && f.mid(FrameCodec::kDataPos, 2) == QLatin1String("02"))
            return true;
    }
    return false;
}

void CommandEngine::pump()
{
    if (m_listBusy || m_turnRequested || m_waiting.isEmpty())
        return;
    const bool now = m_turns.take(LinkTurns::User::Engine, this, [this] {
        if (!m_turnRequested) {
            // The lists that waited were given up meanwhile; a list started since keeps the turn.
            if (!m_listBusy)
                m_turns.release(LinkTurns::User::Engine);
            return;
        }
        m_turnRequested = false;
        startNext();
    });
    if (!now) {
        // Detection has the link (probing, counting boards, reading records): the list waits
        // for it instead of being refused, as detection ends on its own within seconds.
        qCDebug(lcEngine) << "list waits for detection to end";
        m_turnRequested = true;
        emit statusMessage(tr("正在检测系统，指令将在检测结束后发送"), 3000);
        return;
    }
    startNext();
}

void CommandEngine::startNext()
{
    if (m_waiting.isEmpty()) {
        releaseLink();
        return;
    }
    m_running = m_waiting.takeFirst();
    m_listBusy = true;
    startList(m_running.frames);
}

QString CommandEngine::operationName(const Entry &entry) const
{
    if (!entry.options.operation.isEmpty())
        return entry.options.operation;
    const QString code = entry.frames.isEmpty() ? QString() : entry.frames.first().mid(FrameCodec::kCodePos, 4);
    return tr("指令%1").arg(code);
}

void CommandEngine::endEntry(Entry entry, ListOutcome::End end, const QString &reason, const QList<Refusal> &refusals)
{
    if (entry.ticket == 0)
        return;
    ListOutcome outcome;
    outcome.ticket = entry.ticket;
    outcome.end = end;
    outcome.reason = reason;
    outcome.refusals = refusals;
    outcome.operation = operationName(entry);
    outcome.origin = entry.options.origin;
    const bool wasEnding = m_ending;
    m_ending = true;
    if (entry.done && (!entry.hasContext || entry.context))
        entry.done(outcome);
    emit listEnded(outcome);
    m_ending = wasEnding;
}

void CommandEngine::endCurrent(bool ok, const QString &reason)
{
    Entry entry = std::move(m_running);
    m_running = Entry();
    const bool wasEnding = m_ending;
    m_ending = true;
    if (ok)
        emit listFinished();
    else
        emit listAborted(reason);
    endEntry(std::move(entry), ok ? ListOutcome::End::Done : ListOutcome::End::Failed, reason, m_refusals);
    m_ending = wasEnding;
}

QList<CommandEngine::Entry> CommandEngine::takeWaiting()
{
    if (m_turnRequested) {
        m_turnRequested = false;
        m_turns.withdraw(LinkTurns::User::Engine);
    }
    QList<Entry> taken;
    taken.swap(m_waiting);
    return taken;
}

void CommandEngine::failCurrent(const QString &reason)
{
    // Taken before anyone hears of the failure: a list handed in by a listener is not "behind" it.
    const QList<Entry> behind = takeWaiting();
    endCurrent(false, reason);
    tellNotSent(behind, reason);
    pumpUnlessEnding();
}

void CommandEngine::tellNotSent(const QList<Entry> &entries, const QString &reason)
{
    if (entries.isEmpty())
        return;
    QStringList names;
    for (const Entry &entry : entries) {
        const QString name = operationName(entry);
        if (!names.contains(name))
            names << name;
    }
    const QString why = tr("前面的指令发送失败，未发送：%1").arg(reason.trimmed());
    const bool wasEnding = m_ending;
    m_ending = true;
    for (const Entry &entry : entries) {
        // krmctl waits for every list it handed in to end one way or the other.
        emit listAborted(why);
        endEntry(entry, ListOutcome::End::NotSent, why, {});
    }
    m_prompter->warning(tr("警告"), tr("前面的指令发送失败，以下操作未执行：\n%1").arg(names.join(QLatin1Char('\n'))));
    m_ending = wasEnding;
}
