// The controller links, the command engine and detection, wired to the window.
#include "MainWindow.h"

#include "StatusBarDialog.h"
#include "WaitDialog.h"
#include "common/WindowPrompter.h"
#include "common/Dialogs.h"
#include "DemoSimulator.h"
#include "detect/ConnectionState.h"
#include "detect/DeveloperOptionsPage.h"
#include "detect/HardwareInfoPage.h"
#include "wall/VersionInventory.h"
#include "detect/SystemDetector.h"
#include "detect/VersionReader.h"
#include "detect/VersionRecord.h"
#include "engine/CommandEngine.h"
#include "engine/CommandViewLine.h"
#include "link/CommandViewPage.h"
#include "link/NetworkLink.h"
#include "link/PortScanner.h"
#include "link/SerialLink.h"
#include "link/SerialPortMonitor.h"
#include "link/SerialSetDialog.h"
#include "maker/DeviceHostFile.h"
#include "maker/Server.h"
#include "protocol/FrameCodec.h"
#include "settings/AppPaths.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QStatusBar>
#include <QTimer>

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

void MainWindow::setUpEngine()
{
    // The lambda reads m_dialogs each time the prompter needs it, so the dialogs object must exist
    // before the first prompt is shown, not when this line runs.
    m_prompter = std::make_unique<WindowPrompter>(this, [this]() -> Dialogs & { return *m_dialogs; });
    m_engine = new CommandEngine(this);
    m_serialLink = new SerialLink(this);
    m_networkLink = new NetworkLink(this);
    // The detector and the engine are both given this one serial link, so controller traffic and
    // detection share a single port.
    m_detector = new SystemDetector(m_serialLink, this);
    // The auxiliary port is separate from the controller link; only the serial settings dialog
    // opens and closes it, and its input is only logged.
    m_auxPort = new QSerialPort(this);
    m_wait = new WaitDialog(this);

    m_engine->setPrompter(m_prompter.get());
    m_engine->setSerialLink(m_serialLink);
    m_engine->setNetworkLink(m_networkLink);
    m_detector->setEngine(m_engine);
    m_detector->setNetworkLink(m_networkLink);
    // This runs only after the engine has both links and the detector has the engine.
    setUpListOutcomes();
    m_detector->setPrompter(m_prompter.get());
    const QStringList extra = m_options.extraPorts;
    // The extra port list is captured by copy, so later changes to m_options.extraPorts do not
    // reach the detector's scans.
    m_detector->setPortSource([extra] { return PortScanner::candidatePorts(extra); });

    // Both labels of the strip come from one state, so they always tell the same story. The
    // texts the engine and detection emit themselves are for the command line and logs.
    m_connection = new ConnectionState(this);
    m_connection->watch(m_engine, m_detector, m_networkLink);
    connect(m_connection, &ConnectionState::changed, this, &MainWindow::showConnectionState);
    // Only a failed search raises a dialog; a successful one shows up through the connection state
    // alone.
    connect(m_detector, &SystemDetector::reconnectFinished, this, [this](bool found) {
        if (!found)
            reportReconnectFailure();
    });
    // Lasting texts belong to the connection state; timed ones flash below the strip.
    auto showMessage = [this](const QString &text, int ms) {
        // A message with zero or negative duration is dropped here. For example, (text, 0) shows
        // nothing, while (text, 3000) flashes for three seconds.
        if (ms > 0)
            statusBar()->showMessage(text, ms);
    };
    connect(m_engine, &CommandEngine::statusMessage, this, showMessage);
    connect(m_detector, &SystemDetector::statusMessage, this, showMessage);

    connect(m_detector, &SystemDetector::boardEntriesChanged, m_statusBar, &StatusBarDialog::setBoardEntries);
    connect(m_statusBar, &StatusBarDialog::boardSelected, this,
            [this](int board) { m_engine->context().boardSelection = board; });
    // The status bar only signals changes, so the engine is seeded with whatever board is selected
    // now.
    m_engine->context().boardSelection = m_statusBar->selectedBoard();
    auto applyLinkChoice = [this] {
        const bool network = m_statusBar->networkSelected();
        // Network wins when it is selected. Otherwise it is Serial if serial is selected, and None
        // if neither is. The connection state, however, gets Serial in both of the non-network
        // cases.
        m_engine->context().link = network ? EngineContext::LinkChoice::Network
                                            : m_statusBar->serialSelected() ? EngineContext::LinkChoice::Serial
                                                                            : EngineContext::LinkChoice::None;
        m_detector->setNetworkMode(network);
        m_connection->setLink(network ? ConnectionState::Link::Network : ConnectionState::Link::Serial);
    };
    connect(m_statusBar, &StatusBarDialog::linkChoiceChanged, this, applyLinkChoice);
    // This is called once directly so the engine, detector and connection state start from the
    // strip's current choice rather than waiting for a change.
    applyLinkChoice();
    m_engine->context().productType = int(m_prodType);
    // The engine holds the product type as an int: seeded from m_prodType here and refreshed on
    // each SetProdType.
    connect(this, &MainWindow::SetProdType, this, [this](PROD_TYPE t) { m_engine->context().productType = int(t); });
    connect(this, &MainWindow::GetCardCount, m_detector, &SystemDetector::SlotGetCardCount);
    // qobject_cast yields null if that page is absent or of another type, and then the board count
    // is simply not forwarded.
    if (auto *developer = qobject_cast<DeveloperOptionsPage *>(m_pages.value(Page::DeveloperOptions)))
        connect(m_detector, &SystemDetector::boardCountChanged, developer, &DeveloperOptionsPage::setBoardCount);

    // The command view and the serial port monitor always show the traffic.
    auto viewLine = [this](const QByteArray &bytes, bool tcp, const QDateTime &time, bool out) {
        // The gap is measured from the previous line in either direction, because sent and
        // received frames share m_lastViewLine. The first line gets 0. For example, a frame sent
        // at .100 and its reply at .145 gives the reply a gap of 45 ms.
        const qint64 gap = m_lastViewLine.isValid() ? m_lastViewLine.msecsTo(time) : 0;
        m_lastViewLine = time;
        m_commandView->appendLine(CommandViewLine::format(
            time, out ? CommandViewLine::Direction::Out : CommandViewLine::Direction::In, tcp, bytes, gap));
    };
    connect(m_engine, &CommandEngine::frameSent, this,
            [viewLine](const QByteArray &b, bool tcp, const QDateTime &t) { viewLine(b, tcp, t, true); });
    connect(m_engine, &CommandEngine::frameReceived, this,
            [viewLine](const QByteArray &b, bool tcp, const QDateTime &t) { viewLine(b, tcp, t, false); });
    connect(m_engine, &CommandEngine::monitorText, this, [this](const QString &text) {
        // The monitor is null whenever it has been closed (SlotCloseMonitor clears it), so text
        // produced then is lost rather than queued.
        if (m_monitor)
            m_monitor->appendText(text);
    });

    // The wait dialog's text, visibility and progress all follow the engine; the window never
    // drives it itself.
    connect(m_engine, &CommandEngine::waitText, m_wait, &WaitDialog::setText);
    connect(m_engine, &CommandEngine::waitVisible, m_wait, &QWidget::setVisible);
    connect(m_engine, &CommandEngine::progressChanged, m_wait, &WaitDialog::setProgress);
    connect(m_engine, &CommandEngine::progressVisible, m_wait, &WaitDialog::setProgressVisible);

    // Read-back values reach the pages through the window's own signals.
    connect(m_engine, qOverload<const QString &, int>(&CommandEngine::ReadFromHardware), this,
            [this](const QString &code, int value) { emit ReadFromHardware(code, value); });
    // qOverload picks which of the two ReadFromHardware forms is meant; each is re-emitted as the
    // window signal of the same shape.
    connect(m_engine, qOverload<const QString &, const QStringList &>(&CommandEngine::ReadFromHardware), this,
            [this](const QString &code, const QStringList &list) { emit ReadFromHardware(code, list); });
    connect(m_engine, &CommandEngine::DisplayPara, this, &MainWindow::DisplayPara);
    connect(m_engine, &CommandEngine::ProdPar, this, &MainWindow::ProdPar);
    connect(m_engine, &CommandEngine::ReadScrConnectFromHardware, this, &MainWindow::ReadScrConnectFromHardware);
    connect(m_engine, &CommandEngine::ReadScrConnectFromHardwareForDevelopOpt, this,
            &MainWindow::ReadScrConnectFromHardwareForDevelopOpt);
    connect(m_engine, &CommandEngine::statusBarDisplay, this, [this](const QString &code, const QString &data) {
        // statusBarDisplay returns true when the strip handled the code. Only an unhandled "b300"
        // goes on to the warning; any other unhandled code is ignored.
        if (m_statusBar->statusBarDisplay(code, data) || code != QLatin1String("b300"))
            return;
        // After the engine has gone on: a box opened inside its reply handling would hold the list.
        QTimer::singleShot(0, this, [this] {
            m_dialogs->warning(this, tr("警告"), tr("板卡刷新率回读值为无效值，请检查！"));
        });
    });

    // Once the controller answers, count the boards and read what they are, so the board
    // selection and the hardware information are filled without the user asking.
    connect(m_detector, &SystemDetector::serialIndicator, this, [this](bool on) {
        // Only the answering edge (true) starts counting, and it starts after the detector's
        // signal handler has returned.
        if (on)
            QTimer::singleShot(0, this, &MainWindow::enumerateBoards);
    });
    // A controller that may not connect is said so where the user looks, with the fix.
    connect(m_networkLink, &NetworkLink::peerRefused, this,
            [this](const QString &address, const QString &allowed, bool busy) {
                // There are two refusals: another controller is already connected, or the peer is
                // not the allowed device host, whose address is named.
                const QString text = busy
                    ? tr("已拒绝来自 %1 的控制器连接：已有控制器连接。").arg(address)
                    : tr("已拒绝来自 %1 的控制器连接：设备主机为 %2（ServerCfg.ini 的 Server/IPAddress）。")
                          .arg(address, allowed);
                statusBar()->showMessage(text, 10000);
                // The same text is also written, with a millisecond timestamp, to the command
                // view, where it stays after the ten-second status message is gone.
                m_commandView->appendLine(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                                          + QStringLiteral("     ") + text);
            });
    connect(m_hardwareInfo, &HardwareInfoPage::readRequested, this, &MainWindow::readHardwareInfo);
    connect(m_hardwareInfo, &HardwareInfoPage::FirmwareUpgrade, this, &MainWindow::SlotFirmwareUpgrade);
    // The page setups use the engine, detector, prompter and status bar created above, so they
    // must stay after them.
    setUpUpgradePages();
    setUpDisplayConfigPage();
    setUpDisplayAdjustPages();
    setUpScreenConnectPage();
    setUpCalibrationPage();
    setUpSeamAdjustPage();
}

