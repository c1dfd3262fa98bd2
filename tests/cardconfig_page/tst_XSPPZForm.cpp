/*
 * Drives one XSPPZForm card configuration page through its named child widgets, its slots and its
 * signals, and checks it against the core builders (RefreshCalculator, TransferBatches,
 * BasicBatch, RcfgFile, ProductRecord) run on the same model. Each case sets controls with PageRig
 * helpers, swaps in recording dialogs, file choosers, card sources and a busy check, then compares
 * what the page shows and emits. Engine events are played in by calling SlotListFinished,
 * SlotListAborted, SlotDisplayPara and SlotProtectTimer in the order the engine would deliver
 * them. File and settings cases share one temporary directory that initTestCase makes the program
 * directory.
 */
#include <QtTest>
#include <QtWidgets>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ClockMath.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ProductList.h"
#include "cardconfig/ProductRecord.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/RefreshCalculator.h"
#include "cardconfig/RegisterMap.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"
#include "cardconfig/CardConfigControls.h"
#include "cardconfig/ChoRecCard.h"
#include "cardconfig/XSPPZForm.h"
#include "protocol/FrameCodec.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "support/PageRig.h"

using namespace PageRig;

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix runs once per row.
class tst_XSPPZForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void workedRefreshExample();
    void triggersRecalculate_data();
    void triggersRecalculate();
    void refreshMultiplierPicksGclkCount_data();
    void refreshMultiplierPicksGclkCount();
    void dclkPhaseListFollowsFrequency();
    void buttonsSendTheCoreFrames_data();
    void buttonsSendTheCoreFrames();
    void invalidGrayLevelWarnsAndOmitsOnlyItsFrame();
    void productTypeChoosesControls();
    void saveThenLoadRestoresEveryControl_data();
    void saveThenLoadRestoresEveryControl();
    void badFileLeavesThePage_data();
    void badFileLeavesThePage();
    void shortIcndListLoadsTheRest();
    void scanOfFilesFromElsewhere_data();
    void scanOfFilesFromElsewhere();
    void readBrightnessIsSentUntilRecalculated();
    void readBackFollowsTheChip_data();
    void readBackFollowsTheChip();
    void productRecordReadBack();
    void receiveCardRecordAfterFinishedSend();
    void oneCardTasks_data();
    void oneCardTasks();
    void cardChooserRows();

private:
    // Program directory for the whole run, so product lists, saved .rcfg files and bad files land
    // here and are removed with the object.
    QTemporaryDir m_dir;
};

// Runs once before all cases and prepares the shared environment that every later case relies on.
void tst_XSPPZForm::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so settings written by the record and
    // product cases stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // PROD_TYPE travels in QTest data columns and QVariants, which needs it known to the meta-type
    // system.
    qRegisterMetaType<PROD_TYPE>();
    QVERIFY(m_dir.isValid());
    // All AppPaths lookups, such as the product list file, now resolve inside the temporary
    // directory.
    AppPaths::setProgramDirOverride(m_dir.path());
}

// L 1024, G 12.5 MHz, D 0, 16 scan, 60 Hz, no doubling: 720 Hz, 14 bits, 94.46 %.
void tst_XSPPZForm::workedRefreshExample()
{
    XSPPZForm page;
    // Starting from 25.0 and checking the refresh is not yet 720 proves that the final change to
    // 12.5 is what recomputes the figures.
    setControl(page, "comboBoxGCLKFreq", "25.0");
    QVERIFY(text(page, "comboBoxRefreshFreq") != QLatin1String("720"));
    // The scan combo shows its entries with a suffix, so the value is given as the item text
    // rather than the bare number.
    setControl(page, "comboBox_scan_2", "16扫");
    setControl(page, "comboBoxSingleLineGCLKCnt", "1024");
    setControl(page, "spinBoxTDead", "0");
    setControl(page, "comboBoxSCrefresh_2", "60");
    setControl(page, "comboBoxGCLKFreq", "12.5");
    QCOMPARE(text(page, "comboBoxRefreshFreq"), QStringLiteral("720"));
    QCOMPARE(text(page, "comboBoxGrayLevels"), QStringLiteral("14"));
    QCOMPARE(text(page, "labelBrightness"), QStringLiteral("94.46%"));
    // Only the leading digits of the dark field time are fixed, leaving the rest of its formatting
    // free.
    QVERIFY2(text(page, "label_DarkFieldTime").startsWith(QLatin1String("879.6")), qPrintable(text(page, "label_DarkFieldTime")));
    QCOMPARE(text(page, "LblDeadTime"), QStringLiteral("(0.06us)"));
    // The summary line edits repeat the refresh rate and gray depth from the combos.
    QCOMPARE(text(page, "lineEdit_RefreshRate"), QStringLiteral("720"));
    QCOMPARE(text(page, "lineEdit_GrayLevel"), QStringLiteral("14"));
}

// Each row names one control that feeds the refresh figures, the value to give it, and whether it
// is set while a read back runs.
void tst_XSPPZForm::triggersRecalculate_data()
{
    QTest::addColumn<PROD_TYPE>("product");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("reading");
    const PROD_TYPE hdmi = PROD_TYPE_HDMI;
    QTest::newRow("line blanking") << hdmi << "spinBoxTDead" << "26" << false;
    QTest::newRow("GCLK frequency") << hdmi << "comboBoxGCLKFreq" << "20.8" << false;
    QTest::newRow("GCLK doubling") << hdmi << "ChkOpenGCLKDouble" << "true" << false;
    QTest::newRow("extended scan") << hdmi << "comboBox_scan_2" << "8扫" << false;
    QTest::newRow("HDMI frame rate") << hdmi << "comboBoxSCrefresh_2" << "50" << false;
    QTest::newRow("GCLK count") << hdmi << "comboBoxSingleLineGCLKCnt" << "256" << false;
    // BNC pages use their own scan and frame rate controls, so these two rows switch the product
    // type first.
    QTest::newRow("BNC scan") << PROD_TYPE_BNC << "comboBox_scan" << "4扫" << false;
    QTest::newRow("BNC frame rate") << PROD_TYPE_BNC << "comboBoxSCrefresh" << "50" << false;
    // The reading rows click read first, so the new value arrives as if filled in from the cards.
    QTest::newRow("reading: GCLK frequency") << hdmi << "comboBoxGCLKFreq" << "20.8" << true;
    QTest::newRow("reading: HDMI frame rate") << hdmi << "comboBoxSCrefresh_2" << "50" << true;
}

