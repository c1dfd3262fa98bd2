/*
 * Qt Test suite for the card-configuration helpers. It checks ClockMath's parsing of frequency and
 * brightness text and its clock tick splits, and ParamChoices' option lists, scan mappings and
 * phase ranges. It also checks RefreshCalculator's refresh, gray-depth, brightness and timing
 * figures, both from raw Inputs and when applied to a CardConfigModel. Each `_data` slot fills
 * named columns that the slot of the same name QFETCHes row by row. The model tests run apply or
 * applyRefreshMultiplier and then check which model fields were rewritten, which were kept, and
 * what BasicBatch::build emits.
 */
#include <QtTest>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ClockMath.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/RefreshCalculator.h"

// QTest runs these private slots in declaration order, and each X_data slot supplies the rows for
// the slot X that follows it.
class tst_CardParams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frequencyToKHz_data();
    void frequencyToKHz();
    void brightnessToValue_data();
    void brightnessToValue();
    void brightnessTextsParseBack();
    void clockTicks_data();
    void clockTicks();
    void choiceLists();
    void scanFileValues_data();
    void scanFileValues();
    void dclkPhaseRange_data();
    void dclkPhaseRange();
    void workedExample();
    void handComputedFigures_data();
    void handComputedFigures();
    void noScanGivesMinusOne();
    void grayDepthThresholds_data();
    void grayDepthThresholds();
    void unofferedDepthKeepsPreviousEntry();
    void fortyScanCountsFortyLines();
    void refreshMultiplierPicksLineCount();
};

void tst_CardParams::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so nothing the code under test
    // writes lands in the user's real config.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CardParams::frequencyToKHz_data()
{
    // Column names must match the QFETCH names in frequencyToKHz, or the fetch fails at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("khz");
    // Single-precision parse: the nearest float below 31.3 truncates to 31299.
    QTest::newRow("31.3") << "31.3" << 31299;
    QTest::newRow("25.0") << "25.0" << 25000;
    // Like 31.3, the float nearest 20.8 lies just below it, so truncation gives 20799 instead of
    // 20800.
    QTest::newRow("20.8") << "20.8" << 20799;
    QTest::newRow("12.5") << "12.5" << 12500;
    QTest::newRow("3.9") << "3.9" << 3900;
    QTest::newRow("2.0") << "2.0" << 2000;
    // Empty, non-numeric and negative text all give -1. So does 65.6, because 65600 kHz exceeds
    // the 65535 a two-byte field holds.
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
    // Parsing also truncates here: 94.46 in single precision times 100 lands just under 9446 and
    // gives 9445.
    QTest::newRow("94.46%") << "94.46%" << 9445;
    QTest::newRow("85%") << "85%" << 8500;
    QTest::newRow("100.00%") << "100.00%" << 10000;
    // " %" is the blank label apply writes when there is no result (see noScanGivesMinusOne), and
    // it parses to -1.
    QTest::newRow("blank label") << " %" << -1;
}

void tst_CardParams::brightnessToValue()
{
    QFETCH(QString, label);
    QFETCH(int, value);
    QCOMPARE(ClockMath::brightnessToValue(label), value);
}

// Every register value: the label shows it with two decimals, and the text a file keeps for
// it parses back to it, although the label alone often does not.
void tst_CardParams::brightnessTextsParseBack()
{
    // The two-decimal label for 9445 reads back as 9444. The file text therefore adds a third
    // digit (94.451%) that reads back as 9445, while 8500 needs no extra digit.
    QCOMPARE(ClockMath::brightnessLabel(9445), QStringLiteral("94.45%"));
    QCOMPARE(ClockMath::brightnessToValue(QStringLiteral("94.45%")), 9444);
    QCOMPARE(ClockMath::brightnessFileText(9445), QStringLiteral("94.451%"));
    QCOMPARE(ClockMath::brightnessFileText(8500), QStringLiteral("85.00%"));
    QCOMPARE(ClockMath::brightnessLabel(5), QStringLiteral("0.05%"));
    int labelsThatDrift = 0;
    // Covers all 65536 values a 16-bit brightness register can hold.
    for (int v = 0; v <= 0xffff; ++v) {
        const QString label = ClockMath::brightnessLabel(v);
        const QString fileText = ClockMath::brightnessFileText(v);
        // The label must match a plain two-decimal rendering of v / 100, so 5 shows as 0.05%.
        if (label != QString::number(v / 100.0, 'f', 2) + QLatin1Char('%'))
            QFAIL(qPrintable(QStringLiteral("%1 shown as %2").arg(v).arg(label)));
        if (ClockMath::brightnessToValue(fileText) != v)
            QFAIL(qPrintable(QStringLiteral("%1 kept as %2, read as %3").arg(v).arg(fileText).arg(ClockMath::brightnessToValue(fileText))));
        // The file text may only extend the label's digits, never differ from them, so a reader of
        // the file sees the same leading figures.
        if (!fileText.startsWith(label.chopped(1)))
            QFAIL(qPrintable(QStringLiteral("%1 kept as %2, shown as %3").arg(v).arg(fileText, label)));
        if (ClockMath::brightnessToValue(label) != v)
            ++labelsThatDrift;
    }
    // At least one label must fail to round-trip, which shows the file text's extra digit is
    // needed.
    QVERIFY(labelsThatDrift > 0);
}

