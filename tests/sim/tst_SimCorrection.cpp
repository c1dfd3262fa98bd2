/*
 * Checks the simulator's correction store by handing request frames straight to a SimChain in the
 * same process and reading the replies back through the engine's ReplyFramer. The frames are
 * written out here field by field, so a mistake shared by the program's frame builders and the
 * simulator cannot hide. upload() produces the header, start, block and end sequence that a
 * calibration upload writes. exchange(), status() and readData() turn one request into a single
 * checked reply. Each test makes a fresh chain and reads the results either over the wire or
 * through CorrectionState on board 1.
 */
#include <QtTest>

#include "SimChain.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"

// The simulator's correction store, driven with frames spelled out here byte by byte (not by
// the program's builders), so a fault shared by builder and simulator cannot hide.
namespace {

// "55aa00" code "fe" board "00" "ffffff" direction "00" address length data, checksum appended.
QByteArray frame(const QString &code, bool write, const QString &address, const QString &data, int readLength = -1)
{
    // If readLength is not given, the length field is the data's byte count, so writes describe
    // their own data. A read with readLength can still carry data, as the read-back start and end
    // frames do.
    const int n = readLength >= 0 ? readLength : data.size() / 2;
    // Board 01 is fixed here, so every frame in this file goes to board 1.
    const QString text = QStringLiteral("55aa00") + code + QStringLiteral("fe0100ffffff")
        + (write ? QStringLiteral("01") : QStringLiteral("00")) + QStringLiteral("00") + address + FrameCodec::le16(quint16(n))
        + data;
    return FrameCodec::textToBytes(FrameCodec::withChecksum(text));
}

QByteArray writeFrame(const QString &code, const QString &address, const QString &data)
{
    return frame(code, true, address, data);
}

QByteArray readFrame(const QString &code, const QString &address, int length)
{
    return frame(code, false, address, QString(), length);
}

QString index4(int n)
{
    // Formats as four lowercase hex digits with zero padding, for example 3 becomes "0003" and 17
    // becomes "0011".
    return QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0'));
}

ReplyFields exchange(SimChain &chain, const QByteArray &request)
{
    const QByteArray reply = chain.handle(request, 0).reply;
    ReplyFramer framer;
    const QStringList done = framer.feed(FrameCodec::bytesToText(reply));
    // Anything other than exactly one whole reply with a correct checksum yields empty
    // ReplyFields. Its empty status then fails any comparison with "00".
    if (done.size() != 1 || !FrameCodec::replyChecksumOk(done.first()))
        return ReplyFields();
    return ReplyFields::split(done.first());
}

QString status(SimChain &chain, const QByteArray &request)
{
    return exchange(chain, request).status;
}

QString readData(SimChain &chain, const QByteArray &request)
{
    const ReplyFields f = exchange(chain, request);
    // A refused read returns "status XX" instead of data, so a failed comparison prints the
    // status.
    return f.status == QLatin1String("00") ? f.data : QStringLiteral("status ") + f.status;
}

// Header, start, one frame per block, end: what the calibration page uploads.
QList<QByteArray> upload(const QStringList &blocks, const QString &nameBytes = QStringLiteral("50332e39"))
{
    // The count in every address is the block count plus one. For three blocks n is "0004": the
    // start goes to 00040000 with 02, blocks to 00040001 through 00040003, and the end to 00040004
    // with 01.
    const QString n = index4(blocks.size() + 1);
    QList<QByteArray> frames;
    // The name is padded with zeros to 64 hex digits, that is 32 bytes. The default name bytes are
    // expected to read back as "P3.9".
    frames << writeFrame(QStringLiteral("3402"), QStringLiteral("00000000"), nameBytes.leftJustified(64, QLatin1Char('0')));
    frames << writeFrame(QStringLiteral("3202"), n + QStringLiteral("0000"), QStringLiteral("02"));
    for (int i = 0; i < blocks.size(); ++i)
        frames << writeFrame(QStringLiteral("3302"), n + index4(i + 1), blocks.at(i));
    frames << writeFrame(QStringLiteral("3202"), n + index4(blocks.size() + 1), QStringLiteral("01"));
    return frames;
}

} // namespace

class tst_SimCorrection : public QObject
{
    Q_OBJECT
private slots:
    void uploadThenReadBack();
    void newUploadReplacesTheBlocks();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
    void globalCoefficients();
    void flashSwitchAndDetect();
    void correctionSwitches();
};

