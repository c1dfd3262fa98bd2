/*
 * Runs a whole gray calibration the way a user would, through the main window wired to a simulated
 * controller chain and a simulated meter. The engine and the meter session are attached to these
 * links by hand, and time scales shorten their delays. The test opens the calibration page, clicks
 * through to the gray dialog, connects the meter by port name and starts an automatic run. It then
 * checks that the eight measurements show up in the meter's recorded signal, the dialog log, the
 * chart and the record file. Finally it checks that closing the dialog takes the meter out of gray
 * calibration.
 */
#include <QtCharts>
#include <QtTest>
#include <QtWidgets>

#include "MainWindow.h"
#include "SimLink.h"
#include "SimMeterLink.h"
#include "calibration/GrayCorrectionDialog.h"
#include "calibration/MeterSession.h"
#include "calibration/ScreenCalibration.h"
#include "common/Dialogs.h"
#include "engine/CommandEngine.h"
#include "settings/AppSettings.h"

namespace {

// Stands in for the window's message boxes so nothing blocks. Each prompt's text is appended to
// the caller's list, and question() always answers no.
class RecordingDialogs : public Dialogs
{
public:
    explicit RecordingDialogs(QStringList *texts) : m_texts(texts) {}
    void warning(QWidget *, const QString &, const QString &text) override { *m_texts << text; }
    void critical(QWidget *, const QString &, const QString &text) override { *m_texts << text; }
    void information(QWidget *, const QString &, const QString &text) override { *m_texts << text; }
    bool question(QWidget *, const QString &, const QString &text) override
    {
        *m_texts << text;
        return false;
    }

private:
    // Not owned. The list is declared before the window in the test, so it outlives this object.
    QStringList *m_texts;
};

// Upper bound for each polled wait on the simulated run.
constexpr int kWaitMs = 20000;

} // namespace

// The window's calibration page, its gray dialog and the window's meter together, on the
// simulated controller and meter: what a user clicks runs the whole loop.
class tst_GrayCalWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode moves QStandardPaths to test locations, so the settings cleared here are not
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        AppSettings::registry()->clear();
    }
    void userRunsTheLoop();
};

void tst_GrayCalWindow::userRunsTheLoop()
{
    QTemporaryDir dir;
    QStringList prompts;
    MainWindow::StartOptions options;
    // Links are attached by hand below, so the window must not open its own at start.
    options.startLinks = false;
    MainWindow window(options);
    // Set before any page opens, so every prompt raised during the run lands in prompts.
    window.setDialogs(std::make_unique<RecordingDialogs>(&prompts));

    SimChain::Config config;
    config.boards = 1;
    SimLink link(config);
    link.open(QStringLiteral("sim"));
    SimMeter::Config meterConfig;
    meterConfig.measureMs = 20;
    // The meter simulation is built on the same chain as the controller link.
    SimMeterLink meterLink(link.chain(), meterConfig);
    CommandEngine *engine = window.engine();
    engine->setSerialLink(&link);
    engine->setTimeScale(0.01);
    // State that would normally come from connected hardware is set directly.
    engine->context().connectedBoardCount = 1;
    engine->setSystemConnected(true);
    MeterSession *meter = window.meterSession();
    meter->setLink(&meterLink);
    meter->setTimeScale(0.05);
    meter->setRecordPath(dir.filePath(QStringLiteral("GrayCal.txt")));

    window.on_action_Calibration_triggered();
    ScreenCalibration *page = window.screenCalibration();
    QCOMPARE(window.currentPage(), MainWindow::Page::Calibration);
    page->setTimeScale(0.05);
    page->findChild<QPushButton *>(QStringLiteral("BtnGrayCorrection"))->click();
    GrayCorrectionDialog *dialog = page->grayCorrectionDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Opening the dialog already switches the meter session into gray calibration. The last line
    // checks that closing switches it back.
    QVERIFY(meter->grayCalActive());

    auto *port = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_CS2000ComPort"));
    // The padding is deliberate: the link must receive the trimmed name.
    port->setEditText(QStringLiteral(" ttyMeter "));
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ConnectToCS2000"))->click();
    QCOMPARE(meterLink.target(), QStringLiteral("ttyMeter"));
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelCS2000ConnectState"));
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("CS2000已连接"), kWaitMs);
    // The dialog refuses a start until the meter is ready, so both the label and the flag are
    // awaited first.
    QTRY_VERIFY_WITH_TIMEOUT(meter->meterReady(), kWaitMs);

    // Range 0..1 gives two levels per colour. Starting at white, the run covers white, red, green
    // and blue, so 2 × 4 = 8 measurements.
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_GrayUp"))->setValue(1);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_GrayLow"))->setValue(0);
    dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_White"))->click();
    // The spy is created before the start so that no recorded signal is missed.
    QSignalSpy recorded(meter, &MeterSession::recorded);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_AutoStart"))->click();
    auto *log = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit_Message"));
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().endsWith(QStringLiteral("测试结束！")), kWaitMs);

    QCOMPARE(recorded.size(), 8);
    // The completion notice must be the run's only prompt. Any warning would show up in this list
    // too.
    QCOMPARE(prompts, QStringList{"所有颜色灰度测试已完成！"});
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_Blue"))->isChecked());
    QCOMPARE(log->toPlainText().count(QStringLiteral("测试结果：")), 8);
    auto *view = dialog->findChild<QtCharts::QChartView *>(QStringLiteral("chartView_GrayMeasure"));
    QVERIFY(view);
    int points = 0;
    // All series are treated as XY series and their points summed. Each measurement is plotted
    // exactly once.
    for (QtCharts::QAbstractSeries *s : view->chart()->series())
        points += static_cast<QtCharts::QXYSeries *>(s)->count();
    QCOMPARE(points, 8);

    QFile records(dir.filePath(QStringLiteral("GrayCal.txt")));
    QVERIFY(records.open(QIODevice::ReadOnly));
    // Each record ends in CRLF, so eight line ends mean eight records.
    QCOMPARE(records.readAll().count("\r\n"), 8);

    dialog->close();
    QVERIFY(!meter->grayCalActive());
}

QTEST_MAIN(tst_GrayCalWindow)
#include "tst_GrayCalWindow.moc"
