/*
 * Exercises the gray correction dialog alone, with no meter or link attached. A Rig owns the
 * dialog, a prompt log that replaces message boxes, and a spy on Send that captures each outgoing
 * frame list. The test plays the meter's part by calling setMeterConnected and measurementDone by
 * hand, so the loop advances only when the test says a measurement is finished. The cases cover
 * defaults, connecting and refreshing ports, colour choice, the start guards, the colour order and
 * frame contents, stopping and closing, progress and the live plot.
 */
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <QtWidgets>

#include "GrayMeasureChart.h"
#include "calibration/GrayCorrectionDialog.h"
#include "common/Dialogs.h"
#include "link/PortScanner.h"
#include "settings/AppSettings.h"

namespace {

// Records the kind, title and text of each prompt, so tests can tell which box was shown.
// question() always answers no.
class PromptLog : public Dialogs
{
public:
    struct Prompt
    {
        QString kind, title, text;
    };
    QList<Prompt> prompts;
    void warning(QWidget *, const QString &title, const QString &text) override
    {
        prompts.append({"warning", title, text});
    }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        prompts.append({"critical", title, text});
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        prompts.append({"information", title, text});
    }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        prompts.append({"question", title, text});
        return false;
    }
};

// Member order matters. prompts is declared before dialog, so it exists when handed over and is
// destroyed after it. The spy is declared after dialog, because it needs the constructed dialog.
struct Rig
{
    Rig()
    {
        dialog.setDialogs(&prompts);
        // Shrinks the dialog's step delays, so QTRY waits end quickly.
        dialog.setTimeScale(0.01);
    }
    template <typename T> T *child(const char *name) { return dialog.findChild<T *>(QString::fromLatin1(name)); }
    QRadioButton *radio(const char *name) { return child<QRadioButton>(name); }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    // The upper bound is set before the lower one. The dialog's current level follows the upper
    // value.
    void setRange(int low, int up)
    {
        child<QSpinBox>("spinBox_GrayUp")->setValue(up);
        child<QSpinBox>("spinBox_GrayLow")->setValue(low);
    }
    QString log() const { return dialog.findChild<QTextEdit *>(QStringLiteral("textEdit_Message"))->toPlainText(); }
    QStringList logLines() const { return log().split(QLatin1Char('\n')); }
    // The first argument of the i-th Send is a string list. value(0) yields its first frame as hex
    // text, or an empty string if the list is empty.
    QString frame(int i) const { return sent.at(i).at(0).toStringList().value(0); }
    QtCharts::QChart *chart()
    {
        return child<QtCharts::QChartView>("chartView_GrayMeasure")->chart();
    }

    PromptLog prompts;
    GrayCorrectionDialog dialog;
    QSignalSpy sent{&dialog, &GrayCorrectionDialog::Send};
};

} // namespace

// The gray measurement dialog around the core loop: the connect request, the start guard,
// the colour sequence on its radio buttons, stop, progress and the live plot.
class tst_GrayCorrectionDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Settings are cleared before every test, because the port refresh test writes the extra-ports
    // key.
    void init() { AppSettings::registry()->clear(); }
    void startsWithTheDefaults();
    void connectSendsTheTrimmedPortNameAndClearsTheLog();
    void refreshListsTheExtraPorts();
    void coloursSetTheLoopsColour();
    void startIsRefusedUntilTheMeterIsReady();
    void loopRunsTheColoursInOrder();
    void stopEndsTheLoop();
    void progressFollowsTheLevel();
    void measurementsArePlotted();
    void closingStopsARunningLoop();
};

