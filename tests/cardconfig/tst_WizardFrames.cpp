/*
 * Checks WizardFrames, which turns WizardAnswers into hex frame strings, derives a WizardLayout
 * from the answers, and builds point-walk tables from the addresses clicked. It also checks the
 * ISetSettings record and a command-line program. kTemplate and filled build the expected start
 * list for an answer set, and bigFourColour supplies a second set that differs in most fields.
 * cliStart runs the program named in KRMCTL and compares its printed frames with startList. It
 * ignores the board byte and the trailing checksum in that comparison.
 */
#include <QtTest>

#include "common/ProgramRun.h"

#include "cardconfig/ISetSettings.h"
#include "cardconfig/WizardFrames.h"
#include "protocol/FrameCodec.h"

// These declarations let QTest::addColumn and QFETCH carry both structs as test data.
Q_DECLARE_METATYPE(WizardAnswers)
Q_DECLARE_METATYPE(WizardLayout)

// The smart setting wizard's frames, what its answers mean, and the tables point walking makes.
class tst_WizardFrames : public QObject
{
    Q_OBJECT
private slots:
    void startList_data();
    void startList();
    void stepFrames();
    void derive_data();
    void derive();
    void walkTables();
    void settingsRecord();
    void cliStart();
};

namespace {

// The start list with every frame whose value comes from the answers cut to its 38-digit
// prefix; fixed frames stand in full.
const QStringList kTemplate = {
    "55aa000200fe0100ffffff0100000000000100", "55aa000500fe0100ffffff0100030000000100",
    "55aa000300fe0100ffffff0100010000000100", "55aa001300fe0100ffffff010011000000010010",
    "55aa000400fe0100ffffff0100020000000100", "55aa000600fe0100ffffff0100040000000100",
    "55aa000700fe0100ffffff0100050000000100", "55aa000900fe0100ffffff0100070000000100",
    "55aa000a00fe0100ffffff0100080000000100", "55aa000c00fe0100ffffff01000a0000000100",
    "55aa000b00fe0100ffffff0100090000000100", "55aa000d00fe0100ffffff01000b0000000100",
    "55aa000e00fe0100ffffff01000c0000000100", "55aa000f00fe0100ffffff01000d0000000100",
    "55aa003101fe0100ffffff0100d0000000040000000000", "55aa003201fe0100ffffff0100d400000002000080",
    "55aa003301fe0100ffffff0100d600000002000010", "55aa001700fe0100ffffff010015000000010001",
    "55aa001800fe0100ffffff010016000000010080", "55aa001900fe0100ffffff0100170000000100",
    "55aa001b00fe0100ffffff01001a000000010001", "55aa001c00fe0100ffffff01001b0000000100",
    "55aa001100fe0100ffffff01000e000000010020", "55aa001200fe0100ffffff01000f0000000200",
    "55aa000800fe0100ffffff010006000000010001", "55aa003000fe0100ffffff0100C8000000010003",
    "55aa00b100fe0100000000010080000000010003", "55aa005100fe0100ffffff010042000000010001",
    "55aa005500fe0100ffffff01004600000001003c", "55aa005600fe0100ffffff01004700000001001e",
    "55aa005700fe0100ffffff01004800000001001e", "55aa005800fe0100ffffff010049000000010080",
    "55aa005900fe0100ffffff01004a00000002000200", "55aa005a00fe0100ffffff01004c00000002000020",
    "55aa001e00fe0100ffffff01001d0000000200", "55aa006f00fe0100ffffff0100570000000200",
    "55aa002500fe0100ffffff0100180000000100", "55aa002400fe0100ffffff01004e0000000100",
    "55aa002600fe0100ffffff01006500000002000000", "55aa002300fe0100ffffff01004f0000000100",
    "55aa002200fe0100ffffff01001400000001007f", "55aa001500fe0100ffffff01001300000001007f",
};

QStringList filled(const QStringList &values)
{
    QStringList out;
    int next = 0;
    for (const QString &f : kTemplate)
        out << (f.size() == 38 ? f + values.value(next++, QStringLiteral("??")) : f);
    return out;
}

// A second answer set that changes most fields from their defaults, so that every answer-driven
// frame differs from the defaults row.
WizardAnswers bigFourColour()
{
    WizardAnswers a;
    a.moduleChip = 2; // MBI5153
    a.dataType = 6;   // 四色16点串行
    a.oePolarity = 1;
    a.boardType = 1;
    a.chipsPerGroup = 8;
    a.points = 4096;
    a.decoding = 2;
    a.scan = 7;
    a.moduleRows = 2;
    a.moduleColumns = 3;
    a.direction = 3;
    a.hub = 2;
    a.afterGlow = 1;
    return a;
}

} // namespace