void tst_XSPPZForm::triggersRecalculate()
{
    QFETCH(PROD_TYPE, product);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(bool, reading);
    XSPPZForm page;
    page.SetProdType(product);
    // The figures before the change are kept to show that each row really moves at least one of
    // them.
    const QString before = text(page, "comboBoxRefreshFreq");
    const QString brightnessBefore = text(page, "labelBrightness");
    const QString grayBefore = text(page, "comboBoxGrayLevels");
    const QString darkBefore = text(page, "label_DarkFieldTime");
    if (reading)
        click(page, "BtnReadFromRecvCard");
    setControl(page, control, value);
    if (reading) {
        // Values filled in while reading never start a recalculation.
        QCOMPARE(text(page, "comboBoxRefreshFreq"), before);
        QCOMPARE(text(page, "labelBrightness"), brightnessBefore);
        // Ending the protect timer is what closes the reading state; afterwards the page must no
        // longer report that it is reading.
        page.SlotProtectTimer();
        QVERIFY(!page.isReading());
        return;
    }
    // The expected figures come from the calculator run on the page's model, so the page must hold
    // the new control value in its model before it recomputes.
    const RefreshCalculator::Result r = RefreshCalculator::calculate(RefreshCalculator::inputsFrom(page.model()));
    QVERIFY(r.valid);
    QVERIFY2(r.refreshText != before || r.brightnessText != brightnessBefore || r.grayDepthText != grayBefore
                 || r.darkFieldText != darkBefore,
             "the row does not change the figures");
    // A computed gray depth that is not one of the offered levels cannot be selected in the combo,
    // so it is only compared when it is in the list.
    if (ParamChoices::grayLevels().contains(r.grayDepthText))
        QCOMPARE(text(page, "comboBoxGrayLevels"), r.grayDepthText);
    QCOMPARE(text(page, "comboBoxRefreshFreq"), r.refreshText);
    QCOMPARE(text(page, "labelBrightness"), r.brightnessText);
    QCOMPARE(text(page, "label_DarkFieldTime"), r.darkFieldText);
    QCOMPARE(text(page, "LblDeadTime"), r.deadTimeText);
}

// The chip column is the index in comboBox_moduleChip_2; doubleFreshReg of -1 means no
// UpdateDoubleFreshRate signal is expected, otherwise it is the value that signal must carry.
void tst_XSPPZForm::refreshMultiplierPicksGclkCount_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("doubling");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("doubleFreshReg");
    // For example, multiplier 2 with chip 0 and no doubling selects 512 clocks per line, while
    // multiplier 4 with doubling selects 128.
    QTest::newRow("x2") << 0 << false << "2" << "512" << -1;
    QTest::newRow("x4 doubled") << 0 << true << "4" << "128" << -1;
    // Only the MBI5153 row expects the double refresh signal, here carrying 1024.
    QTest::newRow("MBI5153 x2") << 2 << false << "2" << "512" << 1024;
    QTest::newRow("MBI5252 x8") << 3 << false << "8" << "128" << -1;
    QTest::newRow("x8 doubled") << 0 << true << "8" << "64" << -1;
}

void tst_XSPPZForm::refreshMultiplierPicksGclkCount()
{
    QFETCH(int, chip);
    QFETCH(bool, doubling);
    QFETCH(QString, multiplier);
    QFETCH(QString, count);
    QFETCH(int, doubleFreshReg);
    XSPPZForm page;
    child<QComboBox>(page, "comboBox_moduleChip_2")->setCurrentIndex(chip);
    setControl(page, "ChkOpenGCLKDouble", doubling ? "true" : "false");
    // The spies start after chip and doubling are set, so only the multiplier change is counted;
    // exactly one ResetMBIReg is expected from it.
    QSignalSpy reset(&page, &XSPPZForm::ResetMBIReg);
    QSignalSpy doubleFresh(&page, &XSPPZForm::UpdateDoubleFreshRate);
    setControl(page, "comboBoxRefreshRate", multiplier);
    QCOMPARE(text(page, "comboBoxSingleLineGCLKCnt"), count);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(doubleFresh.count(), doubleFreshReg < 0 ? 0 : 1);
    if (doubleFreshReg >= 0)
        QCOMPARE(doubleFresh.first().at(0).toInt(), doubleFreshReg);
    const RefreshCalculator::Result r = RefreshCalculator::calculate(RefreshCalculator::inputsFrom(page.model()));
    // The chosen clock count must also feed the refresh figure, matching a fresh calculation on
    // the model.
    QCOMPARE(text(page, "comboBoxRefreshFreq"), r.refreshText);
}

