/*
 * Tests the page's coefficient controls against what it sends and shows. Each test builds a fresh
 * rig after init clears stored settings. It then presses buttons, answers or withholds list
 * outcomes, and feeds card replies through SlotDisplayPara with a reply code and a data text. Sent
 * lists are compared with the frames the CorrectionFrames helpers build, and page state is read
 * back from named child widgets.
 */
#include "support/CalibrationPageRig.h"
#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/GlobalCoefficients.h"
#include "maker/ModuleExchangeDialog.h"

namespace {
// Reads the global-coefficient spin boxes in the order of GlobalCoefficients::names(), matching
// the order of the values array.
QList<int> boxValues(const CalibrationPageRig &rig)
{
    QList<int> out;
    for (const QString &name : GlobalCoefficients::names())
        out << rig.page.findChild<QSpinBox *>(QStringLiteral("spinBox_") + name)->value();
    return out;
}
} // namespace

// The coefficients on the cards (read-back, global coefficients, light-board flash, the
// calibration switch and its state), and the page's own controls.
class tst_CorrectionCoefficientsPage : public QObject
{
    Q_OBJECT
private slots:
    // QStandardPaths test mode points standard writable locations at test folders, away from the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test, so settings one test writes never reach the next.
    void init() { CalibrationPageRig::clearSettings(); }
    void readBackCollectsRowsAndSavesThemAppended();
    void globalCoefficientsSetAndRead();
    void fixedFramesAndTheAlternatingFlashSwitch();
    void stateCheckShowsTheReplyOrWarnsWhenNoneComes();
    void progressFollowsTheTransferAndEndsEmpty();
    void fastSendModeAndInnerPages();
    void cabinetSizeComesFromTheWindowAndIsKept();
};

void tst_CorrectionCoefficientsPage::readBackCollectsRowsAndSavesThemAppended()
{
    CalibrationPageRig rig;
    rig.savePath = rig.dir.filePath(QStringLiteral("readAdjustCoef.txt"));
    // Saving before any read-back gives a warning and writes nothing; it stays the only message
    // for the saves that follow.
    rig.click("Btn_SaveReadCoef");
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("请先回读矫正系数，再保存回读数据！")});

    rig.fillCabinet(QString(), QString(), 100, 2);
    rig.click("Btn_ReadCoef");
    // readBackList takes the row count before the column count: 2 rows of 100 columns here.
    QCOMPARE(rig.lists(), QList<QStringList>{CorrectionFrames::readBackList(2, 100, rig.product())});
    // The rows as they come, among replies that are not ours.
    const QString row1 = QString(3600, QLatin1Char('a')), row2 = QString(3600, QLatin1Char('b'));
    // Code 3302 carries one read-back row, and the 3105 reply between the rows is ignored. With 2
    // rows asked for, two 3302 replies complete the read-back.
    rig.page.SlotDisplayPara(QStringLiteral("3302"), row1);
    rig.page.SlotDisplayPara(QStringLiteral("3105"), QStringLiteral("01"));
    rig.page.SlotDisplayPara(QStringLiteral("3302"), row2);
    QVERIFY(rig.page.readBack().isComplete());

    rig.click("Btn_SaveReadCoef");
    // Two saves to the same path append rather than overwrite, so the file holds the rows twice,
    // each row ended by CR LF.
    rig.click("Btn_SaveReadCoef");
    QCOMPARE(rig.chooserTitles.last(), QStringLiteral("另存为"));
    QCOMPARE(rig.chooserFilters.last(), QStringLiteral("亮色度矫正系数(*.txt)"));
    const QByteArray once = (row1 + QStringLiteral("\r\n") + row2 + QStringLiteral("\r\n")).toLatin1();
    QCOMPARE(rig.read(rig.savePath), once + once);
    QCOMPARE(rig.dialogs.messages.size(), 1);

    // A folder cannot be written as a file.
    rig.savePath = rig.dir.path();
    // A folder as the save target produces one notice, making two messages with the first warning.
    rig.click("Btn_SaveReadCoef");
    QCOMPARE(rig.dialogs.messages.size(), 2);
    QCOMPARE(rig.dialogs.messages.at(1).title, QStringLiteral("提示"));
    QCOMPARE(rig.dialogs.messages.at(1).text, QStringLiteral("不能打开"));
}

