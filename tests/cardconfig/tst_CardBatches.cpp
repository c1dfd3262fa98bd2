#include <QtTest>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/BasicTrace.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ProductRecord.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"
#include "protocol/FrameCodec.h"
#include "protocol/TextField.h"
#include "settings/AppPaths.h"

namespace {

// HDMI, MBI5353, 40-scan, values that differ from each other so a swapped frame shows.
CardConfigModel hdmiModel()
{
    // Starts from a default model and sets each basic field to a distinct value, so a frame built
    // from the wrong field shows up.
    CardConfigModel m;
    m.productType = PROD_TYPE_HDMI;
    BasicParams &b = m.basic;
    b.refreshFreq = QStringLiteral("720");
    b.refreshRate = QStringLiteral("2");
    b.dclkFreq = QStringLiteral("31.3");
    b.singleLineGclkCnt = QStringLiteral("1024");
    b.gclkFreq = QStringLiteral("3.9");
    b.dclkPhase = QStringLiteral("3");
    b.dutyRatio = QStringLiteral("50");
    b.tDead = 26;
    b.gclkDouble = true;
    b.newLine = 5;
    b.afterGlow = 7;
    b.grayLevels = QStringLiteral("14");
    b.brightness = QStringLiteral("94.46%");
    b.connectIcAmount = 16;
    b.moduleChip2 = ParamChoices::kChip2Mbi5353;
    b.scan2 = ParamChoices::kScan2Lines40;
    m.registers.mbi5353Universal = QStringList{"A001", "A002", "A003"};
    m.registers.mbi5353 = QStringList{"B001", "B002", "B003", "B004", "B005", "B006", "B007", "B008", "B009"};
    m.registers.mbi5353Extra = QStringLiteral("12AB");
    return m;
}

// Frames common to HDMI and BNC, in the order the batch emits them.
const QStringList kHead{
    "55aa005000fe0100ffffff01004000000002" "0002d0",
    "55aa005100fe0100ffffff0100420000000100" "02",
    "55aa005d00fe01000000000100520000000200" "7a43",
    "55aa005c01fe01000000000100520000000200" "0400",
    "55aa005c00fe01000000000100500000000200" "0f3c",
    "55aa005f00fe01000000000100550000000100" "03",
    "55aa005500fe0100ffffff0100460000000100" "1a",
    "55aa005501fe0100ffffff0100460000000100" "01",
    "55aa005700fe0100ffffff0100480000000100" "05",
    "55aa005200fe0100ffffff0100420000000100" "0e",
    "55aa005e00fe01000000000100540000000100" "32",
    "55aa005800fe0100ffffff01003e0000000200" "24e5",
    "55aa005600fe0100ffffff0100470000000100" "07"};

// Sent only for HDMI; the register frame joins the universal registers, then the nine per-channel
// ones, in lowercase hex.
const QStringList kHdmiOnly{
    "55aa000300fe0100ffffff0100010000000100" "04",
    "55aa000a00fe0100ffffff0100080000000100" "21",
    "55aa006f01fe01000000000100560000000200" "0010",
    "55aa008300fe01000000000100560000001800" "a001a002a003b001b002b003b004b005b006b007b008b009",
    "55aa001d04fe0100ffffff0100650000000200" "12ab"};

// DCLK 31.3 MHz, 50 %: T 16, 16 phases; GCLK 3.9 MHz: G 128.
const QStringList kClockTail{
    "55aa006000fe01000000000100560000000100" "10",
    "55aa006a00fe0100ffffff0100890000000200" "0000",
    "55aa006100fe0100ffffff0100800000000100" "08",
    "55aa006200fe0100ffffff0100810000000100" "08",
    "55aa006400fe0100ffffff0100830000000100" "08",
    "55aa006500fe0100ffffff0100840000000100" "08",
    "55aa006300fe0100ffffff0100820000000100" "00",
    "55aa006600fe0100ffffff0100850000000100" "00",
    "55aa006700fe0100ffffff0100860000000100" "40",
    "55aa006800fe0100ffffff0100870000000100" "40",
    "55aa006900fe0100ffffff0100880000000100" "00",
    "55aa006b00fe0100ffffff01008b000000010001"};

} // namespace