void tst_XSPPZForm::dclkPhaseListFollowsFrequency()
{
    // Finds the offered DCLK frequencies with the most and the fewest phases, so the test can move
    // between a longer and a shorter phase list.
    QString most, least;
    for (const QString &f : ParamChoices::dclkFreqs()) {
        if (most.isEmpty() || ParamChoices::maxDclkPhase(f) > ParamChoices::maxDclkPhase(most))
            most = f;
        if (least.isEmpty() || ParamChoices::maxDclkPhase(f) < ParamChoices::maxDclkPhase(least))
            least = f;
    }
    // If every frequency offered the same number of phases, the clamping checked below could not
    // be seen.
    QVERIFY(ParamChoices::maxDclkPhase(most) > ParamChoices::maxDclkPhase(least));
    XSPPZForm page;
    auto *phase = child<QComboBox>(page, "comboBoxDCLKPhase");
    // Snapshot of the phase combo's current items, taken again after each frequency change.
    auto items = [phase] {
        QStringList l;
        for (int i = 0; i < phase->count(); ++i)
            l << phase->itemText(i);
        return l;
    };
    setControl(page, "comboBoxDCLKFreq", most);
    QCOMPARE(items(), ParamChoices::dclkPhases(most));
    // A phase still offered is kept; one beyond the new list becomes its maximum.
    setControl(page, "comboBoxDCLKPhase", "1");
    setControl(page, "comboBoxDCLKFreq", least);
    QCOMPARE(items(), ParamChoices::dclkPhases(least));
    // Phase 1 is expected to follow ParamChoices::phaseAfterDclkChange, the same rule the builders
    // use.
    QCOMPARE(phase->currentText(), ParamChoices::phaseAfterDclkChange(QStringLiteral("1"), least));
    setControl(page, "comboBoxDCLKFreq", most);
    // Picking the largest phase of the longer list and then switching to the shorter one must
    // clamp it to the shorter list's maximum.
    setControl(page, "comboBoxDCLKPhase", QString::number(ParamChoices::maxDclkPhase(most)));
    setControl(page, "comboBoxDCLKFreq", least);
    QCOMPARE(phase->currentText(), QString::number(ParamChoices::maxDclkPhase(least)));
}

// Columns: the button clicked, whether the engine reports another list running, and whether the
// click is expected to toggle the transfer state.
void tst_XSPPZForm::buttonsSendTheCoreFrames_data()
{
    QTest::addColumn<PROD_TYPE>("product");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("engineBusy");
    QTest::addColumn<bool>("marksTransfer");
    for (PROD_TYPE p : {PROD_TYPE_HDMI, PROD_TYPE_BNC}) {
        const QByteArray tag = p == PROD_TYPE_HDMI ? "HDMI " : "BNC ";
        QTest::newRow(QByteArray(tag + "send").constData()) << p << "pushButton" << false << true;
        QTest::newRow(QByteArray(tag + "module").constData()) << p << "pushButton_ModuleConfig" << false << true;
        // Single parameter sends do not mark a transfer, unlike the full send and module
        // configuration.
        QTest::newRow(QByteArray(tag + "single").constData()) << p << "pushButton_SetSinglePar" << false << false;
    }
    QTest::newRow("solidify") << PROD_TYPE_HDMI << "Btn_Save" << false << true;
    // Card initialisation sends its frames but marks no transfer either.
    QTest::newRow("init") << PROD_TYPE_HDMI << "BtnReceiveCardInit" << false << false;
    // The engine drops these lists; the one it is sending keeps its own state.
    QTest::newRow("send while a list runs") << PROD_TYPE_HDMI << "pushButton" << true << false;
    QTest::newRow("module while a list runs") << PROD_TYPE_BNC << "pushButton_ModuleConfig" << true << false;
    QTest::newRow("solidify while a list runs") << PROD_TYPE_HDMI << "Btn_Save" << true << false;
}

