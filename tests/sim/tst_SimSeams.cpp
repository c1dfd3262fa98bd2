/*
 * Drives a simulated SimChain with request frames built field by field and checks both the reply
 * status and the state kept by board 1's PositionSeamState and CorrectionState. The write and read
 * helpers turn a FrameSpec into bytes. exchange runs one request through chain.handle and a fresh
 * ReplyFramer, and status and readData pick fields out of the parsed reply. Every slot builds its
 * own chain, so no state carries from one test to the next. Across these cases, status 00 is
 * accepted, 05 is a payload of the wrong length, 11 is a value out of range, a gap or a table past
 * its bound, and 0d is a receiver port or card out of range.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "SimChain.h"
#include "support/SimTestFrames.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"

// The simulator's position table, colour order, seam switch and joint table, the flash loads
// of located cards and the coordinate reset, driven with frames spelled out here (not by the
// program's builders), so a fault shared by builder and simulator cannot hide.
namespace {

using SimTestFrames::FrameSpec;

// Data is given as hex text and decoded here. The receiver stays ffffff unless a test passes its
// own three receiver bytes.
QByteArray write(const QString &code, const QString &address, const QString &data, const QString &receiver = QStringLiteral("ffffff"))
{
    FrameSpec s;
    s.code = code;
    s.address = address;
    s.data = QByteArray::fromHex(data.toLatin1());
    s.receiver = receiver;
    return SimTestFrames::bytes(s);
}

// A read carries no data, only readLength, and keeps FrameSpec's default receiver.
QByteArray read(const QString &code, const QString &address, int length)
{
    FrameSpec s;
    s.code = code;
    s.write = false;
    s.address = address;
    s.readLength = length;
    return SimTestFrames::bytes(s);
}

// A new ReplyFramer per call means no leftover bytes from an earlier reply can join this one.
// Unless the reply yields exactly one complete frame with a good checksum, a default ReplyFields
// comes back, so a malformed reply fails the caller's comparison instead of passing on partial
// fields.
ReplyFields exchange(SimChain &chain, const QByteArray &request)
{
    ReplyFramer framer;
    const QStringList done = framer.feed(FrameCodec::bytesToText(chain.handle(request, 0).reply));
    if (done.size() != 1 || !FrameCodec::replyChecksumOk(done.first()))
        return ReplyFields();
    return ReplyFields::split(done.first());
}

QString status(SimChain &chain, const QByteArray &request)
{
    return exchange(chain, request).status;
}

// On a non-00 status this returns "status NN" instead of data, so a failed read shows its status
// in the QCOMPARE message.
QString readData(SimChain &chain, const QByteArray &request)
{
    const ReplyFields f = exchange(chain, request);
    return f.status == QLatin1String("00") ? f.data : QStringLiteral("status ") + f.status;
}

// Joint 0x0105 (261) row, red, 1.100; joint 7 column, blue, 0.950; joint 2 row, green, 65.535.
const QString kEntryA = QStringLiteral("0501" "00" "00" "4c04");
// Each entry is six bytes: the joint number low byte first, a direction byte (00 row, 01 column),
// a colour byte (00 red, 01 green, 02 blue), then the value in thousandths low byte first, e.g.
// b603 is 0x03b6 = 950, i.e. 0.950.
const QString kEntryB = QStringLiteral("0700" "01" "02" "b603");
const QString kEntryC = QStringLiteral("0200" "00" "01" "ffff");
// 4 rows, 6 columns of 64 x 32 units.
const QString kGrid = QStringLiteral("0400" "0600" "4000" "2000");

} // namespace

// Slots run in declaration order, but none depends on another, since each builds a fresh SimChain.
class tst_SimSeams : public QObject
{
    Q_OBJECT
private slots:
    void jointTableWriteAndReadBack();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
    void jointTableIsBounded();
    void switchAndSave();
    void positionTableAndColourOrder();
    void moduleConfigurationReadsBack();
    void flashLoadsAndCoordinateReset();
};

void tst_SimSeams::jointTableWriteAndReadBack()
{
    SimChain chain(SimChain::Config{});
    const PositionSeamState &s = chain.board(1).positionSeam();
    // A fresh board reads back ten zero bytes: the eight grid bytes plus a two-byte entry count.
    QCOMPARE(readData(chain, read(QStringLiteral("3503"), QStringLiteral("00000000"), 10)), QString(20, QLatin1Char('0')));
    QCOMPARE(status(chain, write(QStringLiteral("3503"), QStringLiteral("00000000"), kGrid)), QStringLiteral("00"));
    // Entries 0 and 1, then 2 appended, then 1 overwritten; the address is the first entry, low byte first.
    QCOMPARE(status(chain, write(QStringLiteral("3504"), QStringLiteral("00000000"), kEntryA + kEntryA)), QStringLiteral("00"));
    QCOMPARE(status(chain, write(QStringLiteral("3504"), QStringLiteral("02000000"), kEntryC)), QStringLiteral("00"));
    QCOMPARE(status(chain, write(QStringLiteral("3504"), QStringLiteral("01000000"), kEntryB)), QStringLiteral("00"));
    QCOMPARE(s.entryCount(), 3);

    // The grid read carries the entry count after the grid, low byte first, so 0300 is 3.
    QCOMPARE(readData(chain, read(QStringLiteral("3503"), QStringLiteral("00000000"), 10)), kGrid + QStringLiteral("0300"));
    // 18 bytes is three 6-byte entries, in index order, with B at index 1 from the overwrite.
    QCOMPARE(readData(chain, read(QStringLiteral("3504"), QStringLiteral("00000000"), 18)), kEntryA + kEntryB + kEntryC);
    // From entry 2 on, zeros beyond the count.
    QCOMPARE(readData(chain, read(QStringLiteral("3504"), QStringLiteral("02000000"), 12)), kEntryC + QString(12, QLatin1Char('0')));
    // An index far past the count still gets status 00 and zero data, not a refusal.
    QCOMPARE(readData(chain, read(QStringLiteral("3504"), QStringLiteral("ffffffff"), 6)), QString(12, QLatin1Char('0')));
    const QJsonObject seam = s.toJson().value(QStringLiteral("seam")).toObject();
    QCOMPARE(seam.value(QStringLiteral("entries")).toInt(), 3);
    QCOMPARE(seam.value(QStringLiteral("grid")).toObject(),
             (QJsonObject{{"rows", 4}, {"columns", 6}, {"unitWidth", 64}, {"unitHeight", 32}}));
    QCOMPARE(chain.board(2).positionSeam().entryCount(), 0); // board 1 only

    // A new grid empties the table.
    QCOMPARE(status(chain, write(QStringLiteral("3503"), QStringLiteral("00000000"), kGrid)), QStringLiteral("00"));
    // The count drops back to 0000, and entry 0 below reads as zeros.
    QCOMPARE(readData(chain, read(QStringLiteral("3503"), QStringLiteral("00000000"), 10)), kGrid + QStringLiteral("0000"));
    QCOMPARE(readData(chain, read(QStringLiteral("3504"), QStringLiteral("00000000"), 6)), QString(12, QLatin1Char('0')));
}

void tst_SimSeams::refusedWritesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("status");
    const QString entries = QStringLiteral("3504");
    // Only index 2 (append) or lower is accepted with two entries stored, so index 3 leaves a hole
    // and is refused.
    QTest::newRow("entry at 3 with 2 stored: a gap") << write(entries, QStringLiteral("03000000"), kEntryC) << "11";
    // Seven bytes is not a whole number of 6-byte entries.
    QTest::newRow("entries of 7 bytes") << write(entries, QStringLiteral("02000000"), kEntryC + QStringLiteral("00")) << "05";
    QTest::newRow("entries of 5 bytes") << write(entries, QStringLiteral("00000000"), kEntryC.left(10)) << "05";
    // The first entry is valid, but the second has direction 02. The later check of entry 1 shows
    // the whole write is refused, not applied in part.
    QTest::newRow("direction 02") << write(entries, QStringLiteral("00000000"), kEntryA + QStringLiteral("0100" "02" "00" "e803")) << "11";
    QTest::newRow("colour 03") << write(entries, QStringLiteral("01000000"), QStringLiteral("0100" "00" "03" "e803")) << "11";
    // The grid needs all eight bytes (rows, columns, unit width, unit height).
    QTest::newRow("grid of 7 bytes") << write(QStringLiteral("3503"), QStringLiteral("00000000"), kGrid.left(14)) << "05";
    QTest::newRow("switch 02") << write(QStringLiteral("3501"), QStringLiteral("00000000"), QStringLiteral("02")) << "11";
    QTest::newRow("switch of 2 bytes") << write(QStringLiteral("3501"), QStringLiteral("00000000"), QStringLiteral("0101")) << "05";
    // A save value of 00 is refused.
    QTest::newRow("save 00") << write(QStringLiteral("3502"), QStringLiteral("00000000"), QStringLiteral("00")) << "11";
    // A three-byte position table is refused, while the two- and six-byte tables elsewhere are
    // accepted.
    QTest::newRow("position table of 3 bytes") << write(QStringLiteral("1000"), QStringLiteral("00000000"), QStringLiteral("010002")) << "05";
}

void tst_SimSeams::refusedWritesChangeNothing()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, status);
    SimChain chain(SimChain::Config{});
    // Sets up a grid, entries A and B and a two-byte position table so that any partial change by
    // the refused request would show.
    for (const QByteArray &f : {write(QStringLiteral("3503"), QStringLiteral("00000000"), kGrid),
                                write(QStringLiteral("3504"), QStringLiteral("00000000"), kEntryA + kEntryB),
                                write(QStringLiteral("1000"), QStringLiteral("00000000"), QStringLiteral("0100"))})
        QCOMPARE(::status(chain, f), QStringLiteral("00"));
    const PositionSeamState &s = chain.board(1).positionSeam();
    const QJsonObject before = s.toJson();
    // The global-scope qualifier is needed because the fetched QString named status hides the
    // helper inside this slot.
    QCOMPARE(::status(chain, request), status);
    QCOMPARE(s.toJson(), before);
    // The raw entries are compared as well as the JSON, since the JSON shown elsewhere carries
    // only a count and the grid.
    QCOMPARE(s.entry(0) + s.entry(1), QByteArray::fromHex((kEntryA + kEntryB).toLatin1()));
    QCOMPARE(s.positionTable(), QByteArray::fromHex("0100"));
}

void tst_SimSeams::jointTableIsBounded()
{
    SimChain chain(SimChain::Config{});
    // 65535 entries in frames of 64 (the last one of 63), then one more.
    const QString block = kEntryA.repeated(64);
    // 1024 frames: first runs 0, 64, ..., 65472, and the last frame takes 65535 - 65472 = 63
    // entries.
    for (int first = 0; first < 0xFFFF; first += 64) {
        const int n = qMin(64, 0xFFFF - first);
        // 64 entries are 768 hex characters (384 bytes) per frame. The address is the first index
        // as four little-endian bytes.
        const QByteArray f = write(QStringLiteral("3504"), FrameCodec::le32(quint32(first)), block.left(n * 12));
        QCOMPARE(status(chain, f), QStringLiteral("00"));
    }
    QCOMPARE(chain.board(1).positionSeam().entryCount(), 0xFFFF);
    // Index 65535 would be the 65536th entry, one past the bound.
    QCOMPARE(status(chain, write(QStringLiteral("3504"), QStringLiteral("ffff0000"), kEntryB)), QStringLiteral("11"));
    // Overwriting 65534 alone would be allowed, but the second entry lands at 65535. The whole
    // write is refused, so the bound is checked over every entry in the frame.
    QCOMPARE(status(chain, write(QStringLiteral("3504"), QStringLiteral("feff0000"), kEntryB + kEntryB)), QStringLiteral("11"));
    // The count travels in 16 bits.
    QCOMPARE(readData(chain, read(QStringLiteral("3503"), QStringLiteral("00000000"), 10)).right(4), QStringLiteral("ffff"));
    // Index 65534 is the last stored entry, and index 65535 reads as zeros.
    QCOMPARE(readData(chain, read(QStringLiteral("3504"), QStringLiteral("feff0000"), 12)), kEntryA + QString(12, QLatin1Char('0')));
}

void tst_SimSeams::switchAndSave()
{
    SimChain chain(SimChain::Config{});
    const PositionSeamState &s = chain.board(1).positionSeam();
    const auto frame = [](const char *code, const char *value) {
        return write(QLatin1String(code), QStringLiteral("00000000"), QLatin1String(value));
    };
    // The switch starts off on a fresh board.
    QVERIFY(!s.seamOn());
    QCOMPARE(status(chain, frame("3501", "01")), QStringLiteral("00"));
    QVERIFY(s.seamOn());
    QCOMPARE(readData(chain, read(QStringLiteral("3501"), QStringLiteral("00000000"), 1)), QStringLiteral("01"));
    QCOMPARE(status(chain, frame("3501", "00")), QStringLiteral("00"));
    QVERIFY(!s.seamOn());
    QVERIFY(!s.seamSaved());
    QCOMPARE(status(chain, frame("3502", "01")), QStringLiteral("00"));
    QVERIFY(s.seamSaved());
    const QJsonObject seam = s.toJson().value(QStringLiteral("seam")).toObject();
    // Switching off does not clear the saved flag, and saving does not switch the seam on.
    QCOMPARE(seam.value(QStringLiteral("switch")).toBool(), false);
    QCOMPARE(seam.value(QStringLiteral("saved")).toBool(), true);
}

void tst_SimSeams::positionTableAndColourOrder()
{
    SimChain chain(SimChain::Config{});
    const PositionSeamState &s = chain.board(1).positionSeam();
    QCOMPARE(status(chain, write(QStringLiteral("1000"), QStringLiteral("00000000"), QStringLiteral("01000001ffff"))),
             QStringLiteral("00"));
    QCOMPARE(s.positionTable(), QByteArray::fromHex("01000001ffff"));
    QCOMPARE(readData(chain, read(QStringLiteral("1000"), QStringLiteral("00000000"), 6)), QStringLiteral("01000001ffff"));
    // A read longer than the table is padded with zeros, and the shorter read below is cut to the
    // requested length.
    QCOMPARE(readData(chain, read(QStringLiteral("1000"), QStringLiteral("00000000"), 8)), QStringLiteral("01000001ffff0000"));
    QCOMPARE(readData(chain, read(QStringLiteral("1000"), QStringLiteral("00000000"), 2)), QStringLiteral("0100"));

    // -1 means no colour order has been written yet.
    QCOMPARE(s.colourOrder(), -1);
    QCOMPARE(status(chain, write(QStringLiteral("1d00"), QStringLiteral("1c000000"), QStringLiteral("04"))), QStringLiteral("00"));
    QCOMPARE(readData(chain, read(QStringLiteral("1d00"), QStringLiteral("1c000000"), 1)), QStringLiteral("04"));
    const QJsonObject position = s.toJson().value(QStringLiteral("position")).toObject();
    // The six-byte table written above reports depth 3.
    QCOMPARE(position, (QJsonObject{{"depth", 3}, {"colourOrder", 4}}));
}

void tst_SimSeams::moduleConfigurationReadsBack()
{
    SimChain chain(SimChain::Config{});
    // "7000".."7b00" at 0x59..0x64, each its own value, then every one read back.
    for (int i = 0; i < 12; ++i) {
        // Two lowercase hex digits then 00, e.g. i = 11 gives 0x7b, i.e. "7b00", at address 0x59 +
        // 11 = 0x64 with value 0xab.
        const QString code = QStringLiteral("%1").arg(0x70 + i, 2, 16, QLatin1Char('0')) + QStringLiteral("00");
        const QString address = FrameCodec::le32(quint32(0x59 + i));
        QCOMPARE(status(chain, write(code, address, FrameCodec::hexByte(0xa0 + i))), QStringLiteral("00"));
    }
    for (int i = 0; i < 12; ++i) {
        const QString code = QStringLiteral("%1").arg(0x70 + i, 2, 16, QLatin1Char('0')) + QStringLiteral("00");
        QCOMPARE(readData(chain, read(code, FrameCodec::le32(quint32(0x59 + i)), 1)), FrameCodec::hexByte(0xa0 + i));
    }
}

void tst_SimSeams::flashLoadsAndCoordinateReset()
{
    SimChain::Config config;
    // Two receiving cards per port, so card 3 is out of range below.
    config.receivers = 2;
    SimChain chain(config);
    const CorrectionState &c = chain.board(1).correction();
    // Receiver bytes: output port, then the card number low byte first.
    const auto load = [](const char *receiver) {
        // Code 4002 at address 0x34 with value 01 is a flash load. Only the receiver bytes vary.
        return write(QStringLiteral("4002"), QStringLiteral("34000000"), QStringLiteral("01"), QLatin1String(receiver));
    };
    // The same port and card twice counts two loads.
    QCOMPARE(status(chain, load("010200")), QStringLiteral("00"));
    QCOMPARE(status(chain, load("010200")), QStringLiteral("00"));
    QCOMPARE(status(chain, load("040100")), QStringLiteral("00"));
    QCOMPARE(status(chain, load("010300")), QStringLiteral("0d")); // card 3 of 2
    QCOMPARE(status(chain, load("050100")), QStringLiteral("0d")); // port 5 of 4
    // Value 02 is refused with 11, unlike the out-of-range receivers, and adds no load for port 1
    // card 1.
    QCOMPARE(status(chain, write(QStringLiteral("4002"), QStringLiteral("34000000"), QStringLiteral("02"), QStringLiteral("010100"))),
             QStringLiteral("11"));
    QCOMPARE(c.flashLoads(1, 2), 2);
    QCOMPARE(c.flashLoads(4, 1), 1);
    QCOMPARE(c.flashLoads(1, 1), 0);
    // Only port and card pairs that were loaded appear, each with its count.
    QCOMPARE(c.toJson().value(QStringLiteral("flashLoads")).toArray(),
             (QJsonArray{QJsonObject{{"port", 1}, {"card", 2}, {"loads", 2}}, QJsonObject{{"port", 4}, {"card", 1}, {"loads", 1}}}));

    // The reset goes to every receiving card with byte 7 = 01; a screen value names 01 00 00
    // and stays a value read back.
    FrameSpec reset;
    reset.cardSelector = 1;
    reset.data = QByteArray(1, '\x01');
    // 3801 is sent twice and 3901 once, giving the column count 2 and row count 1 checked below.
    for (const char *code : {"3801", "3901", "3801"}) {
        reset.code = QLatin1String(code);
        QCOMPARE(status(chain, SimTestFrames::bytes(reset)), QStringLiteral("00"));
    }
    // Sent to receiver 010000 with two data bytes, 3801 is taken as a screen value, so the column
    // count stays 2.
    QCOMPARE(status(chain, write(QStringLiteral("3801"), QStringLiteral("00000000"), QStringLiteral("8007"), QStringLiteral("010000"))),
             QStringLiteral("00"));
    QCOMPARE(c.columnResets(), 2);
    QCOMPARE(c.rowResets(), 1);
    FrameSpec screenRead;
    screenRead.code = QStringLiteral("3801");
    screenRead.write = false;
    screenRead.receiver = QStringLiteral("010000");
    screenRead.readLength = 2;
    QCOMPARE(readData(chain, SimTestFrames::bytes(screenRead)), QStringLiteral("8007"));
}

// Runs the slots under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(tst_SimSeams)
#include "tst_SimSeams.moc"
