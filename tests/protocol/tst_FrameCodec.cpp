#include <QtTest>

#include "protocol/FrameCodec.h"

class tst_FrameCodec : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checksum_data();
    void checksum();
    void textMarkerCountsLikeItsWireByte_data();
    void textMarkerCountsLikeItsWireByte();
    void textToBytes_data();
    void textToBytes();
    void bytesToText();
    void replyChecksum_data();
    void replyChecksum();
    void lengthField_data();
    void lengthField();
    void littleEndianFields();
};

void tst_FrameCodec::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_FrameCodec::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The bytes after the head that are not zero are 01, fe, 01, 01 and 01, which add 0x102 to
    // 0x5555. That gives 0x5657, written low byte first as 575600.
    QTest::newRow("connection test") << "55aa000100fe0100000000010000000000010000" << "575600";
    QTest::newRow("upper-case digits") << "55AA000100FE0100000000010000000000010000" << "575600";
    // With nothing after the head the sum is just its starting value 0x5555; a lone digit or the
    // head by itself adds nothing.
    QTest::newRow("empty") << "" << "555500";
    QTest::newRow("one char") << "5" << "555500";
    QTest::newRow("head only") << "55aa" << "555500";
    // The first byte after the head is summed: 0x5555 + 1 = 0x5556.
    QTest::newRow("five chars: first summed pair") << "55aa01" << "565500";
    // Bytes 00 and 01, plus the lone f counted as 15, give 0x5555 + 16 = 0x5565.
    QTest::newRow("odd tail is a one-digit number") << "55aa0001f" << "655500";
    // 512 bytes of ff push the sum past 16 bits: the third checksum byte matters.
    QTest::newRow("gamma table, length 0002")
        << QStringLiteral("55aa000c02fe0100ffffff0100000000000002") + QString(QStringLiteral("ff")).repeated(512)
        << "625702";
    QTest::newRow("0203 counts \\u as ef")
        << "55aa000203fe0100ffffff01000000000008000006\\u4e2d\\u6587" << "aa5c00";
    QTest::newRow("3302 counts \\u as ef") << "55aa003302fe0100ffffff0100000000000300\\u4e2d" << "f45a00";
    // The same frame with code 0c02 has a header sum of 0x40e, and only 4e and 2d count: 0x5555 +
    // 0x489 = 0x59de.
    QTest::newRow("other codes: \\u is worth nothing")
        << "55aa000c02fe0100ffffff0100000000000300\\u4e2d" << "de5900";
}

void tst_FrameCodec::checksum()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FrameCodec::checksumText(text), expected);
    // withChecksum must produce the text followed by exactly what checksumText returns.
    QCOMPARE(FrameCodec::withChecksum(text), text + expected);
}

void tst_FrameCodec::textMarkerCountsLikeItsWireByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("product record") << "55aa000203fe0100ffffff01000000000008000006\\u4e2d\\u6587";
    QTest::newRow("3302 text") << "55aa003302fe0100ffffff0100000000000c00\\u0041\\u00ef\\u4eef\\uffff";
}

// For the two text-carrying codes the checksum must equal the sum over the bytes that
// actually go out, or the controller rejects every text frame.
void tst_FrameCodec::textMarkerCountsLikeItsWireByte()
{
    QFETCH(QString, text);
    const QString wire = FrameCodec::bytesToText(FrameCodec::textToBytes(text));
    QVERIFY(!wire.contains(QLatin1Char('\\')));
    QCOMPARE(FrameCodec::checksumText(text), FrameCodec::checksumText(wire));
}

void tst_FrameCodec::textToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "55aa0001" << QByteArray::fromHex("55aa0001");
    QTest::newRow("upper case") << "55AAEF" << QByteArray::fromHex("55aaef");
    QTest::newRow("spaces between pairs") << "55 aa 00 01" << QByteArray::fromHex("55aa0001");
    // Blanks are dropped before digits are paired, wherever they sit.
    QTest::newRow("spaces anywhere") << " 5 5a a0  0 " << QByteArray::fromHex("55aa00");
    QTest::newRow("\\u becomes ef") << "\\u4e2d" << QByteArray::fromHex("ef4e2d");
    QTest::newRow("non-hex high nibble is -16") << "\\5" << QByteArray::fromHex("f5");
    QTest::newRow("non-hex low nibble is -1") << "5u" << QByteArray::fromHex("4f");
    // A final unpaired digit produces no byte.
    QTest::newRow("odd tail dropped") << "55aa0" << QByteArray::fromHex("55aa");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("blanks only") << "   " << QByteArray();
}