void tst_CardParams::clockTicks_data()
{
    QTest::addColumn<QString>("dclk");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("gclk");
    QTest::addColumn<QList<int>>("ticks"); // T H low h second odd G g second odd
    // The rows fit period = 500 / MHz rounded: 31.3 gives 15.97, so 16, and GCLK 3.9 gives 128.
    // High is period times duty (16 x 50% = 8), low is the rest, and the period splits into two
    // halves.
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
    // The DCLK list holds 48 entries from 2.0 up to 31.3, with 3.9 and 4.0 at positions 19 and 20.
    QCOMPARE(ParamChoices::dclkFreqs().size(), 48);
    QCOMPARE(ParamChoices::dclkFreqs().first(), QStringLiteral("2.0"));
    QCOMPARE(ParamChoices::dclkFreqs().at(19), QStringLiteral("3.9"));
    QCOMPARE(ParamChoices::dclkFreqs().at(20), QStringLiteral("4.0"));
    QCOMPARE(ParamChoices::dclkFreqs().last(), QStringLiteral("31.3"));
    QCOMPARE(ParamChoices::gclkFreqs().size(), 29);
    QCOMPARE(ParamChoices::gclkFreqs().first(), QStringLiteral("3.9"));
    // scans2 has two entries more than scans: the 40- and 48-line modes, at their named positions.
    QCOMPARE(ParamChoices::scans().size(), 32);
    QCOMPARE(ParamChoices::scans2().size(), 34);
    QCOMPARE(ParamChoices::scans2().at(0), QStringLiteral("静态"));
    QCOMPARE(ParamChoices::scans2().at(ParamChoices::kScan2Lines40), QStringLiteral("40扫"));
    QCOMPARE(ParamChoices::scans2().at(ParamChoices::kScan2Lines48), QStringLiteral("48扫"));
    QCOMPARE(ParamChoices::moduleChips2().at(ParamChoices::kChip2Icnd2065), QStringLiteral("ICND2065"));
    QCOMPARE(ParamChoices::moduleChips2().at(ParamChoices::kChip2Unknown), QStringLiteral("未知"));
    // The two special positions map to 40 and 48 lines; any other position gives position + 1, so
    // 15 gives 16.
    QCOMPARE(ParamChoices::scanLinesOfScan2(ParamChoices::kScan2Lines40), 40);
    QCOMPARE(ParamChoices::scanLinesOfScan2(ParamChoices::kScan2Lines48), 48);
    QCOMPARE(ParamChoices::scanLinesOfScan2(15), 16);
}

void tst_CardParams::scanFileValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    // File values 1 to 32 map to positions 0 to 31, and 1 is the static entry.
    QTest::newRow("static") << 1 << 0;
    QTest::newRow("16") << 16 << 15;
    QTest::newRow("32") << 32 << 31;
    // Position + 1, as the scan frame carries them.
    QTest::newRow("33 is 40扫") << 33 << int(ParamChoices::kScan2Lines40);
    QTest::newRow("34 is 48扫") << 34 << int(ParamChoices::kScan2Lines48);
    // Line counts, as earlier files of ours carried them.
    QTest::newRow("40") << 40 << int(ParamChoices::kScan2Lines40);
    QTest::newRow("48") << 48 << int(ParamChoices::kScan2Lines48);
    // 0, 35, and values near but not equal to 40 or 48 give -1, so only the two accepted spellings
    // of each special mode are read.
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("35") << 35 << -1;
    QTest::newRow("39") << 39 << -1;
    QTest::newRow("41") << 41 << -1;
    QTest::newRow("49") << 49 << -1;
}

