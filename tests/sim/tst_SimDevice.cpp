/*
 * Drives a simulated chain of boards with request frames and checks the replies it builds and the
 * register state it keeps. Requests are built from FrameSpec values by SimTestFrames, or from hex
 * text given a checksum by FrameCodec. They are passed to SimChain::handle with a time in
 * milliseconds, and the reply bytes are fed through ReplyFramer and split into fields the way the
 * engine reads them. Each test makes its own SimChain, so values written in one row never reach
 * another. Within a test, writes and reads go to the same chain in order, and later reads show
 * what earlier writes left.
 */
#include <QtTest>

#include "SimChain.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"
#include "protocol/TextField.h"
#include "support/SimTestFrames.h"

using SimTestFrames::FrameSpec;

namespace {

// The reply bytes as the engine sees them: framed one byte at a time, checksum checked.
ReplyFields framed(const QByteArray &reply)
{
    // A fresh framer on each call, so bytes left from an earlier reply cannot join this one;
    // feeding one byte at a time makes the framer complete a reply across many small pieces.
    ReplyFramer framer;
    QStringList done;
    for (char c : reply)
        done += framer.feed(FrameCodec::bytesToText(QByteArray(1, c)));
    // Anything but exactly one complete reply with a good checksum yields a default ReplyFields,
    // so every field comparison after it fails instead of reading half a reply.
    if (done.size() != 1 || !FrameCodec::replyChecksumOk(done.first()))
        return ReplyFields();
    return ReplyFields::split(done.first());
}

// Builds a read request for one board; the board defaults to 1 and readLength is the number of
// bytes asked for.
FrameSpec read(const QString &code, const QString &receiver, const QString &address, int length, int board = 1)
{
    FrameSpec s;
    s.code = code;
    s.board = board;
    s.write = false;
    s.receiver = receiver;
    s.address = address;
    s.readLength = length;
    return s;
}

// Builds a write request; unlike read it leaves the FrameSpec direction at the struct's default,
// and data holds the bytes written.
FrameSpec write(const QString &code, const QString &receiver, const QString &address, const QByteArray &data, int board = 1)
{
    FrameSpec s;
    s.code = code;
    s.board = board;
    s.receiver = receiver;
    s.address = address;
    s.data = data;
    return s;
}

} // namespace

class tst_SimDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void detection_data();
    void detection();
    void replyEchoesTheHeader();
    void broadcast_data();
    void broadcast();
    void refusedRequests_data();
    void refusedRequests();
    void versionRecord();
    void versionRecordRejectsOverlongCabinet();
    void memory_data();
    void memory();
    void upgrade_data();
    void upgrade();
    void upgradeRebootSilence();
};

// The default chain answers boards 1 to 3; board 4 lies past its end and board 0 gets no answer,
// both checked as an empty reply.
void tst_SimDevice::detection_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("answers");
    QTest::newRow("board 1") << 1 << true;
    QTest::newRow("board 3, last of the chain") << 3 << true;
    QTest::newRow("board 4, beyond the chain") << 4 << false;
    QTest::newRow("board 0") << 0 << false;
}

void tst_SimDevice::detection()
{
    QFETCH(int, board);
    QFETCH(bool, answers);
    SimChain chain(SimChain::Config{});
    const QByteArray frame = SimTestFrames::detection(board);
    // For board 1 the built frame is also pinned against fixed hex text, so a change in
    // SimTestFrames::detection shows up here before any reply is checked.
    if (board == 1)
        QCOMPARE(FrameCodec::bytesToText(frame), QStringLiteral("55aa000100fe0100000000010000000000010000575600"));
    const QByteArray reply = chain.handle(frame, 0).reply;
    QCOMPARE(!reply.isEmpty(), answers);
    if (!answers)
        return;
    const ReplyFields f = framed(reply);
    QCOMPARE(f.head, QStringLiteral("aa55"));
    QCOMPARE(f.status, QStringLiteral("00"));
    QCOMPARE(f.code, QStringLiteral("0100"));
    // The reply repeats the requested board as one hex byte, so board 3 must come back as
    // hexByte(3).
    QCOMPARE(f.board, FrameCodec::hexByte(board));
}

