/*
 * Drives a MainWindow through every kind of connection change and checks that the status strip
 * agrees with ConnectionState each time. makeWindow builds the window with recording dialogs and a
 * faster detector, and attaches a slot that snapshots the strip on every changed signal.
 * verifyAgreement then compares the live strip with state->texts() and checks each stored snapshot
 * against the state it was taken for. The serial cases give the detector a pseudo-terminal from
 * PtyDevice as its only port, and the network case connects a QTcpSocket to the window's own
 * server. The demo case runs the simulator program named by KRMSIM.
 */
#include <QtTest>

#include "DemoSimulator.h"
#include "MainWindow.h"
#include "StatusBarDialog.h"
#include "common/PtyDevice.h"
#include "detect/ConnectionState.h"
#include "detect/SystemDetector.h"
#include "link/NetworkLink.h"
#include "settings/AppPaths.h"
#include "support/RecordingDialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTemporaryDir>

using State = ConnectionState::State;

// The status strip's two labels follow one connection state through everything that
// changes it: a controller found, lost, looked for again, not found, the network chosen,
// and the demo's simulator ended and brought back. Every text pair the strip ever shows
// is recorded and must be the pair of the state it was shown for.
class tst_ConnectionStrip : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole test. Test mode keeps QStandardPaths out of the user's own folders,
    // and the two metatypes let queued signals carry these enums. The program directory is pointed
    // at a temporary one that lives as long as this object.
    void initTestCase();
    void init();
    void cleanup();
    void lostDeviceThenReconnectFindsIt();
    void reconnectThatFindsNothingSaysWhatItTried();
    void networkChosen();
    void demoReconnectRestartsEndedSimulator();

private:
    MainWindow *makeWindow(MainWindow::StartOptions options);
    QPair<QString, QString> strip() const;
    void clickReconnect();
    // The pair shown now is the current state's, and every pair shown so far was its state's.
    void verifyAgreement();

    QTemporaryDir m_programDir;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_texts;
    struct Shown
    {
        State state;
        QPair<QString, QString> texts;
    };
    QList<Shown> m_shown;
};

void tst_ConnectionStrip::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    qRegisterMetaType<ConnectionState::State>("ConnectionState::State");
    AppPaths::setProgramDirOverride(m_programDir.path());
}

// Runs before each test function, so texts and snapshots recorded by an earlier test never count
// in the next.
void tst_ConnectionStrip::init()
{
    m_texts.clear();
    m_shown.clear();
}

// Destroys the window after each test, so the next makeWindow always starts from a new one.
void tst_ConnectionStrip::cleanup()
{
    m_window.reset();
}

// Options are taken by value so that serverPort can be forced to 0 for every window. networkChosen
// reads the port actually in use back through networkLink()->serverPort().
MainWindow *tst_ConnectionStrip::makeWindow(MainWindow::StartOptions options)
{
    options.serverPort = 0;
    m_window = std::make_unique<MainWindow>(options);
    m_window->setDialogs(std::make_unique<RecordingDialogs>(&m_texts));
    // Scales the detector's timings down to 5%. The demo test sets the scale back to 1.0 because
    // its answers come from another process.
    m_window->detector()->setTimeScale(0.05);
    ConnectionState *state = m_window->connectionState();
    // Each changed emission stores the new state together with the strip as read at that moment. A
    // strip that lags behind its state therefore fails later in verifyAgreement.
    connect(state, &ConnectionState::changed, this,
            [this](State s) { m_shown.append({s, strip()}); });
    // The starting state is stored too, since no changed signal announces it.
    m_shown.append({state->state(), strip()});
    return m_window.get();
}

QPair<QString, QString> tst_ConnectionStrip::strip() const
{
    return {m_window->statusBarDialog()->connectText(), m_window->statusBarDialog()->statusLabel()};
}

void tst_ConnectionStrip::clickReconnect()
{
    // Finds the button by object name, so the button must keep the objectName
    // pushButton_ReConnect.
    m_window->statusBarDialog()->findChild<QPushButton *>(QStringLiteral("pushButton_ReConnect"))->click();
}

