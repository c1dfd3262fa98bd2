/*
 * Checks the gamma table builders against hand-worked numbers and against reference functions
 * written here from the PQ and HLG equations. The fixed and custom builders fill a 256-entry
 * GammaTable from a gamma value times ten, a curve mode, a picture quality and X/Y limits.
 * compensationShift and shifted then move a finished table up by the unused high bits of Ymax. The
 * HDR builder fills 10- or 12-bit tables from a peak and a surround luminance. Refusal cases pass
 * one bad input and check two things: the message matches the one built by the GammaLimits or
 * HdrCurves text functions, and the output table still holds a value set beforehand.
 */
#include <QtTest>
#include <cmath>

#include "adjust/GammaCurves.h"
#include "adjust/GammaLimits.h"
#include "adjust/HdrCurves.h"

// Registering the parameter struct lets it be a QTest data column and be read back with QFETCH in
// custom and refusals.
Q_DECLARE_METATYPE(CustomGammaParams)

// Index and value of the entries a case checks.
using Entries = QList<QPair<int, int>>;

namespace {

// References written from the standards' published equations, apart from the production code.
namespace Reference {

// SMPTE ST 2084:2014, equation 4.1 (EOTF), constants as the standard gives them in its
// exact rational form (section 4, "Constants").
double pqEotf(double n)
{
    const double m1 = 2610.0 / 16384.0;
    const double m2 = 2523.0 / 4096.0 * 128.0;
    const double c2 = 2413.0 / 4096.0 * 32.0;
    const double c3 = 2392.0 / 4096.0 * 32.0;
    const double c1 = c3 - c2 + 1.0; // = 3424 / 4096
    // p is the signal raised to 1/m2. Clamping p − c1 at zero keeps the base of the final power
    // non-negative, so an input of 0 gives 0 and not a NaN. The result stays a fraction of full
    // scale, and the caller multiplies it by 65535.
    const double p = std::pow(n, 1.0 / m2);
    return std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1.0 / m1);
}

// ITU-R BT.2100-2, Table 5 (HLG): inverse OETF with a = 0.17883277, b = 1 - 4a,
// c = 0.5 - a ln(4a); OOTF for an achromatic signal Fd = alpha Ys^(gamma-1) E = alpha E^gamma
// with the system gamma 1.2 + 0.42 log10(Lw / 1000) of note 5f.
double hlgDisplay(double signal, double peak)
{
    const double a = 0.17883277;
    const double b = 1.0 - 4.0 * a;
    const double c = 0.5 - a * std::log(4.0 * a);
    // Signals up to 0.5 take the square-law branch and higher ones the exponential branch. At 0.5
    // both give 1/12, as hlgBranchesMeet checks.
    const double e = signal <= 0.5 ? signal * signal / 3.0 : (std::exp((signal - c) / a) + b) / 12.0;
    // This gamma takes no surround. The HLG rows in hdrAgainstStandards_data all use peaks of 1000
    // cd/m2 and up, and hlgDimDisplay checks the dimmer case on its own.
    const double gamma = 1.2 + 0.42 * std::log10(peak / 1000.0);
    return peak * std::pow(e, gamma);
}

} // namespace Reference

} // namespace

// The table builders: fixed, custom, common, HLG and PQ, the compensation shift and the text.
class tst_GammaTables : public QObject
{
    Q_OBJECT
private slots:
    void fixedModeA();
    void fixedModeBHasNoFloor();
    void tableText();
    void compensationShift_data();
    void compensationShift();
    void shiftRefusesLostBits();
    void custom_data();
    void custom();
    void refusals_data();
    void refusals();
    void commonGamma();
    void hlgBranchesMeet();
    void hdrAgainstStandards_data();
    void hdrAgainstStandards();
    void hlgDimDisplay();
    void hdrRefusals_data();
    void hdrRefusals();
};

void tst_GammaTables::fixedModeA()
{
    GammaTable t;
    QString error;
    // Value 22 is the gamma times ten, so 2.2. The table has one entry per 8-bit input and tops
    // out at 65472, not 65535. In mode A each entry is the larger of the power curve and a linear
    // floor of 64 per input step.
    QVERIFY(GammaCurves::fixed(22, GammaCurves::FixedMode::A, &t, &error));
    QCOMPARE(t.size(), 256);
    QCOMPARE(int(t.at(0)), 0);
    QCOMPARE(int(t.at(1)), 64); // (1/255)^2.2 x 65472 rounds to 0; the linear floor wins
    QCOMPARE(int(t.at(128)), 14372); // 65472 x (128/255)^2.2 = 14372.4
    QCOMPARE(int(t.at(255)), 65472);
}

