/*
 * Checks how replies read back from a card are turned into model values, using a fresh
 * CardConfigModel per case. The chip reply to code 0300 picks which read list follows.
 * ReadBackSequence asks for that follow-up list only once. Each reply code fills one field, or the
 * ICND2065 fields and registers when that chip is chosen. Replies that do not parse leave the
 * model exactly as it was and add one message. Two round trips are also checked: a basic batch
 * replayed as card replies and rebuilt, and a product record passed through FrameCodec's byte
 * conversion and read back.
 */
#include <QtTest>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ProductRecord.h"
#include "cardconfig/ReadBackDispatcher.h"
#include "cardconfig/ReadBackSequence.h"
#include "cardconfig/TransferBatches.h"
#include "protocol/FrameCodec.h"

using Next = ReadBackDispatcher::Next;
// Registering Next as a metatype is what lets it serve as a QTest data column in
// chipReplyChoosesNextList_data.
Q_DECLARE_METATYPE(Next)

class tst_CardReadBack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chipReplyChoosesNextList_data();
    void chipReplyChoosesNextList();
    void sequenceAsksOnce_data();
    void sequenceAsksOnce();
    void normalValues_data();
    void normalValues();
    void readBackReproducesTheBatch();
    void icnd2065Values();
    void icnd2065BlockOfWrongLength_data();
    void icnd2065BlockOfWrongLength();
    void badRepliesChangeNothing_data();
    void badRepliesChangeNothing();
    void productRecord();
};

void tst_CardReadBack::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing the model reads or writes
    // touches the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CardReadBack::chipReplyChoosesNextList_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<Next>("next");
    QTest::addColumn<int>("stack");
    QTest::newRow("general IC") << "00" << Next::NormalList << 0;
    QTest::newRow("MBI5353") << "04" << Next::NormalList << 0;
    // Only the ICND2065 reply leads to its own list; its stack index of 6 is compared as given,
    // and every case that ends reports -1.
    QTest::newRow("ICND2065") << "06" << Next::Icnd2065List << 6;
    QTest::newRow("unknown ends") << "07" << Next::End << -1;
    QTest::newRow("beyond the list ends") << "08" << Next::End << -1;
    // "07", "08" and a reply that is not hex all end the sequence; the model check below tells
    // which of them still store the chip.
    QTest::newRow("garbage ends") << "zz" << Next::End << -1;
}

void tst_CardReadBack::chipReplyChoosesNextList()
{
    QFETCH(QString, data);
    QFETCH(Next, next);
    QFETCH(int, stack);
    CardConfigModel m;
    // The model starts from defaults, so the moduleChip2 check below can compare with a fresh
    // CardConfigModel when the reply is refused.
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(m, QStringLiteral("0300"), data);
    QVERIFY(o.handled);
    QCOMPARE(o.next, next);
    QCOMPARE(o.stackIndex, stack);
    // toInt on "zz" fails and returns 0, which would pass the range check, so garbage is excluded
    // by name; values above kChip2Unknown must leave the default in place.
    if (data.toInt(nullptr, 16) <= ParamChoices::kChip2Unknown && data != QLatin1String("zz"))
        QCOMPARE(m.basic.moduleChip2, data.toInt(nullptr, 16));
    else
        QCOMPARE(m.basic.moduleChip2, CardConfigModel().basic.moduleChip2);
}

void tst_CardReadBack::sequenceAsksOnce_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("followUp");
    QTest::addColumn<bool>("ended");
    // The follow-up for a known chip is the whole read list for that chip, returned from the first
    // chip reply.
    QTest::newRow("MBI5153") << "02" << TransferBatches::normalReadList() << false;
    QTest::newRow("ICND2065") << "06" << TransferBatches::icnd2065ReadList() << false;
    // An unknown chip ends the sequence at once with nothing more to ask.
    QTest::newRow("unknown, position 7") << "07" << QStringList() << true;
}

// The normal list reads the chip again: that reply must not start another list.
void tst_CardReadBack::sequenceAsksOnce()
{
    QFETCH(QString, chip);
    QFETCH(QStringList, followUp);
    QFETCH(bool, ended);
    CardConfigModel m;
    ReadBackSequence sequence;
    QCOMPARE(sequence.start(), TransferBatches::readChipBatch());
    // The first 0300 reply is the answer to the batch start() returned; after it the sequence must
    // no longer wait for a chip.
    const ReadBackSequence::Step first = sequence.onReply(m, QStringLiteral("0300"), chip);
    QCOMPARE(first.followUp, followUp);
    QCOMPARE(first.ended, ended);
    QVERIFY(!sequence.awaitingChip());
    // A second 0300 reply, as the normal list brings, yields no follow-up and does not end the
    // sequence.
    const ReadBackSequence::Step again = sequence.onReply(m, QStringLiteral("0300"), chip);
    QVERIFY(again.followUp.isEmpty());
    QVERIFY(!again.ended);
    // Ordinary replies after the chip step still reach the model and report a change.
    QVERIFY(sequence.onReply(m, QStringLiteral("5100"), QStringLiteral("02")).changed);
}

