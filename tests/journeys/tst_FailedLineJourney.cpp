#include <QtTest>
#include <QtWidgets>

#include "calibration/PosCalDialog.h"
#include "calibration/ScreenCalibration.h"
#include "common/KrmsimProcess.h"
#include "engine/CommandEngine.h"
#include "support/Journey.h"

// A list the cards never answer, with two lists of other pages waiting behind it: neither
// waiting list reaches the wall, each page says its own did not, and one warning names the
// operations that did not run.
class tst_FailedLineJourney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_journey.stop(); }
    void listsBehindAFailedOneAreNotSent();

private:
    Journey m_journey;
};

void tst_FailedLineJourney::initTestCase()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    Journey::Options options;
    // The red channel's write is never answered.
    options.simArguments = QStringList{QStringLiteral("--fault"), QStringLiteral("drop:code=0e02")};
    QVERIFY2(m_journey.start(options), qPrintable(m_journey.errorString()));
    QVERIFY2(m_journey.startTexts().isEmpty(), qPrintable(m_journey.startTexts().join('\n')));
}

void tst_FailedLineJourney::listsBehindAFailedOneAreNotSent()
{
    Journey &j = m_journey;
    // Writes to one board wait for its answer (to all boards they would go unanswered).
    QVERIFY2(j.chooseBoard(1), qPrintable(j.errorString()));

    // Both pages ready before the first list goes out.
    auto *calibration = qobject_cast<ScreenCalibration *>(j.openPage(MainWindow::Page::Calibration));
    QVERIFY2(calibration, qPrintable(j.errorString()));
    calibration->setFileChooser(j.fileChooser());
    j.dialogs().openFile = j.writeFile("table.dat", "[PosCal]\nDepth=3\nPosCalList=1, 256, 65535\n");
    QVERIFY(!j.dialogs().openFile.isEmpty());
    QVERIFY2(j.click("BtnPosCal"), qPrintable(j.errorString()));
    auto *dialog = calibration->findChild<PosCalDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QPushButton *>(QStringLiteral("Btn_Browse"))->click();
    QWidget *display = j.openPage(MainWindow::Page::DisplayAdjust);
    QVERIFY2(display, qPrintable(j.errorString()));
    QSlider *red = j.find<QSlider>("Slider_CusCCTRB");
    QVERIFY(red);
    if (!red->isVisible())
        QVERIFY2(j.click("pushButton_CTModeSwitch"), qPrintable(j.errorString()));
    auto *sync = j.find<QCheckBox>("BSyncCheckBox");
    QVERIFY(sync);
    if (sync->isChecked())
        QVERIFY2(j.check("BSyncCheckBox", false) && j.waitIdle(), qPrintable(j.errorString()));

    // Red goes out and is never answered; the table and green wait behind it.
    CommandEngine *engine = j.window()->engine();
    QVERIFY2(j.setValue("Slider_CusCCTRB", 100), qPrintable(j.errorString()));
    QVERIFY(engine->isBusy());
    QVERIFY2(j.click("Btn_SendPosCalFile"), qPrintable(j.errorString()));
    QVERIFY2(j.setValue("Slider_CusCCTGB", 90), qPrintable(j.errorString()));
    QCOMPARE(engine->waitingCount(), 2);

    const QString calibrationTitle = j.window()->pageTitle(MainWindow::Page::Calibration);
    const QString displayTitle = j.window()->pageTitle(MainWindow::Page::DisplayAdjust);
    const QString notRun = QStringLiteral("前面的指令发送失败，以下操作未执行：\n%1\n%2").arg(calibrationTitle, displayTitle);
    QVERIFY2(j.waitUntil([&] { return j.dialogs().texts().contains(notRun); }, Journey::kWallTimeoutMs),
             qPrintable(j.dialogs().texts().join(" | ")));
    QVERIFY(j.dialogs().texts().contains(QStringLiteral("指令发送失败！\n请重新连接系统。")));
    QVERIFY(!engine->isBusy());

    // The cards took red but never said so; nothing behind it reached them.
    const QJsonObject wall = j.wallState(1);
    QCOMPARE(Journey::at(wall, "red").toInt(), 100);
    QCOMPARE(Journey::at(wall, "position/depth").toInt(), 0);
    QCOMPARE(Journey::at(wall, "green").toInt(), 255);
    // Each sender knows: the dialog's line, and the display page's outcome line.
    QVERIFY2(dialog->findChild<QLabel *>(QStringLiteral("label_Status"))->text().startsWith(QStringLiteral("位置矫正表未发送：")),
             qPrintable(dialog->findChild<QLabel *>(QStringLiteral("label_Status"))->text()));
    QVERIFY(!dialog->calibrated());
    auto *line = j.find<QLabel>("labelPageOutcome");
    QVERIFY(line);
    QVERIFY2(line->text().startsWith(QStringLiteral("未发送：")), qPrintable(line->text()));
}

QTEST_MAIN(tst_FailedLineJourney)
#include "tst_FailedLineJourney.moc"