void tst_SimCorrection::uploadThenReadBack()
{
    SimChain chain(SimChain::Config{});
    const QStringList blocks = {QStringLiteral("a1a2a3a4"), QStringLiteral("b1"), QString(QStringLiteral("c7")).repeated(40)};
    for (const QByteArray &f : upload(blocks))
        QCOMPARE(status(chain, f), QStringLiteral("00"));
    const CorrectionState &c = chain.board(1).correction();
    QCOMPARE(c.blockCount(), 3);
    QVERIFY(c.uploadComplete());
    QCOMPARE(c.productName(), QStringLiteral("P3.9"));
    QCOMPARE(chain.board(2).correction().blockCount(), 0); // board 1 only

    // The read-back: its start and end frames are reads that carry a data byte.
    QCOMPARE(readData(chain, frame(QStringLiteral("3202"), false, QStringLiteral("00030000"), QStringLiteral("02"))),
             QStringLiteral("00"));
    const int length = 36; // two columns of 18 bytes
    for (int row = 1; row <= 3; ++row) {
        // Each row reads 36 bytes, so a block comes back cut or zero-padded to 72 hex digits.
        // "a1a2a3a4" is followed by 64 zeros, and the 80 digits of "c7" repeated are cut to 72.
        const QString expected = blocks.at(row - 1).left(2 * length).leftJustified(2 * length, QLatin1Char('0'));
        QCOMPARE(readData(chain, readFrame(QStringLiteral("3302"), QStringLiteral("0003") + index4(row), length)), expected);
    }
    // Row 4 lies beyond the three uploaded blocks and reads back as zeros.
    QCOMPARE(readData(chain, readFrame(QStringLiteral("3302"), QStringLiteral("00030004"), 2)), QStringLiteral("0000"));
    QCOMPARE(readData(chain, frame(QStringLiteral("3202"), false, QStringLiteral("00030004"), QStringLiteral("01"))),
             QStringLiteral("00"));
}

void tst_SimCorrection::newUploadReplacesTheBlocks()
{
    SimChain chain(SimChain::Config{});
    for (const QByteArray &f : upload({QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")}))
        chain.handle(f, 0);
    // The second upload has one block and name byte 41, which must replace the earlier three
    // blocks and the name.
    for (const QByteArray &f : upload({QStringLiteral("44")}, QStringLiteral("41")))
        chain.handle(f, 0);
    const CorrectionState &c = chain.board(1).correction();
    QCOMPARE(c.blockCount(), 1);
    QCOMPARE(c.productName(), QStringLiteral("A"));
    // Block 2 no longer exists after the one-block upload and reads back as 00.
    QCOMPARE(readData(chain, readFrame(QStringLiteral("3302"), QStringLiteral("00020002"), 1)), QStringLiteral("00"));

    // An upload that ends early says so.
    QList<QByteArray> partial = upload({QStringLiteral("55"), QStringLiteral("66")});
    // The frames are header, start, block 1, block 2 and end. Removing index 3 drops block 2, so
    // only one of the two announced blocks arrives.
    partial.removeAt(3);
    for (const QByteArray &f : partial)
        chain.handle(f, 0);
    QCOMPARE(c.blockCount(), 1);
    QCOMPARE(c.expectedBlocks(), 2);
    QVERIFY(!c.uploadComplete());
}

void tst_SimCorrection::refusedWritesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("status");
    QTest::newRow("global coefficients of 16 bytes")
        << writeFrame(QStringLiteral("3305"), QStringLiteral("00000000"), QString(32, QLatin1Char('1'))) << "05";
    QTest::newRow("header of 8 bytes") << writeFrame(QStringLiteral("3402"), QStringLiteral("00000000"), QStringLiteral("4142434445464748")) << "05";
    QTest::newRow("flash value 03") << writeFrame(QStringLiteral("3401"), QStringLiteral("00000000"), QStringLiteral("03")) << "11";
    QTest::newRow("upload mark 03") << writeFrame(QStringLiteral("3202"), QStringLiteral("00020000"), QStringLiteral("03")) << "11";
    // The second upload, started with count "0002", has room for block 1 only. Block 2 is out of
    // range.
    QTest::newRow("block beyond the upload") << writeFrame(QStringLiteral("3302"), QStringLiteral("00020002"), QStringLiteral("ee")) << "11";
    QTest::newRow("block 0") << writeFrame(QStringLiteral("3302"), QStringLiteral("00020000"), QStringLiteral("ee")) << "11";
}

void tst_SimCorrection::refusedWritesChangeNothing()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, status);
    SimChain chain(SimChain::Config{});
    for (const QByteArray &f : upload({QStringLiteral("0102")}))
        chain.handle(f, 0);
    // A second upload is under way (its start taken, nothing else yet).
    QCOMPARE(::status(chain, writeFrame(QStringLiteral("3202"), QStringLiteral("00020000"), QStringLiteral("02"))), QStringLiteral("00"));
    const QJsonObject before = chain.board(1).correction().toJson();
    QCOMPARE(::status(chain, request), status);
    // The JSON snapshot has to be identical, so a refused write must not touch any part of the
    // store.
    QCOMPARE(chain.board(1).correction().toJson(), before);
}