class tst_CardBatches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void basicBatchHdmi();
    void basicBatchBnc();
    void extendedScanValues_data();
    void extendedScanValues();
    void invalidRefreshAndGraySkipOnlyTheirFrames();
    void outOfRangeValueIsReportedNotCut();
    void icnd2065Batch();
    void icnd2065WithoutDivisionCoefficient();
    void singleParameter_data();
    void singleParameter();
    void moduleBatchAndSendOrder();
    void fixedBatches();
    void productRecordWithChinese();
    void productRecordReadBack_data();
    void productRecordReadBack();
    void productRecordMalformed_data();
    void productRecordMalformed();
    void traceAppends();
    void oneCardAddress_data();
    void oneCardAddress();
    void oneCardFramesOnlyChangeAllCards();
};

void tst_CardBatches::initTestCase()
{
    // QStandardPaths test mode points AppPaths at test locations, so the trace default path does
    // not touch real user folders.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CardBatches::basicBatchHdmi()
{
    const BatchResult r = BasicBatch::build(hdmiModel());
    QCOMPARE(r.frames, kHead + kHdmiOnly + kClockTail);
    QVERIFY(r.messages.isEmpty());
}

void tst_CardBatches::basicBatchBnc()
{
    CardConfigModel m = hdmiModel();
    m.productType = PROD_TYPE_BNC;
    const BatchResult r = BasicBatch::build(m);
    // BNC gives the HDMI batch minus the whole kHdmiOnly block.
    QCOMPARE(r.frames, kHead + kClockTail);
    QVERIFY(r.messages.isEmpty());
}

void tst_CardBatches::extendedScanValues_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("value");
    QTest::newRow("静态") << 0 << "01";
    // The value is the position plus one in hex: 0 gives 01 and 31 gives 20.
    QTest::newRow("32扫") << 31 << "20";
    QTest::newRow("40扫") << int(ParamChoices::kScan2Lines40) << "21";
    QTest::newRow("48扫") << int(ParamChoices::kScan2Lines48) << "22";
}

void tst_CardBatches::extendedScanValues()
{
    QFETCH(int, position);
    QFETCH(QString, value);
    CardConfigModel m = hdmiModel();
    m.basic.scan2 = position;
    // The scan frame is second in kHdmiOnly, so it sits right after kHead.
    QCOMPARE(BasicBatch::build(m).frames.at(kHead.size() + 1), QStringLiteral("55aa000a00fe0100ffffff0100080000000100") + value);
}

void tst_CardBatches::invalidRefreshAndGraySkipOnlyTheirFrames()
{
    CardConfigModel m = hdmiModel();
    m.basic.refreshFreq = QStringLiteral("-1");
    m.basic.grayLevels = QStringLiteral("-1");
    const BatchResult r = BasicBatch::build(m);
    QStringList expected = kHead + kHdmiOnly + kClockTail;
    // The later index is removed first so removing index 0 cannot shift it.
    expected.removeAt(9); // gray levels
    expected.removeAt(0); // visual refresh rate
    QCOMPARE(r.frames, expected);
    // The two warnings come in the order of the frames they replace.
    QCOMPARE(r.messages, (CardMessages{{"警告", "视觉刷新率配置错误,请重新配置!"}, {"警告", "灰度级数低于13,请重新配置!"}}));
}

void tst_CardBatches::outOfRangeValueIsReportedNotCut()
{
    CardConfigModel m = hdmiModel();
    // 300 does not fit the one-byte field that carries 26 as 1a, so that frame must be dropped,
    // never truncated.
    m.basic.tDead = 300;
    const BatchResult r = BasicBatch::build(m);
    QCOMPARE(r.frames.size(), (kHead + kHdmiOnly + kClockTail).size() - 1);
    for (const QString &f : r.frames)
        QVERIFY(!f.startsWith(QLatin1String("55aa005500")));
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(r.messages.first().text.contains(QLatin1String("300")));
}