// The page's frames are the core builders' frames for the values the user entered.
void tst_XSPPZForm::buttonsSendTheCoreFrames()
{
    QFETCH(PROD_TYPE, product);
    QFETCH(QString, button);
    QFETCH(bool, engineBusy);
    QFETCH(bool, marksTransfer);
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SetProdType(product);
    // The busy check stands in for the engine; the page consults it before emitting a list.
    page.setListBusyCheck([engineBusy] { return engineBusy; });

    // The expected model is built independently, step by step alongside the controls, and must
    // equal the page's model before any frames are compared.
    CardConfigModel expected;
    expected.productType = product;
    // The page computes its refresh figures at start, so the expected model gets the same computed
    // values.
    RefreshCalculator::apply(expected);
    setControl(page, "spinBoxNewLine", "7");
    expected.basic.newLine = 7;
    setControl(page, "comboBoxDCLKFreq", "20.8");
    expected.basic.dclkFreq = QStringLiteral("20.8");
    // Changing DCLK frequency moves the phase from its default of 0 by the shared rule, so the
    // expected phase is derived the same way.
    expected.basic.dclkPhase = ParamChoices::phaseAfterDclkChange(QStringLiteral("0"), QStringLiteral("20.8"));
    setControl(page, "spinBox_columnNum", "3");
    expected.module.columnNum = 3;
    // The decode combo is set by its fourth text, which the model stores as index 3.
    setControl(page, "comboBox_decode", ParamChoices::decodings().at(3));
    expected.module.decode = 3;
    // HDMI and BNC pages keep the pixel size in different line edits, but both land in the same
    // product text slot.
    const QString pixelSize = product == PROD_TYPE_HDMI ? "lineEdit_PixelSize_2" : "lineEdit_PixelSize";
    setControl(page, pixelSize, "3.9mm");
    expected.productTexts()[size_t(ProductField::PixelSize)] = QStringLiteral("3.9mm");
    // Picking the DclkFreq parameter type makes the single parameter button send that parameter's
    // frames.
    setControl(page, "comboBox_ParType", ParamChoices::parTypes().at(int(BasicBatch::ParType::DclkFreq)));
    QCOMPARE(page.model(), expected);

    // The frames each button must emit come from the core builder for that button, given the
    // expected model.
    QStringList frames;
    if (button == QLatin1String("pushButton"))
        frames = TransferBatches::sendBatch(expected).frames;
    else if (button == QLatin1String("pushButton_ModuleConfig"))
        frames = TransferBatches::moduleConfigBatch(expected).frames;
    else if (button == QLatin1String("pushButton_SetSinglePar"))
        frames = BasicBatch::singleParameter(expected, BasicBatch::ParType::DclkFreq).frames;
    else if (button == QLatin1String("Btn_Save"))
        frames = TransferBatches::solidifyBatch();
    else
        frames = TransferBatches::cardInitBatch();

    QSignalSpy send(&page, &XSPPZForm::Send);
    QSignalSpy transfer(&page, &XSPPZForm::transferStateChanged);
    // Solidify and card initialisation ask first; the answer here is Yes.
    const bool asks = button == QLatin1String("Btn_Save") || button == QLatin1String("BtnReceiveCardInit");
    dialogs.setAnswer(true);
    click(page, button);
    // A configuration never waits behind another list: its transfer state would apply to that one.
    QCOMPARE(send.count(), engineBusy ? 0 : 1);
    if (!engineBusy)
        QCOMPARE(send.first().at(0).toStringList(), frames);
    // A recorded dialog text exists exactly for the buttons that ask.
    QCOMPARE(dialogs.texts().isEmpty(), !asks);
    // The page says what runs, or that the engine is busy with another list.
    const QString running = text(page, "label_Status");
    // Busy rows must show the try-later text; all others must show a status starting with the
    // in-progress prefix.
    QVERIFY2(engineBusy ? running.contains(QStringLiteral("请稍后再试")) : running.startsWith(QStringLiteral("正在")),
             qPrintable(running));
    QCOMPARE(transfer.count(), marksTransfer ? 1 : 0);
    if (marksTransfer) {
        // A marked transfer starts as true and turns false once the list finishes, giving two
        // signals in all.
        QCOMPARE(transfer.first().at(0).toBool(), true);
        page.SlotListFinished();
        QCOMPARE(transfer.count(), 2);
        QCOMPARE(transfer.last().at(0).toBool(), false);
    } else {
        // Buttons that do not mark a transfer must not emit one on finishing either.
        page.SlotListFinished();
        QCOMPARE(transfer.count(), 0);
    }
}

void tst_XSPPZForm::invalidGrayLevelWarnsAndOmitsOnlyItsFrame()
{
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    // "-1" is not a valid gray level, so the send button warns with BasicBatch::grayWarningText.
    setControl(page, "comboBoxGrayLevels", "-1");
    QSignalSpy send(&page, &XSPPZForm::Send);
    click(page, "pushButton");
    QCOMPARE(dialogs.texts(), QStringList{BasicBatch::grayWarningText()});
    // The warning does not stop the send: one list still goes out.
    QCOMPARE(send.count(), 1);
    const QStringList frames = send.first().at(0).toStringList();
    // The page's frames still match sendBatch for its model, so the builder itself leaves out the
    // gray frame.
    QCOMPARE(frames, TransferBatches::sendBatch(page.model()).frames);
    for (const QString &f : frames)
        QVERIFY2(f.mid(FrameCodec::kCodePos, 4) != QLatin1String("5200"), qPrintable(f));
    // More than 20 frames show that the rest of the batch is still there.
    QVERIFY(frames.size() > 20);
}

void tst_XSPPZForm::productTypeChoosesControls()
{
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    // With the product list file gone, the first show must warn with ProductList::missingText.
    QFile::remove(AppPaths::productCfgFile());
    page.show();
    // The product list is read when the page is first shown.
    QCOMPARE(dialogs.texts(), QStringList{ProductList::missingText()});
    {
        QSettings ini(AppPaths::productCfgFile(), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("Product/ProductList"), QStringList{"P2.5室内", "P3.9户外"});
    }
    page.reloadProductList(AppPaths::productCfgFile());
    QCOMPARE(child<QComboBox>(page, "comboBox_ProductType_2")->count(), 2);
    QCOMPARE(child<QComboBox>(page, "comboBox_ProductType_2")->itemText(1), QStringLiteral("P3.9户外"));

    // Controls that only one product type may show; each must appear for its type and stay hidden
    // for the other.
    const QStringList hdmiOnly{"comboBox_moduleChip_2", "comboBox_scan_2", "spinBox_ConnectICAmount",
                               "comboBoxSCrefresh_2", "comboBox_ProductType_2", "lineEdit_Power_2"};
    const QStringList bncOnly{"comboBoxSCrefresh", "lineEdit_ProductType", "lineEdit_Power"};
    // Shown when the user opens the tab that holds it (the product texts have their own tab).
    auto shown = [&page](const QString &name) {
        QWidget *w = child<QWidget>(page, name);
        auto *tabs = child<QTabWidget>(page, "tabWidget");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
        }
        return w->isVisible();
    };
    for (PROD_TYPE p : {PROD_TYPE_BNC, PROD_TYPE_HDMI}) {
        page.SetProdType(p);
        for (const QString &n : hdmiOnly)
            QVERIFY2(shown(n) == (p == PROD_TYPE_HDMI), qPrintable(n));
        for (const QString &n : bncOnly)
            QVERIFY2(shown(n) == (p == PROD_TYPE_BNC), qPrintable(n));
    }
    // Back on the first tab for the chip checks below.
    child<QTabWidget>(page, "tabWidget")->setCurrentIndex(0);
    // The ICND2065 chip shows its own parameter page.
    auto *stack = child<QStackedWidget>(page, "stackedWidget_Para");
    // Choosing ICND2065 switches the parameter stack to its own page; choosing MBI5353 switches
    // back to the basic page.
    child<QComboBox>(page, "comboBox_moduleChip_2")->setCurrentIndex(ParamChoices::kChip2Icnd2065);
    QCOMPARE(stack->currentIndex(), CardConfigControls::kStackIcnd2065);
    child<QComboBox>(page, "comboBox_moduleChip_2")->setCurrentIndex(ParamChoices::kChip2Mbi5353);
    QCOMPARE(stack->currentIndex(), CardConfigControls::kStackBasic);
}

