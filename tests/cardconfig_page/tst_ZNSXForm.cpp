/*
 * Tests the smart setting page ZNSXForm together with the configuration page it fills. For each
 * test, init builds a fresh XSPPZForm and ZNSXForm that share one ISetSettings record and one
 * AnsweringDialogs, and collects the boards offered for saving. Boards arrive from a file (option
 * 2) or a library table (option 3). Option 1 opens a chain of wizard steps, each sending frames
 * through ZNSXForm::Send, ending in a point walk on a grid whose clicks become position tables
 * that are saved and sent. Other tests cover the board save dialog, XSPPZDialog borrowing the page
 * from its stack, and settings surviving into a new page.
 */
#include <QtTest>
#include <QtWidgets>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/TransferBatches.h"
#include "cardconfig/ISetWizard9.h"
#include "cardconfig/PointWalkGrid.h"
#include "cardconfig/SaveLBInfor.h"
#include "cardconfig/WizardFrames.h"
#include "cardconfig/XSPPZDialog.h"
#include "cardconfig/XSPPZForm.h"
#include "cardconfig/ZNSXForm.h"
#include "settings/AppPaths.h"
#include "support/PageRig.h"

using namespace PageRig;

namespace {
// Answers the "leave smart setting?" question as told.
class AnsweringDialogs : public RecordingDialogs
{
public:
    // The default false answers No.
    bool answer = false;
    bool question(QWidget *w, const QString &title, const QString &text) override
    {
        // Calling the base class records the question, so texts() still lists it.
        RecordingDialogs::question(w, title, text);
        return answer;
    }
};
} // namespace

// The smart setting page: boards loaded from a file or the library land in the configuration
// page, and the wizard sends its frames, walks the points and saves what it found.
class tst_ZNSXForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loadedBoardsReachTheConfiguration();
    void wizardWalkThrough();
    void leavingTheWizardAsks();
    void savingABoard();
    void configurationDialogLendsThePage();
    void answersComeBackAfterARestart();

private:
    QTemporaryDir m_dir;
    // m_page and m_form are rebuilt in each init. The form is given m_page as its configuration
    // page.
    XSPPZForm *m_page = nullptr;
    ZNSXForm *m_form = nullptr;
    AnsweringDialogs m_dialogs;
    ISetSettings m_settings;
    // Collects each board passed to the form's offer-to-save callback.
    QList<BoardInfo> m_offered;
};

void tst_ZNSXForm::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    AppPaths::setProgramDirOverride(m_dir.path());
}

void tst_ZNSXForm::init()
{
    // The form is deleted before the page it points to, then a fresh pair is built, so no state
    // carries over between tests.
    delete m_form;
    delete m_page;
    m_settings.reset();
    m_dialogs.clear();
    m_offered.clear();
    m_page = new XSPPZForm;
    m_page->setDialogs(&m_dialogs);
    m_form = new ZNSXForm;
    m_form->setConfigPage(m_page);
    m_form->setSmartSettings(&m_settings);
    // Both get the same record, so what the wizard writes is read back through the page.
    m_page->setSmartSettings(&m_settings);
    m_form->setDialogs(&m_dialogs);
    m_form->setOfferSave([this](const BoardInfo &b) { m_offered << b; });
    m_form->resize(1366, 700);
}