void tst_CardBatches::icnd2065Batch()
{
    CardConfigModel m;
    m.basic.moduleChip2 = ParamChoices::kChip2Icnd2065;
    Icnd2065Params &c = m.icnd;
    c.dclkFreq = QStringLiteral("12.5");
    c.dclkPhase = QStringLiteral("4");
    c.dutyRatio = QStringLiteral("25");
    c.singleLineDclkCnt = 600;
    c.newLine = 9;
    c.newLine2 = 3;
    c.deadTimeLevel = 5;
    c.deadTimeEnhance = false;
    c.freqDivCoef = QStringLiteral("6.25");
    m.registers.icndRed[0] = QStringLiteral("1111");
    m.registers.icndGreen[0] = QStringLiteral("2222");
    m.registers.icndBlue[46] = QStringLiteral("BBBB");
    const BatchResult r = BasicBatch::build(m);
    QVERIFY(r.messages.isEmpty());
    // A default model with the ICND2065 chip gives 12 frames: six settings, one register block and
    // five more.
    QCOMPARE(r.frames.size(), 12);
    QCOMPARE(r.frames.mid(0, 6), (QStringList{
        "55aa000300fe0100ffffff0100010000000100" "06",
        "55aa005d00fe01000000000100520000000200" "30d4",
        "55aa005f00fe01000000000100550000000100" "04",
        "55aa005e00fe01000000000100540000000100" "19",
        "55aa005c01fe01000000000100520000000200" "0258",
        "55aa005700fe0100ffffff0100480000000100" "03"}));
    const QString block = r.frames.at(6);
    QVERIFY(block.startsWith(QLatin1String("55aa008301fe0100ffffff0100650000001a01111122220000")));
    QVERIFY(block.endsWith(QLatin1String("bbbb")));
    // The length field is 0x011a, and the text is the 38 header digits plus two digits per data
    // byte; unset register slots are sent as 0000.
    QCOMPARE(block.size(), 38 + 0x011a * 2);
    QCOMPARE(FrameCodec::lengthField(block), 0x011a);
    QCOMPARE(r.frames.mid(7), (QStringList{
        "55aa006100fe0100ffffff0100800000000100" "0a",
        "55aa006200fe0100ffffff0100810000000100" "1e",
        "55aa006b00fe0100ffffff01008b000000010001",
        "55aa000200fe0100ffffff0100480000000100" "0d",
        "55aa000400fe01000000000100520000000200" "186a"}));
    // Enhancement on clears bit 3.
    m.icnd.deadTimeEnhance = true;
    // Frame 10 is the dead-time frame: 0d with enhancement off becomes 05 with it on, clearing the
    // bit of value 8.
    QVERIFY(BasicBatch::build(m).frames.at(10).endsWith(QLatin1String("05")));
}

void tst_CardBatches::icnd2065WithoutDivisionCoefficient()
{
    CardConfigModel m;
    m.basic.moduleChip2 = ParamChoices::kChip2Icnd2065;
    m.icnd.freqDivCoef.clear();
    const BatchResult r = BasicBatch::build(m);
    // Without a division coefficient only the last frame is left out, leaving 11, and one warning
    // is added.
    QCOMPARE(r.frames.size(), 11);
    QVERIFY(!r.frames.last().startsWith(QLatin1String("55aa000400")));
    QCOMPARE(r.messages, (CardMessages{{"警告", "请先配置正确的分频系数R，\n再发送数据!"}}));
}

void tst_CardBatches::singleParameter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("frame");
    // The type column is the index into the ten parameter types; scan is taken from module.scan.
    QTest::newRow("扫描方式 from comboBox_scan") << 0 << "55aa000a00fe0100ffffff0100080000000100" "10";
    QTest::newRow("DCLK频率") << 1 << "55aa005d00fe01000000000100520000000200" "7a43";
    QTest::newRow("DCLK相位") << 2 << "55aa005f00fe01000000000100550000000100" "03";
    QTest::newRow("余晖控制结束时刻") << 3 << "55aa005600fe0100ffffff0100470000000100" "07";
    QTest::newRow("刷新倍率") << 4 << "55aa005100fe0100ffffff0100420000000100" "02";
    QTest::newRow("灰度级数 at 0x43") << 5 << "55aa005200fe0100ffffff0100430000000100" "0e";
    QTest::newRow("GCLK频率") << 6 << "55aa005c00fe01000000000100500000000200" "0f3c";
    QTest::newRow("DCLK占空比") << 7 << "55aa005e00fe01000000000100540000000100" "32";
    QTest::newRow("行消隐时间") << 8 << "55aa005500fe0100ffffff0100460000000100" "1a";
    QTest::newRow("换行时刻") << 9 << "55aa005700fe0100ffffff0100480000000100" "05";
}

