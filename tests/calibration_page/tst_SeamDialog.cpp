/*
 * Tests the seam adjustment dialog through a rig that owns the dialog, a recording dialog sink and
 * a spy on its Send signal, where each emission carries one list of frame texts. Tests set spin
 * boxes and checkboxes by object name, draw the wall, select joints through clicks in the view or
 * directly on the SeamJoints model, move the coefficient slider and press buttons, then compare
 * the sent lists with spelled-out frames. The dialog learns that a list has completed only through
 * listEnded, which the tests call by hand with a done, failed or not-sent outcome to move the
 * switch caption and the saving state. The last test replays a saved list into a SimChain and
 * reads the grid and the entries back through SeamJointFrames.
 */
#include <QtTest>
#include <QtWidgets>

#include "SimChain.h"
#include "calibration/LightDarkLineAdjustDialog.h"
#include "calibration/SeamJoints.h"
#include "maker/TopologyMainDlg.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"
#include "support/CalibrationPageRig.h"

// The seam adjustment page: size checks, the coefficient slider, the switch, joint marking
// through clicks in the view, and the frames of save to hardware, spelled out here and played
// into the simulator's device model to read the joint table back.
namespace {

// Serves as the cards' success reply wherever a test lets a sent list complete through listEnded.
ListOutcome done()
{
    return ListOutcome(); // Done, nothing refused
}

// The warning expected whenever the cabinet size is not a whole number of light boards.
const QString kBadSize = QStringLiteral("箱体大小或灯板大小配置错误，请重新配置！");

// Members are built in declaration order: the sink first, then the dialog that points to it, then
// the spy that needs the dialog to exist; they are destroyed in reverse, so the dialog goes before
// the sink it refers to.
struct SeamRig
{
    SeamRig()
    {
        // The sink is installed at construction so prompts from the very first action are
        // recorded.
        dialog.setDialogs(&dialogs);
        dialog.setProductName(QStringLiteral("P3.9"));
    }
    template <typename T> T *child(const char *name) const
    {
        T *w = dialog.findChild<T *>(QString::fromLatin1(name));
        // A wrong object name aborts the run with the name, rather than letting a null pointer
        // crash later.
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    void click(const char *button) const { child<QAbstractButton>(button)->click(); }
    void set(const char *spin, int value) const { child<QSpinBox>(spin)->setValue(value); }
    // 2 x 3 cabinets of 128 x 128 with 64 x 32 light boards: 8 x 6 units.
    void boardWall() const
    {
        set("spinBox_BoxRowCount", 2);
        set("spinBox_BoxColumnCount", 3);
        set("spinBox_BoxWidth", 128);
        set("spinBox_BoxHeight", 128);
        // With boards on, the units are boards: 3 × 128 / 64 gives 6 columns and 2 × 128 / 32
        // gives 8 rows.
        child<QCheckBox>("checkBox_LightBoardAdjust")->setChecked(true);
        set("spinBox_LightBoardWidth", 64);
        set("spinBox_LightBoardHeight", 32);
    }
    TopologyMainDlg *view() const { return dialog.topologyView(); }
    // Gives the first argument of the latest Send, or an empty list when nothing was sent, so
    // tests can compare without checking the count first.
    QStringList lastList() const { return sent.isEmpty() ? QStringList() : sent.last().at(0).toStringList(); }
    void clickJoint(const SeamJoint &j) const
    {
        // The click lands at the centre of the joint's rectangle in view coordinates, so the hit
        // test needs a shown, laid-out view.
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, view()->jointRect(j).center());
    }

    TitledDialogs dialogs;
    LightDarkLineAdjustDialog dialog;
    QSignalSpy sent{&dialog, &LightDarkLineAdjustDialog::Send};
};

// One frame text through the device model: the reply's status and data.
ReplyFields exchange(SimChain &chain, const QString &frame)
{
    // The frame text gets its checksum and becomes bytes for the device model; the model's reply
    // bytes are turned back into hex text for the framer.
    const QByteArray reply = chain.handle(FrameCodec::textToBytes(FrameCodec::withChecksum(frame)), 0).reply;
    ReplyFramer framer;
    const QStringList done = framer.feed(FrameCodec::bytesToText(reply));
    // A reply that does not frame as exactly one message gives empty fields, so the caller's
    // status check fails instead of reading part of a reply.
    return done.size() == 1 ? ReplyFields::split(done.first()) : ReplyFields();
}

} // namespace

