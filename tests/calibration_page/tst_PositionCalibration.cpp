/*
 * Opens the position calibration dialog from the calibration page through CalibrationPageRig. The
 * rig captures sent frame lists, message boxes, file chooser titles and filters, and can answer
 * the last sent list with an outcome. The cases cover loading a table file and its refusals, and
 * three colour states that unlock in turn and end in a colour key frame. They also cover module
 * layout and driver register frames, the warning when closing before a step reached the cards, and
 * the page's board flash read, which needs a located card.
 */
#include "support/CalibrationPageRig.h"
#include "calibration/ColourExchange.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/ModuleSetup.h"
#include "calibration/PosCalDialog.h"

// The position dialog as the calibration page opens it, and the page's card tools.
class tst_PositionCalibration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Clears settings before each test, so a path or location stored by one test cannot affect the
    // next.
    void init() { CalibrationPageRig::clearSettings(); }
    void tableFromFileAndRefusals();
    void colourStepsUnlockInOrderAndSendTheKey();
    void moduleSetupAndDriverBytes();
    void closingWithoutAFinishedStepWarns();
    void flashReadNeedsALocatedCard();
};

namespace {
// Aborts the whole run if the page made no dialog, so later calls never dereference null.
PosCalDialog *openDialog(CalibrationPageRig &rig)
{
    rig.click("BtnPosCal");
    PosCalDialog *d = rig.page.posCalDialog();
    if (!d)
        qFatal("no position dialog");
    return d;
}
void click(PosCalDialog *d, const char *name)
{
    d->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
}
} // namespace

void tst_PositionCalibration::tableFromFileAndRefusals()
{
    CalibrationPageRig rig;
    PosCalDialog *d = openDialog(rig);
    click(d, "Btn_SendPosCalFile");
    // Sending before any file is chosen is refused with a prompt.
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("请先选择位置校正表文件！")});

    const struct
    {
        QByteArray content;
        QString frame; // empty: refused with `why`
        QString why;
    } cases[] = {
        {"[PosCal]\nDepth=3\nPosCalList=1, 256, 65535\n", "55aa001000fe0100ffffff0100000000000600" "01000001ffff", ""},
        {"[PosCal]\nDepth=3\nPosCalList=1, 2, 3, 4\n", "", "位置校正表数据长度错误！"},
        {"[PosCal]\nDepth=2\nPosCalList=1, 65536\n", "", "65536"},
    };
    for (const auto &c : cases) {
        // Captures are reset per case, so the size checks see only this case's output.
        rig.sent.clear();
        rig.dialogs.messages.clear();
        // The written file's path becomes the chooser's answer, which Browse then puts in the path
        // field.
        rig.openPath = rig.write(QStringLiteral("table.dat"), c.content);
        click(d, "Btn_Browse");
        QCOMPARE(rig.chooserTitles.last(), QStringLiteral("打开"));
        QCOMPARE(rig.chooserFilters.last(), QStringLiteral("位置矫正文件(*.dat)"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("lineEdit_PosCalFilePath"))->text(), rig.openPath);
        click(d, "Btn_SendPosCalFile");
        if (c.frame.isEmpty()) {
            QCOMPARE(rig.sent.size(), 0);
            QCOMPARE(rig.dialogs.messages.size(), 1);
            QCOMPARE(rig.dialogs.messages.first().title, QStringLiteral("警告"));
            QVERIFY2(rig.dialogs.messages.first().text.contains(c.why), qPrintable(rig.dialogs.messages.first().text));
        } else {
            QCOMPARE(rig.lists(), QList<QStringList>{{c.frame}});
            // Calibrated once the cards took it, not when it was handed out.
            QVERIFY(!d->calibrated());
            // With no arguments, answer() reports that the cards took the last list.
            rig.answer();
            QVERIFY(d->calibrated());
        }
    }
}

void tst_PositionCalibration::colourStepsUnlockInOrderAndSendTheKey()
{
    CalibrationPageRig rig;
    PosCalDialog *d = openDialog(rig);
    auto button = [d](const char *n) { return d->findChild<QAbstractButton *>(QString::fromLatin1(n)); };
    auto combo = [d](int i) { return d->findChild<QComboBox *>(QStringLiteral("comboBox_%1").arg(i)); };
    // Only state 1 is open at first. Each later state, its combo box and the final send unlock in
    // order.
    QVERIFY(!button("pushButton_State2")->isEnabled());
    QVERIFY(!combo(1)->isEnabled());
    QVERIFY(!button("pushButton_ColorCal")->isEnabled());

    // Seen: green in state 1, red in state 2, blue in state 3 -> key 12 -> 01.
    const int seen[] = {ColourExchange::Green, ColourExchange::Red, ColourExchange::Blue};
    const char *states[] = {"pushButton_State1", "pushButton_State2", "pushButton_State3"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(button(states[i])->isEnabled());
        button(states[i])->click();
        QVERIFY(combo(i + 1)->isEnabled());
        combo(i + 1)->setCurrentIndex(seen[i]);
        // setCurrentIndex alone does not emit activated, which Qt raises only for user picks. The
        // signal is invoked by hand to imitate one.
        QMetaObject::invokeMethod(combo(i + 1), "activated", Q_ARG(int, seen[i]));
    }
    QVERIFY(button("pushButton_ColorCal")->isEnabled());
    button("pushButton_ColorCal")->click();
    // Each state button sends its own frame, and the key frame follows last.
    QCOMPARE(rig.lists(), (QList<QStringList>{{ColourExchange::stateFrame(1)}, {ColourExchange::stateFrame(2)},
                                             {ColourExchange::stateFrame(3)},
                                             {"55aa001d00fe0100ffffff01001c000000010001"}}));
    QVERIFY(!button("pushButton_State2")->isEnabled()); // ready for the next board

    // Red named twice fits no order: refused, nothing sent.
    rig.sent.clear();
    combo(1)->setCurrentIndex(ColourExchange::Red);
    combo(2)->setCurrentIndex(ColourExchange::Red);
    // The slot is called directly, because the button was disabled again after the previous key
    // was sent.
    d->on_pushButton_ColorCal_clicked();
    QCOMPARE(rig.sent.size(), 0);
    QCOMPARE(rig.dialogs.messages.size(), 1);
}