void MainWindow::startLinks()
{
    // The network link listens on the configured port number. If it fails to open, the window only
    // warns and startup goes on.
    if (!m_networkLink->open(QString::number(m_options.serverPort)))
        m_dialogs->warning(this, tr("警告"), tr("启动网络服务端失败！"));

    DeviceHostFile host;
    const QString hostPath = AppPaths::serverCfgFile();
    // There are three outcomes: the file is missing (one warning), it loaded with errors (their
    // text is shown), or no warning at all. The allowed peer is set in every case.
    if (!host.load(hostPath) && !host.found())
        m_dialogs->warning(this, tr("警告"), tr("设备主机配置文件不存在！"));
    else if (!host.errors().isEmpty())
        m_dialogs->warning(this, tr("警告"), host.errorString());
    // Only the device host may connect; with no usable file that is this machine.
    m_networkLink->setAllowedPeer(host.address());

    // A negative delay turns auto-open off; zero starts it on the next event loop turn.
    if (m_options.autoOpenDelayMs >= 0)
        QTimer::singleShot(m_options.autoOpenDelayMs, m_detector, &SystemDetector::startAutoOpen);
}

void MainWindow::setDemoMode(bool network)
{
    setWindowTitle(tr("TarvoKRM（演示模式：模拟控制器）"));
    // Without the network flag, the link choice on the strip is left as it was.
    if (network)
        m_statusBar->selectNetwork();
}