void tst_GammaTables::fixedModeBHasNoFloor()
{
    GammaTable t;
    // Mode B is the same power curve without the floor: entry 1 stays 0, while entries 128 and 255
    // match mode A. A null error pointer is accepted here.
    QVERIFY(GammaCurves::fixed(22, GammaCurves::FixedMode::B, &t, nullptr));
    QCOMPARE(t.size(), 256);
    QCOMPARE(int(t.at(1)), 0);
    QCOMPARE(int(t.at(128)), 14372);
    QCOMPARE(int(t.at(255)), 65472);
}

void tst_GammaTables::tableText()
{
    GammaTable t;
    t.set(1, 0x1234);
    t.set(255, 0xffff);
    // Each of the 256 entries becomes four hex digits, low byte first. Entry 0 gives 0000 and
    // 0x1234 at entry 1 gives 3412, hence the eight-character prefix, and 256 × 4 = 1024
    // characters.
    const QString text = t.text();
    QCOMPARE(text.size(), 1024);
    QCOMPARE(text.left(8), QStringLiteral("00003412"));
    QCOMPARE(text.right(4), QStringLiteral("ffff"));
}

void tst_GammaTables::compensationShift_data()
{
    // The expected shift is the number of leading zero bits of Ymax as a 16-bit value. For example
    // 4095 = 0x0FFF leaves four, 32768 leaves none, and 0 leaves all sixteen.
    QTest::addColumn<int>("ymax");
    QTest::addColumn<int>("shift");
    QTest::newRow("65535") << 65535 << 0;
    QTest::newRow("32768") << 32768 << 0;
    QTest::newRow("4095") << 4095 << 4;
    QTest::newRow("1023") << 1023 << 6;
    QTest::newRow("255") << 255 << 8;
    QTest::newRow("1") << 1 << 15;
    QTest::newRow("0") << 0 << 16;
}

void tst_GammaTables::compensationShift()
{
    QFETCH(int, ymax);
    QFETCH(int, shift);
    QCOMPARE(GammaTable::compensationShift(quint16(ymax)), shift);
}

// With Ymax 4095 every entry goes out four bits up (x 16).
void tst_GammaTables::shiftRefusesLostBits()
{
    CustomGammaParams p;
    p.curveMode = 2;
    // Only the curve mode and Ymax are set; the other fields keep the struct's defaults.
    p.ymax = 4095;
    GammaTable t;
    QVERIFY(GammaCurves::custom(p, &t, nullptr));
    GammaTable sent;
    // Ymax 4095 caps every entry at 4095, so × 16 reaches at most 65520 and fits in 16 bits.
    QVERIFY(t.shifted(GammaTable::compensationShift(4095), &sent, nullptr));
    for (int i = 0; i < t.size(); ++i)
        QCOMPARE(int(sent.at(i)), t.at(i) * 16);

    // An edited entry above what four bits leave room for is named, and nothing is shifted.
    t.set(7, 4096);
    // The destination starts as a copy of the good result. The last comparison can then show that
    // a failed shift leaves it untouched, not just that the call returned false.
    GammaTable untouched = sent;
    QString error;
    QVERIFY(!t.shifted(4, &untouched, &error));
    // 4096 × 16 = 65536 needs a seventeenth bit. The message carries the entry index, its value,
    // the shift and the largest value that shift allows, which is 4095.
    QCOMPARE(error, GammaLimits::shiftOverflowText(7, 4096, 4, 4095));
    QCOMPARE(untouched, sent);
}

