/*
 * Drives the configuration page end to end against SimLink, a simulated board chain. Each test
 * builds a CommandEngine with a ScriptedPrompter and a time scale of 0.01, plus one or more
 * XSPPZForm pages connected to it by wire(). The pages emit Send with frame lists. The engine runs
 * those lists over the link and reports back through DisplayPara, ProdPar, listFinished and
 * listAborted, while transferStateChanged copies the page's transfer flags into the engine
 * context. The tests are round trips: one page sends, a fresh page reads back, and the reader's
 * controls and rebuilt BasicBatch frames must match the sender's.
 */
#include <QtTest>
#include <QtWidgets>

#include "common/ScriptedPrompter.h"
#include "SimLink.h"
#include "cardconfig/BasicBatch.h"
#include "cardconfig/CardConfigControls.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/RefreshCalculator.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"
#include "cardconfig/XSPPZForm.h"
#include "engine/CommandEngine.h"
#include "support/PageRig.h"

namespace {

// A generous upper bound for each wait. With the engine's time scale at 0.01, lists normally
// finish far sooner.
constexpr int kTimeoutMs = 20000;

// The page wired to the engine the way the window does it.
void wire(XSPPZForm &page, CommandEngine &engine)
{
    // The page asks this check before starting a list, so it can refuse while another list runs.
    // The lambdas capture engine by reference, so the engine must outlive the page.
    page.setListBusyCheck([&engine] { return engine.isBusy(); });
    QObject::connect(&page, &XSPPZForm::Send, &engine, &CommandEngine::SendCommand);
    QObject::connect(&engine, &CommandEngine::DisplayPara, &page, &XSPPZForm::SlotDisplayPara);
    QObject::connect(&engine, &CommandEngine::ProdPar, &page, &XSPPZForm::SlotProdPar);
    QObject::connect(&engine, &CommandEngine::listFinished, &page, &XSPPZForm::SlotListFinished);
    QObject::connect(&engine, &CommandEngine::listAborted, &page, &XSPPZForm::SlotListAborted);
    QObject::connect(&engine, &CommandEngine::pageStatusText, &page, &XSPPZForm::setPageStatusText);
    QObject::connect(&engine, &CommandEngine::solidifyMarked, &page, &XSPPZForm::SlotSolidifyMarked);
    // The later tests read configSending back from the context to see whether the page has marked
    // a transfer as running.
    QObject::connect(&page, &XSPPZForm::transferStateChanged, &engine, [&engine](bool sending, bool fast, int step) {
        engine.context().configSending = sending;
        engine.context().configFastSend = fast;
        engine.context().configTransferStep = step;
    });
}

// An absent name maps to "<missing>". A control missing from only one of the two pages therefore
// shows up as a difference in the compared maps.
QMap<QString, QString> pick(const QMap<QString, QString> &all, const QStringList &names)
{
    QMap<QString, QString> out;
    for (const QString &n : names)
        out.insert(n, all.value(n, QStringLiteral("<missing>")));
    return out;
}

} // namespace

class tst_XSPPZFormEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void sendThenReadBackIntoAFreshPage_data();
    void sendThenReadBackIntoAFreshPage();
    void pressingSendWhileAListRunsLeavesThatList();
    void oneCardSendThenReadBack();
};

void tst_XSPPZFormEndToEnd::sendThenReadBackIntoAFreshPage_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("icnd");
    // The third row runs the HDMI chain with the ICND2065 chip, which uses its own page of
    // controls.
    QTest::newRow("HDMI") << int(PROD_TYPE_HDMI) << false;
    QTest::newRow("BNC") << int(PROD_TYPE_BNC) << false;
    QTest::newRow("HDMI ICND2065") << int(PROD_TYPE_HDMI) << true;
}