void tst_CardBatches::singleParameter()
{
    QFETCH(int, type);
    QFETCH(QString, frame);
    CardConfigModel m = hdmiModel();
    // Module scan 15 gives 10 in the scan frame, the same position-plus-one rule as in the basic
    // batch.
    m.module.scan = 15;
    QCOMPARE(ParamChoices::parTypes().size(), 10);
    const BatchResult r = BasicBatch::singleParameter(m, BasicBatch::ParType(type));
    QCOMPARE(r.frames, QStringList{frame});
    m.basic.grayLevels = QStringLiteral("-1");
    // Only gray levels depend on the invalid value, so only type 5 is expected to produce no
    // frame.
    if (type == 5)
        QVERIFY(BasicBatch::singleParameter(m, BasicBatch::ParType(type)).frames.isEmpty());
}

void tst_CardBatches::moduleBatchAndSendOrder()
{
    CardConfigModel m = hdmiModel();
    ModuleParams &mod = m.module;
    // Each module field is distinct so a swapped frame is visible.
    mod.chip = 2;
    mod.oePolarity = 1;
    mod.chipAmount = 12;
    mod.dataGroupNum = 8;
    mod.columnNum = 4;
    mod.rowNum = 10;
    mod.dataGroupWidth = 64;
    mod.dataGroupHeight = 8;
    mod.xnum = 128;
    mod.ynum = 64;
    mod.decode = 1;
    mod.scan = 7;
    mod.direction = 3;
    QCOMPARE(TransferBatches::moduleBatch(m).frames, (QStringList{
        "55aa000300fe0100ffffff0100010000000100" "02",
        "55aa000400fe0100ffffff0100020000000100" "01",
        "55aa001100fe0100ffffff0100020000000100" "0c",
        "55aa000800fe0100ffffff0100060000000200" "0140",
        "55aa000801fe0100ffffff0100060000000100" "40",
        "55aa000803fe0100ffffff0100060000000100" "08",
        "55aa000600fe0100ffffff0100040000000100" "80",
        "55aa000700fe0100ffffff0100050000000100" "40",
        "55aa000900fe0100ffffff0100070000000100" "02",
        "55aa000a00fe0100ffffff0100080000000100" "08",
        "55aa000c00fe0100ffffff01000a0000000100" "04",
        "55aa000b00fe0100ffffff0100090000000100" "0a",
        "55aa000d00fe0100ffffff01000b0000000100" "04"}));
    const QStringList basic = BasicBatch::build(m).frames;
    // The module config batch is the module frames followed by the basic batch.
    QCOMPARE(TransferBatches::moduleConfigBatch(m).frames, TransferBatches::moduleBatch(m).frames + basic);
    const QStringList send = TransferBatches::sendBatch(m).frames;
    QCOMPARE(send.size(), basic.size() + 1);
    QVERIFY(send.first().startsWith(QLatin1String("55aa000203")));
    // The send batch puts one extra frame in front of the basic batch; its prefix matches the
    // product record frame tested below.
    QCOMPARE(send.mid(1), basic);
}

void tst_CardBatches::fixedBatches()
{
    const QStringList solidify{"55aa004001fe0100000000010070000000010000", "55aa004001fe0100000000010070000000010001",
                               "55aa004101fe0100ffffff0100e0000000010000", "55aa004101fe0100ffffff0100e0000000010001"};
    QCOMPARE(TransferBatches::solidifyBatch(), solidify);
    QCOMPARE(TransferBatches::cardInitBatch(), QStringList{"55aa008000fe0100ffffff010000000000010000"});
    QCOMPARE(TransferBatches::readChipBatch(), QStringList{"55aa000300fe0100ffffff0000010000000100"});
    // The normal read list has 18 frames and the ICND2065 list has 9.
    QCOMPARE(TransferBatches::normalReadList().size(), 18);
    const QStringList icnd = TransferBatches::icnd2065ReadList();
    QCOMPARE(icnd.size(), 9);
    QCOMPARE(icnd.last(), QStringLiteral("55aa000c02fe0100ffffff0000000000000002"));
    for (const QString &f : TransferBatches::normalReadList() + icnd) {
        // Read frames are header only, 38 digits, with 00 in the direction field.
        QCOMPARE(f.size(), 38);
        QCOMPARE(f.mid(FrameCodec::kDirectionPos, 2), QStringLiteral("00"));
    }
}