void tst_ZNSXForm::loadedBoardsReachTheConfiguration()
{
    BoardInfo b;
    b.name = QStringLiteral("P3 户外");
    b.moduleChip = QStringLiteral("MBI5252");
    b.width = 96;
    b.height = 48;
    b.scan = QStringLiteral("12扫");
    b.direction = QStringLiteral("从上到下");
    b.rows = 3;
    b.columns = 2;
    const QString lib = m_dir.filePath(QStringLiteral("library"));
    QVERIFY(QDir().mkpath(lib));
    // The library holds one file saved by BoardInfoFile and one with only a name under
    // [Information], which fails to load.
    const QString good = lib + QStringLiteral("/p3.module");
    QString why;
    QVERIFY(BoardInfoFile::save(b, good, &why));
    const QString broken = lib + QStringLiteral("/broken.module");
    QFile bad(broken);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[Information]\nName=x\n");
    bad.close();

    const CardConfigModel before = m_page->model();
    CardConfigModel loaded = before;
    b.applyTo(&loaded);
    // Checks that applying b really changes the model, so the equality checks below prove a load
    // happened.
    QVERIFY(loaded != before);
    const QString done = QStringLiteral("灯板信息已载入，可调节性能参数并发送！");

    // Option 2: a bad file, a missing one, then the good one.
    child<QRadioButton>(*m_form, "radioButton_Option2")->setChecked(true);
    // Both a broken file and a missing one must leave the model untouched and show one message
    // that is not the success text.
    for (const QString &path : QStringList{broken, lib + QStringLiteral("/missing.module")}) {
        m_dialogs.clear();
        setControl(*m_form, "lineEdit_FilePath", path);
        click(*m_form, "pushButton_Next");
        QCOMPARE(m_page->model(), before);
        QCOMPARE(m_dialogs.boxes().size(), 1);
        QVERIFY2(!m_dialogs.texts().first().isEmpty() && m_dialogs.texts().first() != done, qPrintable(m_dialogs.texts().first()));
    }
    m_dialogs.clear();
    setControl(*m_form, "lineEdit_FilePath", good);
    click(*m_form, "pushButton_Next");
    QCOMPARE(m_page->model(), loaded);
    QCOMPARE(m_dialogs.texts(), QStringList{done});

    // Option 3: the library lists both files; the broken one cannot be chosen.
    m_page->setModel(before);
    m_dialogs.clear();
    setControl(*m_form, "lineEdit_LibraryPath", lib);
    click(*m_form, "pushButton_ViewBoard");
    auto *table = child<QTableWidget>(*m_form, "tableWidget_Boards");
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(child<QRadioButton>(*m_form, "radioButton_Option3")->isChecked());
    int goodRow = -1, badRow = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        (table->item(r, 0)->text() == b.name ? goodRow : badRow) = r;
    QVERIFY(goodRow >= 0 && badRow >= 0);
    QCOMPARE(table->item(goodRow, 1)->text(), b.moduleChip);
    QCOMPARE(table->item(goodRow, 2)->text(), QStringLiteral("96x48"));
    QCOMPARE(table->item(goodRow, 3)->text(), b.scan);
    // The broken file's chip column shows an error that mentions DataType.
    QVERIFY(table->item(badRow, 1)->text().contains(QStringLiteral("DataType")));

    table->setCurrentCell(badRow, 0);
    click(*m_form, "pushButton_Next");
    click(*m_form, "pushButton_ChooseBoard");
    // With the broken row current, both Next and ChooseBoard refuse with the same prompt.
    QCOMPARE(m_dialogs.texts(), QStringList({"请先在灯箱库中选择灯板", "请先在灯箱库中选择灯板"}));
    QCOMPARE(m_page->model(), before);
    m_dialogs.clear();
    table->setCurrentCell(goodRow, 0);
    click(*m_form, "pushButton_ChooseBoard");
    QCOMPARE(text(*m_form, "lineEdit_SelectedBoard"), b.name);
    click(*m_form, "pushButton_Next");
    QCOMPARE(m_page->model(), loaded);
    QCOMPARE(m_dialogs.texts(), QStringList{done});
}