// Each value is the hex text appended to the next short frame, in template order.
void tst_WizardFrames::startList_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::addColumn<QStringList>("values");
    // data type, board type, chip, OE, width, height, decoding, scan, columns, rows, direction,
    // hub, afterglow, chips per group, data groups, points, points per group, chips on the
    // chain, colours, serial points, state
    QTest::newRow("defaults: 64x32, 16 scan lines") << WizardAnswers()
        << QStringList{"00", "00", "00", "00", "40", "20", "02", "10", "01", "01", "01", "00", "00",
                       "04", "02", "0800", "0400", "000c", "03", "00", "01"};
    // Worked example: width 128 gives "80", 8 chips per group gives "08" and 4096 points give
    // "1000". Here a.scan = 7 stands for 8 scan lines, which gives "08".
    QTest::newRow("MBI5153 four colours, 128x32, 8 scan lines") << bigFourColour()
        << QStringList{"06", "01", "02", "01", "80", "20", "03", "08", "03", "02", "04", "02", "01",
                       "08", "04", "1000", "0400", "0020", "04", "10", "01"};
}

void tst_WizardFrames::startList()
{
    QFETCH(WizardAnswers, answers);
    QFETCH(QStringList, values);
    // startFrames gives only the template part; the driver setup is appended by startList.
    QCOMPARE(WizardFrames::startFrames(answers), filled(values));

    // The chip's driver setup follows: "7000" ... "7b00" at 0x59 ... 0x64.
    const QStringList all = WizardFrames::startList(answers, DriverRegisters());
    QCOMPARE(all.mid(0, kTemplate.size()), filled(values));
    const QStringList driver = all.mid(kTemplate.size());
    // Only the count and the first and last prefixes are checked, since the register values follow
    // DriverRegisters.
    QCOMPARE(driver.size(), 12);
    QVERIFY(driver.first().startsWith(QStringLiteral("55aa007000fe0100ffffff0100590000000100")));
    QVERIFY(driver.last().startsWith(QStringLiteral("55aa007b00fe0100ffffff0100640000000100")));
}

void tst_WizardFrames::stepFrames()
{
    // These two frames take no input, so they are compared in full.
    QCOMPARE(WizardFrames::fullDriveFrames(), QStringList({"55aa002200fe0100ffffff0100140000000100ff",
                                                           "55aa001500fe0100ffffff0100130000000100ff"}));
    QCOMPARE(WizardFrames::stateFrame(3), QStringLiteral("55aa002300fe0100ffffff01004f000000010003"));
    // In the second value, 300 is 0x012C and ends the frame byte-swapped as "2c01". The first
    // value, 1, appears just before it as "0100".
    QCOMPARE(WizardFrames::pointAddressFrame({1, 300}),
             QStringLiteral("55aa002700fe0100ffffff01006600000004000100" "2c01"));
    // The four corner frames share one prefix and differ only in their last four hex digits.
    const QPair<WizardFrames::Corner, QString> corners[] = {
        {WizardFrames::Corner::LeftUp, "0780"},
        {WizardFrames::Corner::LeftBottom, "0380"},
        {WizardFrames::Corner::RightBottom, "0007"},
        {WizardFrames::Corner::RightUp, "0003"},
    };
    for (const auto &c : corners)
        QCOMPARE(WizardFrames::cornerFrame(c.first), QStringLiteral("55aa002600fe0100ffffff0100650000000200") + c.second);
}