void tst_XSPPZForm::saveThenLoadRestoresEveryControl_data()
{
    // The ICND2065 row stores a model with that chip, whose save and load must also bring back the
    // ICND stack page.
    QTest::addColumn<PROD_TYPE>("product");
    QTest::addColumn<bool>("icnd");
    QTest::newRow("HDMI") << PROD_TYPE_HDMI << false;
    QTest::newRow("BNC") << PROD_TYPE_BNC << false;
    QTest::newRow("HDMI ICND2065") << PROD_TYPE_HDMI << true;
}

void tst_XSPPZForm::saveThenLoadRestoresEveryControl()
{
    QFETCH(PROD_TYPE, product);
    QFETCH(bool, icnd);
    // The path is named after the data tag, so rows do not share a file.
    const QString path = m_dir.filePath(QStringLiteral("%1.rcfg").arg(QTest::currentDataTag()));
    CardFileChooser chooser;
    // The chooser returns the path only when asked with the .rcfg filter, so a page asking with
    // any other filter gets an empty name.
    chooser.open = [path](QWidget *, const QString &, const QString &filter) {
        return filter == RcfgFile::fileFilter() ? path : QString();
    };
    // The save dialog may hand back the name without its suffix.
    chooser.save = [path](QWidget *, const QString &, const QString &filter) {
        // chopped(5) removes ".rcfg", so the page must add the suffix itself before writing.
        return filter == RcfgFile::fileFilter() ? path.chopped(5) : QString();
    };
    RecordingDialogs dialogs;

    XSPPZForm saved;
    saved.setDialogs(&dialogs);
    saved.setFileChooser(chooser);
    saved.SetProdType(product);
    // configured builds a model for the product with non-default values, so a successful load can
    // be told apart from a fresh page.
    saved.setModel(configured(product, icnd));
    click(saved, "BtnSaveToFile");
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(saved.statusText(), QStringLiteral("已保存到文件：%1").arg(QDir::toNativeSeparators(path)));

    XSPPZForm loaded;
    loaded.setDialogs(&dialogs);
    loaded.setFileChooser(chooser);
    loaded.SetProdType(product);
    // The fresh page must differ from the saved one first, otherwise an equal result would prove
    // nothing.
    QVERIFY(fileControls(loaded, product) != fileControls(saved, product));
    click(loaded, "BtnLoadFromFile");
    // A good file loads with no dialog at all.
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(loaded.statusText(), QStringLiteral("已从文件载入：%1").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(fileControls(loaded, product), fileControls(saved, product));
    // The registers are compared separately from the controls, through the models.
    QCOMPARE(loaded.model().registers, saved.model().registers);
    QCOMPARE(child<QStackedWidget>(loaded, "stackedWidget_Para")->currentIndex(),
             icnd ? CardConfigControls::kStackIcnd2065 : CardConfigControls::kStackBasic);

    QSignalSpy sendSaved(&saved, &XSPPZForm::Send);
    QSignalSpy sendLoaded(&loaded, &XSPPZForm::Send);
    click(saved, "pushButton");
    click(loaded, "pushButton");
    // Both pages must emit the same send frames, and that list must not be empty.
    QCOMPARE(sent(sendLoaded), sent(sendSaved));
    QVERIFY(!sent(sendSaved).isEmpty());
}

void tst_XSPPZForm::badFileLeavesThePage_data()
{
    // Each row overwrites one key of a good file with a bad value; an empty key means no file is
    // written, so the open fails.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << QVariant() << "无法打开文件";
    QTest::newRow("wrong type") << "CfgType/CfgType" << QVariant("PosCal") << "配置文件类型错误！";
    QTest::newRow("GCLK not offered") << "Performance/comboBoxGCLKFreq" << QVariant("99.9") << "配置文件错误！";
    QTest::newRow("blanking not a number") << "Performance/spinBoxTDead" << QVariant("x") << "配置文件错误！";
    QTest::newRow("chip out of range") << "ModuleConfig/comboBox_moduleChip" << QVariant(9) << "配置文件错误！";
    QTest::newRow("scan 36") << "Performance/scan" << QVariant(36) << "配置文件错误！";
    // Register values above FFFF or negative name the key and value in the message.
    QTest::newRow("register above FFFF") << "MBI5153/GreenReg3" << QVariant("1872B") << "MBI5153/GreenReg3 = 1872B";
    QTest::newRow("register negative") << "MBI5153/RedReg1" << QVariant("-001") << "MBI5153/RedReg1 = -001";
}

void tst_XSPPZForm::badFileLeavesThePage()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("bad-%1.rcfg").arg(QTest::currentDataTag()));
    // Removed first so the "missing" row really finds no file.
    QFile::remove(path);
    if (!key.isEmpty()) {
        // The file is built as an ICND2065 model only when the key starts with "ICND"; none of
        // these rows do.
        QVERIFY(RcfgFile::save(configured(PROD_TYPE_HDMI, key.startsWith(QLatin1String("ICND"))), path));
        QSettings ini(path, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(key, value);
    }
    CardFileChooser chooser;
    chooser.open = [path](QWidget *, const QString &, const QString &) { return path; };
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.setFileChooser(chooser);
    // A non-default value on the page makes any overwrite by the failed load visible.
    setControl(page, "spinBoxNewLine", "11");
    const QMap<QString, QString> before = PageRig::controlValues(&page);
    const CardConfigModel modelBefore = page.model();
    click(page, "BtnLoadFromFile");
    // One message box, whose text must contain the row's message.
    QCOMPARE(dialogs.boxes().size(), 1);
    QVERIFY2(dialogs.texts().first().contains(message), qPrintable(dialogs.texts().first()));
    // Only the outcome line changed: it says the load failed, and why.
    QMap<QString, QString> after = PageRig::controlValues(&page);
    // label_Status is taken out of both snapshots because it is the one control allowed to change.
    const QString outcome = after.take(QStringLiteral("label_Status"));
    QVERIFY2(outcome.startsWith(QStringLiteral("载入失败：")) && outcome.contains(message), qPrintable(outcome));
    QMap<QString, QString> unchanged = before;
    unchanged.remove(QStringLiteral("label_Status"));
    QCOMPARE(after, unchanged);
    // The model must be unchanged too, not just the controls.
    QCOMPARE(page.model(), modelBefore);
}

