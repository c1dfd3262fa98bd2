#include "UpgradeRunner.h"

#include "UpgradeLog.h"
#include "UpgradeSettings.h"
#include "detect/SystemDetector.h"
#include "link/ControllerLink.h"
#include "engine/CommandEngine.h"
#include "engine/ReplyTimeTable.h"
#include "protocol/FrameCodec.h"

#include <QTimer>

UpgradeRunner::UpgradeRunner(CommandEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_msPerBoard(UpgradeSettings::msPerBoard())
{
}

void UpgradeRunner::setDetector(SystemDetector *detector)
{
    m_detector = detector;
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

void UpgradeRunner::start(const QStringList &frames)
{
    // The engine drops a list silently while another runs; say so instead.
    if (m_running || !m_engine || m_engine->isBusy()) {
        emit finished(false, busyText());
        return;
    }
    m_running = true;
    ++m_run;
    // The start frame tells the program kind: only 2202 is an MCU upgrade.
    m_mcu = !frames.isEmpty() && frames.first().mid(FrameCodec::kCodePos, 4) == QLatin1String("2202");
    m_resetSeen = false;
    m_reconnected = false;
    m_clock.start();
    EngineContext &ctx = m_engine->context();
    m_savedConfigSending = ctx.configSending;
    ctx.configSending = true;
    ctx.upgradeMsPerBoard = m_msPerBoard;

    CommandEngine *e = m_engine;
    m_connections << connect(e, &CommandEngine::progressChanged, this, &UpgradeRunner::progress);
    m_connections << connect(e, &CommandEngine::waitText, this, &UpgradeRunner::waitText);
    m_connections << connect(e, &CommandEngine::pageStatusText, this, &UpgradeRunner::statusText);
    m_connections << connect(e, &CommandEngine::serialConnectedChanged, this, [this](bool connected) {
        if (!connected)
            m_resetSeen = true;
        else if (m_resetSeen)
            m_reconnected = true;
    });
    m_connections << connect(e, &CommandEngine::listFinished, this, &UpgradeRunner::listDone);
    m_connections << connect(e, &CommandEngine::listAborted, this, [this](const QString &reason) { end(false, reason); });
    qCDebug(lcUpgrade) << "upgrade list of" << frames.size() << "frames," << m_msPerBoard << "ms per board";
    e->SendCommand(frames);
}

void UpgradeRunner::listDone()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_resetSeen || !m_detectorAlive) {
        end(true, doneText());
        return;
    }
    // Kept from sending while the cards reboot, as the engine does during its own wait.
    m_engine->setSystemConnected(false);
    m_engine->setReadyToSend(false);
    m_resetSeen = true;
    const QString text = m_mcu ? tr("正在等待MCU复位。。。") : tr("正在等待FPGA复位。。。");
    emit waitText(m_mcu ? tr("正在等待MCU复位，请勿进行其他操作!") : tr("正在等待FPGA复位，请勿进行其他操作!"));
    emit statusText(text);
    const int waitMs = m_mcu ? ReplyTimeTable::kMcuResetMs : ReplyTimeTable::kFpgaResetMs;
    const quint64 run = m_run;
    QTimer::singleShot(m_engine->scaled(waitMs), this, [this, run] {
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
    emit statusText(tr("重新连接系统。。。"));
    const quint64 run = m_run;
    m_detector->detectBoard(1, [this, run, attemptsLeft](bool found) {
        if (run != m_run || !m_running || !m_engine)
            return;
        if (found) {
            m_engine->setSystemConnected(true);
            m_reconnected = true;
            emit statusText(tr("重新连接系统成功！"));
            end(true, doneText());
            return;
        }
        emit statusText(tr("连接系统失败，自动重新连接。。。"));
        QTimer::singleShot(m_engine->scaled(ReplyTimeTable::kReconnectRetryMs), this, [this, run, attemptsLeft] {
            if (run == m_run && m_running)
                reconnect(attemptsLeft - 1);
        });
    });
}

void UpgradeRunner::end(bool ok, const QString &message)
{
    if (!m_running)
        return;
    m_running = false;
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_engine)
        m_engine->context().configSending = m_savedConfigSending;
    qCDebug(lcUpgrade) << "upgrade ended" << ok << message << "after" << m_clock.elapsed() << "ms";
    emit finished(ok, message);
}