void tst_CardReadBack::normalValues_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Plain values are the reply read as hex: 0x0e10 = 3600, 0x04 = 4.
    QTest::newRow("refresh") << "5000" << "0e10" << "refreshFreq" << "3600";
    QTest::newRow("multiplier") << "5100" << "04" << "refreshRate" << "4";
    // DCLK is the two-byte reply over 1000 with one decimal: 0x7a43 = 31299 gives "31.3", 0x07D0 =
    // 2000 gives "2.0"; GCLK below works the same, 0x0f3c = 3900 giving "3.9".
    QTest::newRow("DCLK 31.3") << "5d00" << "7a43" << "dclkFreq" << "31.3";
    QTest::newRow("DCLK 2.0") << "5d00" << "07D0" << "dclkFreq" << "2.0";
    QTest::newRow("line GCLK") << "5c01" << "0100" << "singleLineGclkCnt" << "256";
    QTest::newRow("GCLK 3.9") << "5c00" << "0f3c" << "gclkFreq" << "3.9";
    QTest::newRow("phase") << "5f00" << "0c" << "dclkPhase" << "12";
    QTest::newRow("blanking") << "5500" << "1a" << "tDead" << "26";
    QTest::newRow("doubling") << "5501" << "01" << "gclkDouble" << "true";
    QTest::newRow("new line") << "5700" << "05" << "newLine" << "5";
    QTest::newRow("gray 16") << "5200" << "10" << "grayLevels" << "16";
    // 0x0b = 11 is not taken as a gray level, yet the reply is handled with no message and the
    // "14" set before dispatch stays.
    QTest::newRow("gray 11 keeps entry") << "5200" << "0b" << "grayLevels" << "14";
    QTest::newRow("duty") << "5e00" << "4b" << "dutyRatio" << "75";
    // 0x24e5 = 9445 reads back as the label "94.45%".
    QTest::newRow("brightness") << "5800" << "24e5" << "brightness" << "94.45%";
    QTest::newRow("afterglow") << "5600" << "07" << "afterGlow" << "7";
    // The stored scan is one below the reply: 0x21 = 33 gives 32; decoding (4 to 3) and direction
    // (2 to 1) follow the same rule, while columns and rows keep the reply value.
    QTest::newRow("scan 40") << "0a00" << "21" << "scan2" << "32";
    QTest::newRow("IC amount") << "6f01" << "0120" << "connectIcAmount" << "288";
    QTest::newRow("decoding") << "0900" << "04" << "decode" << "3";
    QTest::newRow("columns") << "0c00" << "06" << "columnNum" << "6";
    QTest::newRow("rows") << "0b00" << "03" << "rowNum" << "3";
    QTest::newRow("direction") << "0d00" << "02" << "direction" << "1";
}

namespace {
// Renders the named field of the model as text, so one data table can check fields of several
// types; booleans become "true" or "false".
QString fieldText(const CardConfigModel &m, const QString &field)
{
    const BasicParams &b = m.basic;
    const QMap<QString, QString> fields{
        {"refreshFreq", b.refreshFreq}, {"refreshRate", b.refreshRate}, {"dclkFreq", b.dclkFreq},
        {"singleLineGclkCnt", b.singleLineGclkCnt}, {"gclkFreq", b.gclkFreq}, {"dclkPhase", b.dclkPhase},
        {"tDead", QString::number(b.tDead)}, {"gclkDouble", b.gclkDouble ? "true" : "false"},
        {"newLine", QString::number(b.newLine)}, {"grayLevels", b.grayLevels}, {"dutyRatio", b.dutyRatio},
        {"brightness", b.brightness}, {"afterGlow", QString::number(b.afterGlow)}, {"scan2", QString::number(b.scan2)},
        {"connectIcAmount", QString::number(b.connectIcAmount)}, {"decode", QString::number(m.module.decode)},
        {"columnNum", QString::number(m.module.columnNum)}, {"rowNum", QString::number(m.module.rowNum)},
        {"direction", QString::number(m.module.direction)}};
    // An unknown field name yields a text no expected value matches, so a misspelt row fails
    // instead of passing.
    return fields.value(field, QStringLiteral("<no such field>"));
}
} // namespace

