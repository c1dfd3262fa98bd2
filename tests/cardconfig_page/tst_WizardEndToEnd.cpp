#include <QtTest>
#include <QtWidgets>

#include "SimLink.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/ISetWizard9.h"
#include "cardconfig/PointWalkGrid.h"
#include "cardconfig/WizardFrames.h"
#include "cardconfig/XSPPZForm.h"
#include "cardconfig/ZNSXForm.h"
#include "common/ScriptedPrompter.h"
#include "engine/CommandEngine.h"
#include "settings/AppPaths.h"
#include "support/PageRig.h"

using namespace PageRig;

namespace {
constexpr int kTimeoutMs = 20000;
} // namespace

// A person in front of a simulated module they know nothing about: every answer of the wizard
// comes from what the module shows, and the result must drive the module right.
class tst_WizardEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void walkAnUnknownModule();

private:
    QTemporaryDir m_dir;
};

void tst_WizardEndToEnd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    AppPaths::setProgramDirOverride(m_dir.path());
}

void tst_WizardEndToEnd::walkAnUnknownModule()
{
    SimChain::Config config;
    config.boards = 1;
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    ModulePanel &panel = link.chain().board(1).panel();
    ModulePanel::Wiring wiring; // 16 x 8, scan 8, bottom row first, outputs right to left
    panel.setWiring(wiring);

    CommandEngine engine;
    ScriptedPrompter prompter;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setTimeScale(0.01);
    engine.context().connectedBoardCount = 1;
    engine.setSystemConnected(true);

    RecordingDialogs dialogs;
    ISetSettings record;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.setSmartSettings(&record);
    ZNSXForm form;
    form.setDialogs(&dialogs);
    form.setSmartSettings(&record);
    form.setConfigPage(&page);
    QList<BoardInfo> offered;
    form.setOfferSave([&offered](const BoardInfo &b) { offered << b; });
    QObject::connect(&form, &ZNSXForm::Send, &engine, &CommandEngine::SendCommand);
    QSignalSpy finished(&engine, &CommandEngine::listFinished);
    QSignalSpy aborted(&engine, &CommandEngine::listAborted);
    // Every action that sends waits until the module has taken it, as a person waits to look.
    auto waitForModule = [&] {
        QVERIFY(finished.wait(kTimeoutMs));
        QVERIFY(!engine.isBusy());
    };
    const QStringList colours = WizardFrames::stateColours();

    form.show();
    click(form, "pushButton_Next"); // option 1
    WizardStepDialog *step = form.currentStep();
    QVERIFY(step);
    setControl(*step, "comboBox_dataType", "三色16点串行");
    setControl(*step, "spinBox_chipAmount", "1");
    setControl(*step, "spinBox_points", QString::number(panel.width() * panel.height()));
    setControl(*step, "comboBox_scan", "8扫");
    click(*step, "pushButton_Next");
    waitForModule();

    // Step 2: the module shows a colour, so it lights.
    step = form.currentStep();
    QCOMPARE(step, form.wizardStep(2));
    QVERIFY(panel.stateColour() != 4);
    setControl(*step, "comboBox_display", WizardFrames::displayAnswers().at(0));
    click(*step, "pushButton_Next");

    // Step 3: each state's colour as seen.
    step = form.currentStep();
    QCOMPARE(step, form.wizardStep(3));
    waitForModule();
    for (int state = 1; state <= 4; ++state) {
        setControl(*step, QStringLiteral("comboBox_state%1").arg(state), colours.at(panel.stateColour()));
        if (state < 4) {
            click(*step, "pushButton_switchState");
            waitForModule();
        }
    }
    click(*step, "pushButton_Next");

    // Step 4: the rows one scan line lights.
    step = form.currentStep();
    QCOMPARE(step, form.wizardStep(4));
    waitForModule();
    QSet<int> rows;
    for (const QPoint &p : panel.litPoints())
        rows << p.y();
    QCOMPARE(rows.size(), 1);
    setControl(*step, "spinBox_litRows", QString::number(rows.size()));
    click(*step, "pushButton_Next");
    step = form.currentStep();
    QCOMPARE(step, form.wizardStep(5));
    waitForModule();
    click(*step, "pushButton_Next");

    // Step 9: click the cell of the point that lights, until the walk is done.
    auto *nine = qobject_cast<ISetWizard9 *>(form.currentStep());
    QVERIFY(nine);
    waitForModule();
    PointWalkGrid *grid = nine->grid();
    QCOMPARE(grid->columns(), panel.width());
    QCOMPARE(grid->rows(), panel.height());
    auto *done = nine->findChild<QPushButton *>(QStringLiteral("pushButton_Next"));
    while (!done->isEnabled()) {
        const QList<QPoint> lit = panel.litPoints();
        QCOMPARE(lit.size(), 1);
        const int before = nine->clicks().size();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(lit.first().y() * panel.width() + lit.first().x()).center());
        QCOMPARE(nine->clicks().size(), before + 1);
        if (!done->isEnabled())
            waitForModule();
    }
    QVERIFY(!panel.tablesLightInOrder());
    done->click();
    waitForModule();
    QCOMPARE(aborted.count(), 0);
    QVERIFY(!form.currentStep());

    // The tables drive every point of the module where it is.
    QVERIFY(panel.tablesLightInOrder());
    const ModuleParams &m = page.model().module;
    QCOMPARE(m.xnum, panel.width());
    QCOMPARE(m.ynum, panel.height());
    QCOMPARE(m.scan, panel.height() - 1);

    // The board saved to the library loads back into a fresh page with the same values.
    QCOMPARE(offered.size(), 1);
    const QString file = m_dir.filePath(QStringLiteral("found.module"));
    BoardInfo board = offered.first();
    board.name = QStringLiteral("unknown 16x8");
    QString why;
    QVERIFY2(BoardInfoFile::save(board, file, &why), qPrintable(why));
    XSPPZForm fresh;
    fresh.setDialogs(&dialogs);
    ZNSXForm loader;
    loader.setDialogs(&dialogs);
    loader.setConfigPage(&fresh);
    child<QRadioButton>(loader, "radioButton_Option2")->setChecked(true);
    setControl(loader, "lineEdit_FilePath", file);
    click(loader, "pushButton_Next");
    QCOMPARE(fresh.model().module, page.model().module);
}

QTEST_MAIN(tst_WizardEndToEnd)
#include "tst_WizardEndToEnd.moc"
