/*
 * Tests of the display adjustment core. The frame tests compare built frames with strings
 * assembled by card(), for a write to the sending card, and cards(), for a write to every
 * receiving card. Each write carries a function code, an address, a byte count and the data, and
 * the colour values are traced from the colour temperature table. Refusal rows check that a
 * builder returns no frame and sets the exact error text. The read-back tests feed code and value
 * pairs, and a table as hex groups, into DisplayAdjustReadBack and check the resulting model, the
 * gamma parameters and the tables.
 */
#include <QtTest>

#include "adjust/ColourTemperature.h"
#include "adjust/CurrentGain.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/DisplayAdjustReadBack.h"
#include "adjust/GammaLimits.h"

using Channel = DisplayAdjustFrames::Channel;
// Needed so DisplayAdjustModel can be a QTest data column in saveToHardware_data.
Q_DECLARE_METATYPE(DisplayAdjustModel)

// The display adjustment core: shown values, the colour temperature table, the frames
// byte for byte, the refusals, and the read back.
class tst_DisplayAdjust : public QObject
{
    Q_OBJECT
private slots:
    void brightnessPercent_data();
    void brightnessPercent();
    void colourTemperature();
    void currentGain();
    void saveToHardware_data();
    void saveToHardware();
    void singleFrames_data();
    void singleFrames();
    void refusals_data();
    void refusals();
    void readBackList();
    void readBack();
    void readBackTable();
};

namespace {
// Write to the sending card (prefix up to the address) and to every receiving card.
QString card(const char *code, const char *address, const char *data)
{
    // The byte count follows the data: four hex digits give "0200", anything else "0100".
    // card("0002", "bb000000", "c8") is a one-byte write of 200.
    return QStringLiteral("55aa00%1fe01000000000100%2%3%4")
        .arg(QLatin1String(code), QLatin1String(address), QLatin1String(strlen(data) == 4 ? "0200" : "0100"),
             QLatin1String(data));
}
// Same layout as card(); only the segment after "fe0100" differs.
QString cards(const char *code, const char *address, const char *data)
{
    return QStringLiteral("55aa00%1fe0100ffffff0100%2%3%4")
        .arg(QLatin1String(code), QLatin1String(address), QLatin1String(strlen(data) == 4 ? "0200" : "0100"),
             QLatin1String(data));
}
// Appended to every save list: the sending card address gets 00 then 01, and so does the receiving
// card address.
const QStringList kSaveTriggers{card("4001", "70000000", "00"), card("4001", "70000000", "01"),
                                cards("4101", "e0000000", "00"), cards("4101", "e0000000", "01")};
} // namespace

void tst_DisplayAdjust::brightnessPercent_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("percent");
    // The top value is exactly 100 percent.
    QTest::newRow("255") << 255 << 100;
    // 128 of 255 is 50.2 percent, shown as 50.
    QTest::newRow("128") << 128 << 50;
    QTest::newRow("0") << 0 << 0;
    // 254 of 255 is 99.6 percent, yet it gives 99: the percentage rounds down, not to the nearest
    // value.
    QTest::newRow("254 rounds down") << 254 << 99;
}

void tst_DisplayAdjust::brightnessPercent()
{
    QFETCH(int, brightness);
    QFETCH(int, percent);
    QCOMPARE(DisplayAdjustFrames::brightnessPercent(brightness), percent);
}