void tst_CorrectionCoefficientsPage::globalCoefficientsSetAndRead()
{
    CalibrationPageRig rig;
    GlobalCoefficients set;
    set.values = {1, 2, 3, 256, 4096, 65535, 7, 8, 9};
    const QStringList names = GlobalCoefficients::names();
    // Fills the boxes in names() order; the values include 65535 to exercise the top of the range.
    for (int i = 0; i < names.size(); ++i)
        rig.page.findChild<QSpinBox *>(QStringLiteral("spinBox_") + names.at(i))->setValue(set.values[size_t(i)]);
    rig.click("Btn_SetCalCoef");
    rig.click("Btn_ReadCalCoef");
    // The read frame goes out although the set list was never answered, so two one-frame lists are
    // recorded in click order.
    QCOMPARE(rig.lists(), (QList<QStringList>{{CorrectionFrames::globalSetFrame(set)}, {CorrectionFrames::globalReadFrame()}}));

    GlobalCoefficients read;
    read.values = {100, 200, 300, 400, 500, 600, 700, 800, 65534};
    // Code 3305 carries the read values; they replace the boxes, including 65534 near the top of
    // the range.
    rig.page.SlotDisplayPara(QStringLiteral("3305"), read.dataText());
    QCOMPARE(boxValues(rig), (QList<int>{100, 200, 300, 400, 500, 600, 700, 800, 65534}));

    // A short reply is refused and keeps what the page showed.
    rig.page.SlotDisplayPara(QStringLiteral("3305"), read.dataText().left(20));
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(boxValues(rig), (QList<int>{100, 200, 300, 400, 500, 600, 700, 800, 65534}));
}

void tst_CorrectionCoefficientsPage::fixedFramesAndTheAlternatingFlashSwitch()
{
    CalibrationPageRig rig;
    // The switch alternates with what the cards took: a switch that did not reach them is asked again.
    rig.click("Btn_LightBoardFlashSwitch");
    rig.answer(ListOutcome::End::NotSent, QStringLiteral("no"));
    for (const char *b : {"Btn_LightBoardFlashSwitch", "Btn_LightBoardFlashSwitch", "Btn_LightBoardFlashSwitch", "Btn_Save",
                          "Btn_LightBoardFlashDetect", "Btn_SaveCalCoef"}) {
        rig.click(b);
        rig.answer();
    }
    // Colour adjustment alone gives calibrationSwitchFrames(false, true), so the first argument
    // follows the bright box and the second the colour box.
    rig.child<QCheckBox>("checkBox_ColorAdjust")->setChecked(true);
    rig.click("Btn_Configure");
    // A card report of the switch state rewrites both boxes, and the next Configure sends that
    // state.
    rig.page.SlotUpdateAdjustSwitch(true, false);
    QVERIFY(rig.child<QCheckBox>("checkBox_BrightAdjust")->isChecked());
    QVERIFY(!rig.child<QCheckBox>("checkBox_ColorAdjust")->isChecked());
    rig.click("Btn_Configure");
    const QList<QStringList> expected{{QStringLiteral("55aa003401fe0100ffffff010000000000010001")},
                                      {QStringLiteral("55aa003401fe0100ffffff010000000000010001")},
                                      {QStringLiteral("55aa003401fe0100ffffff010000000000010000")},
                                      {QStringLiteral("55aa003401fe0100ffffff010000000000010001")},
                                      {QStringLiteral("55aa003401fe0100ffffff010000000000010002")},
                                      {QStringLiteral("55aa003403fe0100ffffff0000000000000100")},
                                      {QStringLiteral("55aa003304fe0100ffffff010000000000010000")},
                                      CorrectionFrames::calibrationSwitchFrames(false, true),
                                      CorrectionFrames::calibrationSwitchFrames(true, false)};
    // Seven fixed frames in click order: the four switches, then Save, Detect and SaveCalCoef,
    // followed by the two calibration-switch lists.
    QCOMPARE(rig.lists(), expected);
    // Code 3403 reports the flash state; the label ends with the reported data text.
    rig.page.SlotDisplayPara(QStringLiteral("3403"), QStringLiteral("01"));
    QVERIFY(rig.child<QLabel>("label_FlashState")->text().endsWith(QStringLiteral("01")));
}

void tst_CorrectionCoefficientsPage::stateCheckShowsTheReplyOrWarnsWhenNoneComes()
{
    CalibrationPageRig rig;
    // Looked up without the rig's check, so a missing timer shows up as null at the first use.
    auto *timer = rig.page.findChild<QTimer *>(QStringLiteral("timer_CalStateReply"));
    auto *state = rig.child<QLabel>("label_CalState");
    // A state reply nobody asked for is not ours.
    rig.page.SlotDisplayPara(QStringLiteral("3002"), QStringLiteral("01"));
    QVERIFY(state->text().isEmpty());

    rig.click("Btn_CheckCalState");
    QCOMPARE(rig.lists(), QList<QStringList>{{CorrectionFrames::calibrationStateReadFrame()}});
    // The test time scale gives the reply timer a 30 ms interval.
    QCOMPARE(timer->interval(), 30);
    // The expected reply stops the timer, so no timeout warning follows.
    rig.page.SlotDisplayPara(QStringLiteral("3002"), QStringLiteral("01"));
    QVERIFY(!timer->isActive());
    QCOMPARE(state->text(), QStringLiteral("校正状态：开"));
    rig.click("Btn_CheckCalState");
    rig.page.SlotDisplayPara(QStringLiteral("3002"), QStringLiteral("00"));
    QCOMPARE(state->text(), QStringLiteral("校正状态：关"));
    QVERIFY(rig.dialogs.messages.isEmpty());

    rig.click("Btn_CheckCalState");
    // No reply this time: QTRY_COMPARE keeps the event loop running until the timer's warning
    // appears or the wait runs out.
    QTRY_COMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.dialogs.messages.at(0).title, QStringLiteral("警告"));
    QCOMPARE(rig.dialogs.messages.at(0).text, QStringLiteral("接收校正状态应答超时，请检查系统！"));
    // A timeout clears the shown state instead of keeping the previous reply.
    QVERIFY(state->text().isEmpty());
}

