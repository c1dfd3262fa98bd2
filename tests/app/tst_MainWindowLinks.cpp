/*
 * Starts a MainWindow with its real links (a TCP server, and a serial scan that reaches a
 * PtyDevice whose model answers as a controller chain), then checks what the window shows: box
 * texts, status bar, board list, command view and hardware info page. Each case builds its window
 * through makeWindow, which swaps in RecordingDialogs so every box text is collected in m_texts
 * instead of blocking. StartOptions pick the server port, the extra ports to scan and the delay
 * before the scan. A port of 0 lets the system choose a free one, and an hour's delay keeps the
 * scan out of cases about the server alone. connectedWindow is the common start for cases that
 * need a chain already detected.
 */
#include <QtTest>

#include "MainWindow.h"
#include "StatusBarDialog.h"
#include "common/Dialogs.h"
#include "support/RecordingDialogs.h"
#include "common/PtyDevice.h"
#include "engine/CommandEngine.h"
#include "detect/HardwareInfoPage.h"
#include "detect/SystemDetector.h"
#include "link/CommandViewPage.h"
#include "link/NetworkLink.h"
#include "link/SerialSetDialog.h"
#include "maker/Server.h"
#include "protocol/FrameCodec.h"
#include "settings/AppPaths.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>


// The window with its real links: server start-up, the device host file, and a controller
// found on a pseudo-terminal, counted into the board selection.
class tst_MainWindowLinks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void missingDeviceHostFileStillListens();
    void busyServerPortIsReported();
    void findsControllerAndCountsBoards();
    void communicationTestFromTheConfigurationPage();
    void serialSettingsMayTakeTheControllersPort();
    void refusedControllerIsReported();
    void undecodableCabinetTextKeepsVersions();

private:
    std::unique_ptr<MainWindow> makeWindow(const MainWindow::StartOptions &options);
    // A window that found the chain on the pty, counted it and read its boards.
    std::unique_ptr<MainWindow> connectedWindow(PtyDevice &device, int boards);
    // Temporary folder given to AppPaths as the program folder, so the windows made here work in a
    // folder removed with the test object.
    QTemporaryDir m_programDir;
    // Message texts of every box the current window raised, in order; makeWindow empties it so
    // each comparison sees one window's boxes only.
    QStringList m_texts;
};

void tst_MainWindowLinks::initTestCase()
{
    // Standard paths point at test locations, so a real user's settings are neither read nor
    // written.
    QStandardPaths::setTestModeEnabled(true);
    // Registering PROD_TYPE by name lets it travel through queued signal connections and QVariant.
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    // Set before any window exists, so every window built afterwards takes its program folder from
    // m_programDir.
    AppPaths::setProgramDirOverride(m_programDir.path());
}

std::unique_ptr<MainWindow> tst_MainWindowLinks::makeWindow(const MainWindow::StartOptions &options)
{
    // Emptied before the window is built so texts of an earlier case never reach this one; the
    // cases then wait for start-up boxes with QTRY, once the recording dialogs are in place.
    m_texts.clear();
    auto w = std::make_unique<MainWindow>(options);
    w->setDialogs(std::make_unique<RecordingDialogs>(&m_texts));
    return w;
}

void tst_MainWindowLinks::missingDeviceHostFileStillListens()
{
    MainWindow::StartOptions options;
    options.serverPort = 0;
    options.autoOpenDelayMs = 3600 * 1000; // no port scan in this case
    auto w = makeWindow(options);
    // With server port 0 the listen goes to a port the system chooses, checked to be non-zero
    // below.
    QTRY_VERIFY(w->networkLink()->isOpen());
    // No host file was written in the temporary program folder, so its missing-file box is the
    // only text, and the server listens anyway.
    QCOMPARE(m_texts, QStringList{"设备主机配置文件不存在！"});
    QVERIFY(w->networkLink()->serverPort() != 0);
}

void tst_MainWindowLinks::busyServerPortIsReported()
{
    // Holds a free port so that the window's own listen on that same port fails.
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::Any, 0));
    // The host file is written first so the missing-file box stays away and the start failure is
    // the only text; QSaveFile replaces the file only on commit.
    QSaveFile host(AppPaths::serverCfgFile());
    QVERIFY(host.open(QIODevice::WriteOnly));
    host.write("[Server]\nIPAddress=127.0.0.1\nPortNum=5200\n");
    QVERIFY(host.commit());

    MainWindow::StartOptions options;
    // The window is told to listen on the port the squatter already holds.
    options.serverPort = squatter.serverPort();
    options.autoOpenDelayMs = 3600 * 1000;
    auto w = makeWindow(options);
    QTRY_COMPARE(m_texts, QStringList{"启动网络服务端失败！"});
    QVERIFY(!w->networkLink()->isOpen());
    // Removed again so later cases start without a host file, as missingDeviceHostFileStillListens
    // expects.
    QFile::remove(AppPaths::serverCfgFile());
}