void tst_GrayCorrectionDialog::startsWithTheDefaults()
{
    Rig r;
    QCOMPARE(r.dialog.windowTitle(), QStringLiteral("灰度校正"));
    QVERIFY(r.radio("radioButton_Red")->isChecked());
    QCOMPARE(r.dialog.loop()->colour(), int(GrayRecord::Red));
    QCOMPARE(r.dialog.loop()->low(), 0);
    QCOMPARE(r.dialog.loop()->up(), 255);
    // The loop starts at the upper level and counts down toward low.
    QCOMPARE(r.dialog.loop()->level(), 255);
    QVERIFY(!r.dialog.loop()->meterConnected());
    // The spin box accepts levels above 255, up to 16-bit values.
    QCOMPARE(r.child<QSpinBox>("spinBox_GrayUp")->maximum(), 65535);
    QCOMPARE(r.child<QProgressBar>("progressBar_Collect")->format(), QStringLiteral("%p%"));
    // Every widget the window and the manual name is there.
    for (const char *name : {"comboBox_CS2000ComPort", "pushButton_ConnectToCS2000", "pushButton_RefreshCOMPort",
                             "labelCS2000ConnectState", "pushButton_ClearMessage", "radioButton_Blue",
                             "radioButton_Green", "radioButton_White", "pushButton_DefaultColor",
                             "pushButton_AutoStart", "pushButton_AutoStop", "pushButton_ExportData"})
        QVERIFY2(r.child<QWidget>(name), name);

    r.dialog.setConnectStateText(QStringLiteral("CS2000已连接"));
    QCOMPARE(r.child<QLabel>("labelCS2000ConnectState")->text(), QStringLiteral("CS2000已连接"));
}