void tst_CardParams::scanFileValues()
{
    QFETCH(int, value);
    QFETCH(int, position);
    QCOMPARE(ParamChoices::scan2PositionOfFileValue(value), position);
}

void tst_CardParams::dclkPhaseRange_data()
{
    QTest::addColumn<QString>("dclk");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("kept");
    // Each maximum phase is the DCLK period in ticks minus one: 16 - 1 = 15 at 31.3, 250 - 1 = 249
    // at 2.0, 40 - 1 = 39 at 12.5. A previous phase above the new maximum is clamped to it.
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
    // dclkPhases offers max + 1 choices, one for each phase from zero up to the maximum.
    QCOMPARE(ParamChoices::dclkPhases(dclk).size(), max + 1);
    QCOMPARE(ParamChoices::phaseAfterDclkChange(previous, dclk), kept);
    // Every choice offers at least a few phases and fits the one-byte phase register.
    for (const QString &f : ParamChoices::dclkFreqs())
        QVERIFY2(ParamChoices::maxDclkPhase(f) >= 15 && ParamChoices::maxDclkPhase(f) < 255, qPrintable(f));
}

void tst_CardParams::workedExample()
{
    // tD = 2 / 31.25 = 0.064 and tL = 10 / 125 = 0.08, so tR = 1026 / 12.5 + 0.144 = 82.224. Then
    // n = trunc(1e6 / 82.224 / 16 / 60) = 12, the refresh is 720, and v = 1024 x 12 = 12288, which
    // is depth 14.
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
    // 16 x 12 x (81.92 + 0.08) x 6000 / 1e6 = 94.464, shown as 94.46%. The dark time is 16666.667
    // - 192 x 82.224 = 879.659 us.
    QCOMPARE(r.brightnessText, QStringLiteral("94.46%"));
    QCOMPARE(r.darkFieldText, QStringLiteral("879.66us"));
    QCOMPARE(r.deadTimeText, QStringLiteral("(0.06us)"));
    QVERIFY(qAbs(r.rowScanTime - 82.224f) < 1e-4f);

    // A dead-time register of 26 gives (26 + 2) / 31.25 = 0.896, shown rounded to 0.90us.
    in.tDead = 26;
    QCOMPARE(RefreshCalculator::calculate(in).deadTimeText, QStringLiteral("(0.90us)"));
}