// The registers stay as they were, with the warning; every other control takes the file.
void tst_XSPPZForm::shortIcndListLoadsTheRest()
{
    const QString path = m_dir.filePath(QStringLiteral("icnd-short.rcfg"));
    const CardConfigModel file = configured(PROD_TYPE_HDMI, true);
    QVERIFY(RcfgFile::save(file, path));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        // Replaces the ICND2065 red register list with 46 "0000" entries, which is a short list
        // for this check.
        ini.setValue(QStringLiteral("ICND2065/RedRegGroupList"), registerList(46, "0000"));
    }
    CardFileChooser chooser;
    chooser.open = [path](QWidget *, const QString &, const QString &) { return path; };
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.setFileChooser(chooser);
    const DriverRegisters registersBefore = page.model().registers;
    click(page, "BtnLoadFromFile");
    QCOMPARE(dialogs.boxes().size(), 1);
    // The load still warns with the file error text.
    QVERIFY2(dialogs.texts().first().startsWith(QStringLiteral("配置文件错误！")), qPrintable(dialogs.texts().first()));
    QCOMPARE(page.model().registers, registersBefore);
    // The ICND fields come from the file even though its register list was rejected.
    QCOMPARE(page.model().icnd, file.icnd);
    // The chip and stack page also follow the file.
    QCOMPARE(text(page, "comboBox_moduleChip_2"), QStringLiteral("ICND2065"));
    QCOMPARE(child<QStackedWidget>(page, "stackedWidget_Para")->currentIndex(), CardConfigControls::kStackIcnd2065);
}

void tst_XSPPZForm::scanOfFilesFromElsewhere_data()
{
    // A raw scan value written into the file, and the item the scan combo must then show.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // 33 is shown as the 40 scan entry and 34 as the 48 scan entry, while 40 and 48 show
    // themselves.
    QTest::newRow("33") << 33 << "40扫";
    QTest::newRow("34") << 34 << "48扫";
    QTest::newRow("40") << 40 << "40扫";
    QTest::newRow("48") << 48 << "48扫";
}

void tst_XSPPZForm::scanOfFilesFromElsewhere()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(QStringLiteral("scan-%1.rcfg").arg(value));
    QVERIFY(RcfgFile::save(configured(PROD_TYPE_HDMI, false), path));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("Performance/scan"), value);
    }
    CardFileChooser chooser;
    chooser.open = [path](QWidget *, const QString &, const QString &) { return path; };
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.setFileChooser(chooser);
    click(page, "BtnLoadFromFile");
    // These values load without a warning.
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(text(page, "comboBox_scan_2"), shown);
}

// A value read from the cards goes out again as read, until a change recomputes the label.
void tst_XSPPZForm::readBrightnessIsSentUntilRecalculated()
{
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    // Starts a read back; the first SlotListFinished ends the chip read list, as the engine would.
    click(page, "BtnReadFromRecvCard");
    page.SlotListFinished();
    // Chip reply "02", then the brightness reply carrying raw value "24e5"; the next finish and
    // the protect timer close the read.
    page.SlotDisplayPara(QStringLiteral("0300"), QStringLiteral("02"));
    page.SlotDisplayPara(QStringLiteral("5800"), QStringLiteral("24e5"));
    page.SlotListFinished();
    page.SlotProtectTimer();
    // The raw value shows as 94.45%, while the worked example above computes 94.46% for its
    // inputs.
    QCOMPARE(text(page, "labelBrightness"), QStringLiteral("94.45%"));
    // The frame as read: the brightness register prefix followed by the raw value, unchanged.
    const QString read = QLatin1String(RegisterMap::kBrightness) + QStringLiteral("24e5");

    QSignalSpy send(&page, &XSPPZForm::Send);
    click(page, "pushButton");
    QVERIFY(sent(send).contains(read));
    // A control that leaves the figures alone keeps it too.
    setControl(page, "spinBoxNewLine", "9");
    send.clear();
    click(page, "pushButton");
    QVERIFY(sent(send).contains(read));

    // A GCLK change recomputes the label, after which the frame is rebuilt from the label with
    // brightnessToValue and a 2-byte width.
    setControl(page, "comboBoxGCLKFreq", "25.0");
    const QString label = text(page, "labelBrightness");
    send.clear();
    click(page, "pushButton");
    QVERIFY(!sent(send).contains(read));
    QVERIFY(sent(send).contains(RegisterMap::frame(RegisterMap::kBrightness, ClockMath::brightnessToValue(label), 2)));
    QCOMPARE(dialogs.texts(), QStringList());
}

