/*
 * Checks, as hex strings against literals, the frames that GammaFrames and GrayTestFrames build.
 * tableFrameHeaders and longTextInSections cover one table sent as one frame or split over two.
 * customList checks a custom curve's whole list, the shifted table first and then one frame per
 * parameter. badInputBuildsNothing expects an empty list and the exact message for bad parameters
 * or an edited entry. colourList checks one frame per colour, and grayTestFrames checks one level
 * frame per channel and its refusals.
 */
#include <QtTest>

#include "adjust/GammaFrames.h"
#include "adjust/GammaLimits.h"
#include "adjust/GrayTestFrames.h"

// Lets CustomGammaParams be a data column in badInputBuildsNothing.
Q_DECLARE_METATYPE(CustomGammaParams)

// The table and parameter frames of the gamma tables, byte for byte.
class tst_GammaFrames : public QObject
{
    Q_OBJECT
private slots:
    void tableFrameHeaders_data();
    void tableFrameHeaders();
    void longTextInSections();
    void customList();
    void badInputBuildsNothing_data();
    void badInputBuildsNothing();
    void colourList();
    void grayTestFrames_data();
    void grayTestFrames();
};

void tst_GammaFrames::tableFrameHeaders_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("header");
    // All receiving cards, write, address 0, the length in bytes little endian.
    QTest::newRow("256 entries") << 8 << "55aa000c02fe0100ffffff0100000000000002";
    QTest::newRow("1024 entries") << 10 << "55aa000c02fe0100ffffff0100000000000008";
    QTest::newRow("4096 entries") << 12 << "55aa000c02fe0100ffffff0100000000000020";
}

void tst_GammaFrames::tableFrameHeaders()
{
    QFETCH(int, bits);
    QFETCH(QString, header);
    // The row's bit count is cast straight to Depth, giving 256, 1024 or 4096 entries.
    GammaTable t{GammaTable::Depth(bits)};
    t.set(1, 0x1234);
    const QStringList frames = GammaFrames::tableFrames(GammaFrames::kTableCode, t);
    QCOMPARE(frames.size(), 1);
    // The frame is exactly the header followed by the table text, with nothing after it.
    QCOMPARE(frames.first(), header + t.text());
    // Entry 0 reads 0000 and entry 1, 0x1234, reads 3412, low byte first.
    QCOMPARE(frames.first().mid(38, 8), QStringLiteral("00003412"));
}

// A text longer than one length field carries: sections of whole entries, the address field
// counting them.
void tst_GammaFrames::longTextInSections()
{
    // 65536 repeats of ab are 65536 bytes, one more than a 16-bit length can hold.
    const QString text = QStringLiteral("ab").repeated(65536);
    const QStringList frames = GammaFrames::tableFrames(GammaFrames::kRedCode, text);
    QCOMPARE(frames.size(), 2);
    // The first section holds 0xfffe bytes (feff), an even count, so no two-byte entry is split;
    // the second holds the 2 bytes left over.
    QCOMPARE(frames[0].left(38), QStringLiteral("55aa000c06fe0100ffffff010000000000feff"));
    QCOMPARE(frames[1], QStringLiteral("55aa000c06fe0100ffffff0100010000000200abab"));
    // Joined without their headers, the sections give back the whole text.
    QCOMPARE(frames[0].mid(38) + frames[1].mid(38), text);
}

void tst_GammaFrames::customList()
{
    // Ymax 1023: entries up to 1023, sent six bits up.
    const CustomGammaParams p{1, 16, 235, 100, 1023, 22, 1};
    QString error;
    const QStringList frames = GammaFrames::customList(p, &error);
    QVERIFY2(!frames.isEmpty(), qPrintable(error));
    GammaTable table;
    QVERIFY(GammaCurves::custom(p, &table, nullptr));
    GammaTable sent;
    // The expected table frame uses the table shifted in-process, and the last check pins entry
    // 255 at 1023 << 6 = 65472.
    QVERIFY(table.shifted(6, &sent, nullptr));
    // The table frame comes first, then the eight parameter frames in this order, each value one
    // or two bytes, low byte first.
    const QStringList expected{
        "55aa000c02fe0100ffffff0100000000000002" + sent.text(),
        "55aa000102fe01000000000100c00000000100" "01", // custom gamma chosen
        "55aa000402fe01000000000100bf0000000100" "01", // curve mode
        "55aa000502fe01000000000100c20000000100" "10", // Xmin 16
        "55aa000602fe01000000000100c30000000100" "eb", // Xmax 235
        "55aa000702fe01000000000100c40000000200" "6400", // Ymin 100
        "55aa000802fe01000000000100c60000000200" "ff03", // Ymax 1023
        "55aa000902fe01000000000100c80000000100" "16", // value 22
        "55aa000a02fe01000000000100c90000000100" "01", // picture quality 1
    };
    QCOMPARE(frames, expected);
    QCOMPARE(sent.at(255), quint16(1023 << 6));
}