void tst_GrayCorrectionDialog::connectSendsTheTrimmedPortNameAndClearsTheLog()
{
    Rig r;
    QSignalSpy connects(&r.dialog, &GrayCorrectionDialog::ConnectToCS2000);
    auto *ports = r.child<QComboBox>("comboBox_CS2000ComPort");
    r.dialog.appendLog(QStringLiteral("earlier"));
    // Marked connected first, so the test can see that a new connect request clears the flag.
    r.dialog.setMeterConnected(true);
    for (const QString &name : {QStringLiteral(" /dev/ttyUSB0 "), QStringLiteral("COM12")}) {
        ports->setEditText(name);
        r.click("pushButton_ConnectToCS2000");
    }
    QCOMPARE(connects.count(), 2);
    QCOMPARE(connects.at(0).at(0).toString(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(connects.at(1).at(0).toString(), QStringLiteral("COM12"));
    // Connecting clears the message log, including the line written earlier.
    QCOMPARE(r.log(), QString());
    // The new connection must be confirmed before a start.
    QVERIFY(!r.dialog.loop()->meterConnected());

    // No port: said so, nothing asked of the window, the log kept.
    r.dialog.appendLog(QStringLiteral("kept"));
    // Whitespace only: after trimming there is no port name.
    ports->setEditText(QStringLiteral("  "));
    r.click("pushButton_ConnectToCS2000");
    QCOMPARE(connects.count(), 2);
    QCOMPARE(r.prompts.prompts.size(), 1);
    QCOMPARE(r.log(), QStringLiteral("kept"));
}

void tst_GrayCorrectionDialog::refreshListsTheExtraPorts()
{
    QTemporaryDir dir;
    const QString pty = dir.filePath(QStringLiteral("meter-pty"));
    // Creates the file so the path exists. The key is set only after the dialog is built, so the
    // first list lacks it.
    QFile(pty).open(QIODevice::WriteOnly);
    Rig r;
    auto *ports = r.child<QComboBox>("comboBox_CS2000ComPort");
    QCOMPARE(ports->findText(pty), -1);
    AppSettings::registry()->setValue(QLatin1String(PortScanner::kExtraPortsKey), pty);
    r.click("pushButton_RefreshCOMPort");
    QVERIFY(ports->findText(pty) >= 0);
    // Refilled, not added to: a second refresh lists it once.
    r.click("pushButton_RefreshCOMPort");
    // The combo box holds exactly the scanner's candidate list, with no duplicates left from the
    // earlier fill.
    QCOMPARE(ports->count(), PortScanner::candidatePorts().size());
}

void tst_GrayCorrectionDialog::coloursSetTheLoopsColour()
{
    Rig r;
    const struct
    {
        const char *button;
        int colour;
    } cases[] = {{"radioButton_Blue", GrayRecord::Blue},
                 {"radioButton_Green", GrayRecord::Green},
                 {"radioButton_White", GrayRecord::White},
                 {"radioButton_Red", GrayRecord::Red}};
    for (const auto &c : cases) {
        r.click(c.button);
        QCOMPARE(r.dialog.loop()->colour(), c.colour);
    }
    // Checked in code (as the loop and "恢复默认" do) counts as well, red included.
    r.radio("radioButton_Green")->setChecked(true);
    QCOMPARE(r.dialog.loop()->colour(), int(GrayRecord::Green));
    // Restoring the default checks red again, and the loop follows the check even though red was
    // set in code.
    r.click("pushButton_DefaultColor");
    QVERIFY(r.radio("radioButton_Red")->isChecked());
    QCOMPARE(r.dialog.loop()->colour(), int(GrayRecord::Red));
    // The upper level is the next step's level; the lower one bounds the loop.
    r.setRange(7, 40);
    // Example: setRange(7, 40) makes the next level 40 and stops the loop at 7.
    QCOMPARE(r.dialog.loop()->level(), 40);
    QCOMPARE(r.dialog.loop()->low(), 7);
}

void tst_GrayCorrectionDialog::startIsRefusedUntilTheMeterIsReady()
{
    Rig r;
    // Not connected yet, so the start is refused with a warning.
    r.click("pushButton_AutoStart");
    QCOMPARE(r.prompts.prompts.size(), 1);
    QCOMPARE(r.prompts.prompts.at(0).kind, QStringLiteral("warning"));
    QCOMPARE(r.prompts.prompts.at(0).title, QStringLiteral("失败"));
    QCOMPARE(r.prompts.prompts.at(0).text, QStringLiteral("先连接CS2000再开始采集数据！"));
    QVERIFY(!r.dialog.loop()->stepPending());

    // A range upside down is refused before anything is sent.
    r.dialog.setMeterConnected(true);
    // setRange sets up to 255 and then low to 300. The spin box allows 300, so the dialog itself
    // must reject low > up.
    r.setRange(300, 255);
    r.click("pushButton_AutoStart");
    QCOMPARE(r.prompts.prompts.size(), 2);
    QCOMPARE(r.prompts.prompts.at(1).kind, QStringLiteral("warning"));
    QVERIFY(!r.dialog.loop()->stepPending());
    QVERIFY(r.log().isEmpty());
    // Refused before the log is touched or any frame is sent.
    QCOMPARE(r.sent.count(), 0);
}

void tst_GrayCorrectionDialog::loopRunsTheColoursInOrder()
{
    Rig r;
    r.dialog.appendLog(QStringLiteral("CS2000已连接"));
    r.dialog.setMeterConnected(true);
    // A one-level range, so each colour takes exactly one frame and one measurement.
    r.setRange(2, 2);
    r.click("radioButton_White");
    r.click("pushButton_AutoStart");
    // Start stays disabled while a run is going, and is enabled again when the run ends.
    QVERIFY(!r.child<QPushButton>("pushButton_AutoStart")->isEnabled());
    // The run appends a blank line and its start message after the existing log text.
    QCOMPARE(r.logLines(), (QStringList{QStringLiteral("CS2000已连接"), QString(), QStringLiteral("开始测试......")}));

    // Each frame of the one-level range moves the check on to the next colour.
    const struct
    {
        const char *code;
        const char *checkedAfter;
    } steps[] = {{"1103", "radioButton_Red"},
                 {"0e03", "radioButton_Green"},
                 {"0f03", "radioButton_Blue"},
                 {"1003", "radioButton_Blue"}};
    for (int i = 0; i < 4; ++i) {
        // The first frame goes out with the start. Each later one waits for the previous
        // measurement to finish.
        if (i > 0)
            r.dialog.measurementDone();
        // Sending happens after a scaled delay, so the count is polled.
        QTRY_COMPARE(r.sent.count(), i + 1);
        // Each Send carries exactly one frame.
        QCOMPARE(r.sent.at(i).at(0).toStringList().size(), 1);
        QCOMPARE(r.frame(i).mid(6, 4), QLatin1String(steps[i].code));
        // Gray level 2, low byte first.
        QVERIFY2(r.frame(i).endsWith(QLatin1String("bb00000002000200")), qPrintable(r.frame(i)));
        QVERIFY2(r.radio(steps[i].checkedAfter)->isChecked(), steps[i].checkedAfter);
    }
    // The completion notice comes as soon as the last colour's frame is sent, before that
    // measurement finishes.
    QCOMPARE(r.prompts.prompts.size(), 1);
    QCOMPARE(r.prompts.prompts.at(0).kind, QStringLiteral("information"));
    QCOMPARE(r.prompts.prompts.at(0).title, QStringLiteral("提示"));
    QCOMPARE(r.prompts.prompts.at(0).text, QStringLiteral("所有颜色灰度测试已完成！"));

    // The last measurement ends the run; nothing more goes out.
    QVERIFY(!r.log().endsWith(QStringLiteral("测试结束！")));
    // Only the final measurement ends the run and re-enables Start.
    r.dialog.measurementDone();
    QCOMPARE(r.logLines().last(), QStringLiteral("测试结束！"));
    QVERIFY(!r.dialog.loop()->stepPending());
    QVERIFY(r.child<QPushButton>("pushButton_AutoStart")->isEnabled());
    QCOMPARE(r.sent.count(), 4);
}

void tst_GrayCorrectionDialog::stopEndsTheLoop()
{
    Rig r;
    r.dialog.setMeterConnected(true);
    // Range 0..10 leaves many steps, so the run is still going after the first measurement.
    r.setRange(0, 10);
    r.click("pushButton_AutoStart");
    QTRY_COMPARE(r.sent.count(), 1);
    r.dialog.measurementDone();
    // The next step is scheduled but not yet sent, since the count is still 1. Stop must cancel
    // it.
    QVERIFY(r.dialog.loop()->stepPending());
    r.click("pushButton_AutoStop");
    QCOMPARE(r.logLines().last(), QStringLiteral("测试结束！"));
    QVERIFY(!r.dialog.loop()->stepPending());
    // A measurement that was under way when Stop came takes no further step.
    r.dialog.measurementDone();
    QVERIFY(!r.dialog.loop()->stepPending());
    QCOMPARE(r.sent.count(), 1);
    QVERIFY(r.child<QPushButton>("pushButton_AutoStart")->isEnabled());
}

void tst_GrayCorrectionDialog::progressFollowsTheLevel()
{
    Rig r;
    auto *bar = r.child<QProgressBar>("progressBar_Collect");
    r.dialog.setMeterConnected(true);
    // Starting from white, the run measures levels 3, 2 and 1 and then moves to red.
    r.setRange(1, 3);
    r.click("radioButton_White");
    r.click("pushButton_AutoStart");
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 3);
    // The bar spans the chosen range and starts at the lower bound.
    QCOMPARE(bar->value(), 1);
    // Levels 3, 2, 1: the bar counts up; after the last the next colour starts from empty.
    const int after[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            r.dialog.measurementDone();
        QTRY_COMPARE(r.sent.count(), i + 1);
        QCOMPARE(bar->value(), after[i]);
    }
    QVERIFY(r.radio("radioButton_Red")->isChecked());
    // After level 1 the loop switched to red and reset the level to the upper bound, 3.
    QCOMPARE(r.dialog.loop()->level(), 3);
}

void tst_GrayCorrectionDialog::measurementsArePlotted()
{
    Rig r;
    GrayRecord rec;
    rec.colour = GrayRecord::Green;
    rec.level = 100;
    rec.reading.first = 0.31;
    rec.reading.third = 42.5;
    // Only reading.third is plotted, against the level, so (100, 42.5) appears. The first reading
    // of 0.31 does not.
    r.dialog.addMeasurement(rec);
    QtCharts::QLineSeries *green = GrayMeasureChart::series(r.chart(), GrayRecord::Green);
    QCOMPARE(green->points(), (QList<QPointF>{{100, 42.5}}));
    QCOMPARE(GrayMeasureChart::series(r.chart(), GrayRecord::Red)->count(), 0);

    // An accepted start begins a clean plot; a refused one keeps it.
    r.click("pushButton_AutoStart");
    // Still not connected: the refused start leaves the earlier point in place.
    QCOMPARE(green->count(), 1);
    r.dialog.setMeterConnected(true);
    r.click("pushButton_AutoStart");
    QCOMPARE(green->count(), 0);
}

void tst_GrayCorrectionDialog::closingStopsARunningLoop()
{
    Rig r;
    QSignalSpy closed(&r.dialog, &GrayCorrectionDialog::closed);
    // Shown so that close() goes through a real close and emits closed.
    r.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.dialog));
    r.dialog.setMeterConnected(true);
    r.click("pushButton_AutoStart");
    // Right after the start, the first step is pending but not yet sent. Closing must cancel it,
    // so no frame ever goes out.
    QVERIFY(r.dialog.loop()->stepPending());
    r.dialog.close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!r.dialog.loop()->stepPending());
    QCOMPARE(r.logLines().last(), QStringLiteral("测试结束！"));
    QCOMPARE(r.sent.count(), 0);
}

QTEST_MAIN(tst_GrayCorrectionDialog)
#include "tst_GrayCorrectionDialog.moc"