void tst_GammaTables::custom_data()
{
    QTest::addColumn<CustomGammaParams>("params");
    QTest::addColumn<Entries>("entries"); // index, value

    // The brace order, as the rows read, is: curve mode, Xmin, Xmax, Ymin, Ymax, gamma value times
    // ten, picture quality.
    CustomGammaParams p;
    // Linear (value 10) from 16 to 235 over 0..1023: 126 -> 1023 x 110/219 = 513.8.
    p = CustomGammaParams{0, 16, 235, 0, 1023, 10, 2};
    // Mode 0 maps Xmin..Xmax onto Ymin..Ymax. Inputs below Xmin give Ymin (entry 15 → 0) and
    // inputs above Xmax give Ymax (entry 255 → 1023).
    QTest::newRow("mode 0, limits, linear")
        << p << Entries{{0, 0}, {15, 0}, {16, 0}, {126, 514}, {235, 1023}, {255, 1023}};
    // Square (value 20) from 100 to 4095: 51 -> 100 + 3995 x 0.2^2 = 259.8.
    p = CustomGammaParams{0, 0, 255, 100, 4095, 20, 2};
    // Entry 0 lands on Ymin, 100, not on 0, because mode 0 rescales into the Y range.
    QTest::newRow("mode 0, square") << p << Entries{{0, 100}, {51, 260}, {255, 4095}};
    // 2.2 with the linear floor: 10 -> max(640, 65472 x (10/255)^2.2 = 52.6).
    p = CustomGammaParams{1, 0, 255, 0, 65535, 22, 2};
    QTest::newRow("mode 1, floor") << p << Entries{{0, 0}, {1, 64}, {10, 640}, {128, 14372}, {255, 65472}};
    // Modes 1 and 2 keep the 65472 scale and clip at Ymax instead of rescaling to it. Entry 128
    // would be 14372 and becomes 4095, while the floor values 64 and 640 stay as they are.
    p.ymax = 4095;
    QTest::newRow("mode 1, Ymax cuts") << p << Entries{{1, 64}, {10, 640}, {128, 4095}, {255, 4095}};
    // Linear without floor: 1 -> 65472/255 = 256.75, 2 -> 513.5.
    p = CustomGammaParams{2, 0, 255, 0, 65535, 10, 2};
    QTest::newRow("mode 2, linear") << p << Entries{{1, 257}, {2, 514}, {128, 32864}, {255, 65472}};
    // Picture quality 1 takes a quarter of the value: 40 is linear again; with 2 it is 4.0.
    p = CustomGammaParams{2, 0, 255, 0, 65535, 40, 1};
    QTest::newRow("mode 2, quality 1") << p << Entries{{1, 257}, {128, 32864}};
    p.pictureQuality = 2; // 65472 x (128/255)^4 = 4157.0
    // Entry 1 becomes 65472 × (1/255)^4, far below 0.5, so it rounds to 0.
    QTest::newRow("mode 2, quality 2") << p << Entries{{1, 0}, {128, 4157}};
    p = CustomGammaParams{2, 0, 255, 0, 1000, 10, 2};
    // 4 × 256.75 = 1027 is over Ymax 1000 and is clipped, while 3 × 256.75 = 770.25 rounds to 770
    // and is kept.
    QTest::newRow("mode 2, Ymax cuts") << p << Entries{{1, 257}, {3, 770}, {4, 1000}, {255, 1000}};
}

void tst_GammaTables::custom()
{
    QFETCH(CustomGammaParams, params);
    QFETCH(Entries, entries);
    GammaTable t;
    QString error;
    // On a refusal the builder's own message becomes the failure text.
    QVERIFY2(GammaCurves::custom(params, &t, &error), qPrintable(error));
    QCOMPARE(t.size(), 256);
    for (const auto &e : entries)
        QVERIFY2(t.at(e.first) == e.second, qPrintable(QStringLiteral("entry %1 is %2, not %3").arg(e.first).arg(t.at(e.first)).arg(e.second)));
    // Beyond the chosen entries, every row must also give a table that never decreases.
    for (int i = 1; i < t.size(); ++i)
        QVERIFY(t.at(i) >= t.at(i - 1));
}