void tst_SimDevice::replyEchoesTheHeader()
{
    SimChain chain(SimChain::Config{});
    // A read to board 2 with card selector 3: the first 42 hex characters (21 bytes) of the reply
    // must repeat the request's header fields and then carry the 2 data bytes read.
    FrameSpec s = read(QStringLiteral("5d00"), QStringLiteral("000000"), QStringLiteral("52000000"), 2, 2);
    s.cardSelector = 3;
    const QString reply = FrameCodec::bytesToText(chain.handle(SimTestFrames::bytes(s), 0).reply);
    // head, status, code, source, board, card byte, receiver, direction, reserved, address, length, data
    QCOMPARE(reply.left(42), QStringLiteral("aa55005d00fe0203000000000052000000020030d4"));
    QVERIFY(FrameCodec::replyChecksumOk(reply));
}

void tst_SimDevice::broadcast_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("answered");
    QTest::newRow("HDMI: applied, not answered") << int(SimChain::Product::Hdmi) << false;
    QTest::newRow("BNC: applied and answered") << int(SimChain::Product::Bnc) << true;
}

void tst_SimDevice::broadcast()
{
    QFETCH(int, product);
    QFETCH(bool, answered);
    SimChain::Config config;
    config.product = SimChain::Product(product);
    SimChain chain(config);
    // Writes 0c to register 5200 at 42000000 with board FF; the Hdmi product must apply it
    // silently, while the Bnc product applies it and answers with board ff and status 00.
    FrameSpec w = write(QStringLiteral("5200"), QStringLiteral("ffffff"), QStringLiteral("42000000"), QByteArray(1, '\x0c'));
    w.board = 0xFF;
    const QByteArray reply = chain.handle(SimTestFrames::bytes(w), 0).reply;
    QCOMPARE(!reply.isEmpty(), answered);
    if (answered) {
        const ReplyFields f = framed(reply);
        QCOMPARE(f.board, QStringLiteral("ff"));
        QCOMPARE(f.status, QStringLiteral("00"));
    }
    // Answered or not, the write must have reached every board of the default three-board chain,
    // so each one reads back 0c.
    for (int b = 1; b <= 3; ++b) {
        const auto r = chain.handle(SimTestFrames::bytes(read(QStringLiteral("5200"), QStringLiteral("ffffff"), QStringLiteral("42000000"), 1, b)), 0);
        QCOMPARE(framed(r.reply).data, QStringLiteral("0c"));
    }
}

// Three requests the chain must refuse, each paired with the status it must answer: 02, 11 and 0d.
void tst_SimDevice::refusedRequests_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("status");
    QByteArray badSum = SimTestFrames::bytes(write(QStringLiteral("5200"), QStringLiteral("ffffff"), QStringLiteral("42000000"), QByteArray(1, '\x0c')));
    // Adds one to the byte three from the end of a valid frame without recomputing the checksum,
    // so the frame no longer matches it.
    badSum[badSum.size() - 3] = char(badSum.at(badSum.size() - 3) + 1);
    QTest::newRow("request checksum wrong") << badSum << "02";
    // Hand-built frame whose direction is neither read nor write, given a valid checksum so only
    // the direction can cause the refusal.
    QByteArray direction = FrameCodec::textToBytes(FrameCodec::withChecksum(QStringLiteral("55aa005200fe0100ffffff0200420000000100") + QStringLiteral("0c")));
    QTest::newRow("direction neither read nor write") << direction << "11";
    QTest::newRow("receiving card 2 of 1") << SimTestFrames::bytes(read(QStringLiteral("5200"), QStringLiteral("000002"), QStringLiteral("42000000"), 1)) << "0d";
}

void tst_SimDevice::refusedRequests()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, status);
    SimChain chain(SimChain::Config{});
    const ReplyFields f = framed(chain.handle(frame, 0).reply);
    QCOMPARE(f.status, status);
    // A refused write leaves the register as it was.
    const auto r = chain.handle(SimTestFrames::bytes(read(QStringLiteral("5200"), QStringLiteral("ffffff"), QStringLiteral("42000000"), 1)), 0);
    QCOMPARE(framed(r.reply).data, QStringLiteral("0e"));
}

