/*
 * Drives the screen calibration page through QtTest: a recording dialog sink stands in for message
 * boxes, the page's gray-correction button is clicked, and signal spies watch the active-state
 * signal and the requests the page passes on. Each test builds its own page and installs the sink
 * with setDialogs before any click, so every prompt from the page or its dialog lands in one list.
 * One test covers creating the dialog once and reusing it, one covers switching away from the
 * page, and one covers the connect, raw-frame and loop signals coming out of the page.
 */
#include <QtTest>
#include <QtWidgets>

#include "calibration/GrayCorrectionDialog.h"
#include "calibration/ScreenCalibration.h"
#include "common/Dialogs.h"

namespace {

// Records prompts instead of showing them: each kind keeps only its text and drops the parent and
// title, so tests can compare exact prompts in the order they were raised.
class SilentDialogs : public Dialogs
{
public:
    QStringList texts;
    void warning(QWidget *, const QString &, const QString &text) override { texts << text; }
    void critical(QWidget *, const QString &, const QString &text) override { texts << text; }
    void information(QWidget *, const QString &, const QString &text) override { texts << text; }
    bool question(QWidget *, const QString &, const QString &text) override
    {
        texts << text;
        // Every question is answered no, so any flow that asks for confirmation takes its refusing
        // branch.
        return false;
    }
};

} // namespace

// The calibration page opens one gray measurement dialog, tells the window while it is open
// and passes the dialog's requests on.
class tst_ScreenCalibration : public QObject
{
    Q_OBJECT
private slots:
    void buttonOpensOneDialogAndClosingEndsTheActiveState();
    void leavingThePageKeepsTheDialogOpen();
    void dialogSignalsAreForwarded();
};

void tst_ScreenCalibration::buttonOpensOneDialogAndClosingEndsTheActiveState()
{
    SilentDialogs dialogs;
    ScreenCalibration page;
    page.setDialogs(&dialogs);
    QCOMPARE(page.windowTitle(), QStringLiteral("显示屏校正"));
    // The spy is attached before the first click so the opening true is counted as emission one.
    QSignalSpy active(&page, &ScreenCalibration::grayCalActiveChanged);
    // The test expects no dialog before the first click.
    QVERIFY(!page.grayCorrectionDialog());

    auto *button = page.findChild<QPushButton *>(QStringLiteral("BtnGrayCorrection"));
    QCOMPARE(button->text(), QStringLiteral("灰度校正"));
    button->click();
    GrayCorrectionDialog *dialog = page.grayCorrectionDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Opening emits exactly one true, carried as the signal's first argument.
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), true);

    dialog->close();
    // Closing the dialog emits false as the second emission.
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(1).at(0).toBool(), false);

    // The same dialog comes back, with what it held; the page's prompts reach it.
    dialog->appendLog(QStringLiteral("kept"));
    // The second click must return the same pointer, so the log line appended while it was hidden
    // is still there, and the spy reaches three with true.
    button->click();
    QCOMPARE(page.grayCorrectionDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(active.count(), 3);
    QCOMPARE(active.at(2).at(0).toBool(), true);
    // Auto start without a connected meter must raise exactly one prompt, and it arrives in the
    // page's sink, so the dialog uses the sink the page was given.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_AutoStart"))->click();
    QCOMPARE(dialogs.texts, QStringList{QStringLiteral("先连接CS2000再开始采集数据！")});
    // Escape closes it as well.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Escape counts as a close and emits the fourth signal, false.
    QCOMPARE(active.count(), 4);
    QCOMPARE(active.at(3).at(0).toBool(), false);
}

void tst_ScreenCalibration::leavingThePageKeepsTheDialogOpen()
{
    // The window shows one page at a time; the dialog stays over whichever is shown.
    QStackedWidget pages;
    // addWidget makes the stack the page's parent, so the stack deletes it.
    auto *page = new ScreenCalibration;
    pages.addWidget(page);
    pages.addWidget(new QWidget);
    pages.show();
    // Waiting for exposure makes the later visibility check reflect a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QSignalSpy active(page, &ScreenCalibration::grayCalActiveChanged);
    page->findChild<QPushButton *>(QStringLiteral("BtnGrayCorrection"))->click();
    // Showing the blank page must leave the dialog visible and emit no false, so the count stays
    // at one.
    pages.setCurrentIndex(1);
    QVERIFY(page->grayCorrectionDialog()->isVisible());
    QCOMPARE(active.count(), 1);
}

void tst_ScreenCalibration::dialogSignalsAreForwarded()
{
    SilentDialogs dialogs;
    ScreenCalibration page;
    page.setDialogs(&dialogs);
    QSignalSpy send(&page, &ScreenCalibration::Send);
    QSignalSpy sendForGray(&page, &ScreenCalibration::SendForGrayCal);
    QSignalSpy connects(&page, &ScreenCalibration::ConnectToCS2000);
    // A small time scale makes the loop's first frame arrive within QTRY_COMPARE's polling wait.
    page.setTimeScale(0.01);
    // The slot is called directly, which opens the dialog just as the button does.
    page.on_BtnGrayCorrection_clicked();
    GrayCorrectionDialog *dialog = page.grayCorrectionDialog();

    dialog->findChild<QComboBox *>(QStringLiteral("comboBox_CS2000ComPort"))->setEditText(QStringLiteral("COM3"));
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ConnectToCS2000"))->click();
    QCOMPARE(connects.count(), 1);
    // The port text typed into the editable combo box is passed on unchanged as the signal's
    // argument.
    QCOMPARE(connects.at(0).at(0).toString(), QStringLiteral("COM3"));

    emit dialog->SendForGrayCal({QStringLiteral("4d4541532c310d0a")});
    QCOMPARE(sendForGray.count(), 1);
    // A raw frame list emitted by the dialog must come out of the page once, with its contents
    // unchanged.
    QCOMPARE(sendForGray.at(0).at(0).toStringList(), QStringList{QStringLiteral("4d4541532c310d0a")});

    // The loop's frame, at the page's time scale.
    dialog->setMeterConnected(true);
    // With the meter marked connected, auto start goes ahead; the first step frame, red at 255, is
    // sent asynchronously, so QTRY_COMPARE polls until it arrives.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_AutoStart"))->click();
    QTRY_COMPARE(send.count(), 1);
    QCOMPARE(send.at(0).at(0).toStringList(), QStringList{GrayLoop::stepFrame(GrayRecord::Red, 255)});
}

QTEST_MAIN(tst_ScreenCalibration)
#include "tst_ScreenCalibration.moc"