void tst_ConnectionStrip::verifyAgreement()
{
    ConnectionState *state = m_window->connectionState();
    const ConnectionState::Texts now = state->texts();
    // The live strip must equal the texts that ConnectionState itself gives for its current state.
    QCOMPARE(strip(), qMakePair(now.connectText, now.statusLabel));
    const QString connected = QStringLiteral(" 系统已连接 ");
    for (const Shown &shown : qAsConst(m_shown)) {
        // Connected is said in both labels or in neither.
        QCOMPARE(shown.texts.second == connected, shown.state == State::Connected);
        // The controller's model name appears only when connected, and the searching text only
        // while searching.
        QCOMPARE(shown.texts.first == QLatin1String("Tarvo KRM1.0"), shown.state == State::Connected);
        QCOMPARE(shown.texts.first == QStringLiteral("正在连接。。。"), shown.state == State::Searching);
    }
}

void tst_ConnectionStrip::lostDeviceThenReconnectFindsIt()
{
    // A pseudo-terminal serves as the controller's serial port; unplug() later makes it go away.
    PtyDevice first;
    QVERIFY(first.isValid());
    MainWindow::StartOptions options;
    // Links are not started on their own; this test begins detection itself with startAutoOpen.
    options.startLinks = false;
    MainWindow *w = makeWindow(options);
    // The detector probes this single port name and no other.
    w->detector()->setPortSource([&first] { return QStringList{first.slaveName()}; });
    w->detector()->startAutoOpen();
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Connected, 15000);
    // Waits for the detector to stop as well as for Connected, so the unplug below meets an idle
    // detector.
    QTRY_VERIFY_WITH_TIMEOUT(!w->detector()->isRunning(), 15000);
    QCOMPARE(strip(), qMakePair(QStringLiteral("Tarvo KRM1.0"), QStringLiteral(" 系统已连接 ")));

    first.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Lost, 10000);
    QCOMPARE(strip(), qMakePair(QStringLiteral("串口连接失败"), QStringLiteral("等待系统连接")));
    // Losing the device shows exactly one message, whose text is the strip's first label.
    QCOMPARE(m_texts, QStringList{"串口连接失败"});
    // What the pages answer now matches what the strip says.
    m_texts.clear();
    // A page action after the loss must refuse with the connect-first message, in line with the
    // strip.
    w->readHardwareInfo();
    QCOMPARE(m_texts, QStringList{"请先连接系统！"});

    PtyDevice second;
    QVERIFY(second.isValid());
    // The second pty has a new port name, and the detector is pointed at it before the reconnect.
    w->detector()->setPortSource([&second] { return QStringList{second.slaveName()}; });
    clickReconnect();
    // A plain QCOMPARE, not a QTRY: the click itself must set Searching before any probe runs.
    QCOMPARE(w->connectionState()->state(), State::Searching);
    QCOMPARE(strip(), qMakePair(QStringLiteral("正在连接。。。"), QStringLiteral(" 等待连接 ")));
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Connected, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->detector()->isRunning(), 15000);
    QCOMPARE(w->connectionState()->state(), State::Connected);
    verifyAgreement();
}

void tst_ConnectionStrip::reconnectThatFindsNothingSaysWhatItTried()
{
    MainWindow::StartOptions options;
    options.startLinks = false;
    MainWindow *w = makeWindow(options);
    // A path inside the temporary program directory that nothing creates, so every probe of it
    // fails.
    const QString nowhere = m_programDir.filePath(QStringLiteral("ttyNowhere"));
    w->detector()->setPortSource([nowhere] { return QStringList{nowhere}; });
    // Before any search the strip shows the pair of the starting state.
    QCOMPARE(strip(), qMakePair(QStringLiteral("等待系统连接"), QStringLiteral("系统初始化")));

    // The spy is made before the click, so a finish that comes quickly is still caught.
    QSignalSpy finished(w->detector(), &SystemDetector::reconnectFinished);
    clickReconnect();
    QCOMPARE(w->connectionState()->state(), State::Searching);
    QVERIFY(finished.wait(10000));
    QCOMPARE(w->connectionState()->state(), State::NotConnected);
    QCOMPARE(strip(), qMakePair(QStringLiteral("串口未连接"), QStringLiteral("等待系统连接")));
    // The failed reconnect shows exactly one message, and that message names the port it tried.
    QCOMPARE(m_texts.size(), 1);
    QVERIFY2(m_texts.first().contains(nowhere), qPrintable(m_texts.first()));
    verifyAgreement();
}