void tst_CorrectionCoefficientsPage::progressFollowsTheTransferAndEndsEmpty()
{
    CalibrationPageRig rig;
    auto *bar = rig.child<QProgressBar>("progressBar_Transfer");
    auto *left = rig.child<QLabel>("label_TimeLeft");
    rig.page.SlotTransferProgress(1, 4);
    rig.page.SlotTransferProgress(2, 4);
    // Two of four frames done puts the bar at 50.
    QCOMPARE(bar->value(), 50);
    QVERIFY2(left->text().startsWith(QStringLiteral("剩余时间：")), qPrintable(left->text()));
    // The end of a transfer resets the bar to zero and empties the remaining-time label.
    rig.page.SlotTransferEnded();
    QCOMPARE(bar->value(), 0);
    QVERIFY(left->text().isEmpty());
    // The next list starts afresh: no rate from its first frame.
    rig.page.SlotTransferProgress(1, 10);
    QCOMPARE(bar->value(), 10);
    // With one frame done there is no rate yet, so the label shows the clock's text for -1.
    QCOMPARE(left->text(), TransferClock::leftText(-1));
}

void tst_CorrectionCoefficientsPage::fastSendModeAndInnerPages()
{
    CalibrationPageRig rig;
    QSignalSpy fast(&rig.page, &ScreenCalibration::fastSendChanged);
    // Each click toggles the box and emits the new state, so two clicks give true and then false.
    rig.click("checkBox_FastSend");
    rig.click("checkBox_FastSend");
    QCOMPARE(fast.count(), 2);
    QCOMPARE(fast.at(0).at(0).toBool(), true);
    QCOMPARE(fast.at(1).at(0).toBool(), false);

    auto *mode = rig.child<QPushButton>("pushButton_ScrCalMode");
    QCOMPARE(mode->text(), QStringLiteral("普通模式"));
    // The mode button swaps which upload button is visible and flips its own text.
    mode->click();
    QCOMPARE(mode->text(), QStringLiteral("高级模式"));
    QVERIFY(rig.child<QPushButton>("Btn_Upload")->isHidden());
    QVERIFY(!rig.child<QPushButton>("Btn_Upload_AdvancedMode")->isHidden());
    // The advanced upload with no cabinet data and no file raises one message and sends nothing.
    rig.click("Btn_Upload_AdvancedMode");
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.sent.count(), 0);
    mode->click();
    QCOMPARE(mode->text(), QStringLiteral("普通模式"));
    QVERIFY(!rig.child<QPushButton>("Btn_Upload")->isHidden());

    auto *stack = rig.child<QStackedWidget>("stackedWidget_Coefficients");
    const QPair<const char *, const char *> pages[] = {{"Btn_ReadBackCoeff", "page_ReadBack"},
                                                       {"Btn_LightBoardOperation", "page_LightBoard"},
                                                       {"Btn_SetGlobalCoeff", "page_GlobalCoeff"}};
    // Each button selects its named page of the coefficient stack.
    for (const auto &p : pages) {
        rig.click(p.first);
        QCOMPARE(stack->currentWidget()->objectName(), QString::fromLatin1(p.second));
    }

    rig.click("BtnModuleExchange");
    ModuleExchangeDialog *dialog = rig.page.moduleExchangeDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("模组更换"));
    // Closing hides the dialog; the page keeps it, and the second click shows the same instance
    // again.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Close"))->click();
    QVERIFY(!dialog->isVisible());
    rig.click("BtnModuleExchange");
    QCOMPARE(rig.page.moduleExchangeDialog(), dialog);
}

void tst_CorrectionCoefficientsPage::cabinetSizeComesFromTheWindowAndIsKept()
{
    {
        // Inner scope so this rig and its page are destroyed before the second rig is built, which
        // must then load the size from stored settings.
        CalibrationPageRig rig;
        // Rows come first and columns second: 240 rows and 480 columns.
        rig.page.SlotSetBoxPara(240, 480);
        rig.page.SlotSetBoxID(12);
        QCOMPARE(rig.child<QSpinBox>("spinBox_PixelRowAmount")->value(), 240);
        QCOMPARE(rig.child<QSpinBox>("spinBox_PixelColumnAmount")->value(), 480);
        QCOMPARE(rig.child<QSpinBox>("spinBox_BoxID")->value(), 12);
    }
    // init runs only before each test, so the stored size is still there; the box ID is not
    // checked after the restart.
    CalibrationPageRig again;
    QCOMPARE(again.child<QSpinBox>("spinBox_PixelRowAmount")->value(), 240);
    QCOMPARE(again.child<QSpinBox>("spinBox_PixelColumnAmount")->value(), 480);
}

QTEST_MAIN(tst_CorrectionCoefficientsPage)
#include "tst_CorrectionCoefficientsPage.moc"