void MainWindow::enumerateBoards()
{
    // Asked again while counting (a second detection) joins the count under way.
    m_detector->enumerate([this](int count) {
        // A count of zero leaves the hardware information page as it was.
        if (count > 0)
            readHardwareInfoAll();
    });
}

void MainWindow::readHardwareInfoAll()
{
    // The records are read on the link's detection turn: a list sent meanwhile waits.
    m_detector->runOnLink(QStringLiteral("records"), [this](std::function<void()> finished) {
        // The board count is taken when the turn starts, so boards counted later are not read in
        // this pass.
        const int count = m_detector->connectedBoardCount();
        m_hardwareInfo->clearBoards();
        m_hardwareInfo->setReading(true);
        readHardwareInfoFrom(1, count, std::move(finished));
    });
}

void MainWindow::on_action_SerPortSet_triggered()
{
    showPage(Page::System, tr("串口设置"));
    // Opening this dialog while the controller link is closed stops auto-open, which would
    // otherwise keep trying ports.
    if (!m_serialLink->isOpen())
        m_detector->stopAutoOpen();
    // The dialog is made once. Later openings only refresh its port list, so its current choices
    // survive.
    if (!m_serialSetDialog) {
        m_serialSetDialog = new SerialSetDialog(this);
        m_serialSetDialog->setExtraPorts(m_options.extraPorts);
        connect(m_serialSetDialog, &SerialSetDialog::openCOM, this, &MainWindow::openSerialPort);
        connect(m_serialSetDialog, &SerialSetDialog::closeCOM, this, &MainWindow::closeSerialPort);
    } else {
        m_serialSetDialog->on_refreshBtn_clicked();
    }
    // An empty string means the controller is not connected on serial (see controllerPort).
    m_serialSetDialog->setControllerPort(controllerPort());
    m_serialSetDialog->show();
    m_serialSetDialog->raise();
    m_serialSetDialog->activateWindow();
}