void tst_DisplayAdjust::colourTemperature()
{
    QCOMPARE(ColourTemperature::indexFromKelvin(6500), 25);
    // Row 25 (6500 K) gives 243, 254, 122, which appear as f3, fe and 7a in the three channel
    // frames below.
    QCOMPARE(ColourTemperature::rgb(25), (Rgb{243, 254, 122}));
    QCOMPARE(DisplayAdjustFrames::colourTemperatureFrames(25),
             (QStringList{card("0e02", "cc000000", "f3"), card("0f02", "cd000000", "fe"), card("1002", "ce000000", "7a")}));
    // Row 0 is 4000 K, the lowest temperature.
    QCOMPARE(ColourTemperature::rgb(0), (Rgb{254, 207, 58}));
    QCOMPARE(ColourTemperature::rgb(55), (Rgb{219, 254, 159}));
    // Index 55 is the last row and the highest temperature; index 56 is refused in refusals.
    QCOMPARE(ColourTemperature::kelvin(55), ColourTemperature::kMaxKelvin);
    // Every row is found again from its triple and its kelvin: no two rows are alike.
    for (int i = 0; i < ColourTemperature::kCount; ++i) {
        const Rgb rgb = ColourTemperature::rgb(i);
        QCOMPARE(ColourTemperature::indexOf(rgb.red, rgb.green, rgb.blue), i);
        QCOMPARE(ColourTemperature::indexFromKelvin(ColourTemperature::kelvin(i)), i);
    }
    // White matches no row, so indexOf reports -1.
    QCOMPARE(ColourTemperature::indexOf(255, 255, 255), -1);
    // -1 covers values below 4000, above 9500, off the 100 K steps (4050), and zero.
    for (int off : {3999, 4050, 9501, 9600, 0})
        QCOMPARE(ColourTemperature::indexFromKelvin(off), -1);
}

void tst_DisplayAdjust::currentGain()
{
    // The lowest slider value is shown as 12.5, not 0.
    QCOMPARE(CurrentGain::shown(0), 12.5);
    // Every slider value 0..kMaxSlider maps to a shown value and back to itself.
    for (int s = 0; s <= CurrentGain::kMaxSlider; ++s)
        QCOMPARE(CurrentGain::slider(CurrentGain::shown(s)), s);
    // Typed just below a step, or between steps.
    QCOMPARE(CurrentGain::slider(27.34), 5);
    QCOMPARE(CurrentGain::slider(27.33), 4);
    // Typing 100.0 lands on slider 29, which goes out as 1d in the gain frames.
    QCOMPARE(CurrentGain::slider(100.0), 29);
}

void tst_DisplayAdjust::saveToHardware_data()
{
    QTest::addColumn<DisplayAdjustModel>("model");
    QTest::addColumn<QStringList>("frames");
    // Expected frames, in order: brightness 200 (c8), gamma mode 0 since gammaMode keeps its
    // default, fixed mode 1, fixed value 22 (16), then the row 25 colours.
    DisplayAdjustModel fixed;
    fixed.brightness = 200;
    fixed.fixedGammaMode = 1;
    fixed.fixedGamma = 22;
    fixed.colourTempIndex = 25;
    // Even with red set to 1, the red frame carries f3 from row 25.
    fixed.red = 1; // the channel sliders are not what is saved: the preset's row is
    QTest::newRow("fixed gamma, mode B, 2.2, 6500 K")
        << fixed
        << (QStringList{card("0002", "bb000000", "c8"), card("0102", "c0000000", "00"), card("0202", "be000000", "01"),
                        card("0302", "c1000000", "16"), card("0e02", "cc000000", "f3"), card("0f02", "cd000000", "fe"),
                        card("1002", "ce000000", "7a")}
            + kSaveTriggers);
    // In custom mode the list keeps brightness, the gamma mode (01) and the colours, and drops the
    // fixed-mode and fixed-value frames.
    DisplayAdjustModel custom = fixed;
    custom.brightness = 255;
    custom.gammaMode = 1;
    custom.colourTempIndex = 0;
    // Row 0 gives 254, 207, 58, sent as fe, cf and 3a.
    QTest::newRow("custom gamma, 4000 K")
        << custom
        << (QStringList{card("0002", "bb000000", "ff"), card("0102", "c0000000", "01"), card("0e02", "cc000000", "fe"),
                        card("0f02", "cd000000", "cf"), card("1002", "ce000000", "3a")}
            + kSaveTriggers);
}

void tst_DisplayAdjust::saveToHardware()
{
    QFETCH(DisplayAdjustModel, model);
    QFETCH(QStringList, frames);
    QString error;
    QCOMPARE(DisplayAdjustFrames::saveToHardwareList(model, &error), frames);
    // A successful build leaves the error text empty.
    QVERIFY(error.isEmpty());
}