void tst_GammaTables::refusals_data()
{
    QTest::addColumn<CustomGammaParams>("params");
    QTest::addColumn<QString>("message");
    // Each row starts from this valid set and breaks one field, so the expected text names only
    // that field. The limits in the texts give the ranges: gamma 1..255, Ymax 0..65535, Xmax
    // 0..255, curve mode 0..2, quality 1..2.
    const CustomGammaParams good{0, 16, 235, 0, 1023, 22, 2};
    CustomGammaParams p = good;
    // Xmin equal to Xmax is refused as well, not only Xmin above it.
    p.xmin = 235;
    QTest::newRow("Xmin = Xmax") << p << GammaLimits::xOrderText(235, 235);
    p = good;
    p.xmin = 240;
    QTest::newRow("Xmin > Xmax") << p << GammaLimits::xOrderText(240, 235);
    p = good;
    p.ymin = 1024;
    QTest::newRow("Ymin > Ymax") << p << GammaLimits::yOrderText(1024, 1023);
    p = good;
    p.gammaX10 = 0;
    QTest::newRow("value 0") << p << GammaLimits::outOfRangeText(GammaLimits::gammaValueName(), 0, 1, 255);
    p.gammaX10 = 256;
    QTest::newRow("value 256") << p << GammaLimits::outOfRangeText(GammaLimits::gammaValueName(), 256, 1, 255);
    p = good;
    p.ymax = 65536;
    QTest::newRow("Ymax 65536") << p << GammaLimits::outOfRangeText(QStringLiteral("Ymax"), 65536, 0, 65535);
    p = good;
    p.xmax = 256;
    QTest::newRow("Xmax 256") << p << GammaLimits::outOfRangeText(QStringLiteral("Xmax"), 256, 0, 255);
    p = good;
    p.curveMode = 3;
    QTest::newRow("curve 3") << p << GammaLimits::outOfRangeText(GammaLimits::curveModeName(), 3, 0, 2);
    p = good;
    p.pictureQuality = 0;
    QTest::newRow("quality 0") << p << GammaLimits::outOfRangeText(GammaLimits::pictureQualityName(), 0, 1, 2);
}

void tst_GammaTables::refusals()
{
    QFETCH(CustomGammaParams, params);
    QFETCH(QString, message);
    GammaTable t;
    // The marked entry lets the last check show that a refused build leaves the output table as it
    // was.
    t.set(3, 33);
    const GammaTable before = t;
    QString error;
    QVERIFY(!GammaCurves::custom(params, &t, &error));
    QCOMPARE(error, message);
    QCOMPARE(t, before);
}

void tst_GammaTables::commonGamma()
{
    // trunc((x / xmax)^(v/10) x max + 0.5): (0.5)^2 x 65535 + 0.5 = 16384.25.
    QCOMPARE(int(GammaCurves::commonGamma(0.5, 1.0, 20, 65535)), 16384);
    // Inputs below 0 clamp to 0, and inputs above xmax clamp to the maximum.
    QCOMPARE(int(GammaCurves::commonGamma(-0.1, 1.0, 20, 65535)), 0);
    QCOMPARE(int(GammaCurves::commonGamma(1.5, 1.0, 20, 65535)), 65535);
    QCOMPARE(int(GammaCurves::commonGamma(1.0, 1.0, 22, 4095)), 4095);
    GammaTable t;
    // A 10-bit table has 1024 entries over the full 16-bit range. Value 10 makes it linear, so the
    // last entry is 65535.
    QVERIFY(GammaCurves::commonTable(GammaTable::Depth::Bits10, 10, &t, nullptr));
    QCOMPARE(t.size(), 1024);
    QCOMPARE(int(t.at(1023)), 65535);
    QCOMPARE(int(t.at(341)), 21845); // 341/1023 x 65535 = 21845.0
}

void tst_GammaTables::hlgBranchesMeet()
{
    // This computes the exponential branch at the joint with b and c written to eight digits. It
    // meets 1/12 only to 1e-8, a looser bound than the 1e-12 used for the square-law branch.
    const double upper = (std::exp((0.5 - 0.55991073) / 0.17883277) + 0.28466892) / 12.0;
    QVERIFY(std::fabs(HdrCurves::hlgSceneLight(0.5) - 1.0 / 12.0) < 1e-12);
    QVERIFY(std::fabs(upper - 1.0 / 12.0) < 1e-8);
    // Just above the joint the upper branch takes over without a step.
    QVERIFY(std::fabs(HdrCurves::hlgSceneLight(0.5 + 1e-9) - 1.0 / 12.0) < 1e-8);
}

void tst_GammaTables::hdrAgainstStandards_data()
{
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("peak");
    // Each depth gets one PQ row, whose peak the reference does not use, and three HLG peaks.
    for (int bits : {10, 12}) {
        QTest::addRow("PQ %d-bit", bits) << int(HdrCurves::Standard::Pq) << bits << 1000.0;
        for (double peak : {1000.0, 2000.0, 4000.0})
            QTest::addRow("HLG %d-bit, %g cd/m2", bits, peak) << int(HdrCurves::Standard::Hlg) << bits << peak;
    }
}