void tst_XSPPZForm::readBackFollowsTheChip_data()
{
    // The chip reply data, the list expected to follow the chip read, the stack page expected, and
    // the control that shows the DCLK reply.
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("followUp");
    QTest::addColumn<int>("stack");
    QTest::addColumn<QString>("dclkControl");
    QTest::newRow("MBI5153") << "02" << TransferBatches::normalReadList() << int(CardConfigControls::kStackBasic)
                             << "comboBoxDCLKFreq";
    QTest::newRow("ICND2065") << "06" << TransferBatches::icnd2065ReadList() << int(CardConfigControls::kStackIcnd2065)
                              << "comboBoxDCLKFreq_ICND2065";
    // An unknown chip sends no follow-up list and ends the read back at once.
    QTest::newRow("unknown chip") << "07" << QStringList() << int(CardConfigControls::kStackBasic) << "";
}

void tst_XSPPZForm::readBackFollowsTheChip()
{
    QFETCH(QString, chip);
    QFETCH(QStringList, followUp);
    QFETCH(int, stack);
    QFETCH(QString, dclkControl);
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    QSignalSpy send(&page, &XSPPZForm::Send);
    // Replies while no read back of this page runs answer another page.
    page.SlotDisplayPara(QStringLiteral("5d00"), QStringLiteral("513f"));
    QCOMPARE(text(page, "comboBoxDCLKFreq"), QStringLiteral("12.5"));

    click(page, "BtnReadFromRecvCard");
    QCOMPARE(send.count(), 1);
    // The read starts with only the chip read batch.
    QCOMPARE(send.last().at(0).toStringList(), TransferBatches::readChipBatch());
    QVERIFY(page.isReading());
    // The chip read's one-frame list ends before its value is delivered.
    page.SlotListFinished();
    page.SlotDisplayPara(QStringLiteral("0300"), chip);
    // The chip reply data, read as hex, is the index selected in the chip combo.
    QCOMPARE(child<QComboBox>(page, "comboBox_moduleChip_2")->currentIndex(), chip.toInt(nullptr, 16));
    QCOMPARE(child<QStackedWidget>(page, "stackedWidget_Para")->currentIndex(), stack);
    if (followUp.isEmpty()) {
        QCOMPARE(send.count(), 1);
        QVERIFY(!page.isReadBackActive());
        return;
    }
    QCOMPARE(send.count(), 2);
    QCOMPARE(send.last().at(0).toStringList(), followUp);
    // During the follow-up list the same reply now sets the chip's own DCLK control to 20.8.
    page.SlotDisplayPara(QStringLiteral("5d00"), QStringLiteral("513f"));
    QCOMPARE(text(page, dclkControl), QStringLiteral("20.8"));
    // A second chip value (the normal list reads it again) starts nothing new.
    page.SlotDisplayPara(QStringLiteral("0300"), chip);
    QCOMPARE(send.count(), 2);
    // Finishing the follow-up list ends the read back, so the "61a8" reply afterwards leaves 20.8
    // in place.
    page.SlotListFinished();
    QVERIFY(!page.isReadBackActive());
    page.SlotDisplayPara(QStringLiteral("5d00"), QStringLiteral("61a8"));
    QCOMPARE(text(page, dclkControl), QStringLiteral("20.8"));
    QCOMPARE(dialogs.texts(), QStringList());
}

void tst_XSPPZForm::productRecordReadBack()
{
    CardConfigModel m;
    // Two HDMI product texts with non-ASCII content, built into a product record frame.
    m.productHdmi[size_t(ProductField::PixelConstitution)] = QStringLiteral("1R1G1B");
    m.productHdmi[size_t(ProductField::Power)] = QStringLiteral("800瓦");
    const QString frame = ProductRecord::build(m).frames.value(0);
    QVERIFY(!frame.isEmpty());
    // On the wire each "\u" is the byte EF; the reply data starts after prefix and length.
    const QString data = frame.mid(38).replace(QLatin1String("\\u"), QLatin1String("ef"));
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SlotProdPar(data);
    QCOMPARE(text(page, "lineEdit_PixelConstitution_2"), QStringLiteral("1R1G1B"));
    QCOMPARE(text(page, "lineEdit_Power_2"), QStringLiteral("800瓦"));
    QCOMPARE(dialogs.texts(), QStringList());

    const QMap<QString, QString> before = PageRig::controlValues(&page);
    // Cutting 3 characters off the data must fail decoding with ProductRecord::decodeErrorText and
    // leave every control as it was.
    page.SlotProdPar(data.left(data.size() - 3));
    QCOMPARE(dialogs.texts(), QStringList{ProductRecord::decodeErrorText()});
    QCOMPARE(PageRig::controlValues(&page), before);
}


// The record holds what reached the cards: not an aborted list, not a control changed while
// the list ran. A fresh page takes it back.
void tst_XSPPZForm::receiveCardRecordAfterFinishedSend()
{
    // The record counts as present when the registry has the ReceiveCardStore group.
    auto hasRecord = [] { return AppSettings::registry()->childGroups().contains(ReceiveCardStore::group()); };
    // Removed first so an earlier run cannot leave a record behind.
    AppSettings::registry()->remove(ReceiveCardStore::group());
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.SetProdType(PROD_TYPE_HDMI);
    // The engine never reports busy, so every click emits its list.
    page.setListBusyCheck([] { return false; });
    CardConfigModel m = configured(PROD_TYPE_HDMI, false);
    // Non-default module fields, so the fresh page's module differs until the record is restored.
    m.module.chip = 2;
    m.module.xnum = 128;
    m.module.scan = 7;
    m.module.direction = 2;
    page.setModel(m);

    click(page, "pushButton");
    // An aborted list must not write the record.
    page.SlotListAborted();
    QVERIFY(!hasRecord());

    click(page, "pushButton");
    // The model as sent is kept; the change made while the list runs must not reach the record.
    const CardConfigModel sentModel = page.model();
    setControl(page, "spinBoxNewLine", "9");
    // Ensures 9 really differs from the sent value, so the comparison below can catch a wrong
    // record.
    QVERIFY(sentModel.basic.newLine != 9);
    page.SlotListFinished();
    QVERIFY(hasRecord());

    XSPPZForm fresh;
    fresh.setDialogs(&dialogs);
    fresh.SetProdType(PROD_TYPE_HDMI);
    // Before restoring, the fresh page's module must differ from the sent one.
    QVERIFY(!(fresh.model().module == sentModel.module));
    fresh.restoreReceiveCard();
    QVERIFY(fresh.model().module == sentModel.module);
    QCOMPARE(fresh.model().basic.newLine, sentModel.basic.newLine);
    QCOMPARE(fresh.model().basic.dclkFreq, sentModel.basic.dclkFreq);
    QCOMPARE(fresh.model().registers, sentModel.registers);
    QCOMPARE(dialogs.texts(), QStringList());
}