void tst_XSPPZFormEndToEnd::sendThenReadBackIntoAFreshPage()
{
    QFETCH(int, product);
    QFETCH(bool, icnd);
    const auto type = PROD_TYPE(product);
    SimChain::Config config;
    config.boards = 1;
    // Any product other than HDMI runs a BNC chain.
    config.product = type == PROD_TYPE_HDMI ? SimChain::Product::Hdmi : SimChain::Product::Bnc;
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(0.01);
    engine.context().productType = product;
    engine.context().connectedBoardCount = 1;
    engine.setSystemConnected(true);

    RecordingDialogs dialogs;
    XSPPZForm sender;
    sender.setDialogs(&dialogs);
    sender.SetProdType(type);
    wire(sender, engine);
    CardConfigModel m = sender.model();
    m.basic.dclkFreq = QStringLiteral("20.8");
    m.basic.dclkPhase = ParamChoices::dclkPhases(m.basic.dclkFreq).value(2);
    m.basic.gclkFreq = QStringLiteral("25.0");
    m.basic.refreshRate = QStringLiteral("2");
    m.basic.singleLineGclkCnt = QStringLiteral("512");
    m.basic.dutyRatio = QStringLiteral("25");
    m.basic.gclkDouble = true;
    m.basic.tDead = 12;
    m.basic.newLine = 3;
    m.basic.afterGlow = 17;
    m.basic.connectIcAmount = 300;
    m.basic.moduleChip2 = 2;
    m.basic.scan2 = ParamChoices::kScan2Lines40;
    // Runs after the basic fields are set, so the derived refresh values match them. The
    // brightness is set afterwards, so apply does not touch it.
    RefreshCalculator::apply(m);
    // Sent as 9445, whose own label "94.45%" would parse to 9444: the reader must send what
    // it read.
    m.basic.brightness = QStringLiteral("94.46%");
    if (icnd) {
        m.basic.moduleChip2 = ParamChoices::kChip2Icnd2065;
        m.icnd.dclkFreq = QStringLiteral("5.0");
        m.icnd.freqDivCoef = QStringLiteral("5.0");
        m.icnd.dclkPhase = QStringLiteral("6");
        m.icnd.dutyRatio = QStringLiteral("75");
        m.icnd.singleLineDclkCnt = 300;
        m.icnd.newLine2 = 9;
        m.icnd.deadTimeLevel = 5;
        m.icnd.deadTimeEnhance = true;
        QStringList regs;
        for (int i = 0; i < DriverRegisters::kIcnd2065Groups; ++i)
            regs << QStringLiteral("%1").arg(i * 257, 4, 16, QLatin1Char('0')).toUpper();
        m.registers.icndRed = m.registers.icndGreen = m.registers.icndBlue = regs;
    }
    sender.setModel(m);

    QSignalSpy finished(&engine, &CommandEngine::listFinished);
    // The send runs asynchronously through the engine, so the test waits for listFinished. An
    // empty dialog list and the done status show the send succeeded without any message box.
    sender.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(finished.wait(kTimeoutMs));
    QVERIFY(!engine.isBusy());
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(sender.statusText(), QStringLiteral("发送到板卡完成！"));

    XSPPZForm reader;
    reader.setDialogs(&dialogs);
    reader.SetProdType(type);
    wire(reader, engine);
    // The reader must start out different from the sender, or the final comparisons would pass
    // without any read.
    QVERIFY(PageRig::controlValues(&reader) != PageRig::controlValues(&sender));
    reader.findChild<QPushButton *>(QStringLiteral("BtnReadFromRecvCard"))->click();
    QVERIFY(reader.isReading());
    // A read can span more than one list (the outcomes test shows a chip query before the read
    // list). So the test polls until the read-back is inactive and the engine is idle, instead of
    // waiting for a single listFinished.
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isReadBackActive() && !engine.isBusy(), kTimeoutMs);
    QCOMPARE(reader.statusText(), QStringLiteral("从板卡读取完成！"));
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(prompter.texts(), QStringList());

    QStringList names{"comboBoxRefreshFreq", "comboBoxRefreshRate", "comboBoxDCLKFreq", "comboBoxSingleLineGCLKCnt",
                      "comboBoxGCLKFreq", "comboBoxDCLKPhase", "comboBoxDCLKDutyRation", "spinBoxTDead",
                      "ChkOpenGCLKDouble", "spinBoxNewLine", "comboBoxGrayLevels", "spinBoxAfterGlow"};
    if (!icnd)
        QCOMPARE(PageRig::text(reader, "labelBrightness"), QStringLiteral("94.45%"));
    // The chip, scan and connected-IC controls are compared only for HDMI.
    if (type == PROD_TYPE_HDMI)
        names << "comboBox_moduleChip_2" << "comboBox_scan_2" << "spinBox_ConnectICAmount";
    // For ICND2065 the name list is replaced by that chip's controls. The register words and the
    // visible stack page must also come back.
    if (icnd) {
        names = QStringList{"comboBox_moduleChip_2", "comboBoxDCLKFreq_ICND2065", "comboBoxDCLKPhase_ICND2065",
                            "comboBoxDCLKDutyRation_ICND2065", "spinBoxSingleLineDCLKCnt_ICND2065",
                            "spinBoxNewLine_ICND2065_2", "spinBox_ICND2018DeadTimeLevel",
                            "ChkICND2018DeadTimeEnhance", "comboBoxFreqDivCoef_ICND2065"};
        QCOMPARE(reader.model().registers.icndBlue, m.registers.icndBlue);
        QCOMPARE(reader.findChild<QStackedWidget *>(QStringLiteral("stackedWidget_Para"))->currentIndex(),
                 CardConfigControls::kStackIcnd2065);
    }
    QCOMPARE(pick(PageRig::controlValues(&reader), names), pick(PageRig::controlValues(&sender), names));
    // The frames rebuilt from each model must also match. This covers fields that no listed
    // control shows.
    QCOMPARE(BasicBatch::build(reader.model()).frames, BasicBatch::build(sender.model()).frames);
}