void tst_ConnectionStrip::networkChosen()
{
    MainWindow::StartOptions options;
    // Unlike the other tests, links are started here, so the network link opens its server.
    // autoOpenDelayMs is -1 and no startAutoOpen follows.
    options.autoOpenDelayMs = -1;
    MainWindow *w = makeWindow(options);
    QTRY_VERIFY(w->networkLink()->isOpen());
    // Drops anything recorded while starting, so the count below covers the reconnect alone.
    m_texts.clear();
    // Choosing the network button makes the reconnect wait on the network link instead of probing
    // serial ports.
    w->statusBarDialog()->findChild<QRadioButton *>(QStringLiteral("radioButton_Network"))->setChecked(true);

    // No controller connects to our server: the reconnect says which port it waited on.
    QSignalSpy finished(w->detector(), &SystemDetector::reconnectFinished);
    clickReconnect();
    QCOMPARE(w->connectionState()->state(), State::Searching);
    QVERIFY(finished.wait(10000));
    QCOMPARE(strip(), qMakePair(QStringLiteral("网络未连接"), QStringLiteral("等待系统连接")));
    QCOMPARE(m_texts.size(), 1);
    QVERIFY2(m_texts.first().contains(QString::number(w->networkLink()->serverPort())), qPrintable(m_texts.first()));

    // A controller connecting and going away again.
    QTcpSocket controller;
    // A local socket connecting to the window's server acts as the controller.
    controller.connectToHost(QHostAddress::LocalHost, w->networkLink()->serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Connected, 5000);
    QCOMPARE(strip(), qMakePair(QStringLiteral("Tarvo KRM1.0"), QStringLiteral(" 系统已连接 ")));
    // Closing that socket must lead to Lost, with the network's own lost texts rather than the
    // serial ones.
    controller.disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Lost, 5000);
    QCOMPARE(strip(), qMakePair(QStringLiteral("断开连接"), QStringLiteral("等待系统连接")));

    // Back on the serial link, whose controller was never found.
    w->statusBarDialog()->findChild<QRadioButton *>(QStringLiteral("radioButton_Serial"))->setChecked(true);
    // No wait is needed: switching back shows the serial link's NotConnected pair at once.
    QCOMPARE(strip(), qMakePair(QStringLiteral("串口未连接"), QStringLiteral("等待系统连接")));
    verifyAgreement();
}

void tst_ConnectionStrip::demoReconnectRestartsEndedSimulator()
{
#ifndef Q_OS_UNIX
    QSKIP("the demo runs the simulator on a pty here");
#endif
    // KRMSIM names the simulator program; the test is skipped without it.
    const QString krmsim = qEnvironmentVariable("KRMSIM");
    if (krmsim.isEmpty())
        QSKIP("KRMSIM not set");
    DemoSimulator simulator;
    simulator.setProgram(krmsim);
    QString error;
    // The simulator is started before the window, so its port path can go into extraPorts.
    QVERIFY2(simulator.start(&error), qPrintable(error));
    MainWindow::StartOptions options;
    options.startLinks = false;
    options.extraPorts << simulator.portPath();
    MainWindow *w = makeWindow(options);
    // The answers come from another process: detection keeps its real answer windows (300 ms
    // for the first byte). Shrunk to 15 ms, a busy machine that runs the simulator a little
    // late turns the one probe of the reconnect into "not connected".
    w->detector()->setTimeScale(1.0);
    w->detector()->setPortSource([&simulator] { return QStringList{simulator.portPath()}; });
    // The window is handed the simulator, which lets a reconnect start it again after it has
    // ended; the ready spy below checks that.
    w->setDemoSimulator(&simulator);
    // Auto-open is started here only if the simulator is already ready at this point.
    if (simulator.isReady())
        w->detector()->startAutoOpen();
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Connected, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->detector()->isRunning(), 20000);

    // Ending the simulator process is what makes the connection Lost.
    simulator.stop();
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Lost, 10000);

    // The spy is made before the click, so a quick restart is still seen.
    QSignalSpy ready(&simulator, &DemoSimulator::ready);
    clickReconnect();
    QCOMPARE(w->connectionState()->state(), State::Searching);
    QVERIFY(ready.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(w->connectionState()->state(), State::Connected, 20000);
    // The same simulator object is running again, restarted by the reconnect rather than replaced.
    QVERIFY(simulator.isRunning());
    verifyAgreement();
}

QTEST_MAIN(tst_ConnectionStrip)
#include "tst_ConnectionStrip.moc"