void tst_ZNSXForm::wizardWalkThrough()
{
    QSignalSpy spy(m_form, &ZNSXForm::Send);
    m_form->show();
    // With no option changed, Next starts the wizard at step 1.
    click(*m_form, "pushButton_Next"); // option 1
    WizardStepDialog *step1 = m_form->wizardStep(1);
    QVERIFY(step1);
    QCOMPARE(m_form->currentStep(), step1);
    QVERIFY(step1->isVisible());
    QCOMPARE(step1->windowTitle(), QStringLiteral("智能设置向导1"));

    setControl(*step1, "comboBox_moduleChip", "MBI5153");
    setControl(*step1, "comboBox_dataType", "三色16点串行");
    setControl(*step1, "spinBox_chipAmount", "4");
    setControl(*step1, "spinBox_points", "2048");
    setControl(*step1, "comboBox_scan", "16扫");
    setControl(*step1, "spinBox_columnNum", "2");
    click(*step1, "pushButton_Next");
    // a holds the step-1 entries as the wizard stores them: chip 2, data type 3, scan 15. The
    // first Send must equal startList built from a and the page's registers.
    WizardAnswers a;
    a.moduleChip = 2;
    a.dataType = 3;
    a.chipsPerGroup = 4;
    a.points = 2048;
    a.scan = 15;
    a.moduleColumns = 2;
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).toStringList(), WizardFrames::startList(a, m_page->model().registers));

    WizardStepDialog *step2 = m_form->wizardStep(2);
    QCOMPARE(m_form->currentStep(), step2);
    QVERIFY(!step1->isVisible());
    // Back returns to step 1. Going forward again sends more frames, so the spy is cleared before
    // step 2's Next.
    click(*step2, "pushButton_Back");
    QCOMPARE(m_form->currentStep(), step1);
    click(*step1, "pushButton_Next");
    spy.clear();
    click(*step2, "pushButton_Next");

    WizardStepDialog *step3 = m_form->wizardStep(3);
    QCOMPARE(m_form->currentStep(), step3);
    click(*step3, "pushButton_switchState");
    // Switching state sends the frames for states 1 and 2. The colour picked for state 4 is stored
    // as 3.
    QCOMPARE(sent(spy), QStringList({WizardFrames::stateFrame(1), WizardFrames::stateFrame(2)}));
    setControl(*step3, "comboBox_state4", "白");
    click(*step3, "pushButton_Next");
    QCOMPARE(m_settings.getStateColour(4), 3);

    WizardStepDialog *step4 = m_form->wizardStep(4);
    setControl(*step4, "spinBox_litRows", "4");
    spy.clear();
    click(*step4, "pushButton_Next");

    // Step 5 sets the module up as derived: 64x32, four rows lit -> 8 scan lines, 4 groups.
    WizardStepDialog *step5 = m_form->wizardStep(5);
    QCOMPARE(m_form->currentStep(), step5);
    QCOMPARE(m_settings.getInterXSize(), 64);
    QCOMPARE(m_settings.getInterYSize(), 32);
    a.litRows = 4;
    a.stateColours = {0, 1, 2, 3};
    const WizardLayout l = WizardFrames::derive(a);
    QCOMPARE(l.scanLines, 8);
    QVERIFY(sent(spy).contains(QStringLiteral("55aa000a00fe0100ffffff010008000000010008")));
    spy.clear();
    click(*step5, "pushButton_Next");

    auto *step9 = qobject_cast<ISetWizard9 *>(m_form->wizardStep(9));
    QVERIFY(step9);
    QCOMPARE(m_form->currentStep(), step9);
    // On entering step 9, the left-up corner frame is sent, followed by the address of the first
    // point.
    const QVector<int> addresses = WizardFrames::walkAddresses(a, l);
    QCOMPARE(sent(spy), QStringList({WizardFrames::cornerFrame(WizardFrames::Corner::LeftUp),
                                      WizardFrames::pointAddressFrame({addresses.at(0)})}));
    PointWalkGrid *grid = step9->grid();
    QCOMPARE(grid->columns(), 64);
    QCOMPARE(grid->rows(), 8);
    // Clicks the centre of a cell's rectangle. With 64 columns, cell 64 is the first cell of the
    // second row.
    auto clickCell = [grid](int cell) { QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(cell).center()); };
    QPushButton *finish = child<QPushButton>(*step9, "pushButton_Next");

    // A wrong click taken back, two clicks cleared: the module is back at the first point.
    spy.clear();
    clickCell(5);
    QCOMPARE(step9->clicks(), QVector<int>{5});
    click(*step9, "pushButton_Undo");
    QVERIFY(step9->clicks().isEmpty());
    clickCell(0);
    clickCell(64);
    click(*step9, "pushButton_Clear");
    QVERIFY(step9->clicks().isEmpty());
    // Each click sends the next point's address, and Undo and Clear step back. Click 5 gives
    // address 1, Undo gives 0, clicks 0 and 64 give 1 and 2, and Clear returns to 0.
    QCOMPARE(sent(spy), QStringList({WizardFrames::pointAddressFrame({addresses.at(1)}),
                                      WizardFrames::pointAddressFrame({addresses.at(0)}),
                                      WizardFrames::pointAddressFrame({addresses.at(1)}),
                                      WizardFrames::pointAddressFrame({addresses.at(2)}),
                                      WizardFrames::pointAddressFrame({addresses.at(0)})}));

    // A module whose scan lines run bottom up within the group.
    QVector<int> clicks = WizardFrames::regularClicks(a, l);
    for (int r = 0; r < l.scanLines; ++r)
        clicks[r] = (l.scanLines - 1 - r) * l.width;
    for (int i = 0; i < clicks.size(); ++i) {
        QVERIFY(!finish->isEnabled());
        clickCell(clicks.at(i));
    }
    QCOMPARE(step9->clicks(), clicks);
    QVERIFY(finish->isEnabled());
    clickCell(7); // the walk is complete: further clicks are not points
    QCOMPARE(step9->clicks(), clicks);

    spy.clear();
    m_dialogs.clear();
    click(*step9, "pushButton_Next");
    // Finishing closes the wizard, so no step is current.
    QVERIFY(!m_form->currentStep());
    PointWalkTables expected;
    QString why;
    QVERIFY(WizardFrames::tables(a, l, clicks, &expected, &why));
    // The first click, 448, lies in row 448 / 64 = 7.
    QCOMPARE(expected.rows.first(), quint16(7));
    PointWalkTables saved;
    // The position file is written in the program directory that initTestCase pointed at m_dir.
    QCOMPARE(step9->positionFilePath(), m_dir.filePath(QStringLiteral("PosCal.dat")));
    QVERIFY2(PointWalkFile::load(step9->positionFilePath(), &saved, &why), qPrintable(why));
    QCOMPARE(saved, expected);
    // After the drive frames, the frames built from the saved tables are sent.
    QCOMPARE(sent(spy), WizardFrames::fullDriveFrames() + PointWalkFile::frames(expected));

    // The result is in the configuration page and offered to the library.
    const ModuleParams &m = m_page->model().module;
    QCOMPARE(m.chip, 2);
    QCOMPARE(m.xnum, 64);
    QCOMPARE(m.ynum, 32);
    // The scan is stored as lines minus one: 8 scan lines give 7.
    QCOMPARE(m.scan, 7);
    QCOMPARE(m.dataGroupNum, 4);
    QCOMPARE(m.columnNum, 2);
    QCOMPARE(m_offered.size(), 1);
    // The offered board and the shared settings both carry the clicked walk.
    QCOMPARE(m_offered.first().positions, clicks);
    QCOMPARE(m_offered.first().dataType, QStringLiteral("四色16点串行"));
    QCOMPARE(m_offered.first().rgbChannel, QStringLiteral("RGBW"));
    QCOMPARE(m_settings.getPositionList(), clicks);

    // "智能生成" fills a regular walk at once.
    click(*m_form, "pushButton_Next");
    // Five Nexts pass steps 1 to 5 and land on step 9 again, with the walk empty.
    for (int i = 0; i < 5; ++i)
        click(*m_form->currentStep(), "pushButton_Next");
    QCOMPARE(m_form->currentStep(), step9);
    QVERIFY(step9->clicks().isEmpty());
    click(*step9, "pushButton_SmartGenerate");
    QCOMPARE(step9->clicks(), WizardFrames::regularClicks(a, l));
    QVERIFY(finish->isEnabled());
}

