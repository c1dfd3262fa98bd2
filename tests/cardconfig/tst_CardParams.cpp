#include <QtTest>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ClockMath.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/RefreshCalculator.h"

class tst_CardParams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frequencyToKHz_data();
    void frequencyToKHz();
    void brightnessToValue_data();
    void brightnessToValue();
    void clockTicks_data();
    void clockTicks();
    void choiceLists();
    void dclkPhaseRange_data();
    void dclkPhaseRange();
    void workedExample();
    void noScanGivesMinusOne();
    void grayDepthThresholds_data();
    void grayDepthThresholds();
    void unofferedDepthKeepsPreviousEntry();
    void fortyScanCountsFortyLines();
    void refreshMultiplierPicksLineCount();
};

void tst_CardParams::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CardParams::frequencyToKHz_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("khz");
    // Single-precision parse: the nearest float below 31.3 truncates to 31299.
    QTest::newRow("31.3") << "31.3" << 31299;
    QTest::newRow("25.0") << "25.0" << 25000;
    QTest::newRow("20.8") << "20.8" << 20799;
    QTest::newRow("12.5") << "12.5" << 12500;
    QTest::newRow("3.9") << "3.9" << 3900;
    QTest::newRow("2.0") << "2.0" << 2000;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("not a number") << "abc" << -1;
    QTest::newRow("negative") << "-3" << -1;
    QTest::newRow("too large for 2 bytes") << "65.6" << -1;
}

void tst_CardParams::frequencyToKHz()
{
    QFETCH(QString, text);
    QFETCH(int, khz);
    QCOMPARE(ClockMath::frequencyToKHz(text), khz);
}

void tst_CardParams::brightnessToValue_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("value");
    QTest::newRow("94.46%") << "94.46%" << 9445;
    QTest::newRow("85%") << "85%" << 8500;
    QTest::newRow("100.00%") << "100.00%" << 10000;
    QTest::newRow("blank label") << " %" << -1;
}

void tst_CardParams::brightnessToValue()
{
    QFETCH(QString, label);
    QFETCH(int, value);
    QCOMPARE(ClockMath::brightnessToValue(label), value);
}

void tst_CardParams::clockTicks_data()
{
    QTest::addColumn<QString>("dclk");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("gclk");
    QTest::addColumn<QList<int>>("ticks"); // T H low h second odd G g second odd
    QTest::newRow("31.3 MHz 50%, GCLK 3.9") << "31.3" << "50" << "3.9" << QList<int>{16, 8, 8, 8, 8, 0, 128, 64, 64, 0};
    QTest::newRow("12.5 MHz 25%") << "12.5" << "25" << "12.5" << QList<int>{40, 10, 30, 20, 20, 0, 40, 20, 20, 0};
    // An odd period gives the first half the extra tick.
    QTest::newRow("4.0 MHz 75%, odd") << "4.0" << "75" << "4.0" << QList<int>{125, 94, 31, 63, 62, 1, 125, 63, 62, 1};
}

void tst_CardParams::clockTicks()
{
    QFETCH(QString, dclk);
    QFETCH(QString, duty);
    QFETCH(QString, gclk);
    QFETCH(QList<int>, ticks);
    const ClockMath::ClockTicks t = ClockMath::clockTicks(dclk, duty, gclk);
    QCOMPARE((QList<int>{t.dclkPeriod, t.dclkHigh, t.dclkLow, t.dclkFirst, t.dclkSecond, t.dclkOdd, t.gclkPeriod,
                         t.gclkFirst, t.gclkSecond, t.gclkOdd}),
             ticks);
}

