#include <QtTest>
#include <QtWidgets>

#include "engine/CommandEngine.h"
#include "common/KrmsimProcess.h"
#include "support/Journey.h"

// The display adjustment page's colour controls: with channel or gain sync on, one moved
// slider moves the other two, each sending its own list; a slider dragged over twenty values
// sends a list per value while earlier ones are still going out. The wall ends where the
// controls end.
class tst_DisplayAdjustJourney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_journey.stop(); }
    void init();
    void channelSyncMovesAllThree();
    void gainSyncMovesAllThree();
    void draggedSliderEndsAtItsLastValue();

private:
    // One control moved on its own, and its value on the wall before the next move.
    bool moveAlone(const QString &slider, const QString &key, int value);
    Journey m_journey;
};

void tst_DisplayAdjustJourney::initTestCase()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    Journey &j = m_journey;
    QVERIFY2(j.start(), qPrintable(j.errorString()));
    QVERIFY2(j.startTexts().isEmpty(), qPrintable(j.startTexts().join('\n')));
    QVERIFY2(j.openPage(MainWindow::Page::DisplayAdjust), qPrintable(j.errorString()));
    // The channel sliders are on the page's advanced side.
    QSlider *red = j.find<QSlider>("Slider_CusCCTRB");
    QVERIFY(red);
    if (!red->isVisible())
        QVERIFY2(j.click("pushButton_CTModeSwitch"), qPrintable(j.errorString()));
    QVERIFY(red->isVisible());
}

void tst_DisplayAdjustJourney::init()
{
    QVERIFY(m_journey.waitIdle());
    m_journey.dialogs().messages.clear();
}

bool tst_DisplayAdjustJourney::moveAlone(const QString &slider, const QString &key, int value)
{
    Journey &j = m_journey;
    if (!j.setValue(slider, value)) {
        qWarning("%s", qPrintable(j.errorString()));
        return false;
    }
    if (j.settle(1, {{key, value}}))
        return true;
    qWarning("%s at %d did not reach the wall: %s", qPrintable(slider), value, qPrintable(j.wallText(1, {key})));
    return false;
}

void tst_DisplayAdjustJourney::channelSyncMovesAllThree()
{
    Journey &j = m_journey;
    QVERIFY2(j.check("BSyncCheckBox", false), qPrintable(j.errorString()));
    QVERIFY(j.settle(1, {{"brightnessSync", 0}}));
    QVERIFY(moveAlone("Slider_CusCCTRB", "red", 200));
    QVERIFY(moveAlone("Slider_CusCCTGB", "green", 200));
    QVERIFY(moveAlone("Slider_CusCCTBB", "blue", 200));
    QVERIFY2(j.check("BSyncCheckBox", true), qPrintable(j.errorString()));
    QVERIFY2(j.settle(1, {{"brightnessSync", 1}}), qPrintable(j.wallText(1, {"brightnessSync"})));

    QVERIFY2(j.setValue("Slider_CusCCTRB", 210), qPrintable(j.errorString()));
    const Journey::WallValues all{{"red", 210}, {"green", 210}, {"blue", 210}};
    for (int board : {1, 2})
        QVERIFY2(j.waitForWallValues(board, all), qPrintable(j.wallText(board, Journey::paths(all))));
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

void tst_DisplayAdjustJourney::gainSyncMovesAllThree()
{
    Journey &j = m_journey;
    QVERIFY2(j.check("UpdateCTIGEnable", true) && j.check("IGSyncCheckBox", false), qPrintable(j.errorString()));
    QVERIFY(j.settle(1, {{"gainSync", 0}}));
    QVERIFY(moveAlone("Slider_CusCTRIG", "gainRed", 20));
    QVERIFY(moveAlone("Slider_CusCTGIG", "gainGreen", 20));
    QVERIFY(moveAlone("Slider_CusCTBIG", "gainBlue", 20));
    QVERIFY2(j.check("IGSyncCheckBox", true), qPrintable(j.errorString()));
    QVERIFY2(j.settle(1, {{"gainSync", 1}}), qPrintable(j.wallText(1, {"gainSync"})));

    QVERIFY2(j.setValue("Slider_CusCTRIG", 30), qPrintable(j.errorString()));
    const Journey::WallValues all{{"gainRed", 30}, {"gainGreen", 30}, {"gainBlue", 30}};
    for (int board : {1, 2})
        QVERIFY2(j.waitForWallValues(board, all), qPrintable(j.wallText(board, Journey::paths(all))));
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

// Twenty presses of the right arrow on the red slider, all while the first value is still going
// out: the wall shows the last value, and keeps it once everything is sent.
void tst_DisplayAdjustJourney::draggedSliderEndsAtItsLastValue()
{
    Journey &j = m_journey;
    QVERIFY2(j.check("BSyncCheckBox", false), qPrintable(j.errorString()));
    QVERIFY2(j.settle(1, {{"brightnessSync", 0}}), qPrintable(j.wallText(1, {"brightnessSync"})));
    QVERIFY(moveAlone("Slider_CusCCTRB", "red", 150));

    QVERIFY2(j.pressKeys("Slider_CusCCTRB", Qt::Key_Right, 20), qPrintable(j.errorString()));
    QCOMPARE(j.find<QSlider>("Slider_CusCCTRB")->value(), 170);
    QVERIFY(j.window()->engine()->isBusy()); // the burst came while lists were in flight
    QVERIFY2(j.waitForWallValues(1, {{"red", 170}}), qPrintable(j.wallText(1, {"red"})));
    QVERIFY(j.waitIdle());
    for (int board : {1, 2})
        QCOMPARE(Journey::at(j.wallState(board), "red").toInt(), 170);
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

QTEST_MAIN(tst_DisplayAdjustJourney)
#include "tst_DisplayAdjustJourney.moc"