void tst_ZNSXForm::leavingTheWizardAsks()
{
    click(*m_form, "pushButton_Next");
    for (int i = 0; i < 5; ++i)
        click(*m_form->currentStep(), "pushButton_Next");
    WizardStepDialog *step9 = m_form->currentStep();
    QCOMPARE(step9, m_form->wizardStep(9));
    // Answering No to the leave question keeps step 9 shown and current. Yes closes it and leaves
    // no current step.
    m_dialogs.answer = false;
    step9->close();
    QCOMPARE(m_dialogs.texts(), QStringList{"是否确认退出智能设置"});
    QVERIFY(step9->isVisible());
    QCOMPARE(m_form->currentStep(), step9);
    m_dialogs.answer = true;
    step9->close();
    QVERIFY(!step9->isVisible());
    QVERIFY(!m_form->currentStep());
}

void tst_ZNSXForm::savingABoard()
{
    BoardInfo b;
    b.moduleChip = QStringLiteral("MBI5353");
    b.positions = {9, 8, 7};
    const QString chosen = m_dir.filePath(QStringLiteral("saved"));
    SaveLBInfor dialog(b);
    dialog.setDialogs(&m_dialogs);
    CardFileChooser chooser;
    QStringList titles;
    // Records the title and filter, and returns a path without an extension. The loaded file below
    // shows the dialog saves it with ".module" added.
    chooser.save = [&](QWidget *, const QString &title, const QString &filter) {
        titles << title << filter;
        return chosen;
    };
    dialog.setFileChooser(chooser);

    // Neither path nor name, then a name missing, then both.
    click(dialog, "pushButton_Save");
    click(dialog, "pushButton_Browse");
    QCOMPARE(titles, QStringList({"保存灯板信息", "系统文件(*.module)"}));
    QCOMPARE(text(dialog, "lineEdit_Path"), chosen);
    click(dialog, "pushButton_Save");
    // No file may exist while the name is still missing.
    QVERIFY(!QFileInfo::exists(chosen + QStringLiteral(".module")));
    setControl(dialog, "lineEdit_Name", "P2.5 室内");
    click(dialog, "pushButton_Save");
    QCOMPARE(m_dialogs.texts(), QStringList({"请选择文件保存路径", "请填写灯板名字", "保存灯板配置文件成功"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    BoardInfo loaded;
    QString why;
    QVERIFY2(BoardInfoFile::load(chosen + QStringLiteral(".module"), &loaded, &why), qPrintable(why));
    b.name = QStringLiteral("P2.5 室内");
    // The loaded board equals b with the typed name, so the name comes from the dialog's field.
    QCOMPARE(loaded, b);
}

void tst_ZNSXForm::configurationDialogLendsThePage()
{
    QStackedWidget stack;
    auto *before = new QLabel(QStringLiteral("before"));
    auto *after = new QLabel(QStringLiteral("after"));
    stack.addWidget(before);
    // The page sits at index 1 between two labels, so the test can check it goes back to the same
    // place.
    stack.addWidget(m_page);
    stack.addWidget(after);
    XSPPZDialog dialog(&m_settings);
    QSignalSpy tabMode(&dialog, &XSPPZDialog::SetTabMode);
    QSignalSpy sent(m_page, &XSPPZForm::Send);

    // Closing gives the page back in its place and sends nothing.
    dialog.ShowXSPPZForm(m_page);
    QCOMPARE(stack.indexOf(m_page), -1);
    // While lent, the page is out of the stack and inside the dialog's window.
    QCOMPARE(m_page->window(), &dialog);
    dialog.reject();
    QCOMPARE(stack.indexOf(m_page), 1);
    // SetTabMode fires each time the page is given back.
    QCOMPARE(tabMode.count(), 1);
    QCOMPARE(sent.count(), 0);

    // "下一步" sends what the page holds, then gives it back.
    dialog.receivePortName(QStringLiteral("/dev/ttyUSB0"));
    dialog.BrightnessUpdate(200, 255, 250, 240);
    QVERIFY(dialog.portText().contains(QStringLiteral("/dev/ttyUSB0")));
    QVERIFY(dialog.brightnessText().contains(QStringLiteral("200")));
    dialog.ShowXSPPZForm(m_page);
    click(dialog, "BtnNextStep");
    QCOMPARE(sent.count(), 1);
    // BtnNextStep sends exactly one list, the send batch of the page's current model.
    QCOMPARE(sent.first().first().toStringList(), TransferBatches::sendBatch(m_page->model()).frames);
    QCOMPARE(stack.indexOf(m_page), 1);
    QCOMPARE(tabMode.count(), 2);
    QVERIFY(!dialog.isVisible());
    stack.removeWidget(m_page); // the fixture deletes the page itself
    // removeWidget does not unparent the page. Clearing the parent keeps the stack from deleting
    // it when the stack is destroyed at the end of this function.
    m_page->setParent(nullptr);
}

void tst_ZNSXForm::answersComeBackAfterARestart()
{
    m_settings.setDataType(3);
    m_settings.setBoardType(1);
    m_settings.setAfterGlow(1);
    m_settings.setStrAdjustIC(QStringLiteral("00010203"));
    // Saving the model also keeps the shared settings values written just above.
    m_page->saveReceiveCard(m_page->model());

    // A new window: a fresh record, and a page that restores what was kept.
    ISetSettings fresh;
    XSPPZForm page;
    page.setSmartSettings(&fresh);
    // Restoring on a new page with a fresh record must bring back each of the four values.
    page.restoreReceiveCard();
    QCOMPARE(fresh.getDataType(), 3);
    QCOMPARE(fresh.getBoardType(), 1);
    QCOMPARE(fresh.getAfterGlow(), 1);
    QCOMPARE(fresh.getStrAdjustIC(), QStringLiteral("00010203"));
}

QTEST_MAIN(tst_ZNSXForm)
#include "tst_ZNSXForm.moc"