void tst_WizardFrames::derive_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::addColumn<WizardLayout>("expected");

    WizardLayout base; // 64x32, 16 scan lines, 2 groups of 64x16, 74HC138, RGB
    // With default answers, derive must return a default-constructed WizardLayout.
    QTest::newRow("step 1 alone") << WizardAnswers() << base;

    // Each row first resets the answers and the layout, so it differs from the defaults only in
    // the fields it names.
    WizardAnswers a;
    a.litRows = 4;
    WizardLayout l = base;
    l.dataGroups = 4;
    l.scanLines = 8;
    l.scan = 7;
    l.groupHeight = 8;
    // Worked example: 32 rows with 4 lit gives 8 scan lines and groups 8 high. That also needs 4
    // data groups, with the scan index 7.
    QTest::newRow("four rows lit: 8 scan lines") << a << l;

    a = WizardAnswers();
    a.litRows = 32;
    l = base;
    l.dataGroups = 32;
    l.scanLines = 1;
    l.scan = 0;
    l.groupHeight = 1;
    l.decoding = 0;
    // When every row is lit, there is one scan line, and decoding drops to 0 together with the
    // scan index.
    QTest::newRow("every row lit: static") << a << l;

    a = WizardAnswers();
    a.decoding = 0;
    // A decoding answer of 0 is overridden here: with 16 scan lines the layout keeps the default
    // decoding.
    QTest::newRow("static decoding with 16 scan lines: 74HC138") << a << base;

    a = WizardAnswers();
    a.display = 2;
    l = base;
    l.oePolarity = 1;
    // A display answer of 2 flips only oePolarity.
    QTest::newRow("dark module: OE the other way") << a << l;

    a = WizardAnswers();
    a.dataType = 1; // 三色1点串行
    a.stateColours = {1, 0, 2, 3};
    l = base;
    l.dataType = 4; // 四色1点串行
    l.rgbChannel = QStringLiteral("GRBW");
    // stateColours gives each state's colour index: {1, 0, 2, 3} yields "GRBW", and a lit fourth
    // state turns a three-colour serial type into the four-colour one.
    QTest::newRow("fourth state lit: four colours") << a << l;

    a = WizardAnswers();
    a.dataType = 5; // 四色8点串行
    l = base;
    l.dataType = 2; // 三色8点串行
    // With the fourth state left at its default, a four-colour serial type falls back to the
    // three-colour type.
    QTest::newRow("fourth state dark: three colours") << a << l;

    a = WizardAnswers();
    a.stateColours = {2, 1, 0, 3};
    l = base;
    l.rgbChannel = QStringLiteral("BGR");
    // {2, 1, 0, 3} yields "BGR": with the default data type only the three colour letters are
    // reordered.
    QTest::newRow("parallel drive keeps three colours") << a << l;
}

void tst_WizardFrames::derive()
{
    QFETCH(WizardAnswers, answers);
    QFETCH(WizardLayout, expected);
    const WizardLayout got = WizardFrames::derive(answers);
    // On failure, the message lists the derived figures so the differing one can be seen.
    QVERIFY2(got == expected, qPrintable(QStringLiteral("%1x%2 scan %3 groups %4 group %5x%6 oe %7 type %8 dec %9 %10")
                                             .arg(got.width).arg(got.height).arg(got.scanLines).arg(got.dataGroups)
                                             .arg(got.groupWidth).arg(got.groupHeight).arg(got.oePolarity)
                                             .arg(got.dataType).arg(got.decoding).arg(got.rgbChannel)));
}

void tst_WizardFrames::walkTables()
{
    const WizardAnswers a;
    const WizardLayout l = WizardFrames::derive(a);
    // 16 scan lines, then the 16 outputs of chip 0, then output 0 of the 4 chips.
    QVector<int> addresses;
    // Default layout, 64 wide. The first 16 addresses start the 16 scan lines at r * 64, the next
    // 16 are chip 0's outputs 0 to 15, and the last 4 are output 0 of each chip, 16 apart.
    for (int r = 0; r < 16; ++r)
        addresses << r * 64;
    for (int c = 0; c < 16; ++c)
        addresses << c;
    addresses << 0 << 16 << 32 << 48;
    QCOMPARE(WizardFrames::walkAddresses(a, l), addresses);

    // regularClicks answers each walk step as a regularly wired module would, so the tables come
    // out as plain ramps.
    QVector<int> clicks = WizardFrames::regularClicks(a, l);
    PointWalkTables t;
    QString why;
    QVERIFY(WizardFrames::tables(a, l, clicks, &t, &why));
    QVector<quint16> ramp;
    for (int i = 0; i < 16; ++i)
        ramp << quint16(i);
    QCOMPARE(t.rows, ramp);
    QCOMPARE(t.columns, ramp);
    QCOMPARE(t.ics, QVector<quint16>({0, 16, 32, 48}));
    QCOMPARE(t.parameters, QVector<int>({32, 64, 1, 1, 64, 16, 16, 16, 4, 3, 0, 0}));

    // A module wired otherwise: scan line 1 lights row 8, output 1 column 3.
    clicks[1] = 8 * 64;
    // Clicks from index 16 on answer the chip-output steps, so index 17 is output 1, here seen at
    // column 3.
    clicks[16 + 1] = 3;
    QVERIFY(WizardFrames::tables(a, l, clicks, &t, &why));
    QCOMPARE(t.rows.at(1), quint16(8));
    QCOMPARE(t.columns.at(1), quint16(3));

    // One set of bad clicks is one short; the other puts the last click at 1024 instead of the
    // expected 48.
    const QVector<int> unfinished = clicks.mid(0, clicks.size() - 1);
    QVector<int> outside = clicks;
    outside.last() = 64 * 16;
    for (const QVector<int> &bad : {unfinished, outside}) {
        // Each failing call gets a copy of the good tables, which must come back unchanged
        // together with the shared error text.
        PointWalkTables kept = t;
        QVERIFY(!WizardFrames::tables(a, l, bad, &kept, &why));
        QCOMPARE(why, QStringLiteral("走点未完成"));
        QCOMPARE(kept, t);
    }

    // boardInfo keeps the clicks as positions and stores the chip table as PointWalkFile text.
    const BoardInfo b = WizardFrames::boardInfo(a, l, clicks, t);
    QCOMPARE(b.positions, clicks);
    QCOMPARE(b.strAdjustIC, PointWalkFile::tableText(t.ics));
    QCOMPARE(b.scan, QStringLiteral("16扫"));
    QCOMPARE(b.width, 64);
    QCOMPARE(b.dataGroupHeight, 16);
}