void tst_SimDevice::versionRecord()
{
    SimChain::Config config;
    BoardIdentity second;
    second.fpgaVersion = QByteArray::fromHex("030201");
    second.cabinetType = QStringLiteral("箱体A");
    second.cabinetId = QStringLiteral("42");
    second.pixelColumns = 160;
    second.pixelRows = 90;
    // Board 2 gets its own identity while board 1 keeps the default one.
    config.identities = {BoardIdentity(), second};
    SimChain chain(config);
    // The detection code's read frame: all receivers, address 0, 296 bytes.
    const QByteArray frame = FrameCodec::textToBytes(FrameCodec::withChecksum(QStringLiteral("55aa000303fe0200ffffff0000000000002801")));
    const ReplyFields f = framed(chain.handle(frame, 0).reply);
    QCOMPARE(f.code, QStringLiteral("0303"));
    QCOMPARE(f.dataLength, 296);
    // The first 20 bytes begin with this identity's fpgaVersion, 03 02 01, padded with zeros; the
    // next 20 are compared as fixed text.
    QCOMPARE(f.data.left(40), QStringLiteral("0302010000000000000000000000000000000000"));
    QCOMPARE(f.data.mid(40, 40), QStringLiteral("0103000000000000000000000000000000000000"));

    // Cut the entries the way the detection code does: EF back to "\u", then type-length-value.
    const QByteArray tlv = QByteArray::fromHex(f.data.mid(80).toLatin1());
    QStringList values;
    // Stops when fewer than two bytes remain for a type and a length, or once six values are read,
    // so zero padding after the entries is never taken as one.
    for (int pos = 0; pos + 2 <= tlv.size() && values.size() < 6;) {
        const int type = uchar(tlv.at(pos));
        const int len = uchar(tlv.at(pos + 1));
        QCOMPARE(type, values.size()); // stored in type order from type 0
        QString text;
        // Each value must pass markersFromWire and TextField::decode; the non-Latin cabinet type
        // must come back unchanged.
        QVERIFY(TextField::decode(TextField::markersFromWire(FrameCodec::bytesToText(tlv.mid(pos + 2, len))), text));
        values << text;
        pos += 2 + len;
    }
    // Types 0 to 5 must hold HDMI, the cabinet type and id, the pixel columns and rows as decimal
    // text (160, 90), and krmsim.
    QCOMPARE(values, (QStringList{QStringLiteral("HDMI"), QStringLiteral("箱体A"), QStringLiteral("42"),
                                  QStringLiteral("160"), QStringLiteral("90"), QStringLiteral("krmsim")}));
}

void tst_SimDevice::versionRecordRejectsOverlongCabinet()
{
    BoardIdentity id;
    // A 60-character description with a 40-character cabinet type must make validate report a
    // problem, and a version part of 256 must be refused with an error naming that number.
    id.description = QString(60, QLatin1Char('x'));
    id.cabinetType = QString(40, QLatin1Char('y'));
    QVERIFY(!id.validate().isEmpty());
    QByteArray version;
    QString error;
    QVERIFY(!BoardIdentity::parseVersion(QStringLiteral("1.256"), &version, &error));
    QVERIFY(error.contains(QLatin1String("256")));
}