class tst_SeamDialog : public QObject
{
    Q_OBJECT
private slots:
    void wrongSizesDrawNothing_data();
    void wrongSizesDrawNothing();
    void sliderSetsTheCoefficient_data();
    void sliderSetsTheCoefficient();
    void switchAlternates();
    void aRowOfJointsGetsTheCoefficient();
    void saveToHardwareSendsTheJointTable();
    void tooManyEntriesAreRefused();
    void adjustWaysEnableTheirControls();
    void testImageNeedsASecondScreen();
    void savedTableReadsBackFromTheCards();
};

void tst_SeamDialog::wrongSizesDrawNothing_data()
{
    QTest::addColumn<QString>("button");
    // When true, a drawing exists before the sizes go wrong, and the refused action must keep it
    // as it was.
    QTest::addColumn<bool>("drawnBefore");
    QTest::newRow("draw") << "pushButton_Draw" << false;
    QTest::newRow("zoom in") << "toolButton_ZoomIn" << false;
    QTest::newRow("zoom out") << "toolButton_ZoomOut" << false;
    QTest::newRow("zoom in over a drawing") << "toolButton_ZoomIn" << true;
    QTest::newRow("redraw over a drawing") << "pushButton_Draw" << true;
}

void tst_SeamDialog::wrongSizesDrawNothing()
{
    QFETCH(QString, button);
    QFETCH(bool, drawnBefore);
    SeamRig rig;
    rig.boardWall();
    if (drawnBefore) {
        rig.click("pushButton_Draw");
        QVERIFY(rig.view()->isDrawn());
    }
    // The zoom level is recorded so the test can check that a refused zoom leaves it unchanged.
    const int scale = rig.view()->scale();
    // Box width 100 is no whole number of 64-pixel boards.
    rig.set("spinBox_BoxWidth", 100);
    // Each listed button must refuse with exactly one bad-size warning and send nothing.
    rig.click(button.toLatin1().constData());
    QCOMPARE(rig.dialogs.texts(), QStringList{kBadSize});
    QCOMPARE(rig.view()->isDrawn(), drawnBefore);
    QCOMPARE(rig.view()->scale(), scale);
    // An earlier drawing keeps its 8 rows of joints; without one there are none.
    QCOMPARE(rig.view()->joints().rows(), drawnBefore ? 8 : 0);
    QVERIFY(rig.sent.isEmpty());
    // In cabinet mode the boards do not matter.
    rig.child<QCheckBox>("checkBox_LightBoardAdjust")->setChecked(false);
    // With boards off the units are whole cabinets, so width 100 is accepted: no new warning, 2
    // rows and a unit width of 100.
    rig.click("pushButton_Draw");
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.view()->joints().rows(), 2);
    QCOMPARE(rig.view()->unitWidth(), 100);
}

void tst_SeamDialog::sliderSetsTheCoefficient_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    // The slider holds thousandths and the label shows three decimals: 1234 shows as 1.234, 500 as
    // 0.500.
    QTest::newRow("1234") << 1234 << "1.234";
    QTest::newRow("lowest") << 500 << "0.500";
    QTest::newRow("highest") << 1500 << "1.500";
    QTest::newRow("999") << 999 << "0.999";
}

void tst_SeamDialog::sliderSetsTheCoefficient()
{
    QFETCH(int, value);
    QFETCH(QString, label);
    SeamRig rig;
    rig.boardWall();
    rig.click("pushButton_Draw");
    // The joint is selected on the model directly, so no shown view or click is needed.
    const SeamJoint j = rig.view()->joints().columnJoint(3, 2);
    rig.view()->joints().setSelected(j, true);
    rig.click("radioButton_Red");
    auto *slider = rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef");
    slider->setValue(value);
    QCOMPARE(rig.child<QLabel>("label_AdjustCoef")->text(), label);
    QCOMPARE(rig.view()->joints().coefficient(j, SeamJoints::Red), value);
    // Only the chosen red channel moves; green stays at the default 1000.
    QCOMPARE(rig.view()->joints().coefficient(j, SeamJoints::Green), 1000);
    // Resetting to 1000 also removes the entry, so a joint at the default is not listed in
    // entries.
    rig.click("pushButton_DefaultAdjCoef");
    QCOMPARE(slider->value(), 1000);
    QCOMPARE(rig.child<QLabel>("label_AdjustCoef")->text(), QStringLiteral("1.000"));
    QVERIFY(rig.view()->joints().entries().isEmpty());
    // Slider moves and resets send nothing; frames go out only on an explicit button.
    QVERIFY(rig.sent.isEmpty());
}