void tst_MainWindowLinks::findsControllerAndCountsBoards()
{
    PtyDevice device;
    QVERIFY(device.isValid());
    // The pty model answers as a chain of three boards.
    device.model.boards = 3;
    MainWindow::StartOptions options;
    options.serverPort = 0;
    options.extraPorts = QStringList{device.slaveName()};
    // A delay of 0 starts the port scan at once.
    options.autoOpenDelayMs = 0;
    auto w = makeWindow(options);

    StatusBarDialog *status = w->statusBarDialog();
    // Scan and detection run over the pseudo-terminal, hence the 15 s timeout instead of QTRY's
    // default.
    QTRY_COMPARE_WITH_TIMEOUT(status->statusLabel(), QStringLiteral(" 系统已连接 "), 15000);
    // Emitting the window's own signal asks the chain for its board count.
    emit w->GetCardCount();
    QComboBox *boards = status->boardSelection();
    // One entry for all boards plus one per board: with 3 boards that is 4 entries, index 0 the
    // all entry and index 3 the third board.
    QTRY_COMPARE_WITH_TIMEOUT(boards->count(), 4, 15000);
    QCOMPARE(boards->itemText(0), QStringLiteral("全部"));
    QCOMPARE(boards->itemText(3), QStringLiteral("板卡3"));

    // Choosing a board is what the engine stamps on the next frames.
    boards->setCurrentIndex(2);
    // The combo index reaches the engine's context unchanged: index 2 is board 2, since index 0 is
    // the all entry.
    QCOMPARE(w->engine()->context().boardSelection, 2);

    // The per-board read list runs through the engine and shows up in the command view.
    auto *view = qobject_cast<CommandViewPage *>(w->page(MainWindow::Page::CommandView));
    // The command view logs frames received (IN) and sent (OUT); both show once the per-board
    // reads have run.
    QTRY_VERIFY_WITH_TIMEOUT(view->contents().contains(QStringLiteral("     IN        ")), 15000);
    QVERIFY(view->contents().contains(QStringLiteral("     OUT     55 AA ")));
}

// Returns nullptr if, after 20 s, the hardware info page has not listed the last board or the
// detector is still running, so a caller's QVERIFY(w) fails cleanly instead of using a window that
// never connected.
std::unique_ptr<MainWindow> tst_MainWindowLinks::connectedWindow(PtyDevice &device, int boards)
{
    device.model.boards = boards;
    MainWindow::StartOptions options;
    options.serverPort = 0;
    options.extraPorts = QStringList{device.slaveName()};
    options.autoOpenDelayMs = 0;
    auto w = makeWindow(options);
    auto *info = qobject_cast<HardwareInfoPage *>(w->page(MainWindow::Page::HardwareInfo));
    // With boards = 3 this is "板卡3,", the start of the last board's line on the hardware info
    // page.
    const QString last = QStringLiteral("板卡%1,").arg(boards);
    // Waiting for the detector to stop as well keeps a case from starting while detection still
    // sends frames.
    if (!QTest::qWaitFor([&] { return info->contents().contains(last) && !w->detector()->isRunning(); }, 20000))
        return nullptr;
    return w;
}

void tst_MainWindowLinks::communicationTestFromTheConfigurationPage()
{
    PtyDevice device;
    QVERIFY(device.isValid());
    auto w = connectedWindow(device, 3);
    QVERIFY(w);
    // Boxes from detection are dropped, so only the communication test's text is compared.
    m_texts.clear();
    w->page(MainWindow::Page::DisplayConfig)
        ->findChild<QPushButton *>(QStringLiteral("pushButton_TestCommunication"))
        ->click();
    // One box naming the range from board 1 to the last detected board.
    QTRY_COMPARE_WITH_TIMEOUT(m_texts, QStringList{"系统已连接板卡1~板卡3"}, 20000);
    QCOMPARE(w->statusBarDialog()->statusLabel(), QStringLiteral(" 系统已连接 "));
    // Testing again leaves the status and the board list as detection set them: still 4 entries
    // for 3 boards.
    QCOMPARE(w->statusBarDialog()->boardSelection()->count(), 4);
}