void tst_CardParams::choiceLists()
{
    QCOMPARE(ParamChoices::dclkFreqs().size(), 48);
    QCOMPARE(ParamChoices::dclkFreqs().first(), QStringLiteral("2.0"));
    QCOMPARE(ParamChoices::dclkFreqs().at(19), QStringLiteral("3.9"));
    QCOMPARE(ParamChoices::dclkFreqs().at(20), QStringLiteral("4.0"));
    QCOMPARE(ParamChoices::dclkFreqs().last(), QStringLiteral("31.3"));
    QCOMPARE(ParamChoices::gclkFreqs().size(), 29);
    QCOMPARE(ParamChoices::gclkFreqs().first(), QStringLiteral("3.9"));
    QCOMPARE(ParamChoices::scans().size(), 32);
    QCOMPARE(ParamChoices::scans2().size(), 34);
    QCOMPARE(ParamChoices::scans2().at(0), QStringLiteral("静态"));
    QCOMPARE(ParamChoices::scans2().at(ParamChoices::kScan2Lines40), QStringLiteral("40扫"));
    QCOMPARE(ParamChoices::scans2().at(ParamChoices::kScan2Lines48), QStringLiteral("48扫"));
    QCOMPARE(ParamChoices::moduleChips2().at(ParamChoices::kChip2Icnd2065), QStringLiteral("ICND2065"));
    QCOMPARE(ParamChoices::moduleChips2().at(ParamChoices::kChip2Unknown), QStringLiteral("未知"));
    QCOMPARE(ParamChoices::scanLinesOfScan2(ParamChoices::kScan2Lines48), 48);
    QCOMPARE(ParamChoices::scan2PositionOfLines(40), ParamChoices::kScan2Lines40);
    QCOMPARE(ParamChoices::scan2PositionOfLines(16), 15);
}

void tst_CardParams::dclkPhaseRange_data()
{
    QTest::addColumn<QString>("dclk");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("kept");
    QTest::newRow("31.3 keeps 3") << "31.3" << 15 << "3" << "3";
    QTest::newRow("31.3 clamps 40") << "31.3" << 15 << "40" << "15";
    QTest::newRow("2.0 keeps 200") << "2.0" << 249 << "200" << "200";
    QTest::newRow("12.5") << "12.5" << 39 << "39" << "39";
}

void tst_CardParams::dclkPhaseRange()
{
    QFETCH(QString, dclk);
    QFETCH(int, max);
    QFETCH(QString, previous);
    QFETCH(QString, kept);
    QCOMPARE(ParamChoices::maxDclkPhase(dclk), max);
    QCOMPARE(ParamChoices::dclkPhases(dclk).size(), max + 1);
    QCOMPARE(ParamChoices::phaseAfterDclkChange(previous, dclk), kept);
    // Every choice offers at least a few phases and fits the one-byte phase register.
    for (const QString &f : ParamChoices::dclkFreqs())
        QVERIFY2(ParamChoices::maxDclkPhase(f) >= 15 && ParamChoices::maxDclkPhase(f) < 255, qPrintable(f));
}

void tst_CardParams::workedExample()
{
    RefreshCalculator::Inputs in;
    in.gclkMHz = 12.5f;
    in.tDead = 0;
    in.scanLines = 16;
    in.frameRate = 60;
    in.lineGclkCount = 1024;
    const RefreshCalculator::Result r = RefreshCalculator::calculate(in);
    QVERIFY(r.valid);
    QCOMPARE(r.grayFields, 12);
    QCOMPARE(r.refreshRate, 720);
    QCOMPARE(r.grayValue, 12288);
    QCOMPARE(r.grayDepth, 14);
    QCOMPARE(r.refreshText, QStringLiteral("720"));
    QCOMPARE(r.brightnessText, QStringLiteral("94.46%"));
    QCOMPARE(r.darkFieldText, QStringLiteral("879.66us"));
    QCOMPARE(r.deadTimeText, QStringLiteral("(0.06us)"));
    QVERIFY(qAbs(r.rowScanTime - 82.224f) < 1e-4f);

    in.tDead = 26;
    QCOMPARE(RefreshCalculator::calculate(in).deadTimeText, QStringLiteral("(0.90us)"));
}

