/*
 * Runs the display-adjust page against a simulated one-board controller through a CommandEngine,
 * with a scripted prompter standing in for user prompts. Page a's Send goes to the engine, and the
 * test waits for listFinished after each change so one command list ends before the next starts. A
 * second page, b, gets the engine's read replies in both overloads, one value or a list of groups.
 * After read-back, b's model and colour temperature box must match what a saved, with no dialog or
 * prompter text.
 */
#include <QtTest>
#include <QtWidgets>

#include "SimLink.h"
#include "adjust/DisplayAdjust.h"
#include "common/Dialogs.h"
#include "common/ScriptedPrompter.h"
#include "engine/CommandEngine.h"
#include "settings/AppSettings.h"

namespace {

// Records the text of every message and answers no to every question, so a failure shows up as
// text rather than a modal box.
class QuietDialogs : public Dialogs
{
public:
    QStringList texts;
    void warning(QWidget *, const QString &, const QString &text) override { texts << text; }
    void critical(QWidget *, const QString &, const QString &text) override { texts << text; }
    void information(QWidget *, const QString &, const QString &text) override { texts << text; }
    bool question(QWidget *, const QString &, const QString &text) override
    {
        texts << text;
        return false;
    }
};

// This is an upper bound per list; each wait returns as soon as listFinished arrives.
constexpr int kTimeoutMs = 20000;

} // namespace

// The page saves its values in the simulated controller through the engine; a fresh page
// reads them back into the same controls.
class tst_DisplayAdjustSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppSettings::registry()->clear();
    }
    void savedValuesComeBackIntoFreshPage();
};

void tst_DisplayAdjustSim::savedValuesComeBackIntoFreshPage()
{
    SimChain::Config config;
    // The one simulated board matches connectedBoardCount below.
    config.boards = 1;
    SimLink link(config);
    link.open(QStringLiteral("sim"));
    ScriptedPrompter prompter;
    CommandEngine engine;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(0.01);
    engine.context().connectedBoardCount = 1;
    engine.setSystemConnected(true);
    // Each wait below consumes the next listFinished, so every change must produce exactly one
    // list.
    QSignalSpy finished(&engine, &CommandEngine::listFinished);

    QuietDialogs dialogs;
    DisplayAdjust a;
    a.setDialogs(&dialogs);
    a.setTimeScale(0.01);
    connect(&a, &DisplayAdjust::Send, &engine, &CommandEngine::SendCommand);
    a.findChild<QSlider *>(QStringLiteral("Slider_Brightness"))->setValue(150);
    // Waiting after each change keeps the lists from overlapping in the engine.
    QVERIFY(finished.wait(kTimeoutMs));
    a.findChild<QSpinBox *>(QStringLiteral("spinBox_CT"))->setValue(8000);
    QVERIFY(finished.wait(kTimeoutMs));
    a.findChild<QRadioButton *>(QStringLiteral("FixGamModeBRadioButton"))->setChecked(true);
    QVERIFY(finished.wait(kTimeoutMs));
    a.findChild<QSlider *>(QStringLiteral("Slider_FixGamma"))->setValue(26);
    QVERIFY(finished.wait(kTimeoutMs));
    a.findChild<QPushButton *>(QStringLiteral("pushButton_SaveToHardware"))->click();
    QVERIFY(finished.wait(kTimeoutMs));

    DisplayAdjust b;
    b.setDialogs(&dialogs);
    b.setTimeScale(0.01);
    connect(&b, &DisplayAdjust::Send, &engine, &CommandEngine::SendCommand);
    // Single-value replies and grouped replies come on different overloads, so both are connected.
    connect(&engine, qOverload<const QString &, int>(&CommandEngine::ReadFromHardware), &b,
            qOverload<const QString &, int>(&DisplayAdjust::SlotReadFromHardware));
    connect(&engine, qOverload<const QString &, const QStringList &>(&CommandEngine::ReadFromHardware), &b,
            qOverload<const QString &, const QStringList &>(&DisplayAdjust::SlotReadFromHardware));
    b.findChild<QPushButton *>(QStringLiteral("pushButton_ReadFromHardware"))->click();
    QVERIFY(finished.wait(kTimeoutMs));
    QVERIFY2(dialogs.texts.isEmpty(), qPrintable(dialogs.texts.join('\n')));
    QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('\n')));

    const DisplayAdjustModel sent = a.model();
    const DisplayAdjustModel got = b.model();
    QCOMPARE(got.brightness, 150);
    // This compares against a's own index rather than a fixed number.
    QCOMPARE(got.colourTempIndex, sent.colourTempIndex);
    QCOMPARE(got.fixedGammaMode, 1);
    QCOMPARE(got.fixedGamma, 26);
    QCOMPARE(got.gammaMode, 0);
    // The spin box shows the Kelvin value again, 8000, rebuilt from the read-back index.
    QCOMPARE(b.findChild<QSpinBox *>(QStringLiteral("spinBox_CT"))->value(), 8000);
}

QTEST_MAIN(tst_DisplayAdjustSim)
#include "tst_DisplayAdjustSim.moc"