void tst_MainWindowLinks::serialSettingsMayTakeTheControllersPort()
{
    PtyDevice device;
    QVERIFY(device.isValid());
    auto w = connectedWindow(device, 1);
    QVERIFY(w);
    m_texts.clear();
    // Calling the slot directly opens the serial settings dialog as a child of the window, found
    // by findChild below.
    w->on_action_SerPortSet_triggered();
    auto *dialog = w->findChild<SerialSetDialog *>();
    QVERIFY(dialog);
    auto *port = dialog->findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
    // The ports scanned for the controller are offered, and the one it is on is named.
    const int controllers = port->findText(device.slaveName());
    QVERIFY(controllers >= 0);
    QVERIFY2(dialog->controllerNote().contains(device.slaveName()), qPrintable(dialog->controllerNote()));
    QVERIFY(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close));
    port->setCurrentIndex(controllers);
    // Once the controller's own port is chosen, the note changes to a text carrying 断开.
    QVERIFY(dialog->controllerNote().contains(QStringLiteral("断开")));
    // The port the controller link holds: it is given up for the auxiliary port.
    dialog->findChild<QPushButton *>(QStringLiteral("openBtn"))->click();
    // Opening that port raises no box: the controller link releases it for the auxiliary port.
    QCOMPARE(m_texts, QStringList());
    QVERIFY(dialog->portOpen());
    QVERIFY2(w->statusBar()->currentMessage().startsWith(QStringLiteral("Connected to ") + device.slaveName()),
             qPrintable(w->statusBar()->currentMessage()));
    // The same button closes the port again.
    dialog->findChild<QPushButton *>(QStringLiteral("openBtn"))->click();
    QVERIFY(!dialog->portOpen());
}

void tst_MainWindowLinks::refusedControllerIsReported()
{
    MainWindow::StartOptions options;
    options.serverPort = 0;
    options.autoOpenDelayMs = 3600 * 1000;
    auto w = makeWindow(options);
    QTRY_VERIFY(w->networkLink()->isOpen());
    // The spy is set up before connecting, so a refusal that arrives quickly is still caught.
    QSignalSpy refused(w->networkLink(), &NetworkLink::peerRefused);
    QTcpSocket stranger;
    stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")));
    stranger.connectToHost(QHostAddress::LocalHost, w->networkLink()->serverPort());
    QVERIFY(refused.wait(5000));
    const QString shown = w->statusBar()->currentMessage();
    // The message names both addresses: the stranger's and 127.0.0.1.
    QVERIFY2(shown.contains(QStringLiteral("127.0.0.2")) && shown.contains(QStringLiteral("127.0.0.1")),
             qPrintable(shown));
    // The same text is also written to the command view.
    QVERIFY(w->findChild<CommandViewPage *>()->contents().contains(shown));
    // After the refusal the link holds no connection.
    QVERIFY(!w->networkLink()->isConnected());
}

void tst_MainWindowLinks::undecodableCabinetTextKeepsVersions()
{
    PtyDevice device;
    QVERIFY(device.isValid());
    device.model.hook = [](const QString &request) {
        // Only requests with code 0303 at kCodePos get the crafted reply; every other request gets
        // the hook's empty return.
        if (request.mid(FrameCodec::kCodePos, 4) != QLatin1String("0303"))
            return QString();
        QString data;
        // Bytes 1 to 40 as two hex digits each: 80 characters.
        for (int i = 1; i <= 40; ++i)
            data += FrameCodec::hexByte(i);
        // Entry 0 empty, entry 1 a text without its EF markers.
        data += QStringLiteral("00000102") + QStringLiteral("4142");
        // Pads with zeros to 592 hex characters, a 296-byte record: after 80 + 8 + 4 = 92
        // characters, 500 zeros follow.
        data += QString(2 * 296 - data.size(), QLatin1Char('0'));
        // The reply carries the board field copied from the request, so each board is answered as
        // itself.
        return ChainModel::reply(QStringLiteral("0303"), request.mid(FrameCodec::kBoardPos, 2), QStringLiteral("00"),
                                 data);
    };
    MainWindow::StartOptions options;
    options.serverPort = 0;
    options.extraPorts = QStringList{device.slaveName()};
    options.autoOpenDelayMs = 0;
    auto w = makeWindow(options);

    // Detection counts the board and reads its record without being asked.
    auto *info = qobject_cast<HardwareInfoPage *>(w->page(MainWindow::Page::HardwareInfo));
    const QString noCabinet = QStringLiteral("当前板卡没有有效箱体信息！");
    QTRY_VERIFY2_WITH_TIMEOUT(info->contents().contains(noCabinet), qPrintable(info->contents()), 15000);
    // The first 20 record bytes make the FPGA version, and bytes 21 and 22 begin the MCU version,
    // so the versions still show beside the undecodable text.
    const QString versions = QStringLiteral("板卡1,FPGA版本:1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20"
                                            ",MCU版本:21.22.");
    QVERIFY2(info->contents().contains(versions), qPrintable(info->contents()));
    // The decode failure raises its box exactly once.
    QCOMPARE(m_texts.count(QStringLiteral("Unicode编码错误")), 1);
}

QTEST_MAIN(tst_MainWindowLinks)
#include "tst_MainWindowLinks.moc"
