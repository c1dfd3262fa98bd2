/*
 * Drives the driver-IC register dialogs as a user would and checks that their controls, hex
 * register fields and sent frames agree. Each test builds a dialog on the stack and changes a
 * control, a hex field or a slot. It then reads the other views back through PageRig helpers and
 * QSignalSpy on the base-class Send and RegistersApplied signals. Most expected frames come from
 * DriverIcFrames for the same registers. Message boxes go to a RecordingDialogs object, so their
 * texts and titles can be compared without showing anything.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

#include "driveric/DriverIcFrames.h"
#include "driveric/ICND2065AdvancedMode.h"
#include "driveric/ICND2065Dialog.h"
#include "driveric/MBI5153ExtDialog.h"
#include "driveric/MBI5353ExtDialog.h"
#include "driveric/MBI5359ExtDialog.h"
#include "support/PageRig.h"

using PageRig::child;

namespace {

// setText alone does not emit editingFinished, which is what the dialogs react to, so the helper
// emits it by hand after typing. A missing field fails the test and returns from this helper.
void editHex(QWidget &dialog, const QString &name, const QString &text)
{
    auto *e = child<QLineEdit>(dialog, name);
    QVERIFY(e);
    e->setText(text);
    emit e->editingFinished();
}

} // namespace

class tst_DriverIcDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Builds the full list of expected object names, such as lineEditReg2GL: fixed names,
    // per-channel stems suffixed R, G or B, and register fields 1 to 3 with H and L. QVERIFY2
    // prints whichever name is missing.
    void mbi5153ControlsExist()
    {
        MBI5153ExtDialog d;
        QStringList names = {"checkBoxSync", "checkBox_EnableRemoveDeadPixel", "BtnModeChange", "BtnSend", "BtnInit",
                             "BtnApplication", "BtnRemoveDeadPixel"};
        for (const char *c : {"R", "G", "B"}) {
            for (const char *stem : {"hScrollBar", "checkBox1", "spinBox1", "spinBox_FirstScanEliminateSub",
                                     "comboBox_LowGhostEliminateLevel", "checkBox_LowGhostEliminateEnhance1",
                                     "checkBox_LowGhostEliminateEnhance2", "spinBox_FirstScanEliminateMain",
                                     "checkBox_FirstScanEliminate", "spinBox_LowGrayComp1", "spinBox_LowGrayComp2",
                                     "checkBox_LowGrayUniformityImprove", "checkBox_LowGrayHorStripeEliminate",
                                     "checkBox_LowSpeedStart", "spinBox_CrossEliminateLevel"})
                names << QLatin1String(stem) + QLatin1String(c);
            for (int reg = 1; reg <= 3; ++reg)
                for (const char *hl : {"H", "L"})
                    names << QStringLiteral("lineEditReg%1%2%3").arg(reg).arg(QLatin1String(c), QLatin1String(hl));
        }
        for (const QString &n : names)
            QVERIFY2(d.findChild<QWidget *>(n), qPrintable(n));
    }

    void controlsAndHexStayInStep()
    {
        MBI5153ExtDialog d;
        // A red gain of 63 is 0x3F. It fits entirely in the low byte of red's first register, so
        // the high field reads 00 and the low field reads 3F.
        child<QScrollBar>(d, "hScrollBarR")->setValue(63);
        QCOMPARE(PageRig::text(d, "lineEditReg1RH"), QStringLiteral("00"));
        QCOMPARE(PageRig::text(d, "lineEditReg1RL"), QStringLiteral("3F"));
        QCOMPARE(PageRig::text(d, "label_CurrentR"), QStringLiteral("200mA"));
        QCOMPARE(child<QScrollBar>(d, "hScrollBarG")->value(), 43); // no sync: green keeps its gain

        child<QSpinBox>(d, "spinBox_LowGrayComp2G")->setValue(9);
        QCOMPARE(PageRig::text(d, "lineEditReg2GL"), QStringLiteral("12")); // 0x3010 | 001 in bits 3..1
        QCOMPARE(PageRig::text(d, "lineEditReg3GH"), QStringLiteral("04"));
        QCOMPARE(child<QSpinBox>(d, "spinBox1G")->value(), 1);

        editHex(d, "lineEditReg2BH", "2a"); // 0x2A10: level 3, bit 11, cross level 2
        // Lowercase input is written back in uppercase.
        QCOMPARE(PageRig::text(d, "lineEditReg2BH"), QStringLiteral("2A"));
        QCOMPARE(child<QComboBox>(d, "comboBox_LowGhostEliminateLevelB")->currentIndex(), 3);
        QCOMPARE(child<QSpinBox>(d, "spinBox_CrossEliminateLevelB")->value(), 2);
        QVERIFY(child<QCheckBox>(d, "checkBox_LowSpeedStartB")->isChecked());
        QVERIFY(child<QCheckBox>(d, "checkBox_EnableRemoveDeadPixel")->isChecked() == false); // shown from red

        editHex(d, "lineEditReg2BH", "7"); // not two digits: the register keeps its value
        QCOMPARE(PageRig::text(d, "lineEditReg2BH"), QStringLiteral("2A"));

        // The dead-pixel box is shared by all channels. Checking it sets 0x08 in every register-2
        // high byte, which is bit 11 of the 16-bit register and the same bit that 0x2A carried for
        // blue.
        child<QCheckBox>(d, "checkBox_EnableRemoveDeadPixel")->setChecked(true);
        for (const char *c : {"R", "G", "B"})
            QVERIFY(PageRig::text(d, QStringLiteral("lineEditReg2%1H").arg(QLatin1String(c))).toUInt(nullptr, 16) & 0x08);
    }

    void syncMovesAllGains()
    {
        MBI5153ExtDialog d;
        // Red is moved before sync is switched on. Blue reading 20 therefore shows that enabling
        // sync copies red's gain to the other channels. After that, moving green moves all three.
        child<QScrollBar>(d, "hScrollBarR")->setValue(20);
        child<QCheckBox>(d, "checkBoxSync")->click();
        QVERIFY(child<QCheckBox>(d, "checkBoxSync")->isChecked());
        QCOMPARE(child<QScrollBar>(d, "hScrollBarB")->value(), 20);
        child<QScrollBar>(d, "hScrollBarG")->setValue(50);
        for (const char *c : {"R", "G", "B"})
            QCOMPARE(child<QScrollBar>(d, QStringLiteral("hScrollBar") + QLatin1String(c))->value(), 50);
    }

    // Each row builds the dialog with a different variant. firstCode is the four characters at
    // offset 6 of the first sent frame, and it differs between the variants.
    void pageBitsAndSend_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("firstCode");
        QTest::newRow("variant 1") << 1 << QStringLiteral("7000");
        QTest::newRow("variant 2") << 2 << QStringLiteral("7900");
    }
    void pageBitsAndSend()
    {
        QFETCH(int, variant);
        QFETCH(QString, firstCode);
        MBI5153ExtDialog d(variant, DriverIc::Mbi5252);
        // After these two updates, the first three registers must have bits 6 to 12 set and bits
        // 13 to 15 clear. The next three registers must have bit 10 (0x400) set.
        d.SlotUpdateMBIRegPar(0xFFFF);
        d.SlotUpdateDoubleFreshRate(0x400);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(d.registers().value(c) & 0xFFC0, 0x1FC0);
            QCOMPARE(d.registers().value(3 + c) & 0x0400, 0x0400);
        }
        QSignalSpy sent(&d, &DriverIcDialog::Send);
        QSignalSpy applied(&d, &DriverIcDialog::RegistersApplied);
        PageRig::click(d, "BtnSend");
        QCOMPARE(applied.count(), 1);
        const QStringList frames = PageRig::sent(sent);
        // The frames must equal DriverIcFrames::sendFrames for the same registers and variant, and
        // one click must emit RegistersApplied exactly once.
        QCOMPARE(frames, DriverIcFrames::sendFrames(d.registers(), variant));
        QCOMPARE(frames.first().mid(6, 4), firstCode);
        DriverRegisters page;
        // storeInto fills the page's mbi5252 list, whose first entry is register 0's text.
        d.storeInto(page);
        QCOMPARE(page.mbi5252.first(), d.registers().text(0));

        sent.clear();
        PageRig::click(d, "BtnRemoveDeadPixel");
        QCOMPARE(PageRig::sent(sent), QStringList{DriverIcFrames::deadPixelFrame()});
    }

    void modeInitAndLoad()
    {
        MBI5359ExtDialog d;
        auto *mode = child<QPushButton>(d, "BtnModeChange");
        QCOMPARE(mode->text(), QStringLiteral("高级模式"));
        // isVisibleTo is used because the dialog is never shown. In the starting mode the register
        // group and the low-gray fields are hidden and only the gain bar shows.
        QVERIFY(!child<QGroupBox>(d, "groupBox_Registers")->isVisibleTo(&d));
        QVERIFY(child<QScrollBar>(d, "hScrollBarR")->isVisibleTo(&d));
        QVERIFY(!child<QSpinBox>(d, "spinBox_LowGrayComp1R")->isVisibleTo(&d));
        // The mode button swaps its own caption between the two mode names and reveals the
        // register group and the low-gray fields.
        PageRig::click(d, "BtnModeChange");
        QCOMPARE(mode->text(), QStringLiteral("普通模式"));
        QVERIFY(child<QGroupBox>(d, "groupBox_Registers")->isVisibleTo(&d));
        QVERIFY(child<QSpinBox>(d, "spinBox_LowGrayComp1R")->isVisibleTo(&d));

        // Each slot splits a 16-bit value into its high and low hex fields: 0x1234 gives H 12, and
        // 0xABCD gives L CD.
        d.SlotUpdateMBI5359Global1Reg1(0x1234);
        d.SlotUpdateMBI5359Global2Reg3(0xABCD);
        QCOMPARE(PageRig::text(d, "lineEdit_Global1Reg1_H"), QStringLiteral("12"));
        QCOMPARE(PageRig::text(d, "lineEdit_Global2Reg3_L"), QStringLiteral("CD"));

        DriverRegisters loaded;
        loaded.mbi5359[9] = QStringLiteral("0005"); // Red1Reg1: gain 5
        d.SlotLoadMBIReg(loaded);
        QCOMPARE(child<QScrollBar>(d, "hScrollBarR")->value(), 5);
        // Init resets every register to the chip defaults, where the red gain is 43.
        PageRig::click(d, "BtnInit");
        QCOMPARE(d.registers().values(), DriverIcRegisters::defaults(DriverIc::Mbi5359));
        QCOMPARE(child<QScrollBar>(d, "hScrollBarR")->value(), 43);
    }

    void mbi5353Fields()
    {
        MBI5353ExtDialog d;
        for (const char *n : {"lineEdit_Universal1_H", "lineEdit_Universal2_L", "lineEdit_Red1_H", "lineEdit_Blue3_L",
                              "spinBoxR", "spinBoxG", "spinBoxB", "comboBoxFixedCurrentGainAdj", "spinBox_RoughAdjCurrentGain"})
            QVERIFY2(d.findChild<QWidget *>(QLatin1String(n)), n);
        child<QSpinBox>(d, "spinBoxG")->setValue(33);
        QCOMPARE(child<QScrollBar>(d, "hScrollBarG")->value(), 33);
        // 200 is 0xC8. The global low-gray value reaches the page both as lowGrayCompB and as the
        // high byte of the second universal register, which gives C800.
        child<QSpinBox>(d, "spinBox_LowGrayComp2Global")->setValue(200);
        DriverRegisters page;
        d.storeInto(page);
        QCOMPARE(page.lowGrayCompB, 200);
        QCOMPARE(page.mbi5353Universal.at(1), QStringLiteral("C800"));
    }

    void icnd2065MessagesAndGroups()
    {
        RecordingDialogs boxes;
        ICND2065Dialog d;
        d.setDialogs(&boxes);
        QSignalSpy sent(&d, &DriverIcDialog::Send);

        // Toggling the dead-pixel box sends one command at once and reports in a box titled
        // Notice. Disabling the box and pressing the remove button each add their own message.
        child<QCheckBox>(d, "checkBox_EnableRemoveDeadPixel")->setChecked(true);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(boxes.texts(), QStringList{"开启去除坏点成功！"});
        QCOMPARE(boxes.boxes().first().title, QStringLiteral("Notice"));
        child<QCheckBox>(d, "checkBox_EnableRemoveDeadPixel")->setChecked(false);
        QCOMPARE(boxes.texts().last(), QStringLiteral("禁用去除坏点成功！"));
        PageRig::click(d, "BtnRemoveDeadPixel");
        QCOMPARE(boxes.texts().last(), QStringLiteral("去除坏点成功！"));

        // One slow-start bit alone on green: nothing goes out, the channel is named.
        DriverIcRegisters bad = d.registers();
        bad.setValue(bad.description().channelRegister(1, 9), 0x4000);
        // Feeding the edited register string back makes the dialog hold the bad value. Send must
        // then refuse it with a message that names the green channel.
        d.SlotRecvICND2065AllRegStr(DriverIcFrames::icnd2065AllRegisters(bad));
        sent.clear();
        boxes.clear();
        PageRig::click(d, "BtnSend");
        QCOMPARE(sent.count(), 0);
        QCOMPARE(boxes.texts(), QStringList{"寄存器值慢速开启绿色通道错误！"});

        PageRig::click(d, "BtnGamma");
        QCOMPARE(PageRig::sent(sent).first().mid(6, 4), QStringLiteral("0c02"));

        // The group dialog's hex fields come back as the whole register string.
        ICND2065AdvancedMode groups(d.registers());
        connect(&groups, &ICND2065AdvancedMode::SendAllRegStr, &d, &ICND2065Dialog::SlotRecvICND2065AllRegStr);
        QVERIFY(groups.findChild<QLineEdit *>("lineEdit_Blue_L_Group_29"));
        editHex(groups, "lineEdit_Red_L_Group_8", "3f");
        editHex(groups, "lineEdit_Green_H_Group_9", "00"); // clears green's odd slow-start bit
        // The slot is called directly. The same gain of 63 reads 32mA here, against 200mA in the
        // MBI5153 dialog, so each chip maps gain to current in its own way.
        groups.on_BtnOk_clicked();
        QCOMPARE(child<QScrollBar>(d, "hScrollBarR")->value(), 63);
        QCOMPARE(PageRig::text(d, "label_CurrentR"), QStringLiteral("32mA"));
        sent.clear();
        PageRig::click(d, "BtnSend");
        QCOMPARE(PageRig::sent(sent).last(), DriverIcFrames::icnd2065FixedFrame());
    }

    void dialogsFitALaptopScreen()
    {
        MBI5153ExtDialog a;
        MBI5353ExtDialog b;
        MBI5359ExtDialog c;
        ICND2065Dialog e;
        // Each dialog is switched to advanced mode and shown, and the test waits until it is
        // exposed so that frameGeometry includes the real window frame. The width must stay within
        // 1366 and the height within 740. On failure the message names the dialog and its size.
        for (DriverIcDialog *d : QList<DriverIcDialog *>{&a, &b, &c, &e}) {
            PageRig::click(*d, "BtnModeChange"); // advanced mode shows the most
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QSize s = d->frameGeometry().size();
            QVERIFY2(s.width() <= 1366 && s.height() <= 740,
                     qPrintable(d->objectName() + QStringLiteral(" %1x%2").arg(s.width()).arg(s.height())));
        }
    }
};

QTEST_MAIN(tst_DriverIcDialogs)
#include "tst_DriverIcDialogs.moc"
