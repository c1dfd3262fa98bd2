#include "UpgradeRunner.h"

#include "UpgradeLog.h"
#include "UpgradeSettings.h"
#include "engine/CommandEngine.h"

UpgradeRunner::UpgradeRunner(CommandEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_msPerBoard(UpgradeSettings::kDefaultMsPerBoard)
{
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
    m_connections << connect(e, &CommandEngine::listFinished, this, [this] { end(true, doneText()); });
    m_connections << connect(e, &CommandEngine::listAborted, this, [this](const QString &reason) { end(false, reason); });
    qCDebug(lcUpgrade) << "upgrade list of" << frames.size() << "frames," << m_msPerBoard << "ms per board";
    e->SendCommand(frames);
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