void tst_CardBatches::productRecordWithChinese()
{
    CardConfigModel m;
    // Leading and trailing spaces are expected to be trimmed, so the record holds the 4 characters
    // of the trimmed text.
    m.productHdmi[size_t(ProductField::ProductType)] = QStringLiteral("  LED屏 ");
    m.productHdmi[size_t(ProductField::PixelInterval)] = QStringLiteral("P3");
    // HDMI builds its record from productHdmi only, so this BNC text must not appear.
    m.productBnc[size_t(ProductField::PixelInterval)] = QStringLiteral("ignored for HDMI");
    const BatchResult r = ProductRecord::build(m);
    const QString frame = QStringLiteral("55aa000203fe0100ffffff010000000000" "1600"
                                         "000c\\u004c\\u0045\\u0044\\u5c4f"
                                         "0206\\u0050\\u0033");
    // Each record is a type byte, a length byte and text: 4 characters of 3 wire bytes each give
    // 0c, and 2 characters give 06, making 2 + 12 + 2 + 6 = 22, the 0x16 length.
    QCOMPARE(r.frames, QStringList{frame});
    // On the wire every "\u" is the byte EF, and the checksum counts it so.
    const QByteArray bytes = FrameCodec::textToBytes(frame);
    // 19 header bytes plus the 22 data bytes.
    QCOMPARE(bytes.size(), 19 + 0x16);
    QCOMPARE(bytes.mid(19, 5), QByteArray::fromHex("000cef004c"));
    // The sum starts at 0x5555 and counts every byte after the first two.
    quint32 sum = 0x5555;
    for (int i = 2; i < bytes.size(); ++i)
        sum += quint8(bytes.at(i));
    QCOMPARE(FrameCodec::requestSum(frame), sum);

    m.productType = PROD_TYPE_BNC;
    // Switched to BNC, the pixel interval comes from productBnc: 16 characters times 3 bytes is
    // 0x30.
    QVERIFY(ProductRecord::build(m).frames.first().endsWith(QLatin1String("0230") + TextField::encode(QStringLiteral("ignored for HDMI"))));
}

void tst_CardBatches::productRecordReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("chinese") << QStringLiteral("户外全彩压铸铝箱体");
    // Decoding must not take an EF byte inside a character's code for the marker.
    QTest::newRow("EF inside a character") << QStringLiteral("naïve 仯");
}

void tst_CardBatches::productRecordReadBack()
{
    QFETCH(QString, text);
    CardConfigModel m;
    m.productHdmi[size_t(ProductField::BoxMaterial)] = text;
    m.productHdmi[size_t(ProductField::Power)] = QStringLiteral("800W");
    const QString frame = ProductRecord::build(m).frames.first();
    // What the engine hands over: the reply data as hex text, "\u" having travelled as EF.
    const QString data = FrameCodec::bytesToText(FrameCodec::textToBytes(frame.mid(FrameCodec::kDataPos)));
    ProductTexts texts;
    // Slot 0 holds a stale value that a successful decode must clear, since the expected texts
    // leave it empty.
    texts[0] = QStringLiteral("stale");
    QVERIFY(ProductRecord::decode(data, texts, nullptr));
    ProductTexts expected;
    expected[size_t(ProductField::BoxMaterial)] = text;
    expected[size_t(ProductField::Power)] = QStringLiteral("800W");
    QCOMPARE(texts, expected);
}

void tst_CardBatches::productRecordMalformed_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("length past the end") << "0009ef004c";
    QTest::newRow("no marker") << "0003004c00";
    QTest::newRow("type out of range") << "0f03ef004c";
    QTest::newRow("odd text") << "0003ef004";
}

