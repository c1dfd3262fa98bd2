/*
 * Builds the serial link, network link, command engine and system detector of one command-line
 * run, wires them together, and then opens whichever link the options choose. The constructor
 * hands the prompter and both links to the engine and detector and fills in the engine context, so
 * it runs before connectController. connectController reports through done: in network mode when a
 * controller connects or the wait runs out, and in serial mode after opening the named port or
 * after detecting board 1.
 */
#include "LinkSession.h"

#include <QTimer>

#include "link/PortScanner.h"
#include "maker/DeviceHostFile.h"

LinkSession::LinkSession(const GlobalOptions &options, QTextStream &err)
    : m_options(options), m_prompter(err, options.yes), m_detector(&m_serial)
{
    m_engine.setPrompter(&m_prompter);
    m_engine.setSerialLink(&m_serial);
    m_engine.setNetworkLink(&m_network);
    m_detector.setPrompter(&m_prompter);
    m_detector.setEngine(&m_engine);
    m_detector.setNetworkLink(&m_network);
    // With --listen boards are asked over the network; the serial ports are left alone.
    m_detector.setNetworkMode(options.listen);
    const QString port = options.port;
    const QStringList extra = options.scanExtra;
    // The lambda copies port and extra, so the port source does not read the options later. An
    // empty --port scans the candidate ports plus the extra ones, while a named port is the only
    // one offered.
    m_detector.setPortSource([port, extra] {
        return port.isEmpty() ? PortScanner::candidatePorts(extra) : QStringList{port};
    });
    EngineContext &ctx = m_engine.context();
    ctx.link = options.listen ? EngineContext::LinkChoice::Network : EngineContext::LinkChoice::Serial;
    ctx.boardSelection = options.boardSelection();
    // A negative product type is clamped to 0 here.
    ctx.productType = qMax(0, options.prodType());
}

void LinkSession::connectController(std::function<void(bool, const QString &)> done)
{
    if (m_options.listen) {
        // The controller named in the device host file is the one peer accepted (loopback without it).
        DeviceHostFile hostFile;
        hostFile.load(DeviceHostFile::defaultPath());
        m_network.setAllowedPeer(hostFile.address());
        if (!m_network.open(QString::number(m_options.listenPort))) {
            done(false, m_network.errorString());
            return;
        }
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        auto finish = [this, timer, done](bool ok) {
            timer->stop();
            // This disconnects every m_network signal aimed at this session, so a controller that
            // connects after the timeout cannot call done a second time.
            m_network.disconnect(this);
            timer->deleteLater();
            done(ok, ok ? QString() : QStringLiteral("no controller connected to TCP port %1").arg(m_network.serverPort()));
        };
        connect(&m_network, &ControllerLink::connectedChanged, this, [finish](bool on) {
            if (on)
                finish(true);
        });
        connect(timer, &QTimer::timeout, this, [finish] { finish(false); });
        // A negative waitMs falls back to kDefaultWaitMs, so -1 gives a 10000 ms wait.
        timer->start(m_options.waitMs >= 0 ? m_options.waitMs : kDefaultWaitMs);
        return;
    }
    if (!m_options.port.isEmpty()) {
        // The user named the port: no scan, no probe frame.
        if (!m_serial.open(m_options.port)) {
            done(false, m_serial.errorString());
            return;
        }
        // No probe frame is sent on this path, so the engine is marked connected because the port
        // opened, not because a board answered.
        m_engine.setSystemConnected(true);
        done(true, QString());
        return;
    }
    m_detector.detectBoard(1, [this, done](bool found) {
        m_engine.setSystemConnected(found);
        done(found, found ? QString() : QStringLiteral("未检测到系统"));
    });
}
