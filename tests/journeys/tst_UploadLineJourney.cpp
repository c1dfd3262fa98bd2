#include <QtTest>
#include <QtWidgets>

#include "calibration/CoefficientFile.h"
#include "calibration/PosCalDialog.h"
#include "calibration/ScreenCalibration.h"
#include "common/KrmsimProcess.h"
#include "engine/CommandEngine.h"
#include "support/Journey.h"

// While a long correction upload goes out, the user sends a position table from the position
// dialog: it waits in line behind the upload and then reaches the wall; the dialog says it was
// sent, and counts as calibrated, only once the cards took it.
class tst_UploadLineJourney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_journey.stop(); }
    void positionTableWaitsForTheUpload();

private:
    Journey m_journey;
};

void tst_UploadLineJourney::initTestCase()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    QVERIFY2(m_journey.start(), qPrintable(m_journey.errorString()));
    QVERIFY2(m_journey.startTexts().isEmpty(), qPrintable(m_journey.startTexts().join('\n')));
}

void tst_UploadLineJourney::positionTableWaitsForTheUpload()
{
    Journey &j = m_journey;
    // Correction data go to one board: the user picks board 1 in the status strip.
    QVERIFY2(j.chooseBoard(1), qPrintable(j.errorString()));

    auto *page = qobject_cast<ScreenCalibration *>(j.openPage(MainWindow::Page::Calibration));
    QVERIFY2(page, qPrintable(j.errorString()));
    page->setFileChooser(j.fileChooser());
    QByteArray rows;
    for (int r = 0; r < 512; ++r)
        rows += QByteArray(18, char(r % 251)).toHex() + '\n';
    QFile::remove(CoefficientFile::sentLogPath());
    j.dialogs().openFile = j.writeFile("coefficients.txt", rows);
    QVERIFY(!j.dialogs().openFile.isEmpty());
    QVERIFY2(j.type("lineEdit_BoxType", "P3.9") && j.type("lineEdit_BoxDescription", "journey")
                 && j.setValue("spinBox_PixelColumnAmount", 100) && j.setValue("spinBox_PixelRowAmount", 512)
                 && j.click("Btn_Browse") && j.click("Btn_Upload"),
             qPrintable(j.errorString()));
    CommandEngine *engine = j.window()->engine();
    QVERIFY2(engine->isBusy(), "the upload did not start");

    // The position table, handed in while the upload runs.
    j.dialogs().openFile = j.writeFile("table.dat", "[PosCal]\nDepth=3\nPosCalList=1, 256, 65535\n");
    QVERIFY(!j.dialogs().openFile.isEmpty());
    QVERIFY2(j.click("BtnPosCal"), qPrintable(j.errorString()));
    auto *dialog = page->findChild<PosCalDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QPushButton *>(QStringLiteral("Btn_Browse"))->click();
    QVERIFY2(j.click("Btn_SendPosCalFile"), qPrintable(j.errorString()));
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("label_Status"));
    QCOMPARE(engine->waitingCount(), 1);
    QCOMPARE(status->text(), QStringLiteral("正在发送位置矫正表（3项）。。。"));
    QVERIFY(!dialog->calibrated());

    const Journey::WallValues wall{{"correction/blocks", 512}, {"correction/uploadComplete", true}, {"position/depth", 3}};
    QVERIFY2(j.waitForWallValues(1, wall, 120000), qPrintable(j.wallText(1, Journey::paths(wall))));
    QVERIFY(j.waitUntil([&] { return dialog->calibrated(); }, Journey::kWallTimeoutMs));
    QCOMPARE(status->text(), QStringLiteral("位置矫正表已发送（3项）"));
    // The trace holds the upload the cards took.
    QFile trace(CoefficientFile::sentLogPath());
    QVERIFY(trace.open(QIODevice::ReadOnly));
    QCOMPARE(trace.readAll().count('\n'), 512);
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

QTEST_MAIN(tst_UploadLineJourney)
#include "tst_UploadLineJourney.moc"
