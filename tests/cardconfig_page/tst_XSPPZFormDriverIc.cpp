/*
 * Checks the link between the configuration page and its driver-chip register editor. Each test
 * builds an XSPPZForm, picks a module chip and presses the extended-attributes button, then
 * compares the editor the page holds with the registers kept in the page's model, in both
 * directions. Message boxes go to RecordingDialogs, so they become recorded strings and do not
 * block. The first test runs once per chip in DriverIcDescription::all().
 */
#include <QComboBox>
#include <QScrollBar>
#include <QtTest>

#include "cardconfig/ParamChoices.h"
#include "cardconfig/XSPPZForm.h"
#include "driveric/DriverIcDialog.h"
#include "driveric/DriverIcFrames.h"
#include "settings/AppPaths.h"
#include "support/PageRig.h"

Q_DECLARE_METATYPE(DriverIc)

using PageRig::child;

class tst_XSPPZFormDriverIc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Must run before any page is built: it points the program directory at m_dir, which lives
        // as long as the test object.
        AppPaths::setProgramDirOverride(m_dir.path());
    }

    void buttonOpensTheChipsEditor_data()
    {
        QTest::addColumn<DriverIc>("ic");
        // Each row is named by the chip's title, so a failing row names its chip.
        for (DriverIc ic : DriverIcDescription::all())
            QTest::newRow(qPrintable(DriverIcDescription::of(ic).title)) << ic;
    }
    void buttonOpensTheChipsEditor()
    {
        QFETCH(DriverIc, ic);
        RecordingDialogs dialogs;
        XSPPZForm page;
        page.setDialogs(&dialogs);
        CardConfigModel m = page.model();
        // The chip combo value is taken from this ic's position. Channel 1 of currentGain is
        // preset to 17, so the editor is shown to open with what the model holds, not with
        // defaults.
        m.basic.moduleChip2 = DriverIcDescription::chipPosition(ic);
        DriverIcRegisters start(ic);
        start.setField(QStringLiteral("currentGain"), 1, 17);
        start.store(m.registers);
        page.setModel(m);

        PageRig::click(page, "BtnExtAttributes");
        DriverIcDialog *d = page.driverIcDialog();
        QVERIFY(d);
        QCOMPARE(d->registers().ic(), ic);
        QCOMPARE(d->registers().field(QStringLiteral("currentGain"), 1), 17);
        // Mbi5252 is expected to open in variant 2 and every other chip in variant 1.
        QCOMPARE(d->variant(), ic == DriverIc::Mbi5252 ? 2 : 1);

        // Apply hands the editor's registers to the page; send goes out through the page.
        child<QScrollBar>(*d, "hScrollBarB")->setValue(9);
        // The spy must exist before BtnSend is pressed. The frames must equal sendFrames for the
        // editor's registers and variant, and the scroll bar value 9 must land in channel 2 of the
        // page's kept registers.
        QSignalSpy sent(&page, &XSPPZForm::Send);
        PageRig::click(*d, "BtnSend");
        QCOMPARE(PageRig::sent(sent), DriverIcFrames::sendFrames(d->registers(), d->variant()));
        DriverIcRegisters kept(ic);
        kept.load(page.model().registers);
        QCOMPARE(kept.field(QStringLiteral("currentGain"), 2), 9);
        QCOMPARE(dialogs.texts(), QStringList());

        // What the page loads later (a file, a read back) shows in the open editor.
        CardConfigModel later = page.model();
        DriverIcRegisters other(ic);
        other.setField(QStringLiteral("currentGain"), 0, 5);
        other.store(later.registers);
        // Pushing a model into the page must update the editor that is already open, so channel 0
        // reads 5 without reopening it.
        page.setModel(later);
        QCOMPARE(d->registers().field(QStringLiteral("currentGain"), 0), 5);
        d->close();
    }

    void chipWithoutEditorSaysSo()
    {
        RecordingDialogs dialogs;
        XSPPZForm page;
        page.setDialogs(&dialogs);
        // Index 1 is expected to be a chip with no editor: no dialog is created and exactly one
        // message is recorded.
        child<QComboBox>(page, "comboBox_moduleChip_2")->setCurrentIndex(1);
        PageRig::click(page, "BtnExtAttributes");
        QVERIFY(!page.driverIcDialog());
        QCOMPARE(dialogs.texts(), QStringList{"当前模组芯片没有扩展属性。"});
    }

    // The refresh multiplier and the scan reach the registers the page keeps and the editor.
    void pageBitsFlowIntoTheRegisters()
    {
        XSPPZForm page;
        child<QComboBox>(page, "comboBox_moduleChip_2")->setCurrentIndex(DriverIcDescription::chipPosition(DriverIc::Mbi5153));
        PageRig::click(page, "BtnExtAttributes");
        DriverIcDialog *d = page.driverIcDialog();
        QVERIFY(d);
        QComboBox *rate = child<QComboBox>(page, "comboBoxRefreshRate");
        // Setting index 0 and then 1 makes the combo fire a change even if index 1 was already
        // current. Then doubleRefresh must be 1 in all three channels, both in the editor and in
        // the page's model.
        rate->setCurrentIndex(0);
        rate->setCurrentIndex(1);
        DriverIcRegisters kept(DriverIc::Mbi5153);
        kept.load(page.model().registers);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(d->registers().field(QStringLiteral("doubleRefresh"), c), 1);
            QCOMPARE(kept.field(QStringLiteral("doubleRefresh"), c), 1);
        }
        QComboBox *scan = child<QComboBox>(page, "comboBox_scan_2");
        // Picks whichever of indexes 3 and 4 is not current, so the scan always changes. The
        // expected pageBits value is (min(lines, 32) - 1) << 2. For example, 16 lines gives 15 <<
        // 2 = 60, and 40 lines is capped at 32, giving 124.
        scan->setCurrentIndex(scan->currentIndex() == 3 ? 4 : 3);
        const int lines = page.model().scanLines();
        for (int c = 0; c < 3; ++c)
            QCOMPARE(d->registers().field(QStringLiteral("pageBits"), c), (qMin(lines, 32) - 1) << 2);
        d->close();
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_XSPPZFormDriverIc)
#include "tst_XSPPZFormDriverIc.moc"