void tst_CardReadBack::normalValues()
{
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QString, field);
    QFETCH(QString, value);
    CardConfigModel m;
    // Set before each dispatch so the "gray 11" row can show that a refused gray level keeps the
    // earlier entry.
    m.basic.grayLevels = QStringLiteral("14");
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(m, code, data);
    QVERIFY(o.handled);
    QVERIFY(o.messages.isEmpty());
    QCOMPARE(fieldText(m, field), value);
    // None of the plain codes asks for another read list.
    QCOMPARE(o.next, Next::None);
}

// A card configured from one model and read back into another yields the same batch.
void tst_CardReadBack::readBackReproducesTheBatch()
{
    CardConfigModel sent;
    sent.basic.dclkFreq = QStringLiteral("20.8");
    sent.basic.gclkFreq = QStringLiteral("25.0");
    sent.basic.dclkPhase = QStringLiteral("7");
    sent.basic.brightness = QStringLiteral("94.46%"); // 9445, whose own label reads 9444
    sent.basic.moduleChip2 = ParamChoices::kChip2Mbi5353;
    sent.basic.scan2 = ParamChoices::kScan2Lines48;
    sent.registers.setMbi5353Block(QStringLiteral("0102030405060708090a0b0c0d0e0f101112131415161718"));
    sent.registers.mbi5353Extra = QStringLiteral("BEEF");
    // Every frame of the batch becomes a card value keyed by its four-character code; a later
    // frame with the same code overwrites an earlier one.
    const QStringList frames = BasicBatch::build(sent).frames;
    QHash<QString, QString> cardValues; // code -> value written
    for (const QString &f : frames)
        cardValues.insert(f.mid(FrameCodec::kCodePos, 4), f.mid(FrameCodec::kDataPos));

    CardConfigModel read;
    // The chip batch comes first, as on a card, so the model knows the chip before the
    // chip-dependent replies are read.
    for (const QString &request : TransferBatches::readChipBatch() + TransferBatches::normalReadList()) {
        const QString code = request.mid(FrameCodec::kCodePos, 4);
        // Each code the read lists ask for must have been written by the batch, otherwise the
        // round trip would have a gap.
        QVERIFY2(cardValues.contains(code), qPrintable(code));
        const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(read, code, cardValues.value(code));
        QVERIFY2(o.handled && o.messages.isEmpty(), qPrintable(code));
    }
    // The rebuilt batch must match frame for frame, including the brightness value whose label
    // does not parse back to itself.
    QCOMPARE(BasicBatch::build(read).frames, frames);
}

void tst_CardReadBack::icnd2065Values()
{
    CardConfigModel m;
    // With ICND2065 chosen, the shared reply codes below fill the icnd fields instead of the basic
    // ones.
    m.basic.moduleChip2 = ParamChoices::kChip2Icnd2065;
    const BasicParams basicBefore = m.basic;
    QString block;
    // 141 words of four hex digits each give 564 characters, the 0x011a-byte length the
    // wrong-length test compares with; each word holds its own index.
    for (int i = 0; i < 141; ++i)
        block += QStringLiteral("%1").arg(i, 4, 16, QLatin1Char('0'));
    // The replies hold 0x30d4 = 12500, 0x0258 = 600 and 0x186a = 6250, which the checks below
    // expect as "12.5", 600 and "6.25".
    const QList<QPair<QString, QString>> replies{{"5d00", "30d4"}, {"5f00", "09"}, {"5e00", "19"}, {"5c01", "0258"},
                                                  {"5700", "03"},   {"8301", block}, {"0200", "0d"}, {"0400", "186a"}};
    for (const auto &r : replies)
        QVERIFY2(ReadBackDispatcher::dispatch(m, r.first, r.second).changed, qPrintable(r.first));
    // The basic parameters must be untouched although their codes were used.
    QCOMPARE(m.basic, basicBefore);
    QCOMPARE(m.icnd.dclkFreq, QStringLiteral("12.5"));
    QCOMPARE(m.icnd.dclkPhase, QStringLiteral("9"));
    QCOMPARE(m.icnd.dutyRatio, QStringLiteral("25"));
    QCOMPARE(m.icnd.singleLineDclkCnt, 600);
    QCOMPARE(m.icnd.newLine2, 3);
    QCOMPARE(m.icnd.deadTimeLevel, 5);
    QCOMPARE(m.icnd.deadTimeEnhance, false);
    QCOMPARE(m.icnd.freqDivCoef, QStringLiteral("6.25"));
    // The words are dealt out in turn to red, green and blue: red starts with word 0, green with
    // word 1, and blue ends with word 140 (0x8C).
    QCOMPARE(m.registers.icndRed.first(), QStringLiteral("0000"));
    QCOMPARE(m.registers.icndGreen.first(), QStringLiteral("0001"));
    QCOMPARE(m.registers.icndBlue.last(), QStringLiteral("008C"));
    QCOMPARE(m.registers.icnd2065Block(), block);
}