void tst_FrameCodec::textToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(FrameCodec::textToBytes(text), bytes);
}

void tst_FrameCodec::bytesToText()
{
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    const QString text = FrameCodec::bytesToText(all);
    // The output is lower-case hex with no separators, the same as QByteArray::toHex for all 256
    // byte values.
    QCOMPARE(text, QString::fromLatin1(all.toHex()));
    QCOMPARE(ByteArray2String(all), text);
    // Reading that text back gives the same 256 bytes.
    QCOMPARE(FrameCodec::textToBytes(text), all);
    // The view form is upper case, with a space after every byte including the last.
    QCOMPARE(FrameCodec::bytesToViewText(QByteArray::fromHex("55aa0f")), QStringLiteral("55 AA 0F "));
}

void tst_FrameCodec::replyChecksum_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("computed");
    QTest::addColumn<quint32>("received");
    // A reply sums the same way as a request, starting at 0x5555 after its aa55 head, so the
    // connection answer also expects 575600.
    QTest::newRow("connection test answer") << "aa55000100fe0100000000010000000000010000575600" << true
                                            << 0x5657u << 0x5657u;
    // Status 05 adds 5: 0x5657 + 5 = 0x565c.
    QTest::newRow("status byte is summed") << "aa55050100fe01000000000100000000000100005c5600" << true
                                           << 0x565cu << 0x565cu;
    QTest::newRow("read data") << "aa55000303fe0100ffffff000000000000040001020304655900" << true << 0x5965u
                               << 0x5965u;
    // The received sum is still read and reported when it does not match.
    QTest::newRow("wrong sum") << "aa55000100fe0100000000010000000000010000585600" << false << 0x5657u
                               << 0x5658u;
    // Only the six characters right after the data are read as the checksum; any text after them
    // is not checked.
    QTest::newRow("extra text after checksum ignored")
        << "aa55000100fe0100000000010000000000010000575600aa55" << true << 0x5657u << 0x5657u;
    // With the checksum cut short the reply fails and both reported sums stay zero.
    QTest::newRow("truncated") << "aa55000100fe01000000000100000000000100005756" << false << 0u << 0u;
    QTest::newRow("no \\u rule for replies") << "aa55003302fe0100000000000000000000010000\\u5600" << false
                                             << 0u << 0u;
}

void tst_FrameCodec::replyChecksum()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(quint32, computed);
    QFETCH(quint32, received);
    quint32 c = 0, r = 0;
    QCOMPARE(FrameCodec::replyChecksumOk(reply, &c, &r), ok);
    QCOMPARE(c, computed);
    QCOMPARE(r, received);
}

void tst_FrameCodec::lengthField_data()
{
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<int>("length");
    QTest::newRow("0100 is one byte") << "0100" << 1;
    QTest::newRow("0002 is 512 bytes") << "0002" << 512;
    // The four characters after the first 34 are a 16-bit count, low byte first: 2801 is 0x0128 =
    // 296.
    QTest::newRow("2801 is 296 bytes") << "2801" << 296;
    QTest::newRow("ffff") << "ffff" << 0xffff;
    QTest::newRow("upper case") << "FF00" << 255;
    // Anything other than four hex digits, including a sign or a blank, yields -1.
    QTest::newRow("sign") << "-101" << -1;
    QTest::newRow("blank") << " 100" << -1;
    QTest::newRow("non-hex") << "01zz" << -1;
}

void tst_FrameCodec::lengthField()
{
    QFETCH(QString, lengthText);
    QFETCH(int, length);
    // The header is 34 characters long, so the length field ends at character 38.
    const QString header = QStringLiteral("aa55000100fe0100000000010000000000") + lengthText;
    QCOMPARE(FrameCodec::lengthField(header), length);
    // A header one character short of the full field also yields -1.
    QCOMPARE(FrameCodec::lengthField(header.left(37)), -1);
}

void tst_FrameCodec::littleEndianFields()
{
    // 1920 is 0x0780, written low byte first.
    QCOMPARE(FrameCodec::le16(1920), QStringLiteral("8007"));
    QCOMPARE(FrameCodec::le16(0x0128), QStringLiteral("2801"));
    QCOMPARE(FrameCodec::le32(0x52), QStringLiteral("52000000"));
    QCOMPARE(FrameCodec::le32(0x12345678), QStringLiteral("78563412"));
    // sumToText writes three bytes, low byte first, so 0x5657 becomes 575600.
    QCOMPARE(FrameCodec::sumToText(0x5657), QStringLiteral("575600"));
}

QTEST_GUILESS_MAIN(tst_FrameCodec)
#include "tst_FrameCodec.moc"