// Worked by hand from the formulas (single precision changes none of these digits):
//   tD = (D + 2) / 31.25, tL = (A + 10 + B) / 125, tR = (L + 2) / G + tD + tL,
//   n = trunc(1e6 / tR / S / F), rate = n F, v = L n (2 with doubling),
//   efficiency = S n (L / G + tL) 100 F / 1e6 %, dark = 1e6 / F - S n tR us.
// "40扫" and "48扫" count 40 and 48 lines; their list position + 1 (33, 34) would give
// n = 4 and 3 at 50 Hz in the last two rows, refresh 200 Hz for the 40-scan.
void tst_CardParams::handComputedFigures_data()
{
    // L is GCLKs per line, G the GCLK MHz text, D the dead-time register, A and B the low-gray
    // compensation, scan2 a list position and F the frame rate.
    QTest::addColumn<int>("L");
    QTest::addColumn<QString>("G");
    QTest::addColumn<int>("D");
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("scan2");
    QTest::addColumn<int>("F");
    QTest::addColumn<bool>("doubling");
    QTest::addColumn<int>("refresh");
    QTest::addColumn<int>("grayValue");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("brightness");
    QTest::addColumn<QString>("deadTime");
    QTest::addColumn<double>("darkUs");
    // tD 0.896, tL 0.2, tR 20.56 + 1.096 = 21.656; 1e6 / 21.656 / 32 / 50 = 28.86: n 28;
    // v 512 x 28 x 2 = 28672 >= 24576; 896 x 20.68 x 5000 / 1e6 = 92.6464; 20000 - 896 x 21.656.
    QTest::newRow("L512 G25 D26 A3 B12 S32 F50 doubling")
        << 512 << "25.0" << 26 << 3 << 12 << 31 << 50 << true << 1400 << 28672 << "15" << "92.65%" << "(0.90us)" << 596.224;
    // The worked example with doubling: v 24576 reaches the 15-bit threshold exactly.
    QTest::newRow("L1024 G12.5 S16 F60 doubling")
        << 1024 << "12.5" << 0 << 0 << 0 << 15 << 60 << true << 720 << 24576 << "15" << "94.46%" << "(0.06us)" << 879.659;
    // tD 0.384, tL 0.48, tR 12.403846 + 0.864 = 13.267846; 1e6 / tR / 8 / 60 = 157.02: n 157;
    // v 40192; 1256 x (12.307692 + 0.48) x 6000 / 1e6 = 96.368; 16666.667 - 1256 x 13.267846.
    QTest::newRow("L256 G20.8 D10 A20 B30 S8 F60")
        << 256 << "20.8" << 10 << 20 << 30 << 7 << 60 << false << 9420 << 40192 << "15" << "96.37%" << "(0.38us)" << 2.252;
    // tD 0.224, tL 0.88, tR 131.538462 + 1.104 = 132.642462; 1e6 / tR / 40 / 50 = 3.77: n 3;
    // v 3072, the 12-bit threshold; 120 x 132.162051 x 5000 / 1e6 = 79.297; 20000 - 120 tR.
    QTest::newRow("40扫 L1024 G7.8 D5 A40 B60 F50")
        << 1024 << "7.8" << 5 << 40 << 60 << int(ParamChoices::kScan2Lines40) << 50 << false << 150 << 3072 << "12"
        << "79.30%" << "(0.22us)" << 4082.905;
    // 1e6 / tR / 48 / 50 = 3.14: n 3; v 6144 with doubling, the 13-bit threshold;
    // 144 x 132.162051 x 5000 / 1e6 = 95.157; 20000 - 144 x 132.642462.
    QTest::newRow("48扫 L1024 G7.8 D5 A40 B60 F50 doubling")
        << 1024 << "7.8" << 5 << 40 << 60 << int(ParamChoices::kScan2Lines48) << 50 << true << 150 << 6144 << "13"
        << "95.16%" << "(0.22us)" << 899.486;
}

void tst_CardParams::handComputedFigures()
{
    QFETCH(int, L);
    QFETCH(QString, G);
    QFETCH(int, D);
    QFETCH(int, A);
    QFETCH(int, B);
    QFETCH(int, scan2);
    QFETCH(int, F);
    QFETCH(bool, doubling);
    QFETCH(int, refresh);
    QFETCH(int, grayValue);
    QFETCH(QString, depth);
    QFETCH(QString, brightness);
    QFETCH(QString, deadTime);
    QFETCH(double, darkUs);
    // An HDMI product, so the frame rate comes from sourceFrameRateHdmi; scan2 holds the scans2
    // list position, not the line count.
    CardConfigModel model;
    model.productType = PROD_TYPE_HDMI;
    model.basic.singleLineGclkCnt = QString::number(L);
    model.basic.gclkFreq = G;
    model.basic.tDead = D;
    model.registers.lowGrayCompA = A;
    model.registers.lowGrayCompB = B;
    model.basic.scan2 = scan2;
    model.basic.sourceFrameRateHdmi = QString::number(F);
    model.basic.gclkDouble = doubling;
    model.basic.brightnessRegister = 1234; // a value read earlier gives way to the new label
    const RefreshCalculator::Result r = RefreshCalculator::apply(model);
    // apply must return the figures in the result and also write the text fields into model.basic.
    QVERIFY(r.valid);
    QCOMPARE(r.refreshRate, refresh);
    QCOMPARE(r.grayValue, grayValue);
    QCOMPARE(model.basic.refreshFreq, QString::number(refresh));
    QCOMPARE(model.basic.grayLevels, depth);
    QCOMPARE(model.basic.brightness, brightness);
    QCOMPARE(model.basic.deadTime, deadTime);
    QVERIFY2(qAbs(double(r.darkFieldTime) - darkUs) < 0.01, qPrintable(model.basic.darkFieldTime));
    // After apply, the register holds -1, so brightnessValue() must come from the newly written
    // label instead.
    QCOMPARE(model.basic.brightnessRegister, -1);
    QCOMPARE(model.basic.brightnessValue(), ClockMath::brightnessToValue(brightness));
}