void tst_DisplayAdjust::singleFrames_data()
{
    QTest::addColumn<QStringList>("built");
    QTest::addColumn<QStringList>("expected");
    // Brightness 0 still produces a frame carrying 00.
    QTest::newRow("brightness 0") << QStringList{DisplayAdjustFrames::brightnessFrame(0)}
                                  << QStringList{card("0002", "bb000000", "00")};
    QTest::newRow("gamma mode, fixed mode, value")
        << QStringList{DisplayAdjustFrames::gammaModeFrame(1), DisplayAdjustFrames::fixedGammaModeFrame(0),
                       DisplayAdjustFrames::fixedGammaValueFrame(255)}
        << QStringList{card("0102", "c0000000", "01"), card("0202", "be000000", "00"), card("0302", "c1000000", "ff")};
    QTest::newRow("channels")
        << QStringList{DisplayAdjustFrames::channelFrame(Channel::Red, 1), DisplayAdjustFrames::channelFrame(Channel::Green, 2),
                       DisplayAdjustFrames::channelFrame(Channel::Blue, 3), DisplayAdjustFrames::channelFrame(Channel::VR, 255)}
        << QStringList{card("0e02", "cc000000", "01"), card("0f02", "cd000000", "02"), card("1002", "ce000000", "03"),
                       card("1102", "cf000000", "ff")};
    // Gains alone go to every receiving card: 29 becomes 1d, and kMaxSlider (63) becomes 3f.
    QTest::newRow("gains to every receiving card")
        << QStringList{DisplayAdjustFrames::gainFrame(Channel::Red, 0), DisplayAdjustFrames::gainFrame(Channel::Green, 29),
                       DisplayAdjustFrames::gainFrame(Channel::Blue, CurrentGain::kMaxSlider)}
        << QStringList{cards("1202", "a6000000", "00"), cards("1302", "a7000000", "1d"), cards("1402", "a8000000", "3f")};
    // true goes out as 01 and false as 00.
    QTest::newRow("flags")
        << QStringList{DisplayAdjustFrames::vrEnableFrame(true), DisplayAdjustFrames::brightnessSyncFrame(true),
                       DisplayAdjustFrames::gainSyncFrame(false)}
        << QStringList{card("1602", "cb000000", "01"), card("1702", "ba000000", "01"), card("1802", "bd000000", "00")};
    // 200 x 243 = 48600 = 0xbdd8, low byte first.
    QTest::newRow("brightness test step")
        << DisplayAdjustFrames::brightnessTestFrames(200, 243, 254, 122)
        << QStringList{card("0002", "bb000000", "c8"), cards("1902", "a0000000", "d8bd"),
                       cards("1a02", "a2000000", "70c6"), cards("1b02", "a4000000", "505f")};
}

void tst_DisplayAdjust::singleFrames()
{
    QFETCH(QStringList, built);
    QFETCH(QStringList, expected);
    QCOMPARE(built, expected);
}

void tst_DisplayAdjust::refusals_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    // Every range refusal uses the same text maker, so each row states the name, the value and the
    // bounds it must match.
    const auto range = &GammaLimits::outOfRangeText;
    QTest::newRow("brightness 256") << 0 << range(DisplayAdjustFrames::brightnessName(), 256, 0, 255);
    QTest::newRow("brightness -1") << 1 << range(DisplayAdjustFrames::brightnessName(), -1, 0, 255);
    QTest::newRow("index 56") << 2 << range(QStringLiteral("色温序号"), 56, 0, 55);
    QTest::newRow("gain 64") << 3 << range(DisplayAdjustFrames::gainName(Channel::Green), 64, 0, CurrentGain::kMaxSlider);
    // VR has a channel value but no gain; asking for one gives its own refusal text.
    QTest::newRow("gain of VR") << 4 << DisplayAdjustFrames::noGainText();
    QTest::newRow("channel 300") << 5 << range(DisplayAdjustFrames::channelName(Channel::VR), 300, 0, 255);
    // The fixed gamma value starts at 1, so 0 is refused.
    QTest::newRow("fixed gamma 0") << 6 << range(GammaLimits::gammaValueName(), 0, 1, 255);
    QTest::newRow("gamma mode 2") << 7 << range(DisplayAdjustFrames::gammaModeName(), 2, 0, 1);
    // The save list checks the fixed value too, and refuses the whole list when mode 1 has the
    // value 0.
    QTest::newRow("save list, mode B value 0") << 8 << range(GammaLimits::gammaValueName(), 0, 1, 255);
    QTest::newRow("save list, index 60") << 9 << range(QStringLiteral("色温序号"), 60, 0, 55);
    QTest::newRow("test step, blue 256") << 10 << range(DisplayAdjustFrames::channelName(Channel::Blue), 256, 0, 255);
    QTest::newRow("kelvin 6550") << 11 << QStringLiteral("色温 6550K 不是100K的整数倍！");
}

