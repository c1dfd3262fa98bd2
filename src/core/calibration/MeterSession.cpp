/*
 * Drives the colour meter through a state sequence. SlotConnectToCS2000 opens the link and sends
 * remote mode; an accepted reply leads to set-up, and an accepted set-up marks the meter ready.
 * controllerAccepted starts a measurement for a gray frame. readDataForGrayCal moves the state
 * from Ready to Measuring on the start reply and from Measuring to Reading on the completion
 * reply. handleData then turns the data reply into a GrayRecord appended to the record file. Each
 * command written arms the one single-shot timer, an expected reply stops it, and a timeout or
 * refusal ends in failed.
 */
#include "MeterSession.h"

#include <QLoggingCategory>

#include "engine/Prompter.h"
#include "link/ControllerLink.h"

// By default only warnings are shown; the debug traces below need the category enabled.
Q_LOGGING_CATEGORY(lcMeter, "krm.meter", QtWarningMsg)

using namespace MeterProtocol;

MeterSession::MeterSession(QObject *parent) : QObject(parent)
{
    // Registration lets GrayRecord travel through queued signal connections.
    qRegisterMetaType<GrayRecord>();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MeterSession::onTimeout);
}

void MeterSession::setLink(ControllerLink *link)
{
    // Removes every connection from the old link to this object, so a replaced link no longer
    // feeds replies in.
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (link)
        connect(link, &ControllerLink::bytesReceived, this, &MeterSession::readDataForGrayCal);
}

QString MeterSession::recordPath() const
{
    return m_recordPath.isEmpty() ? GrayRecord::defaultPath() : m_recordPath;
}

void MeterSession::SlotConnectToCS2000(const QString &portName)
{
    // Readiness is cleared first, so controllerAccepted ignores gray frames while reconnecting.
    m_ready = false;
    m_state = MeterConnecting;
    stopTimer();
    if (!m_link)
        return;
    if (m_link->isOpen())
        m_link->close();
    if (!m_link->open(portName)) {
        qCDebug(lcMeter) << "meter port open failed" << m_link->errorString();
        emit logLine(m_link->errorString());
        // A busy port gets its own message and skips reportConnectFailure, so the user sees a
        // single warning.
        if (m_link->lastOpenBusy()) {
            if (m_prompter)
                m_prompter->warning(tr("警告"), tr("串口被占用！"));
            emit failed(tr("串口被占用！"));
            return;
        }
        // Nothing will answer: say so now rather than after the connect wait.
        reportConnectFailure();
        return;
    }
    // The RMTS reply, handled in readDataForGrayCal, drives the rest of the connection.
    write(Command::RemoteOn);
}

void MeterSession::write(Command command)
{
    const QByteArray bytes = commandBytes(command);
    qCDebug(lcMeter) << "meter command" << bytes;
    emit monitorText(QStringLiteral("     OUT     ") + toHex(bytes));
    if (m_link)
        m_link->write(bytes);
    // Every write arms the timer. For example, Measure at a time scale of 0.01 waits 150 ms.
    startTimer(timeoutMs(command));
}

void MeterSession::startTimer(int ms)
{
    m_timerMs = ms;
    // The wait is at least 1 ms; e.g. 10000 ms at scale 0.00001 gives 0, which becomes 1. This
    // keeps the timer firing through the event loop.
    m_timer.start(qMax(1, int(ms * m_timeScale)));
}

void MeterSession::stopTimer()
{
    m_timer.stop();
}