void tst_SimCorrection::globalCoefficients()
{
    SimChain chain(SimChain::Config{});
    const QByteArray read = readFrame(QStringLiteral("3305"), QStringLiteral("00000000"), 18);
    // Before any write, all 18 bytes, that is nine 16-bit values, read back as zero.
    QCOMPARE(readData(chain, read), QString(36, QLatin1Char('0')));
    // Cr = 4096 ... Cb = 65535, each low byte first.
    const QString data = QStringLiteral("0010" "0100" "0200" "0300" "0020" "0400" "0500" "0600" "ffff");
    QCOMPARE(status(chain, writeFrame(QStringLiteral("3305"), QStringLiteral("00000000"), data)), QStringLiteral("00"));
    QCOMPARE(readData(chain, read), data);
    const std::array<quint16, 9> values = chain.board(1).correction().globalCoefficients();
    QCOMPARE(values[0], quint16(4096));
    QCOMPARE(values[4], quint16(8192));
    QCOMPARE(values[8], quint16(65535));
    // The JSON reports the second value, 1, under the key "Cgr".
    QCOMPARE(chain.board(1).correction().toJson().value(QStringLiteral("global")).toObject().value(QStringLiteral("Cgr")).toInt(), 1);
}

void tst_SimCorrection::flashSwitchAndDetect()
{
    SimChain chain(SimChain::Config{});
    const QByteArray detect = readFrame(QStringLiteral("3403"), QStringLiteral("00000000"), 1);
    const auto flash = [](const char *value) { return writeFrame(QStringLiteral("3401"), QStringLiteral("00000000"), QLatin1String(value)); };
    const CorrectionState &c = chain.board(1).correction();
    QCOMPARE(readData(chain, detect), QStringLiteral("00"));
    QCOMPARE(status(chain, flash("01")), QStringLiteral("00"));
    // Writing 01 turns the switch on, and the detect read reports it. Nothing has been saved yet.
    QCOMPARE(readData(chain, detect), QStringLiteral("01"));
    QVERIFY(!c.flashSaved());
    // Writing 02 sets the saved flag and leaves the switch value unchanged.
    QCOMPARE(status(chain, flash("02")), QStringLiteral("00"));
    QVERIFY(c.flashSaved());
    QCOMPARE(readData(chain, detect), QStringLiteral("01")); // saving leaves the switch as it was
    QCOMPARE(status(chain, flash("00")), QStringLiteral("00"));
    QCOMPARE(readData(chain, detect), QStringLiteral("00"));
    // Writing to 3304 sets calibrationSaved.
    QCOMPARE(status(chain, writeFrame(QStringLiteral("3304"), QStringLiteral("00000000"), QStringLiteral("00"))), QStringLiteral("00"));
    QVERIFY(c.calibrationSaved());
}

void tst_SimCorrection::correctionSwitches()
{
    SimChain chain(SimChain::Config{});
    const QByteArray brightness = readFrame(QStringLiteral("3002"), QStringLiteral("a9000000"), 1);
    const QByteArray chroma = readFrame(QStringLiteral("3102"), QStringLiteral("aa000000"), 1);
    // The two reads are joined, brightness first, so "0000" means both switches are off.
    QCOMPARE(readData(chain, brightness) + readData(chain, chroma), QStringLiteral("0000"));
    QCOMPARE(status(chain, writeFrame(QStringLiteral("3002"), QStringLiteral("a9000000"), QStringLiteral("01"))), QStringLiteral("00"));
    QCOMPARE(readData(chain, brightness) + readData(chain, chroma), QStringLiteral("0100"));
    QCOMPARE(status(chain, writeFrame(QStringLiteral("3102"), QStringLiteral("aa000000"), QStringLiteral("01"))), QStringLiteral("00"));
    QCOMPARE(status(chain, writeFrame(QStringLiteral("3002"), QStringLiteral("a9000000"), QStringLiteral("00"))), QStringLiteral("00"));
    // Turning chroma on and brightness off gives "0001", and the JSON must show the same pair.
    QCOMPARE(readData(chain, brightness) + readData(chain, chroma), QStringLiteral("0001"));
    const QJsonObject json = chain.board(1).correction().toJson();
    QCOMPARE(json.value(QStringLiteral("brightnessCorrection")).toBool(), false);
    QCOMPARE(json.value(QStringLiteral("chromaCorrection")).toBool(), true);
}

QTEST_GUILESS_MAIN(tst_SimCorrection)
#include "tst_SimCorrection.moc"