void tst_CardReadBack::icnd2065BlockOfWrongLength_data()
{
    QTest::addColumn<int>("chars");
    // The block must be exactly 0x011a bytes, that is 564 hex characters; one byte either way and
    // an empty reply are each refused.
    QTest::newRow("one byte short") << 0x011a * 2 - 2;
    QTest::newRow("one byte long") << 0x011a * 2 + 2;
    QTest::newRow("empty") << 0;
}

void tst_CardReadBack::icnd2065BlockOfWrongLength()
{
    QFETCH(int, chars);
    CardConfigModel m;
    m.basic.moduleChip2 = ParamChoices::kChip2Icnd2065;
    m.registers.icndRed[3] = QStringLiteral("ABCD");
    const CardConfigModel before = m;
    // A register changed before dispatch shows that a refused block overwrites no part of the
    // registers.
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(m, QStringLiteral("8301"), QString(chars, QLatin1Char('1')));
    QVERIFY(!o.changed);
    QCOMPARE(m, before);
    // The warning text must match exactly, title and body.
    QCOMPARE(o.messages, (CardMessages{{"警告", "读取ICND2065寄存器数据长度错误，请检查！"}}));
}

void tst_CardReadBack::badRepliesChangeNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::newRow("DCLK not offered") << "5d00" << "1234";
    QTest::newRow("duty not offered") << "5e00" << "33";
    QTest::newRow("scan 0") << "0a00" << "00";
    QTest::newRow("scan 35") << "0a00" << "23";
    QTest::newRow("not hex") << "5500" << "xy";
    QTest::newRow("empty") << "5700" << "";
    QTest::newRow("MBI5353 block short") << "8300" << "0102";
    QTest::newRow("IC amount one byte") << "6f01" << "10";
    // Brightness takes at most two bytes, so a three-byte reply is refused.
    QTest::newRow("brightness beyond two bytes") << "5800" << "010000";
}

void tst_CardReadBack::badRepliesChangeNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, data);
    CardConfigModel m;
    const CardConfigModel before = m;
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::dispatch(m, code, data);
    QVERIFY(o.handled);
    // Each bad reply is still handled by this page, changes nothing and yields exactly one
    // message.
    QVERIFY(!o.changed);
    QCOMPARE(o.messages.size(), 1);
    QCOMPARE(m, before);
    // Codes of other pages are left to them.
    QVERIFY(!ReadBackDispatcher::dispatch(m, QStringLiteral("0c02"), QStringLiteral("00")).handled);
}

void tst_CardReadBack::productRecord()
{
    CardConfigModel card;
    card.productType = PROD_TYPE_BNC;
    card.productBnc[size_t(ProductField::ProductType)] = QStringLiteral("小间距LED");
    card.productBnc[size_t(ProductField::ProtectionLevel)] = QStringLiteral("IP65");
    // The first product frame is turned into bytes and back, so the record is read from the text a
    // card reply would carry.
    const QString wire = FrameCodec::bytesToText(FrameCodec::textToBytes(ProductRecord::build(card).frames.first()));
    CardConfigModel page;
    page.productType = PROD_TYPE_BNC;
    // Only the data part after kDataPos is handed over, as for any reply.
    QVERIFY(ReadBackDispatcher::productRecord(page, wire.mid(FrameCodec::kDataPos)).changed);
    QCOMPARE(page.productBnc, card.productBnc);
    // Reading a BNC record leaves the HDMI product texts at their defaults.
    QCOMPARE(page.productHdmi, CardConfigModel().productHdmi);

    const CardConfigModel before = page;
    // A record that does not decode changes the page in no way and reports the Unicode warning.
    const ReadBackDispatcher::Outcome bad = ReadBackDispatcher::productRecord(page, QStringLiteral("0003ef4e"));
    QCOMPARE(page, before);
    QCOMPARE(bad.messages, (CardMessages{{"警告", "Unicode编码错误"}}));
}

QTEST_GUILESS_MAIN(tst_CardReadBack)
#include "tst_CardReadBack.moc"