void tst_SeamDialog::switchAlternates()
{
    SeamRig rig;
    auto *button = rig.child<QPushButton>("pushButton_AdjustSwitch");
    QCOMPARE(button->text(), QStringLiteral("打开调节"));
    // The two switch frames differ only in their last byte.
    const QString on = QStringLiteral("55aa003501fe0100ffffff010000000000010001");
    const QString off = QStringLiteral("55aa003501fe0100ffffff010000000000010000");
    const struct {
        QString frame;
        QString caption;
    } steps[] = {{on, QStringLiteral("关闭调节")}, {off, QStringLiteral("打开调节")}, {on, QStringLiteral("关闭调节")}};
    // Each click sends one frame, and the caption changes only after listEnded reports the list
    // done.
    for (const auto &step : steps) {
        button->click();
        QCOMPARE(rig.lastList(), QStringList{step.frame});
        rig.dialog.listEnded(done());
        QCOMPARE(button->text(), step.caption);
    }
    QCOMPARE(rig.sent.size(), 3);
    // A switch the cards did not take leaves the caption, and the next click asks the same again.
    button->click();
    ListOutcome failed;
    failed.end = ListOutcome::End::Failed;
    rig.dialog.listEnded(failed);
    // The caption stays as it was after the third, switching-on click, and the next click asks for
    // the off frame again.
    QCOMPARE(button->text(), QStringLiteral("关闭调节"));
    button->click();
    QCOMPARE(rig.lastList(), QStringList{off});
    rig.dialog.listEnded(done());

    // Solidify: the sending card at 70000000, then the receiving cards at e0000000, 00 then 01 each.
    rig.click("Btn_Save");
    // The solidify list is the same four frames that TransferBatches::solidifyBatch is expected to
    // build.
    QCOMPARE(rig.lastList(), (QStringList{QStringLiteral("55aa004001fe0100000000010070000000010000"),
                                          QStringLiteral("55aa004001fe0100000000010070000000010001"),
                                          QStringLiteral("55aa004101fe0100ffffff0100e0000000010000"),
                                          QStringLiteral("55aa004101fe0100ffffff0100e0000000010001")}));
}

void tst_SeamDialog::aRowOfJointsGetsTheCoefficient()
{
    SeamRig rig;
    rig.boardWall();
    rig.click("pushButton_Draw");
    rig.dialog.resize(1200, 700);
    // The dialog is sized and shown so clicks hit real widget geometry.
    rig.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
    rig.click("toolButton_ZoomIn"); // larger joints to click
    // Row direct select makes one click pick the whole row line the joint belongs to.
    rig.child<QCheckBox>("checkBox_RowDirectSel")->setChecked(true);
    const SeamJoints &joints = rig.view()->joints();
    rig.clickJoint(joints.rowJoint(2, 4));
    rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef")->setValue(1100);

    QVector<SeamJoints::Entry> expected;
    for (int c = 0; c < 6; ++c)
        for (int colour : {SeamJoints::Red, SeamJoints::Green, SeamJoints::Blue})
            expected.append({joints.rowJoint(2, c), colour, 1100});
    QCOMPARE(joints.entries(), expected);

    // Cancel-select one joint of the line and go back to 1.000: only that one keeps 1.100.
    rig.click("radioButton_CancelSelect");
    rig.child<QCheckBox>("checkBox_RowDirectSel")->setChecked(false);
    rig.clickJoint(joints.rowJoint(2, 0));
    rig.click("pushButton_DefaultAdjCoef");
    // The first three expected entries are joint (2, 0)'s colours, the only ones left away from
    // 1000.
    QCOMPARE(joints.entries(), expected.mid(0, 3));
}