void tst_PositionCalibration::moduleSetupAndDriverBytes()
{
    CalibrationPageRig rig;
    PosCalDialog *d = openDialog(rig);
    DriverRegisters regs;
    // Only the first six entries supply the twelve bytes checked below.
    regs.mbi5153 = QStringList{"1122", "3344", "5566", "7788", "99AA", "BBCC", "0000", "0000", "0000"};
    d->setDriverRegisters(regs);
    d->setConfigScan(2, 7); // MBI5153, "8扫"
    d->findChild<QSpinBox *>(QStringLiteral("spinBox_XPoints"))->setValue(80);
    // Bottom-to-top direction, which gives direction 3 in the setup.
    d->findChild<QRadioButton *>(QStringLiteral("radioButton_D2U"))->setChecked(true);
    click(d, "pushButton_ModuleConfig");

    const ModuleSetup s = d->moduleSetup();
    QCOMPARE(s.chip, 2);
    QCOMPARE(s.scan, 7);
    QCOMPARE(s.xPoints, 80);
    QCOMPARE(s.direction, 3);
    const QList<QStringList> lists = rig.lists();
    // Two lists go out: the layout frames first, then the driver register bytes.
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.at(0), s.layoutFrames().frames);
    QVERIFY(lists.at(0).contains(QStringLiteral("55aa000a00fe0100ffffff010008000000010008"))); // scan position + 1
    QVERIFY(lists.at(0).contains(QStringLiteral("55aa000d00fe0100ffffff01000b000000010004"))); // bottom up
    // Red, green, blue Reg1 then Reg2, high byte first, one byte per register 0x59 ... 0x64.
    const QString bytes = QStringLiteral("112233445566778899aabbcc");
    QCOMPARE(lists.at(1).size(), 12);
    // Two values in each frame step with i. For i = 0 they are 70 and 59 with byte 11. For i = 11
    // they are 7b and 64 with byte cc.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(lists.at(1).at(i), QStringLiteral("55aa00") + QString::number(0x70 + i, 16)
                                        + QStringLiteral("00fe0100ffffff0100") + QString::number(0x59 + i, 16)
                                        + QStringLiteral("0000000100") + bytes.mid(i * 2, 2));
    // A chip without such registers gets zeros.
    QVERIFY(ModuleSetup::driverFrames(0, regs).first().endsWith(QStringLiteral("010000")));
}

void tst_PositionCalibration::closingWithoutAFinishedStepWarns()
{
    CalibrationPageRig rig;
    PosCalDialog *d = openDialog(rig);
    // Closing before any step has finished warns.
    d->reject();
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("位置矫正失败！")});
    QCOMPARE(rig.dialogs.messages.first().title, QStringLiteral("警告"));

    rig.dialogs.messages.clear();
    d = openDialog(rig);
    // A one-value table with matching depth, so it is accepted and sent.
    rig.openPath = rig.write(QStringLiteral("t.dat"), "[PosCal]\nDepth=1\nPosCalList=5\n");
    click(d, "Btn_Browse");
    click(d, "Btn_SendPosCalFile");
    // Still on its way: it may yet reach the cards.
    d->reject();
    QVERIFY(rig.dialogs.messages.isEmpty());

    // It did not: the dialog's line says so, and closing warns.
    d = openDialog(rig);
    // Reported as not sent: the status line shows the reason, and the dialog stays uncalibrated.
    rig.answer(ListOutcome::End::NotSent, QStringLiteral("reason"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("label_Status"))->text(), QStringLiteral("位置矫正表未发送：reason"));
    QVERIFY(!d->calibrated());
    d->reject();
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("位置矫正失败！")});
}

void tst_PositionCalibration::flashReadNeedsALocatedCard()
{
    CalibrationPageRig rig;
    rig.click("Btn_ReadCeoOfBoard"); // answered No: nothing
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.dialogs.messages.first().title, QStringLiteral("操作确认"));
    QCOMPARE(rig.dialogs.messages.first().text, QStringLiteral("确认读取灯板Flash系数？"));
    rig.dialogs.answer = true;
    rig.click("Btn_ReadCeoOfBoard");
    // Confirmed, but no card is located, so it is refused and nothing is sent.
    QCOMPARE(rig.dialogs.texts().last(), QStringLiteral("请先定位需要升级的接收卡！"));
    QCOMPARE(rig.sent.size(), 0);

    rig.child<QSpinBox>("spinBox_LocatePort")->setValue(2);
    rig.child<QSpinBox>("spinBox_LocateCard")->setValue(3);
    // Locates card 3 on port 2. The following read and reset both go out.
    rig.click("Btn_Locate");
    rig.click("Btn_ReadCeoOfBoard");
    rig.click("Btn_ResetCoord");
    // The read frames address the located (2, 3) card, and the coordinate reset follows.
    QCOMPARE(rig.lists(), (QList<QStringList>{CorrectionFrames::boardFlashReadFrames({{2, 3}}),
                                             CorrectionFrames::resetCoordinateFrames()}));
    rig.page.UpdateSelectResult(0, 1); // no such port: the location is dropped
    QVERIFY(rig.page.locatedCards().isEmpty());
}

QTEST_MAIN(tst_PositionCalibration)
#include "tst_PositionCalibration.moc"