void MainWindow::openSerialPort()
{
    if (!m_serialSetDialog)
        return;
    QString invalid;
    // Validation comes before anything is closed, so invalid settings leave both ports as they
    // were.
    if (!m_serialSetDialog->validate(&invalid)) {
        m_dialogs->warning(this, tr("警告"), invalid);
        return;
    }
    // The controller's port may be the one chosen here: it is given up, not the auxiliary port.
    if (m_serialLink->isOpen()) {
        m_serialLink->close();
        // The engine and the connection state are told the controller is gone before the auxiliary
        // port is reopened.
        m_engine->setSystemConnected(false);
        m_connection->lost(ConnectionState::Cause::Disconnected);
    }
    if (m_auxPort->isOpen())
        m_auxPort->close();
    const SerialSetDialog::Settings p = m_serialSetDialog->settings();
    m_auxPort->setPortName(p.name);
    m_auxPort->setBaudRate(p.baudRate);
    m_auxPort->setDataBits(p.dataBits);
    m_auxPort->setParity(p.parity);
    m_auxPort->setStopBits(p.stopBits);
    m_auxPort->setFlowControl(p.flowControl);
    // On failure the dialog is marked closed, the error text is shown, and readyRead is not
    // connected.
    if (!m_auxPort->open(QIODevice::ReadWrite)) {
        m_dialogs->critical(this, tr("错误"), m_auxPort->errorString());
        statusBar()->showMessage(QStringLiteral("Open error"), 2000);
        m_serialSetDialog->setPortOpen(false);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Connected to %1 : %2, %3, %4, %5, %6")
                                 .arg(p.name, p.stringBaudRate, p.stringDataBits, p.stringParity,
                                      p.stringStopBits, p.stringFlowControl),
                             2000);
    // UniqueConnection keeps repeated opens from adding more readyRead connections; otherwise
    // readReceiveSerial would run once per open for each chunk.
    connect(m_auxPort, &QSerialPort::readyRead, this, &MainWindow::readReceiveSerial, Qt::UniqueConnection);
    m_serialSetDialog->setPortOpen(true);
}

void MainWindow::closeSerialPort()
{
    if (m_auxPort->isOpen())
        m_auxPort->close();
    if (m_serialSetDialog)
        m_serialSetDialog->setPortOpen(false);
    // With no timeout, "Disconnected" stays until another message replaces it.
    statusBar()->showMessage(QStringLiteral("Disconnected"));
}

void MainWindow::readReceiveSerial()
{
    const QByteArray bytes = m_auxPort->readAll();
    // Auxiliary input is only logged as text; nothing parses it or passes it on.
    qCDebug(lcApp) << "接收到的返回指令" << FrameCodec::bytesToText(bytes);
}

void MainWindow::showSerialPortMonitor()
{
    // The monitor is created on first show and again after each close, connected each time to the
    // close slot.
    if (!m_monitor) {
        m_monitor = new SerialPortMonitor(this);
        connect(m_monitor, &SerialPortMonitor::CloseMonitor, this, &MainWindow::SlotCloseMonitor);
    }
    m_monitor->show();
    m_monitor->raise();
}

void MainWindow::SlotCloseMonitor()
{
    // deleteLater is used and the pointer cleared at once, so the null checks elsewhere stop
    // feeding it before it is actually destroyed.
    if (m_monitor)
        m_monitor->deleteLater();
    m_monitor = nullptr;
}