// Another sender's solidify list is running when the user presses "发送到板卡": the engine
// drops the page's list, and the running list's 4101 must not be taken for the page's
// solidify step.
void tst_XSPPZFormEndToEnd::pressingSendWhileAListRunsLeavesThatList()
{
    SimChain::Config config;
    config.boards = 1;
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(0.01);
    engine.context().productType = PROD_TYPE_HDMI;
    engine.context().boardSelection = 1; // answered frames, so 4101 waits for its reply
    engine.context().connectedBoardCount = 1;
    engine.setSystemConnected(true);
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    wire(page, engine);

    QSignalSpy finished(&engine, &CommandEngine::listFinished);
    QSignalSpy marked(&engine, &CommandEngine::solidifyMarked);
    QSignalSpy sent(&engine, &CommandEngine::frameSent);
    // The solidify batch enters the engine directly, as if from another sender, and keeps the
    // engine busy.
    engine.SendCommand(TransferBatches::solidifyBatch());
    QVERIFY(engine.isBusy());
    page.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // Because the busy check returns true, the page must not set configSending and must only show
    // the try-again text.
    QVERIFY(!engine.context().configSending);
    QCOMPARE(page.statusText(), QStringLiteral("正在发送其他指令，请稍后再试！"));
    QVERIFY(finished.wait(kTimeoutMs));
    QCOMPARE(finished.count(), 1);
    // Exactly the batch's frames went out, so none of the page's frames were sent. Zero marks
    // shows the running list's 4101 replies were not counted as the page's own solidify step.
    QCOMPARE(sent.count(), TransferBatches::solidifyBatch().size());
    QCOMPARE(marked.count(), 0);
    QVERIFY(!engine.context().configSending);
    QCOMPARE(prompter.texts(), QStringList());

    // With nothing running the same button marks the transfer as before, once confirmed.
    dialogs.setAnswer(true);
    page.findChild<QPushButton *>(QStringLiteral("Btn_Save"))->click();
    QVERIFY(engine.context().configSending);
    QVERIFY(finished.wait(kTimeoutMs));
    QCOMPARE(marked.count(), 2); // both 4101 frames
    QVERIFY(!engine.context().configSending);
    QCOMPARE(page.statusText(), QStringLiteral("参数固化完成！"));
}