void tst_SimDevice::memory_data()
{
    // Each row: write frames sent first, each of which must be accepted with no data, then one
    // read frame and the data it must return as hex text.
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QByteArray>("readFrame");
    QTest::addColumn<QString>("expected");

    const QString all = QStringLiteral("ffffff");
    const QByteArray gamma = QByteArray::fromHex("0001020304050607");
    QTest::newRow("write then read")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("5000"), all, QStringLiteral("40000000"), QByteArray::fromHex("0780")))}
        << SimTestFrames::bytes(read(QStringLiteral("5000"), all, QStringLiteral("40000000"), 2)) << "0780";
    // The 8 gamma bytes read with length 10 come back followed by two zero bytes.
    QTest::newRow("longer read is zero-filled")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("0c02"), all, QStringLiteral("00000000"), gamma))}
        << SimTestFrames::bytes(read(QStringLiteral("0c02"), all, QStringLiteral("00000000"), 10)) << "00010203040506070000";
    // Read with length 3, the same 8 bytes are cut to the first three.
    QTest::newRow("shorter read is cut")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("0c02"), all, QStringLiteral("00000000"), gamma))}
        << SimTestFrames::bytes(read(QStringLiteral("0c02"), all, QStringLiteral("00000000"), 3)) << "000102";
    // Rows with no writes read the chain's start-up values.
    QTest::newRow("default refresh rate")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("5000"), all, QStringLiteral("40000000"), 2)) << "0f00";
    QTest::newRow("default DCLK 12.5 MHz")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("5d00"), QStringLiteral("000000"), QStringLiteral("52000000"), 2)) << "30d4";
    QTest::newRow("default brightness, sending card")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("0002"), QStringLiteral("000000"), QStringLiteral("bb000000"), 1)) << "ff";
    // 8000 read low byte first is 0x0080, 128.
    QTest::newRow("default card width of board 2 is little-endian 128")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("3201"), all, QStringLiteral("00000000"), 2, 2)) << "8000";
    QTest::newRow("default start X of board 3")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("3801"), all, QStringLiteral("00000000"), 2, 3)) << "0001";
    // A register never written and with no start-up value reads as zeros of the requested length.
    QTest::newRow("never written, no default")
        << QList<QByteArray>{} << SimTestFrames::bytes(read(QStringLiteral("7a00"), all, QStringLiteral("10000000"), 3)) << "000000";
    // Writing 0b on board 2 leaves board 1 at its start-up value 0e.
    QTest::newRow("other board keeps its own value")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("5200"), all, QStringLiteral("42000000"), QByteArray(1, '\x0b'), 2))}
        << SimTestFrames::bytes(read(QStringLiteral("5200"), all, QStringLiteral("42000000"), 1, 1)) << "0e";
    // Written at 56000000 and read at 08000000 of the same code: with only one written place, the
    // read gets that value.
    QTest::newRow("other address of the same code, written once")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("6f01"), QStringLiteral("000000"), QStringLiteral("56000000"), QByteArray::fromHex("0020")))}
        << SimTestFrames::bytes(read(QStringLiteral("6f01"), all, QStringLiteral("08000000"), 2)) << "0020";
    // With two written addresses for 7b00, a read at a third gets zero rather than either value.
    QTest::newRow("code written at two places: no guessing")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("7b00"), all, QStringLiteral("01000000"), QByteArray(1, '\x01'))),
                             SimTestFrames::bytes(write(QStringLiteral("7b00"), all, QStringLiteral("02000000"), QByteArray(1, '\x02')))}
        << SimTestFrames::bytes(read(QStringLiteral("7b00"), all, QStringLiteral("03000000"), 1)) << "00";
    // A write to all receivers is seen by a read of receiver 000001, which gets the first two
    // gamma bytes.
    QTest::newRow("single receiver sees what all receivers got")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("0c03"), all, QStringLiteral("00000000"), gamma))}
        << SimTestFrames::bytes(read(QStringLiteral("0c03"), QStringLiteral("000001"), QStringLiteral("00000000"), 2)) << "0001";
    // Correction rows: written under "<line count + 1><row>", read under "<pixel rows><row>".
    QTest::newRow("correction row by its index")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("3302"), all, QStringLiteral("00040001"), QByteArray::fromHex("a1a2"))),
                             SimTestFrames::bytes(write(QStringLiteral("3302"), all, QStringLiteral("00040002"), QByteArray::fromHex("b1b2")))}
        << SimTestFrames::bytes(read(QStringLiteral("3302"), all, QStringLiteral("00030002"), 3)) << "b1b200";
    // Only row 0001 was written, so row 0003 reads as zeros.
    QTest::newRow("correction row never written")
        << QList<QByteArray>{SimTestFrames::bytes(write(QStringLiteral("3302"), all, QStringLiteral("00040001"), QByteArray::fromHex("a1a2")))}
        << SimTestFrames::bytes(read(QStringLiteral("3302"), all, QStringLiteral("00030003"), 2)) << "0000";
}