void tst_XSPPZForm::oneCardTasks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chosen");
    // The chosen column is what the card chooser returns: false means the user cancelled.
    QTest::addColumn<bool>("finished"); // how the engine ends the list
    QTest::addColumn<QString>("text");
    QTest::newRow("send reaches the card") << "BtnSenToRecCard" << true << true << "发送参数到接收卡成功！";
    QTest::newRow("send aborted") << "BtnSenToRecCard" << true << false << "发送参数到接收卡失败！";
    QTest::newRow("read aborted") << "BtnChoRecCard" << true << false << "从接收卡回读信息失败！";
    // Cancelled rows send nothing, so their empty text is never compared.
    QTest::newRow("send cancelled") << "BtnSenToRecCard" << false << true << "";
    QTest::newRow("read cancelled") << "BtnChoRecCard" << false << true << "";
}

// The page's own lists go to the chosen card only, and the user hears how the list ended. The
// chooser is offered the window's cards.
void tst_XSPPZForm::oneCardTasks()
{
    QFETCH(QString, button);
    QFETCH(bool, chosen);
    QFETCH(bool, finished);
    QFETCH(QString, text);
    RecordingDialogs dialogs;
    XSPPZForm page;
    page.setDialogs(&dialogs);
    page.SetProdType(PROD_TYPE_BNC);
    page.setListBusyCheck([] { return false; });
    ScreenCard known;
    known.port = 2;
    known.number = 5;
    // The window's cards come from this source; the chooser must be offered exactly this list.
    page.setCardSource([known] { return QVector<ScreenCard>{known}; });
    QVector<ScreenCard> offered;
    // The chooser records the offered cards and always answers port 2, card 5.
    page.setCardChooser([&](QWidget *, const QVector<ScreenCard> &cards, int *port, int *card) {
        offered = cards;
        *port = 2;
        *card = 5;
        return chosen;
    });
    // The unaddressed frames the button would send to all cards, used to build the expected
    // single-card list.
    const QStringList all = button == QLatin1String("BtnSenToRecCard") ? TransferBatches::sendBatch(page.model()).frames
                                                                        : TransferBatches::readChipBatch();
    QSignalSpy send(&page, &XSPPZForm::Send);
    click(page, button);
    QCOMPARE(offered, QVector<ScreenCard>{known});
    if (!chosen) {
        QCOMPARE(send.count(), 0);
        return;
    }
    QCOMPARE(send.count(), 1);
    // readdress rewrites those frames for port 2, card 5.
    QCOMPARE(send.first().at(0).toStringList(), SingleCardFrames::readdress(all, 2, 5));
    if (finished)
        page.SlotListFinished();
    else
        page.SlotListAborted();
    // The one message tells how the list ended: success on finish, failure on abort.
    QCOMPARE(dialogs.texts(), QStringList{text});
    // The next list goes to all cards again.
    click(page, "pushButton");
    // After a one-card task the normal send button goes back to the unaddressed send batch.
    QCOMPARE(send.last().at(0).toStringList(), TransferBatches::sendBatch(page.model()).frames);
}

// The chooser lists the BNC cards (an HDMI card has no port address); a row fills the address.
void tst_XSPPZForm::cardChooserRows()
{
    // This card has only a number and keeps its default port, so the chooser leaves it out and
    // shows two rows.
    ScreenCard hdmi;
    hdmi.number = 9;
    ScreenCard a;
    a.sendingCard = 2;
    a.port = 3;
    a.number = 4;
    a.x = 128;
    a.y = 64;
    // A copy of a with a different port and number, shown as the second row.
    ScreenCard b = a;
    b.port = 1;
    b.number = 7;
    ChoRecCard dialog({hdmi, a, b});
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QStringList row;
    for (int c = 0; c < table->columnCount(); ++c)
        row << table->item(0, c)->text();
    // Row columns: position as "(x, y)", sending card, port and card number.
    QCOMPARE(row, (QStringList{"(128, 64)", "2", "3", "4"}));
    // The first row is selected from the start, so port and card are available without a click.
    QCOMPARE(dialog.port(), 3);
    QCOMPARE(dialog.card(), 4);
    table->setCurrentCell(1, 0);
    QCOMPARE(dialog.port(), 1);
    QCOMPARE(dialog.card(), 7);

    // Before a send the same table says what the choice is for.
    SenToRecCard send({a});
    QCOMPARE(send.windowTitle(), QStringLiteral("发送到接收卡"));
    QCOMPARE(send.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("发送"));
    QCOMPARE(send.port(), 3);
}

// Generates the test program's main, which creates the application object and runs every case.
QTEST_MAIN(tst_XSPPZForm)
#include "tst_XSPPZForm.moc"