void tst_SeamDialog::saveToHardwareSendsTheJointTable()
{
    SeamRig rig;
    rig.boardWall();
    rig.click("pushButton_SaveToHardware");
    // Saving before drawing raises one prompt and sends nothing.
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("请先绘制屏体！")});
    QVERIFY(rig.sent.isEmpty());

    rig.click("pushButton_Draw");
    rig.view()->joints().setLineSelected(SeamJoint::Row, 2, true);
    rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef")->setValue(1100);
    rig.click("pushButton_SaveToHardware");
    // A save is a single Send carrying the whole list of frames.
    QCOMPARE(rig.sent.size(), 1);

    // Row joints 12..17 (the third row boundary of 6 columns), red, green and blue at 1.100.
    QString entries;
    for (const char *index : {"0c00", "0d00", "0e00", "0f00", "1000", "1100"})
        for (const char *colour : {"00", "01", "02"})
            entries += QLatin1String(index) + QLatin1String("00") + QLatin1String(colour) + QLatin1String("4c04");
    const QStringList expected{
        QStringLiteral("55aa003503fe0100ffffff0100000000000800" "0800" "0600" "4000" "2000"),
        QStringLiteral("55aa003504fe0100ffffff0100000000006c00") + entries,
        QStringLiteral("55aa003402fe0100ffffff0100000000002000" "50332e39") + QString(56, QLatin1Char('0')),
        QStringLiteral("55aa003502fe0100ffffff010000000000010001")};
    // The save list holds four frames, with the 18 entries built above following the second
    // frame's fixed prefix.
    QCOMPARE(rig.lastList(), expected);
    auto *status = rig.child<QLabel>("label_Status");
    auto *button = rig.child<QPushButton>("pushButton_SaveToHardware");
    QCOMPARE(status->text(), QStringLiteral("正在保存到硬件，请勿进行其他操作!"));
    QVERIFY(rig.dialog.isSaving());
    // While saving, the status says so, isSaving is true and the save button stays disabled until
    // listEnded.
    QVERIFY(!button->isEnabled());

    // A done outcome ends the save, enables the button again and reports that the table was saved.
    rig.dialog.listEnded(done());
    QVERIFY(!rig.dialog.isSaving());
    QVERIFY(button->isEnabled());
    QCOMPARE(status->text(), QStringLiteral("已保存到硬件"));
    // A save the cards did not take ends without claiming success, and says why.
    button->click();
    ListOutcome notSent;
    notSent.end = ListOutcome::End::NotSent;
    notSent.reason = QStringLiteral("reason");
    rig.dialog.listEnded(notSent);
    // A not-sent outcome puts its reason after the failure prefix and also ends the saving state.
    QCOMPARE(status->text(), QStringLiteral("未保存到硬件：reason"));
    QVERIFY(!rig.dialog.isSaving());
    QVERIFY(button->isEnabled());
}

void tst_SeamDialog::tooManyEntriesAreRefused()
{
    SeamRig rig;
    // 150 x 150 cabinets: 2 x 149 x 150 joints, three colours each, over 65535 entries.
    rig.set("spinBox_BoxRowCount", 150);
    // With boards off each cabinet is a unit: 2 × 149 × 150 = 44700 joints, times three colours
    // gives 134100 entries.
    rig.set("spinBox_BoxColumnCount", 150);
    rig.click("pushButton_Draw");
    rig.click("radioButton_AdjWayAll");
    rig.click("pushButton_SelectAll");
    // In the whole-wall way, select all plus a value off the default gives every joint an entry
    // for each colour.
    rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef")->setValue(1010);
    QVERIFY(rig.view()->joints().entries().size() > SeamJointFrames::kMaxEntries);
    rig.click("pushButton_SaveToHardware");
    QVERIFY(rig.sent.isEmpty());
    QCOMPARE(rig.dialogs.messages.size(), 1);
    // The refusal comes before anything is sent: one message naming the 65535 limit, and saving
    // never starts.
    QVERIFY2(rig.dialogs.texts().first().contains(QStringLiteral("65535")), qPrintable(rig.dialogs.texts().first()));
    QVERIFY(!rig.dialog.isSaving());
}