void tst_DisplayAdjust::refusals()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    QString error;
    QStringList built;
    DisplayAdjustModel m;
    // Each case calls one builder with the error pointer; the row's index chooses the case.
    switch (which) {
    case 0: built << DisplayAdjustFrames::brightnessFrame(256, &error); break;
    case 1: built << DisplayAdjustFrames::brightnessFrame(-1, &error); break;
    case 2: built = DisplayAdjustFrames::colourTemperatureFrames(56, &error); break;
    case 3: built << DisplayAdjustFrames::gainFrame(Channel::Green, 64, &error); break;
    case 4: built << DisplayAdjustFrames::gainFrame(Channel::VR, 1, &error); break;
    case 5: built << DisplayAdjustFrames::channelFrame(Channel::VR, 300, &error); break;
    case 6: built << DisplayAdjustFrames::fixedGammaValueFrame(0, &error); break;
    case 7: built << DisplayAdjustFrames::gammaModeFrame(2, &error); break;
    // A default model except mode 1 with value 0, so only the fixed gamma value is at fault.
    case 8: m.fixedGammaMode = 1; m.fixedGamma = 0; built = DisplayAdjustFrames::saveToHardwareList(m, &error); break;
    case 9: m.colourTempIndex = 60; built = DisplayAdjustFrames::saveToHardwareList(m, &error); break;
    case 10: built = DisplayAdjustFrames::brightnessTestFrames(1, 2, 3, 256, &error); break;
    // No frames are built here; only the kelvin check runs, and its error text is compared.
    case 11: QVERIFY(!ColourTemperature::checkKelvin(6550, &error)); break;
    }
    // A list builder returns an empty list, and a single-frame builder returns an empty string,
    // appended as one element; either counts as a refusal.
    QVERIFY(built.isEmpty() || built == QStringList{QString()});
    QCOMPARE(error, message);
}

void tst_DisplayAdjust::readBackList()
{
    const auto read = [](const char *code, const char *address, const char *length) {
        // Read requests use the same layout as card() except for the segment before the code, and
        // end with the byte count to read instead of data.
        return QStringLiteral("55aa00%1fe01000000000000%2%3").arg(QLatin1String(code), QLatin1String(address), QLatin1String(length));
    };
    // The four tables are read from every receiving card in one request each, with no address.
    const QString table = QStringLiteral("55aa00%1fe0100ffffff0000000000000002");
    // The two-byte parameters 0702 and 0802 are read with "0200"; every other single value is read
    // with "0100". The tables sit between 0a02 and the colour channels.
    QCOMPARE(DisplayAdjustFrames::readBackList(),
             (QStringList{read("0002", "bb000000", "0100"), read("0102", "c0000000", "0100"),
                          read("0202", "be000000", "0100"), read("0302", "c1000000", "0100"),
                          read("0402", "bf000000", "0100"), read("0502", "c2000000", "0100"),
                          read("0602", "c3000000", "0100"), read("0702", "c4000000", "0200"),
                          read("0802", "c6000000", "0200"), read("0902", "c8000000", "0100"),
                          read("0a02", "c9000000", "0100"), table.arg("0c02"), table.arg("0c03"),
                          table.arg("0c04"), table.arg("0c05"), read("0e02", "cc000000", "0100"),
                          read("0f02", "cd000000", "0100"), read("1002", "ce000000", "0100")}));
}