void tst_GammaFrames::badInputBuildsNothing_data()
{
    QTest::addColumn<CustomGammaParams>("params");
    QTest::addColumn<int>("editedEntry"); // -1: the table as computed
    QTest::addColumn<QString>("message");
    QTest::newRow("Xmin >= Xmax") << CustomGammaParams{0, 200, 100, 0, 1023, 22, 2} << -1 << GammaLimits::xOrderText(200, 100);
    QTest::newRow("Ymin > Ymax") << CustomGammaParams{0, 0, 255, 2000, 1023, 22, 2} << -1 << GammaLimits::yOrderText(2000, 1023);
    QTest::newRow("gamma 300") << CustomGammaParams{0, 0, 255, 0, 1023, 300, 2} << -1
                               << GammaLimits::outOfRangeText(GammaLimits::gammaValueName(), 300, 1, 255);
    // An edited entry above Ymax would lose its top bits in the shift.
    QTest::newRow("entry above Ymax") << CustomGammaParams{0, 0, 255, 0, 1023, 22, 2} << 1024
                                      << GammaLimits::shiftOverflowText(200, 1024, 6, 1023);
}

void tst_GammaFrames::badInputBuildsNothing()
{
    QFETCH(CustomGammaParams, params);
    QFETCH(int, editedEntry);
    QFETCH(QString, message);
    QString error;
    GammaTable table;
    // Entry 200 gets the row's value; for -1 rows it becomes 0, but that table is then not passed.
    table.set(200, quint16(qMax(0, editedEntry)));
    const QStringList frames = editedEntry < 0 ? GammaFrames::customList(params, &error)
                                               : GammaFrames::customList(params, table, &error);
    // Bad input gives no frames at all, not a partial list.
    QVERIFY(frames.isEmpty());
    QCOMPARE(error, message);
}

void tst_GammaFrames::colourList()
{
    GammaTable r(GammaTable::Depth::Bits10), g(GammaTable::Depth::Bits10), b(GammaTable::Depth::Bits10);
    r.set(0, 1);
    g.set(0, 2);
    b.set(0, 3);
    const QStringList frames = GammaFrames::colourList(r, g, b);
    // One frame per colour, differing only in the colour code byte (06, 07, 08); each carries
    // 0008, the 2048 bytes of a 1024-entry table.
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0], "55aa000c06fe0100ffffff0100000000000008" + r.text());
    QCOMPARE(frames[1], "55aa000c07fe0100ffffff0100000000000008" + g.text());
    QCOMPARE(frames[2], "55aa000c08fe0100ffffff0100000000000008" + b.text());
}


void tst_GammaFrames::grayTestFrames_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("frame"); // empty: refused
    // Sending card, write, address bb000000, two bytes low first.
    QTest::newRow("white 1023") << int(GrayTestFrames::Channel::White) << 1023
                                << "55aa001103fe01000000000100bb0000000200ff03";
    QTest::newRow("red 0") << int(GrayTestFrames::Channel::Red) << 0 << "55aa000e03fe01000000000100bb00000002000000";
    QTest::newRow("green 0x1234") << int(GrayTestFrames::Channel::Green) << 0x1234
                                  << "55aa000f03fe01000000000100bb00000002003412";
    QTest::newRow("blue 65535") << int(GrayTestFrames::Channel::Blue) << 65535
                                << "55aa001003fe01000000000100bb0000000200ffff";
    // Levels outside 0 to 65535 give an empty frame.
    QTest::newRow("blue 65536 would wrap") << int(GrayTestFrames::Channel::Blue) << 65536 << QString();
    QTest::newRow("white -1") << int(GrayTestFrames::Channel::White) << -1 << QString();
}

void tst_GammaFrames::grayTestFrames()
{
    QFETCH(int, channel);
    QFETCH(int, level);
    QFETCH(QString, frame);
    QString error;
    QCOMPARE(GrayTestFrames::frame(GrayTestFrames::Channel(channel), level, &error), frame);
    // An error is set exactly when the frame is refused, and it names the level, for example 65536
    // or -1.
    QCOMPARE(error.isEmpty(), !frame.isEmpty());
    if (frame.isEmpty())
        QVERIFY(error.contains(QString::number(level)));
}

QTEST_GUILESS_MAIN(tst_GammaFrames)
#include "tst_GammaFrames.moc"