void MainWindow::on_action_Reconnect_triggered()
{
    m_title->setText(tr("系统连接"));
    // In the demo the controller is our simulator: when it has ended, it is started again
    // and looked for once it listens.
    if (m_demo && !m_demo->isRunning()) {
        QString error;
        if (!m_demo->start(&error)) {
            m_dialogs->warning(this, tr("警告"), tr("无法启动模拟器：%1").arg(error));
            return;
        }
        // The ready handler consumes this flag to choose a reconnect over auto-open.
        m_reconnectWhenDemoReady = true;
        m_connection->searchStarted();
        return;
    }
    m_detector->on_action_Reconnect_triggered();
}

void MainWindow::setDemoSimulator(DemoSimulator *simulator)
{
    m_demo = simulator;
    connect(simulator, &DemoSimulator::ready, this, [this] {
        // std::exchange reads and clears the flag in one step. A pending reconnect runs once; a
        // plain start (no pending reconnect) begins auto-open instead.
        if (std::exchange(m_reconnectWhenDemoReady, false))
            m_detector->on_action_Reconnect_triggered();
        else
            m_detector->startAutoOpen();
    });
    connect(simulator, &DemoSimulator::failed, this, [this](const QString &why) {
        // A pending reconnect is ended as a failed search; the warning is shown whether or not one
        // was pending.
        if (std::exchange(m_reconnectWhenDemoReady, false))
            m_connection->searchEnded(false);
        m_dialogs->warning(this, tr("警告"), tr("无法启动模拟器：%1").arg(why));
    });
}

void MainWindow::showConnectionState()
{
    const ConnectionState::Texts texts = m_connection->texts();
    m_statusBar->setConnection(texts.connectText, texts.statusLabel);
    // The settings dialog, if it exists, is kept told which port the controller is using.
    if (m_serialSetDialog)
        m_serialSetDialog->setControllerPort(controllerPort());
}

QString MainWindow::controllerPort() const
{
    // All three must hold: connected, the link is serial, and the serial port is still open.
    // Otherwise the result is empty.
    const bool onSerial = m_connection->state() == ConnectionState::State::Connected
        && m_connection->link() == ConnectionState::Link::Serial && m_serialLink->isOpen();
    return onSerial ? m_serialLink->target() : QString();
}

void MainWindow::reportReconnectFailure()
{
    // Say where we looked, so the user knows what to check.
    QString text;
    if (m_statusBar->networkSelected()) {
        text = tr("未检测到系统：没有控制器连接到本机的网口 %1。").arg(m_networkLink->serverPort());
    } else {
        const QStringList ports = m_detector->scannedPorts();
        // Scanned ports are joined with "、". An empty scan gets its own text saying no port was
        // usable.
        text = ports.isEmpty() ? tr("未检测到系统：没有可用的串口。")
                               : tr("未检测到系统。已尝试的串口：%1").arg(ports.join(QStringLiteral("、")));
    }
    m_dialogs->warning(this, tr("系统连接"), text);
}

void MainWindow::readHardwareInfo()
{
    const int count = m_detector->connectedBoardCount();
    // Only the serial link is checked here, so a network connection alone is answered with the
    // "connect first" warning.
    if (!m_serialLink->isOpen() || count <= 0) {
        m_dialogs->warning(this, tr("警告"), tr("请先连接系统！"));
        return;
    }
    readHardwareInfoAll();
}

void MainWindow::readHardwareInfoFrom(int board, int count, std::function<void()> finished)
{
    // The recursion stops when the board number passes the count or the link closes. For example,
    // with count 3 boards 1, 2 and 3 are read and board 4 ends it. With count 0 it ends at once.
    if (board > count || !m_serialLink->isOpen()) {
        m_hardwareInfo->setReading(false);
        finished();
        return;
    }
    auto *reader = new VersionReader(m_serialLink, this);
    reader->read(board, [this, reader, board, count, finished](bool ok, const VersionRecord &record,
                                                                const QString &message) {
        // The reader is deleted later because this callback runs from inside it.
        reader->deleteLater();
        if (!ok) {
            m_hardwareInfo->appendBoard(tr("板卡%1：%2").arg(board).arg(message));
        } else {
            // A record error is shown as a warning, but the board's text and versions are still
            // added.
            if (!record.error.isEmpty())
                m_dialogs->warning(this, tr("警告"), record.error);
            m_hardwareInfo->appendBoard(record.displayText(board));
            m_hardwareInfo->addVersions(VersionInventory::of(board, record));
        }
        // The next board is read only after this one answers, so the reads run one at a time in
        // board order.
        readHardwareInfoFrom(board + 1, count, finished);
    });
}