void tst_CardParams::noScanGivesMinusOne()
{
    CardConfigModel model;
    model.productType = 2; // neither HDMI nor BNC
    model.basic.grayLevels = QStringLiteral("14");
    const CardConfigModel before = model;
    const RefreshCalculator::Result r = RefreshCalculator::apply(model);
    QVERIFY(!r.valid);
    QCOMPARE(model.basic.refreshFreq, QStringLiteral("-1"));
    QCOMPARE(model.basic.grayLevels, QStringLiteral("-1"));
    QCOMPARE(model.basic.brightness, QStringLiteral(" %"));
    QCOMPARE(model.basic.darkFieldTime, QStringLiteral(" us"));
    QCOMPARE(model.productBnc, before.productBnc);
}

void tst_CardParams::grayDepthThresholds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("depth");
    QTest::newRow("49152") << 49152 << 16;
    QTest::newRow("49151") << 49151 << 15;
    QTest::newRow("24576") << 24576 << 15;
    QTest::newRow("12288") << 12288 << 14;
    QTest::newRow("6144") << 6144 << 13;
    QTest::newRow("3072") << 3072 << 12;
    QTest::newRow("3071") << 3071 << 11;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("2, 1.5 halves to even") << 2 << 1;
    QTest::newRow("1") << 1 << -1;
}

void tst_CardParams::grayDepthThresholds()
{
    QFETCH(int, value);
    QFETCH(int, depth);
    QCOMPARE(RefreshCalculator::grayDepth(value), depth);
}

void tst_CardParams::unofferedDepthKeepsPreviousEntry()
{
    CardConfigModel model;
    model.productType = PROD_TYPE_HDMI;
    model.basic.grayLevels = QStringLiteral("13");
    model.basic.singleLineGclkCnt = QStringLiteral("64");
    model.basic.gclkFreq = QStringLiteral("3.9");
    model.basic.scan2 = 31; // 32 lines
    const RefreshCalculator::Result r = RefreshCalculator::apply(model);
    QVERIFY(r.valid);
    QVERIFY(r.grayDepth <= 11);
    QCOMPARE(model.basic.grayLevels, QStringLiteral("13"));
    QVERIFY(BasicBatch::build(model).frames.contains(QStringLiteral("55aa005200fe0100ffffff0100420000000100" "0d")));
    QCOMPARE(model.productBnc[size_t(ProductField::GrayLevel)], QStringLiteral("13"));
    QCOMPARE(model.productBnc[size_t(ProductField::RefreshRate)], model.basic.refreshFreq);
}

void tst_CardParams::fortyScanCountsFortyLines()
{
    CardConfigModel model;
    model.basic.scan2 = ParamChoices::kScan2Lines40;
    QCOMPARE(RefreshCalculator::inputsFrom(model).scanLines, 40);
    model.productType = PROD_TYPE_BNC;
    model.module.scan = 0;
    QCOMPARE(RefreshCalculator::inputsFrom(model).scanLines, 1);
}

void tst_CardParams::refreshMultiplierPicksLineCount()
{
    CardConfigModel model;
    model.basic.moduleChip2 = 2; // MBI5153
    QCOMPARE(RefreshCalculator::applyRefreshMultiplier(model, 1), 1024);
    QCOMPARE(model.basic.singleLineGclkCnt, QStringLiteral("512"));
    QCOMPARE(model.basic.refreshFreq, RefreshCalculator::calculate(RefreshCalculator::inputsFrom(model)).refreshText);
    model.basic.gclkDouble = true;
    QCOMPARE(RefreshCalculator::applyRefreshMultiplier(model, 3), -1);
    QCOMPARE(model.basic.singleLineGclkCnt, QStringLiteral("64"));
}

QTEST_GUILESS_MAIN(tst_CardParams)
#include "tst_CardParams.moc"