void tst_CardParams::noScanGivesMinusOne()
{
    CardConfigModel model;
    // With no scan source the result is invalid, and every derived text field gets its
    // placeholder.
    model.productType = 2; // neither HDMI nor BNC
    model.basic.grayLevels = QStringLiteral("14");
    const CardConfigModel before = model;
    const RefreshCalculator::Result r = RefreshCalculator::apply(model);
    QVERIFY(!r.valid);
    QCOMPARE(model.basic.refreshFreq, QStringLiteral("-1"));
    QCOMPARE(model.basic.grayLevels, QStringLiteral("-1"));
    QCOMPARE(model.basic.brightness, QStringLiteral(" %"));
    QCOMPARE(model.basic.darkFieldTime, QStringLiteral(" us"));
    // An invalid result must leave productBnc as it was.
    QCOMPARE(model.productBnc, before.productBnc);
}

void tst_CardParams::grayDepthThresholds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("depth");
    // Depth d is reached once the value is at least 3 x 2^(d - 2): 49152 gives 16, 24576 gives 15
    // and 3072 gives 12. The value one below each threshold drops a depth.
    QTest::newRow("49152") << 49152 << 16;
    QTest::newRow("49151") << 49151 << 15;
    QTest::newRow("24576") << 24576 << 15;
    QTest::newRow("12288") << 12288 << 14;
    QTest::newRow("6144") << 6144 << 13;
    QTest::newRow("3072") << 3072 << 12;
    QTest::newRow("3071") << 3071 << 11;
    QTest::newRow("3") << 3 << 2;
    // The lowest values are pinned directly: 2 gives depth 1 and 1 gives -1.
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
    // 64 GCLKs per line at 3.9 MHz over 32 lines gives a value too small for any offered depth.
    model.basic.singleLineGclkCnt = QStringLiteral("64");
    model.basic.gclkFreq = QStringLiteral("3.9");
    model.basic.scan2 = 31; // 32 lines
    const RefreshCalculator::Result r = RefreshCalculator::apply(model);
    QVERIFY(r.valid);
    QVERIFY(r.grayDepth <= 11);
    // The depth entry keeps its previous "13" instead of taking the computed depth.
    QCOMPARE(model.basic.grayLevels, QStringLiteral("13"));
    // The expected frame ends in 0d, which is 13, so the kept depth is also what the batch sends.
    QVERIFY(BasicBatch::build(model).frames.contains(QStringLiteral("55aa005200fe0100ffffff0100420000000100" "0d")));
    QCOMPARE(model.productBnc[size_t(ProductField::GrayLevel)], QStringLiteral("13"));
    // The product copy mirrors the refresh that apply wrote.
    QCOMPARE(model.productBnc[size_t(ProductField::RefreshRate)], model.basic.refreshFreq);
}

void tst_CardParams::fortyScanCountsFortyLines()
{
    CardConfigModel model;
    model.basic.scan2 = ParamChoices::kScan2Lines40;
    // inputsFrom takes the line count from scanLinesOfScan2, not from position + 1.
    QCOMPARE(RefreshCalculator::inputsFrom(model).scanLines, 40);
    model.productType = PROD_TYPE_BNC;
    model.module.scan = 0;
    // For BNC products the scan comes from module.scan instead, and 0 gives one line.
    QCOMPARE(RefreshCalculator::inputsFrom(model).scanLines, 1);
}

void tst_CardParams::refreshMultiplierPicksLineCount()
{
    CardConfigModel model;
    model.basic.moduleChip2 = 2; // MBI5153
    // With multiplier 1 this chip returns 1024 and writes 512 into the line count, then recomputes
    // refreshFreq from the updated inputs.
    QCOMPARE(RefreshCalculator::applyRefreshMultiplier(model, 1), 1024);
    QCOMPARE(model.basic.singleLineGclkCnt, QStringLiteral("512"));
    QCOMPARE(model.basic.refreshFreq, RefreshCalculator::calculate(RefreshCalculator::inputsFrom(model)).refreshText);
    model.basic.gclkDouble = true;
    // With doubling and multiplier 3 the call returns -1, yet the line count is still rewritten to
    // 64.
    QCOMPARE(RefreshCalculator::applyRefreshMultiplier(model, 3), -1);
    QCOMPARE(model.basic.singleLineGclkCnt, QStringLiteral("64"));
}

// Generates a main that runs the suite under QCoreApplication. Because Q_OBJECT sits in this .cpp,
// its moc output must be included below.
QTEST_GUILESS_MAIN(tst_CardParams)
#include "tst_CardParams.moc"