void tst_SimDevice::memory()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QByteArray, readFrame);
    QFETCH(QString, expected);
    SimChain chain(SimChain::Config{});
    for (const QByteArray &w : writes) {
        const ReplyFields f = framed(chain.handle(w, 0).reply);
        QCOMPARE(f.status, QStringLiteral("00"));
        QCOMPARE(f.dataLength, 0); // write replies carry no data
    }
    const ReplyFields f = framed(chain.handle(readFrame, 0).reply);
    QCOMPARE(f.status, QStringLiteral("00"));
    QCOMPARE(f.data, expected);
    // The reported length must match the data at two hex characters per byte, so 0780 means 2.
    QCOMPARE(f.dataLength, expected.size() / 2);
}

void tst_SimDevice::upgrade_data()
{
    // Each row: start code, card selector, image size, a tamper keyword for the frame list, and
    // one expected status per frame sent. With 5120-byte sections, 10241 bytes make three
    // sections, the last holding 1 byte, and five frames; 10240 make two full sections and four
    // frames.
    QTest::addColumn<QString>("startCode");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QString>("tamper"); // what to do to the frame list
    QTest::addColumn<QStringList>("statuses");

    QTest::newRow("MCU, sending card, 3 sections") << "2202" << 0 << 10241 << "" << QStringList{"00", "00", "00", "00", "00"};
    QTest::newRow("FPGA, receiving cards, 2 full sections") << "2402" << 1 << 10240 << "" << QStringList{"00", "00", "00", "00"};
    // repeat1 sends section 1 twice, giving six statuses; the duplicate is answered 00 and the
    // upgrade still completes.
    QTest::newRow("retried section is acknowledged once more") << "2302" << 0 << 10241 << "repeat1" << QStringList{"00", "00", "00", "00", "00", "00"};
    // After an out-of-order section every later frame is answered 16, even ones that would
    // otherwise be fine.
    QTest::newRow("sections out of order") << "2202" << 0 << 10241 << "swap12" << QStringList{"00", "16", "16", "16", "16"};
    QTest::newRow("end before the last section") << "2202" << 0 << 10241 << "drop3" << QStringList{"00", "00", "00", "16"};
    QTest::newRow("section without a start") << "2202" << 0 << 10241 << "drop0" << QStringList{"16", "16", "16", "16"};
    // The start frame announces 10000 bytes: the first section is taken, the second brings the
    // total to 10240, over 10000, and gets 0a, and the rest get 16.
    QTest::newRow("announced size too small") << "2202" << 0 << 10241 << "size10000" << QStringList{"00", "00", "0a", "16", "16"};
    // Announcing 10300 lets all three sections in; only the last frame is refused with 0a, where
    // 10241 bytes fall short.
    QTest::newRow("announced size too large") << "2202" << 0 << 10241 << "size10300" << QStringList{"00", "00", "00", "00", "0a"};
    // 2000000 bytes is over 1 MiB (1048576), so the start is refused with 08 and every frame after
    // it with 16.
    QTest::newRow("MCU image over 1 MiB") << "2202" << 0 << 10241 << "size2000000" << QStringList{"08", "16", "16", "16", "16"};
    // Code 2302 sent with card selector 1 is refused with 11 at the start.
    QTest::newRow("FPGA sending-card code with the receiving-card selector") << "2302" << 1 << 10241 << "" << QStringList{"11", "16", "16", "16", "16"};
    // nocount rebuilds the start frame with address 00000000 and the real size, and every frame is
    // answered 16.
    QTest::newRow("start without section count") << "2202" << 0 << 10241 << "nocount" << QStringList{"16", "16", "16", "16", "16"};
}

