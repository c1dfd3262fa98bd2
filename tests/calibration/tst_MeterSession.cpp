/*
 * Drives MeterSession through its meter handshake and measurement loop using a stub link whose
 * replies the test hands in, a scripted prompter and a temporary record file. Each Rig wires one
 * session to its own stub and prompter and collects the session's signals. reach() feeds the
 * replies a good meter gives, so a test can start from any state. The tests then check the
 * commands written, the state and timer after each reply, the prompts and failure signals on
 * refusals, bad data and timeouts, and the lines appended to the record file.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "calibration/MeterSession.h"
#include "common/ScriptedPrompter.h"
#include "link/ControllerLink.h"

using namespace MeterProtocol;

namespace {

// The meter's port as the session sees it: what was written, replies handed in by the test.
class MeterPortStub : public ControllerLink
{
public:
    // Remembers the target but opens only when openWorks is set, so a test can make the open fail
    // before it calls the session's connect slot.
    bool open(const QString &target) override
    {
        m_target = target;
        m_open = openWorks;
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open; }
    // Records every write, even on a closed port, but reports success only while open. Tests
    // compare written to see which commands the session sent, and to see that a refusal sent none.
    bool write(const QByteArray &bytes) override
    {
        written << bytes;
        return m_open;
    }
    QString target() const override { return m_target; }
    // Gives a message only while the port is closed.
    QString errorString() const override { return m_open ? QString() : QStringLiteral("cannot open"); }
    // Lets a test tell the session that a failed open was caused by the port being held, as
    // portThatWillNotOpen does.
    bool lastOpenBusy() const override { return busy; }

    // Emits bytesReceived at once. The tests inspect the session right after reply() returns, so
    // they count on each call being handled as one whole reply before it returns.
    void reply(const QByteArray &bytes) { emit bytesReceived(bytes); }

    QList<QByteArray> written;
    bool openWorks = true;
    bool busy = false;

private:
    QString m_target;
    bool m_open = false;
};

} // namespace

class tst_MeterSession : public QObject
{
    Q_OBJECT

private:
    // Each test builds its own Rig. port and prompter are declared before session, so they are
    // built before it and destroyed after it, and the session never points at a destroyed link or
    // prompter. The lambdas capture this, so a Rig must stay where it was built.
    struct Rig
    {
        MeterPortStub port;
        ScriptedPrompter prompter;
        MeterSession session;
        QStringList log;
        QStringList labels;
        QStringList failures;
        int connected = 0;
        int done = 0;
        // setTimeScale(0.001) shortens the real waits, while timerMs() still reports the nominal
        // values the tests compare (10000, 15000, 8000). Gray calibration is switched on so that a
        // gray frame from the controller starts a measurement.
        Rig(const QString &recordPath)
        {
            session.setLink(&port);
            session.setPrompter(&prompter);
            session.setRecordPath(recordPath);
            session.setTimeScale(0.001);
            session.setGrayCalActive(true);
            QObject::connect(&session, &MeterSession::logLine, [this](const QString &l) { log << l; });
            QObject::connect(&session, &MeterSession::stateText, [this](const QString &l) { labels << l; });
            QObject::connect(&session, &MeterSession::failed, [this](const QString &l) { failures << l; });
            QObject::connect(&session, &MeterSession::meterConnected, [this] { ++connected; });
            QObject::connect(&session, &MeterSession::measurementDone, [this] { ++done; });
        }
        // Drives the session into `state` with the replies a good meter gives.
        void reach(int state)
        {
            // Each step below advances exactly one state. The first OK00 answers RMTS and the
            // second answers SPMS. The controller frame then makes the session write MEAS,
            // OK00,001 answers it with a wait, and the last OK00 leads to MEDR.
            session.SlotConnectToCS2000(QStringLiteral("ttyMeter"));
            if (state == MeterConnecting)
                return;
            port.reply("OK00\r\n");
            if (state == MeterConfiguring)
                return;
            port.reply("OK00\r\n");
            session.controllerAccepted(QStringLiteral("1103"), QStringLiteral("0300"));
            if (state == MeterReady)
                return;
            port.reply("OK00,001\r\n");
            if (state == MeterMeasuring)
                return;
            port.reply("OK00\r\n");
        }
    };

    // One directory is shared by every test and data row; init() deletes the record file so no
    // test sees another test's lines.
    QTemporaryDir m_dir;
    QString recordPath() const { return m_dir.filePath(QStringLiteral("GrayCal.txt")); }

private slots:
    void init()
    {
        QFile::remove(recordPath());
    }

    // Follows the handshake command by command. Connecting writes RMTS and starts a 10000 ms wait.
    // Its OK00 writes SPMS and restarts the wait. The second OK00 makes the session ready, emits
    // meterConnected once and stops the timer.
    void connectsAndSetsUp()
    {
        Rig rig(recordPath());
        rig.session.SlotConnectToCS2000(QStringLiteral("ttyMeter"));
        QCOMPARE(rig.port.target(), QStringLiteral("ttyMeter"));
        QCOMPARE(rig.port.written, QList<QByteArray>{"RMTS,1\r\n"});
        QCOMPARE(rig.session.timerMs(), 10000);
        QVERIFY(rig.session.timerActive());

        rig.port.reply("OK00\r\n");
        // The label list holds exactly one entry here, so connecting set no status label and the
        // first OK00 set this one.
        QCOMPARE(rig.labels, QStringList{"CS2000已连接"});
        QCOMPARE(rig.session.meterState(), int(MeterConfiguring));
        QCOMPARE(rig.port.written.last(), QByteArray("SPMS,1,0\r\n"));
        QCOMPARE(rig.session.timerMs(), 10000);
        QVERIFY(!rig.session.meterReady());

        rig.port.reply("OK00\r\n");
        QVERIFY(rig.session.meterReady());
        QCOMPARE(rig.connected, 1);
        // meterReady() marks the end of set-up, not the state: the state stays MeterConfiguring
        // until a gray frame starts a measurement.
        QCOMPARE(rig.session.meterState(), int(MeterConfiguring));
        QVERIFY(!rig.session.timerActive());
    }

    // A refusal in each state: its own warning, the state kept, the timer stopped.
    void refusalInEachState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("warning");
        QTest::newRow("connecting") << int(MeterConnecting) << "连接CS2000时RMTS模式失败，请重新连接！";
        QTest::newRow("configuring") << int(MeterConfiguring) << "连接CS2000时SPMS模式失败，请重新连接！";
        QTest::newRow("ready") << int(MeterReady) << "连接CS2000时MODE_MEAS_1模式失败，请重新连接！";
        QTest::newRow("measuring") << int(MeterMeasuring) << "连接CS2000时MODE_MEAS_2模式失败，请重新连接！";
        QTest::newRow("reading") << int(MeterReading) << "连接CS2000时MEDR模式失败，请重新连接！";
    }
    // reach() stops right after the chosen state's command was written, so ER00 refuses that
    // command. A refusal keeps the state, stops the timer, shows one prompt and emits failed once
    // with the same text, and writes nothing more. Only while connecting does it also change the
    // status label.
    void refusalInEachState()
    {
        QFETCH(int, state);
        QFETCH(QString, warning);
        Rig rig(recordPath());
        rig.reach(state);
        QCOMPARE(rig.session.meterState(), state);
        const int writes = rig.port.written.size();
        rig.port.reply("ER00\r\n");
        QCOMPARE(rig.session.meterState(), state);
        QVERIFY(!rig.session.timerActive());
        QCOMPARE(rig.prompter.prompts().size(), 1);
        QCOMPARE(rig.prompter.prompts().first().title, QStringLiteral("失败"));
        QCOMPARE(rig.prompter.prompts().first().text, warning);
        QCOMPARE(rig.port.written.size(), writes);
        QCOMPARE(rig.failures, QStringList{warning});
        if (state == MeterConnecting)
            QCOMPARE(rig.labels, QStringList{"CS2000连接失败"});
    }

    // A 15000 ms wait follows MEAS. The reply OK00,003 names a wait in seconds and sets the next
    // wait to 8000 ms. Reading the data after MEDR then waits 10000 ms.
    void measurementTimings()
    {
        Rig rig(recordPath());
        rig.reach(MeterReady);
        QCOMPARE(rig.port.written.last(), QByteArray("MEAS,1\r\n"));
        QCOMPARE(rig.session.timerMs(), 15000);
        rig.port.reply("OK00,003\r\n");
        QCOMPARE(rig.session.meterState(), int(MeterMeasuring));
        QCOMPARE(rig.session.timerMs(), 8000);
        rig.port.reply("OK00\r\n");
        QCOMPARE(rig.session.meterState(), int(MeterReading));
        QCOMPARE(rig.port.written.last(), QByteArray("MEDR,2,0,2\r\n"));
        QCOMPARE(rig.session.timerMs(), 10000);
    }

    // The spy checks the recorded signal's payload and the file checks the appended line: a
    // timestamp, then colour and level, then the three values printed with four decimals and ended
    // by CRLF.
    void recordsTheMeasuredFrame()
    {
        Rig rig(recordPath());
        QSignalSpy recorded(&rig.session, &MeterSession::recorded);
        rig.reach(MeterReading);
        // reach() accepted the frame ("1103", "0300"), and the checks below show it yields colour
        // White, written as 3, and level 3.
        rig.port.reply("OK00,0.3127,0.3290,123.45\r\n");
        QCOMPARE(rig.done, 1);
        QCOMPARE(rig.session.meterState(), int(MeterReady));
        QCOMPARE(recorded.size(), 1);
        const GrayRecord r = recorded.first().first().value<GrayRecord>();
        QCOMPARE(r.colour, int(GrayRecord::White));
        QCOMPARE(r.level, 3);
        QFile file(recordPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray line = file.readAll();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 3,3,0\\.3127,0\\.3290,123\\.4500\r\n$"))
                     .match(QString::fromUtf8(line)).hasMatch(),
                 line.constData());
        QVERIFY(rig.log.last().endsWith(QStringLiteral(" 灰度类型:3  灰度值:3  测试结果：0.3127,0.3290,123.4500")));

        // A second record is appended, not written over the first.
        rig.session.controllerAccepted(QStringLiteral("0e03"), QStringLiteral("ff00"));
        // After the frame ("0e03", "ff00"), the three replies answer MEAS, the wait and MEDR in
        // turn. The data reply shows that a leading plus sign and a bare integer are accepted and
        // reprinted as 0.6400 and 7.0000, with colour 0 and level 255.
        rig.port.reply("OK00,000\r\n");
        rig.port.reply("OK00\r\n");
        rig.port.reply("OK00,+0.640,0.33,7\r\n");
        QFile again(recordPath());
        QVERIFY(again.open(QIODevice::ReadOnly));
        // Splitting two CRLF-ended lines on '\n' gives three parts, the last one empty, and each
        // line keeps its '\r'.
        const QList<QByteArray> lines = again.readAll().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).endsWith(" 0,255,0.6400,0.3300,7.0000\r"));
    }

    // Each row is a reply in the reading state that must not be recorded: too few values, a
    // non-number, no values at all, a reply cut short, and bytes that are not text.
    void dataThatDoesNotParseMakesNoRecord_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("two values") << QByteArray("OK00,0.31,0.32\r\n");
        QTest::newRow("not a number") << QByteArray("OK00,0.31,abc,12.0\r\n");
        QTest::newRow("bare ok") << QByteArray("OK00\r\n");
        QTest::newRow("half a reply") << QByteArray("OK00,0.3127,0.3");
        QTest::newRow("garbage") << QByteArray("\x01\x02");
    }
    // Data that does not parse is logged and emitted as one failure, but it shows no prompt,
    // counts no measurementDone and creates no record file.
    void dataThatDoesNotParseMakesNoRecord()
    {
        QFETCH(QByteArray, reply);
        Rig rig(recordPath());
        rig.reach(MeterReading);
        rig.port.reply(reply);
        QCOMPARE(rig.done, 0);
        QVERIFY(!QFile::exists(recordPath()));
        QVERIFY(rig.log.last().startsWith(QStringLiteral("CS2000的测量数据无法识别，未记录：")));
        QCOMPARE(rig.failures.size(), 1);
        QVERIFY(rig.prompter.prompts().isEmpty());
    }

    // The record path's folders do not exist, so the file cannot be opened. The session shows a
    // notice prompt, still logs the result and still counts the measurement as done.
    void unwritableRecordWarnsAndGoesOn()
    {
        Rig rig(m_dir.filePath(QStringLiteral("missing/dir/GrayCal.txt")));
        rig.reach(MeterReading);
        rig.port.reply("OK00,0.3127,0.3290,100.00\r\n");
        QCOMPARE(rig.prompter.prompts().size(), 1);
        QCOMPARE(rig.prompter.prompts().first().title, QStringLiteral("提示"));
        QCOMPARE(rig.prompter.prompts().first().text, QStringLiteral("不能打开"));
        QVERIFY(rig.log.join('\n').contains(QStringLiteral("测试结果：0.3127,0.3290,100.0000")));
        QCOMPARE(rig.done, 1);
    }

    // Only a gray frame starts a measurement, and only once the meter took both set-up commands.
    void measurementStartsOnlyWhenReady()
    {
        Rig rig(recordPath());
        rig.reach(MeterConfiguring); // RMTS accepted, SPMS not yet
        // Four frames are tried in turn and only the last may write. The first comes while SPMS is
        // unanswered. The second, ("0002", "ff"), is not taken as a gray frame. The third comes
        // with gray calibration switched off. The last is accepted and writes MEAS.
        const int writes = rig.port.written.size();
        rig.session.controllerAccepted(QStringLiteral("1103"), QStringLiteral("0100"));
        QCOMPARE(rig.port.written.size(), writes);
        rig.port.reply("OK00\r\n");
        rig.session.controllerAccepted(QStringLiteral("0002"), QStringLiteral("ff"));
        QCOMPARE(rig.port.written.size(), writes);
        rig.session.setGrayCalActive(false);
        rig.session.controllerAccepted(QStringLiteral("1003"), QStringLiteral("0100"));
        QCOMPARE(rig.port.written.size(), writes);
        rig.session.setGrayCalActive(true);
        rig.session.controllerAccepted(QStringLiteral("1003"), QStringLiteral("0100"));
        QCOMPARE(rig.port.written.last(), QByteArray("MEAS,1\r\n"));
        QCOMPARE(rig.session.meterState(), int(MeterReady));
    }

    // With the scaled timer, the connect wait runs out while QTRY_VERIFY is still polling. Only in
    // MeterConnecting does a timeout set the failure label and show a warning prompt. In
    // MeterMeasuring it stops the timer, keeps the state and only writes to the log.
    void timeoutReportsOnlyWhileConnecting()
    {
        Rig rig(recordPath());
        rig.reach(MeterConnecting);
        QTRY_VERIFY(!rig.session.timerActive());
        QCOMPARE(rig.labels, QStringList{"CS2000连接失败！"});
        QCOMPARE(rig.prompter.prompts().size(), 1);
        QCOMPARE(rig.prompter.prompts().first().title, QStringLiteral("警告"));
        QCOMPARE(rig.prompter.prompts().first().text, QStringLiteral("CS2000连接失败！"));

        Rig later(recordPath());
        later.reach(MeterMeasuring);
        QTRY_VERIFY(!later.session.timerActive());
        QVERIFY(later.prompter.prompts().isEmpty());
        QCOMPARE(later.session.meterState(), int(MeterMeasuring));
        // Not silent: the log says the loop waits.
        QCOMPARE(later.log.last(), QStringLiteral("CS2000没有应答，采集暂停；可按“停止”结束测试。"));
    }

    // Connecting again in the middle of the loop starts the handshake over: the state goes back to
    // MeterConnecting, meterReady() is cleared and RMTS is written. A late data reply is then
    // neither recorded nor taken as the answer to RMTS, and the connect wait keeps running.
    void reconnectDuringMeasurementDropsLateData()
    {
        Rig rig(recordPath());
        rig.reach(MeterReading);
        rig.session.SlotConnectToCS2000(QStringLiteral("ttyMeter"));
        QCOMPARE(rig.session.meterState(), int(MeterConnecting));
        QVERIFY(!rig.session.meterReady());
        QCOMPARE(rig.port.written.last(), QByteArray("RMTS,1\r\n"));
        rig.port.reply("OK00,0.3127,0.3290,100.00\r\n");
        QCOMPARE(rig.done, 0);
        QVERIFY(!QFile::exists(recordPath()));
        QCOMPARE(rig.session.meterState(), int(MeterConnecting));
        QVERIFY(rig.session.timerActive());
    }

    // Each block is one reply: the halves of a split one match nothing; the log says so.
    void splitReplyIsIgnored()
    {
        Rig rig(recordPath());
        rig.reach(MeterConnecting);
        rig.port.reply("OK0");
        rig.port.reply("0\r\n");
        QCOMPARE(rig.session.meterState(), int(MeterConnecting));
        QVERIFY(rig.session.timerActive());
        QCOMPARE(rig.port.written.size(), 1);
        // The logged text leaves out the line ending, so the second half "0\r\n" appears as 0.
        QCOMPARE(rig.log, (QStringList{"CS2000的应答无法识别，已忽略：OK0", "CS2000的应答无法识别，已忽略：0"}));
    }

    // A port held elsewhere: the open fails with lastOpenBusy() set, nothing is written, the
    // port-busy warning is shown and no wait starts.
    void portThatWillNotOpen()
    {
        Rig busy(recordPath());
        busy.port.openWorks = false;
        busy.port.busy = true;
        busy.session.SlotConnectToCS2000(QStringLiteral("ttyHeld"));
        QVERIFY(busy.port.written.isEmpty());
        QCOMPARE(busy.prompter.prompts().size(), 1);
        QCOMPARE(busy.prompter.prompts().first().title, QStringLiteral("警告"));
        QCOMPARE(busy.prompter.prompts().first().text, QStringLiteral("串口被占用！"));
        QVERIFY(!busy.session.timerActive());

        // Not held, just not there: reported at once, as the connect wait would have.
        Rig gone(recordPath());
        gone.port.openWorks = false;
        gone.session.SlotConnectToCS2000(QStringLiteral("ttyGone"));
        QVERIFY(gone.port.written.isEmpty());
        QCOMPARE(gone.labels, QStringList{"CS2000连接失败！"});
        QCOMPARE(gone.prompter.prompts().first().title, QStringLiteral("警告"));
        QVERIFY(!gone.session.timerActive());
    }

    // commandHex gives each command as lowercase hex, two digits per byte. measuringSeconds reads
    // the number after OK00 and gives 0 when the reply has none.
    void protocolTexts()
    {
        QCOMPARE(commandHex(Command::RemoteOn), QStringLiteral("524d54532c310d0a"));
        QCOMPARE(commandHex(Command::Setup), QStringLiteral("53504d532c312c300d0a"));
        QCOMPARE(commandHex(Command::Measure), QStringLiteral("4d4541532c310d0a"));
        QCOMPARE(commandHex(Command::ReadData), QStringLiteral("4d4544522c322c302c320d0a"));
        QCOMPARE(measuringSeconds("OK00,012\r\n"), 12);
        QCOMPARE(measuringSeconds("OK00\r\n"), 0);
    }
};

// Runs without a GUI. QTRY_VERIFY still processes events while it polls, which lets the session's
// timer fire.
QTEST_GUILESS_MAIN(tst_MeterSession)
#include "tst_MeterSession.moc"