void tst_SeamDialog::adjustWaysEnableTheirControls()
{
    SeamRig rig;
    const QList<QWidget *> picking{rig.child<QWidget>("checkBox_RowDirectSel"), rig.child<QWidget>("checkBox_ColumnDirectSel"),
                                   rig.child<QWidget>("widget_SelectMode")};
    QWidget *selectAll = rig.child<QWidget>("pushButton_SelectAll");
    // Going 1, 0, 1 checks that the enabled state follows the chosen way in both directions, not
    // just from the start.
    for (int way : {1, 0, 1}) {
        rig.click(way == 0 ? "radioButton_AdjWayPick" : "radioButton_AdjWayAll");
        for (QWidget *w : picking)
            QVERIFY2(w->isEnabled() == (way == 0), qPrintable(w->objectName()));
        QCOMPARE(selectAll->isEnabled(), way == 1);
    }
    // The whole-wall way takes no clicks in the view.
    rig.click("pushButton_Draw");
    rig.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
    rig.clickJoint(rig.view()->joints().rowJoint(0, 0));
    // In the whole-wall way a click on a joint selects nothing.
    QVERIFY(rig.view()->joints().selected().isEmpty());
}

void tst_SeamDialog::testImageNeedsASecondScreen()
{
    // With a second screen the image window would really open, so the test runs only where there
    // is a single screen.
    if (QGuiApplication::screens().size() > 1)
        QSKIP("runs where there is one screen");
    SeamRig rig;
    auto *button = rig.child<QPushButton>("pushButton_ShowHDMIImage");
    button->click();
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("请先将电脑显示设置切换到扩展模式")});
    QVERIFY(!rig.dialog.testImageShown());
    QCOMPARE(button->text(), QStringLiteral("显示图像"));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("TestImageWindow") || !w->isVisible());
}

// What the page sends reaches the cards as the table it showed: the frames go through the
// device model, and a read of the grid and of the entries gives the same joints back.
void tst_SeamDialog::savedTableReadsBackFromTheCards()
{
    SeamRig rig;
    rig.boardWall();
    rig.click("pushButton_Draw");
    SeamJoints &joints = rig.view()->joints();
    joints.setLineSelected(SeamJoint::Column, 4, true);
    rig.click("radioButton_Blue");
    rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef")->setValue(920);
    joints.clearSelection();
    joints.setLineSelected(SeamJoint::Row, 6, true);
    rig.click("radioButton_White");
    rig.child<QScrollBar>("horizontalScrollBar_AdjustCoef")->setValue(1234);
    rig.click("pushButton_SaveToHardware");

    // A fresh device model with the default config receives the saved list.
    SimChain chain(SimChain::Config{});
    for (const QString &frame : rig.lastList())
        QCOMPARE(exchange(chain, frame).status, QStringLiteral("00"));
    QVERIFY(chain.board(1).positionSeam().seamSaved());

    const ReplyFields gridReply = exchange(chain, SeamJointFrames::gridReadFrame());
    SeamJointFrames::Grid grid;
    QString why;
    // A parse failure puts its reason into the test's failure message.
    QVERIFY2(SeamJointFrames::parseGrid(gridReply.data, &grid, &why), qPrintable(why));
    QCOMPARE(grid.rows, 8);
    QCOMPARE(grid.columns, 6);
    QCOMPARE(grid.unitWidth, 64);
    QCOMPARE(grid.unitHeight, 32);
    QVector<SeamJoints::Entry> back;
    // The entry count from the grid decides how many read frames are needed; each parsed reply
    // adds to the same vector.
    for (const QString &read : SeamJointFrames::entryReadFrames(grid.entryCount))
        QVERIFY2(SeamJointFrames::parseEntries(exchange(chain, read).data, &back, &why), qPrintable(why));
    QCOMPARE(back, joints.entries());
    QCOMPARE(back.size(), 8 + 6 * 3);
}

QTEST_MAIN(tst_SeamDialog)
#include "tst_SeamDialog.moc"