void tst_SimDevice::upgrade()
{
    QFETCH(QString, startCode);
    QFETCH(int, card);
    QFETCH(int, imageSize);
    QFETCH(QString, tamper);
    QFETCH(QStringList, statuses);

    // The pattern (i*7+3)&0xFF, giving 3, 10 and 17 at i = 0, 1 and 2, makes sections differ, so a
    // section stored in the wrong place would change the kept image.
    QByteArray image(imageSize, '\0');
    for (int i = 0; i < imageSize; ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    QList<QByteArray> frames = SimTestFrames::upgradeFrames(startCode, card, image, 5120);
    // Rebuilds the start frame from its first 13 bytes, the given 4-byte address, the 2 bytes that
    // followed the old address and le32(size), then recomputes the checksum; everything after byte
    // 19 of the old frame is dropped.
    auto restart = [&](const QString &address, quint32 size) {
        QString t = FrameCodec::bytesToText(frames.first());
        t = t.left(26) + address + t.mid(34, 4) + FrameCodec::le32(size);
        frames[0] = FrameCodec::textToBytes(FrameCodec::withChecksum(t));
    };
    // The frame list is changed by index before anything is sent, and index 0 is the start frame.
    if (tamper == QLatin1String("repeat1"))
        frames.insert(2, frames.at(1));
    else if (tamper == QLatin1String("swap12"))
        frames.swapItemsAt(1, 2);
    else if (tamper == QLatin1String("drop3"))
        frames.removeAt(3);
    else if (tamper == QLatin1String("drop0"))
        frames.removeAt(0);
    else if (tamper.startsWith(QLatin1String("size")))
        restart(QStringLiteral("00030000"), tamper.mid(4).toUInt());
    else if (tamper == QLatin1String("nocount"))
        restart(QStringLiteral("00000000"), quint32(imageSize));

    SimChain::Config config;
    // The sending card needs no receiving card behind it; the receiving cards need one.
    config.receivers = card == 0 ? 0 : 1;
    SimChain chain(config);
    QStringList got;
    QList<SimChain::CompletedImage> images;
    for (const QByteArray &f : frames) {
        const SimChain::Result r = chain.handle(f, 0);
        got << framed(r.reply).status;
        images += r.images;
    }
    QCOMPARE(got, statuses);
    // Only a final 00 means the upgrade finished. Then exactly one completed image must have been
    // reported, and board 1 must keep it under Mcu for 2202 and Fpga otherwise. On failure nothing
    // is kept.
    const bool ok = statuses.last() == QLatin1String("00");
    QCOMPARE(images.size(), ok ? 1 : 0);
    const auto kind = startCode == QLatin1String("2202") ? FirmwareReceiver::Kind::Mcu : FirmwareReceiver::Kind::Fpga;
    const QByteArray kept = chain.board(1).firmware(kind, FirmwareReceiver::Card(card));
    QCOMPARE(kept, ok ? image : QByteArray());
    if (ok)
        QCOMPARE(images.first().bytes, image);
}

void tst_SimDevice::upgradeRebootSilence()
{
    SimChain::Config config;
    // The upgrade frames are all sent at time 1000, so board 1 must stay silent through 5999 and
    // answer again at 6000, which is 1000 + 5000; board 2 answers throughout.
    config.resetMs = 5000;
    SimChain chain(config);
    const QList<QByteArray> frames = SimTestFrames::upgradeFrames(QStringLiteral("2202"), 0, QByteArray(100, 'x'), 5120);
    for (const QByteArray &f : frames)
        QCOMPARE(framed(chain.handle(f, 1000).reply).status, QStringLiteral("00"));
    QVERIFY(chain.handle(SimTestFrames::detection(1), 1001).reply.isEmpty());
    QVERIFY(chain.handle(SimTestFrames::detection(1), 5999).reply.isEmpty());
    QVERIFY(!chain.handle(SimTestFrames::detection(2), 1001).reply.isEmpty()); // only board 1 reboots
    QVERIFY(!chain.handle(SimTestFrames::detection(1), 6000).reply.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimDevice)
#include "tst_SimDevice.moc"