void tst_GammaTables::hdrAgainstStandards()
{
    QFETCH(int, standard);
    QFETCH(int, bits);
    QFETCH(double, peak);
    GammaTable t;
    QString error;
    // Surround 5 is passed for every row; the HLG reference ignores it.
    QVERIFY2(HdrCurves::table(HdrCurves::Standard(standard), peak, 5.0, GammaTable::Depth(bits), &t, &error),
             qPrintable(error));
    const int n = 1 << bits;
    QCOMPARE(t.size(), n);
    for (int i = 0; i < n; ++i) {
        // Entry i stands for the signal i / n, so the last entry is just under 1; for 10 bits that
        // is 1023/1024.
        const double x = double(i) / n;
        // Dividing the HLG display light by its value at signal 1 cancels the peak, so the
        // expected curve is relative and scaled to 65535.
        const double expected = standard == int(HdrCurves::Standard::Pq)
            ? Reference::pqEotf(x) * 65535.0
            : Reference::hlgDisplay(x, peak) / Reference::hlgDisplay(1.0, peak) * 65535.0;
        // A gap of more than one 16-bit step fails the row and names the first entry that strays.
        if (std::fabs(t.at(i) - expected) > 1.0)
            QFAIL(qPrintable(QStringLiteral("entry %1 is %2, the standard gives %3").arg(i).arg(t.at(i)).arg(expected)));
    }
}

// Below 1000 cd/m2 the surround sets the system gamma: 1.0 + 0.2 log10(500 / 5) = 1.4, and
// x = 0.5 (E = 1/12) gives 65535 x (1/12)^1.4 / E(1)^1.4 = 2021.2.
void tst_GammaTables::hlgDimDisplay()
{
    // At a peak of exactly 1000 the expected value is 1.2, not the surround form's 1.0 + 0.2
    // log10(200) ≈ 1.46. The surround form therefore applies only below 1000.
    QVERIFY(std::fabs(HdrCurves::hlgSystemGamma(500.0, 5.0) - 1.4) < 1e-12);
    QVERIFY(std::fabs(HdrCurves::hlgSystemGamma(1000.0, 5.0) - 1.2) < 1e-12);
    GammaTable t;
    QVERIFY(HdrCurves::table(HdrCurves::Standard::Hlg, 500.0, 5.0, GammaTable::Depth::Bits10, &t, nullptr));
    // Entry 512 of 1024 is the signal 0.5, the joint of the two HLG branches.
    QCOMPARE(int(t.at(512)), 2021);
}

void tst_GammaTables::hdrRefusals_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("surround");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("message");
    // Zero peak and zero surround share one message. Negative and NaN values get a text naming the
    // field and the value. Only 10- and 12-bit depths are accepted.
    QTest::newRow("peak 0") << 0.0 << 5.0 << 10 << HdrCurves::zeroText();
    QTest::newRow("surround 0") << 1000.0 << 0.0 << 10 << HdrCurves::zeroText();
    QTest::newRow("peak negative") << -100.0 << 5.0 << 10 << HdrCurves::luminanceText(HdrCurves::peakName(), -100.0);
    QTest::newRow("surround too bright")
        << 1000.0 << 20000.0 << 12 << HdrCurves::luminanceText(HdrCurves::surroundName(), 20000.0);
    // Both sides format the same NaN through luminanceText, so the strings compare equal whatever
    // text NaN turns into.
    QTest::newRow("peak NaN") << std::nan("") << 5.0 << 10 << HdrCurves::luminanceText(HdrCurves::peakName(), std::nan(""));
    QTest::newRow("8-bit") << 1000.0 << 5.0 << 8 << HdrCurves::depthText();
}

void tst_GammaTables::hdrRefusals()
{
    QFETCH(double, peak);
    QFETCH(double, surround);
    QFETCH(int, bits);
    QFETCH(QString, message);
    GammaTable t;
    t.set(0, 9);
    QString error;
    // Every row uses the HLG standard; only the peak, surround and depth vary.
    QVERIFY(!HdrCurves::table(HdrCurves::Standard::Hlg, peak, surround, GammaTable::Depth(bits), &t, &error));
    QCOMPARE(error, message);
    QCOMPARE(int(t.at(0)), 9);
}

// No widgets are created here, so the application object needs no GUI.
QTEST_GUILESS_MAIN(tst_GammaTables)
#include "tst_GammaTables.moc"