void tst_CardBatches::productRecordMalformed()
{
    QFETCH(QString, data);
    ProductTexts texts;
    texts[3] = QStringLiteral("kept");
    const ProductTexts before = texts;
    CardMessage message;
    QVERIFY(!ProductRecord::decode(data, texts, &message));
    // On any malformed input the texts stay exactly as they were and one message is produced.
    QCOMPARE(texts, before);
    QCOMPARE(message, (CardMessage{"警告", "Unicode编码错误"}));
}

void tst_CardBatches::traceAppends()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(BasicTrace::fileName());
    QVERIFY(BasicTrace::append({"a1", "b2"}, path, nullptr));
    QVERIFY(BasicTrace::append({"c3"}, path, nullptr));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // The second call appends after the first rather than overwriting, one line per frame.
    QCOMPARE(f.readAll(), QByteArray("a1\nb2\nc3\n"));
    CardMessage message;
    // A path inside a folder that does not exist fails and reports through the message.
    QVERIFY(!BasicTrace::append({"x"}, dir.filePath("missing/folder/MBI5353.txt"), &message));
    QCOMPARE(message, (CardMessage{"提示", "不能打开"}));
    QVERIFY(BasicTrace::defaultPath().startsWith(AppPaths::traceDir()));
}

void tst_CardBatches::oneCardAddress_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("receiver"); // empty: refused
    QTest::newRow("first card") << 1 << 1 << "010100";
    // The card number goes low byte first: 0x1234 is written as 3412 after the port byte.
    QTest::newRow("card number low byte first") << 4 << 0x1234 << "043412";
    QTest::newRow("last card") << 2 << 65535 << "02ffff";
    QTest::newRow("port 0") << 0 << 1 << "";
    QTest::newRow("port 5") << 5 << 1 << "";
    QTest::newRow("card 0") << 1 << 0 << "";
    QTest::newRow("card over 16 bits") << 1 << 65536 << "";
}

void tst_CardBatches::oneCardAddress()
{
    QFETCH(int, port);
    QFETCH(int, card);
    QFETCH(QString, receiver);
    const QString frame = QStringLiteral("55aa000300fe0100ffffff0100010000000100") + QStringLiteral("07");
    const QStringList out = SingleCardFrames::readdress({frame}, port, card);
    if (receiver.isEmpty()) {
        QVERIFY(!SingleCardFrames::validAddress(port, card));
        // An invalid port or card re-addresses nothing and returns an empty list.
        QCOMPARE(out, QStringList());
        return;
    }
    QCOMPARE(SingleCardFrames::receiverText(port, card), receiver);
    // The receiver text replaces the broadcast ffffff field; the rest of the frame stays the same.
    QCOMPARE(out, QStringList{QStringLiteral("55aa000300fe0100") + receiver + QStringLiteral("0100010000000100") + "07"});
}

// Frames for the sending card itself, already addressed or too short to hold a receiver pass
// as they are; the page's read list is re-addressed whole.
void tst_CardBatches::oneCardFramesOnlyChangeAllCards()
{
    // The last frame has its broadcast field in uppercase, which is still re-addressed.
    const QStringList frames{QStringLiteral("55aa000100fe010000000001000000000001000"),
                             QStringLiteral("55aa000300fe0100000001000001000000010000"),
                             QStringLiteral("55aa0003"),
                             QStringLiteral("55aa000300fe0100FFFFFF0000010000000100")};
    const QStringList want{frames.at(0), frames.at(1), frames.at(2),
                           QStringLiteral("55aa000300fe0100030200000001000000010" "0")};
    QCOMPARE(SingleCardFrames::readdress(frames, 3, 2), want);

    const QStringList list = TransferBatches::normalReadList();
    const QStringList one = SingleCardFrames::readdress(list, 1, 7);
    QCOMPARE(one.size(), list.size());
    for (int i = 0; i < list.size(); ++i) {
        QString expected = list.at(i);
        // Only broadcast receivers at offset 16 are replaced; frames with any other receiver are
        // expected unchanged.
        if (expected.mid(16, 6) == QLatin1String("ffffff"))
            expected.replace(16, 6, QStringLiteral("010700"));
        QCOMPARE(one.at(i), expected);
    }
    // At least one frame of the read list must really change.
    QVERIFY(one != list);
}

QTEST_GUILESS_MAIN(tst_CardBatches)
#include "tst_CardBatches.moc"