void tst_DisplayAdjust::readBack()
{
    using Effect = DisplayAdjustReadBack::Effect;
    DisplayAdjustModel start;
    start.colourTempIndex = 40;
    start.gainRed = 9;
    DisplayAdjustReadBack rb;
    // start() seeds the model, so fields never read (gainRed 9 here) keep their values.
    rb.start(start);
    QCOMPARE(rb.apply("0002", 128), Effect::Changed);
    QCOMPARE(rb.apply("0102", 1), Effect::Changed);
    // Gamma mode 2 is neither fixed nor custom, so the earlier 1 stays.
    QCOMPARE(rb.apply("0102", 2), Effect::Ignored); // neither fixed nor custom
    QCOMPARE(rb.apply("0202", 1), Effect::Changed);
    QCOMPARE(rb.apply("0302", 18), Effect::Changed);
    // Two-byte values come low byte first: 0x4000 is read as 0x0040 = 64, and 0xff0f as 0x0fff =
    // 4095.
    QCOMPARE(rb.apply("0702", 0x4000), Effect::GammaParameter); // 64, low byte first
    QCOMPARE(rb.apply("0802", 0xff0f), Effect::GammaParameter); // 4095
    QCOMPARE(rb.apply("0502", 16), Effect::GammaParameter);
    QCOMPARE(rb.apply("0d02", 3), Effect::GammaParameter);
    // An unknown code changes nothing.
    QCOMPARE(rb.apply("3302", 3), Effect::Ignored);
    QCOMPARE(rb.gammaParams().ymin, 64);
    QCOMPARE(rb.gammaParams().ymax, 4095);
    QCOMPARE(rb.gammaParams().xmin, 16);

    // The preset is set only once all three channels are in: 6500 K.
    QCOMPARE(rb.apply("1002", 122), Effect::Changed);
    QCOMPARE(rb.apply("0e02", 243), Effect::Changed);
    QCOMPARE(rb.model().colourTempIndex, 40);
    QCOMPARE(rb.apply("0f02", 254), Effect::ColourTemperature);
    QCOMPARE(rb.model().colourTempIndex, 25);
    // A triple of no preset gives row 0 (4000 K), and the channels keep what was read.
    QCOMPARE(rb.apply("0e02", 255), Effect::Changed);
    QCOMPARE(rb.apply("0f02", 255), Effect::Changed);
    QCOMPARE(rb.apply("1002", 255), Effect::ColourTemperature);
    QCOMPARE(rb.model().colourTempIndex, 0);

    // The end model is start plus the values reported as Changed, and the index from the last
    // triple.
    DisplayAdjustModel expected = start;
    expected.brightness = 128;
    expected.gammaMode = 1;
    expected.fixedGammaMode = 1;
    expected.fixedGamma = 18;
    expected.colourTempIndex = 0;
    expected.red = expected.green = expected.blue = 255;
    QCOMPARE(rb.model(), expected);
}

void tst_DisplayAdjust::readBackTable()
{
    DisplayAdjustReadBack rb;
    rb.start(DisplayAdjustModel());
    QStringList groups;
    // Each group is four hex digits of i x 16: entry 255 is 4080, written as "0ff0".
    for (int i = 0; i < 256; ++i)
        groups << QStringLiteral("%1").arg(i * 16, 4, 16, QLatin1Char('0'));
    QVERIFY(rb.applyTable("0c02", groups));
    QCOMPARE(rb.table("0c02").at(255), quint16(4080));
    GammaTable page;
    // With Ymax 4095 the shift is 4: 4080 >> 4 = 255, and no low bits are lost.
    QVERIFY(DisplayAdjustReadBack::pageTable(rb.table("0c02"), 4095, &page)); // shift 4
    QCOMPARE(page.at(255), quint16(255));
    // With Ymax 1023 the shift is 6, but 4080 has bits set below bit 6 (4080 & 63 = 48), so the
    // table is refused; page still holds 255 from the call before.
    QVERIFY(!DisplayAdjustReadBack::pageTable(rb.table("0c02"), 1023, &page)); // shift 6: low bits set
    QCOMPARE(page.at(255), quint16(255));
    // 255 groups instead of 256 are refused.
    QVERIFY(!rb.applyTable("0c02", groups.mid(1)));
    groups[3] = QStringLiteral("zz00");
    // A group that is not hex refuses the whole table, and nothing is stored under that code.
    QVERIFY(!rb.applyTable("0c03", groups));
    QVERIFY(!rb.hasTable("0c03"));
}

QTEST_GUILESS_MAIN(tst_DisplayAdjust)
#include "tst_DisplayAdjust.moc"