QTEST_MAIN(tst_XSPPZFormEndToEnd)
#include "tst_XSPPZFormEndToEnd.moc"

// The parameters sent to card 2 of port 3 reach that card alone: it reads them back, its
// neighbour on port 1 still has what all cards had.
void tst_XSPPZFormEndToEnd::oneCardSendThenReadBack()
{
    SimChain::Config config;
    config.boards = 1;
    // Two receivers give a second card, which must stay untouched.
    config.receivers = 2;
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(0.01);
    engine.context().productType = PROD_TYPE_HDMI;
    engine.context().connectedBoardCount = 1;
    engine.setSystemConnected(true);
    // Builds a card chooser that always returns the given port and card and reports the choice as
    // accepted, without showing any UI.
    auto chooser = [](int port, int card) {
        return [port, card](QWidget *, const QVector<ScreenCard> &, int *p, int *c) {
            *p = port;
            *c = card;
            return true;
        };
    };
    QSignalSpy sent(&engine, &CommandEngine::frameSent);

    RecordingDialogs dialogs;
    XSPPZForm sender;
    sender.setDialogs(&dialogs);
    sender.SetProdType(PROD_TYPE_HDMI);
    wire(sender, engine);
    sender.setCardChooser(chooser(3, 2));
    CardConfigModel m = sender.model();
    m.basic.dclkFreq = QStringLiteral("20.8");
    m.basic.dclkPhase = ParamChoices::dclkPhases(m.basic.dclkFreq).value(2);
    m.basic.tDead = 12;
    m.basic.newLine = 3;
    m.basic.afterGlow = 17;
    RefreshCalculator::apply(m);
    sender.setModel(m);
    sender.findChild<QPushButton *>(QStringLiteral("BtnSenToRecCard"))->click();
    // Success is reported as a dialog text. The list runs asynchronously, so the test polls with a
    // timeout.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.texts(), QStringList{QStringLiteral("发送参数到接收卡成功！")}, kTimeoutMs);
    // Nothing went to all cards.
    QVERIFY(!sent.isEmpty());
    // The first argument of each frameSent is the frame's bytes. Any frame whose three bytes at
    // offset 8 are all 0xff fails the test, and its hex is printed.
    for (const QList<QVariant> &frame : sent) {
        const QByteArray bytes = frame.at(0).toByteArray();
        QVERIFY2(bytes.mid(8, 3) != QByteArray(3, char(0xff)), bytes.toHex().constData());
    }
    dialogs.clear();

    // One read-back target: the port and card to read, and whether the result should equal the
    // sender's frames.
    struct Read
    {
        int port;
        int card;
        bool same;
    };
    // Each read uses a fresh page, so nothing carries over. Port 3 card 2 must match the sender;
    // port 1 card 1 must still differ from it.
    for (const Read &read : {Read{3, 2, true}, Read{1, 1, false}}) {
        XSPPZForm reader;
        reader.setDialogs(&dialogs);
        reader.SetProdType(PROD_TYPE_HDMI);
        wire(reader, engine);
        reader.setCardChooser(chooser(read.port, read.card));
        reader.findChild<QPushButton *>(QStringLiteral("BtnChoRecCard"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.texts(), QStringList{QStringLiteral("从接收卡回读信息成功！")}, kTimeoutMs);
        dialogs.clear();
        QCOMPARE(BasicBatch::build(reader.model()).frames == BasicBatch::build(sender.model()).frames, read.same);
    }
    QCOMPARE(prompter.texts(), QStringList());
}