void MeterSession::readDataForGrayCal(const QByteArray &block)
{
    const QString hex = toHex(block);
    qCDebug(lcMeter).noquote() << "接收到的返回指令" << hex;
    emit monitorText(QStringLiteral("     IN        ") + hex);
    // Each state takes only its expected replies. Anything else is logged and ignored while the
    // timer keeps running.
    switch (m_state) {
    case MeterConnecting:
        if (isRefused(hex)) {
            stopTimer();
            const QString text = tr("连接CS2000时RMTS模式失败，请重新连接！");
            if (m_prompter)
                m_prompter->warning(tr("失败"), text);
            emit stateText(tr("CS2000连接失败"));
            emit logLine(tr("CS2000连接失败"));
            emit failed(text);
        } else if (isAccepted(hex)) {
            stopTimer();
            emit stateText(tr("CS2000已连接"));
            emit logLine(tr("CS2000已连接"));
            // The state changes before Setup is written, so the Setup reply is judged in
            // Configuring.
            m_state = MeterConfiguring;
            write(Command::Setup);
        } else {
            notUnderstood(block);
        }
        return;
    case MeterConfiguring:
        if (isRefused(hex)) {
            refused(tr("连接CS2000时SPMS模式失败，请重新连接！"));
        } else if (isAccepted(hex)) {
            stopTimer();
            // The state stays Configuring here; only controllerAccepted moves it to Ready.
            m_ready = true;
            emit meterConnected();
        } else {
            notUnderstood(block);
        }
        return;
    case MeterReady:
        if (isRefused(hex)) {
            refused(tr("连接CS2000时MODE_MEAS_1模式失败，请重新连接！"));
        } else if (startsAccepted(hex)) {
            stopTimer();
            m_state = MeterMeasuring;
            // For example, an announced 12 s gives 12000 + 5000 = 17000 ms; an unreadable time
            // gives 5000 ms.
            startTimer(measuringSeconds(block) * 1000 + kMeasureMarginMs);
        } else {
            notUnderstood(block);
        }
        return;
    case MeterMeasuring:
        if (isRefused(hex)) {
            refused(tr("连接CS2000时MODE_MEAS_2模式失败，请重新连接！"));
        } else if (isAccepted(hex)) {
            stopTimer();
            m_state = MeterReading;
            write(Command::ReadData);
        } else {
            notUnderstood(block);
        }
        return;
    case MeterReading:
        // In Reading, whatever block arrives is taken as the data reply.
        handleData(block);
        return;
    default:
        return;
    }
}

void MeterSession::handleData(const QByteArray &block)
{
    // The timer stops before any outcome. An unparsable reply therefore leaves no timer running
    // and leaves the state at Reading.
    stopTimer();
    if (isRefused(toHex(block))) {
        refused(tr("连接CS2000时MEDR模式失败，请重新连接！"));
        return;
    }
    Reading reading;
    if (!parseData(block, &reading)) {
        // Zeros would pass for a measurement of a dark wall; no record is better.
        const QString text = tr("CS2000的测量数据无法识别，未记录：") + printable(block);
        emit logLine(text);
        emit failed(text);
        return;
    }
    GrayRecord record;
    record.time = QDateTime::currentDateTime();
    record.colour = m_measuredColour;
    record.level = m_measuredLevel;
    record.reading = reading;
    emit logLine(record.logLine());
    QString why;
    // When the append fails, the problem is reported, but the record is still emitted below and
    // the loop goes on.
    if (!GrayRecord::append(recordPath(), record.recordLine(), &why)) {
        qCWarning(lcMeter) << "record not written" << recordPath() << why;
        emit logLine(recordPath() + QStringLiteral(": ") + why);
        if (m_prompter)
            m_prompter->warning(tr("提示"), tr("不能打开"));
    }
    m_state = MeterReady;
    emit recorded(record);
    emit measurementDone();
}

void MeterSession::refused(const QString &text)
{
    stopTimer();
    if (m_prompter)
        m_prompter->warning(tr("失败"), text);
    emit failed(text);
}

void MeterSession::notUnderstood(const QByteArray &block)
{
    // The loop now waits for a reply that may never come; the user should know why.
    emit logLine(tr("CS2000的应答无法识别，已忽略：") + printable(block));
}

void MeterSession::controllerAccepted(const QString &code, const QString &data)
{
    const int colour = GrayRecord::colourOfCode(code);
    // Ignored unless the code maps to a colour, gray measurement is active and the meter has
    // finished set-up.
    if (colour < 0 || !m_grayCalActive || !m_ready)
        return;
    bool okLow = false, okHigh = false;
    // The first two hex digits are the low byte and the next two the high byte; e.g. "3412" gives
    // 0x1234 = 4660. If either byte is unreadable, the level is 0.
    const uint low = data.mid(0, 2).toUInt(&okLow, 16);
    const uint high = data.mid(2, 2).toUInt(&okHigh, 16);
    m_measuredColour = colour;
    m_measuredLevel = okLow && okHigh ? int(high << 8 | low) : 0;
    // Forces the state to Ready even if a measurement was pending, so each gray frame restarts the
    // cycle.
    m_state = MeterReady;
    write(Command::Measure);
}

void MeterSession::onTimeout()
{
    stopTimer();
    // A timeout while connecting counts as a connect failure. Later timeouts pause the loop and
    // leave the state as it is.
    if (m_state == MeterConnecting) {
        reportConnectFailure();
        return;
    }
    qCDebug(lcMeter) << "meter timeout in state" << m_state;
    const QString text = tr("CS2000没有应答，采集暂停；可按“停止”结束测试。");
    emit logLine(text);
    emit failed(text);
}

void MeterSession::reportConnectFailure()
{
    const QString text = tr("CS2000连接失败！");
    emit stateText(text);
    emit logLine(text);
    if (m_prompter)
        m_prompter->warning(tr("警告"), text);
    emit failed(text);
}