void tst_WizardFrames::settingsRecord()
{
    ISetSettings record;
    // The record is used through a pointer, in the same way the wizard code holds it.
    ISetSettings *s = &record;
    s->setScan(7);
    s->setStateColour(4, 3);
    s->setStateColour(5, 1); // no fifth state: ignored
    s->setInterXSize(128);
    s->setPositionList({4, 5});
    QCOMPARE(s->getScan(), 7);
    QCOMPARE(s->getStateColour(4), 3);
    // A state number with no slot reads back as -1.
    QCOMPARE(s->getStateColour(5), -1);
    // reset returns the answers to their defaults and also clears the size and the position list.
    s->reset();
    QCOMPARE(s->answers(), WizardAnswers());
    QCOMPARE(s->getInterXSize(), 0);
    QVERIFY(s->getPositionList().isEmpty());
}

void tst_WizardFrames::cliStart()
{
    // The program path comes from the environment; without it, the test is skipped rather than
    // failed.
    const QString program = qEnvironmentVariable("KRMCTL");
    if (program.isEmpty())
        QSKIP("KRMCTL is not set (ctest sets it)");
    QTemporaryDir dir;
    ProgramRun::Options options;
    // The run uses the temporary directory as its isolated root.
    options.isolatedRoot = dir.path();
    // The command line gives 8 scan lines, which the answers below hold as scan index 7.
    ProgramRun r = ProgramRun::run(program, {"--dry-run", "wizard", "start", "--chip", "MBI5153", "--scan", "8",
                                             "--chips-per-group", "8", "--points", "4096"}, options);
    QCOMPARE(r.exitCode, 0);
    WizardAnswers a;
    a.moduleChip = 2;
    a.scan = 7;
    a.chipsPerGroup = 8;
    a.points = 4096;
    // The board byte and the checksum are the engine's: compare the rest.
    auto body = [](const QString &f, int tail) -> QString {
        // Drops the two characters at FrameCodec::kBoardPos and the last tail characters. Printed
        // frames carry 6 trailing characters that startList frames lack.
        return f.left(FrameCodec::kBoardPos) + f.mid(FrameCodec::kBoardPos + 2, f.size() - FrameCodec::kBoardPos - 2 - tail);
    };
    QStringList printed, expected;
    for (const QString &f : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        printed << body(f, 6);
    for (const QString &f : WizardFrames::startList(a, DriverRegisters()))
        expected << body(f, 0);
    QCOMPARE(printed, expected);

    // Each bad option (33 scan lines, an unknown chip, a signed point count) must end the program
    // with exit code 2 and no output.
    for (const QStringList &bad : {QStringList{"--scan", "33"}, QStringList{"--chip", "XYZ"}, QStringList{"--points", "+5"}}) {
        r = ProgramRun::run(program, QStringList{"--dry-run", "wizard", "start"} + bad, options);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_WizardFrames)
#include "tst_WizardFrames.moc"
