/*
 * Checks that VersionRecord parses a board's version reply, which is 40 version bytes followed by
 * typed cabinet entries and zero padding, and that it turns the result into display text. It also
 * checks that requestFrame builds the matching read, and that VersionReader sends that frame over
 * a FakeLink and reports the parsed record or a failure message through its callback. The helpers
 * in the anonymous namespace build reply data as hex text in the hardware's layout, so each row
 * can vary one entry at a time.
 */
#include <QStandardPaths>
#include <QtTest>

#include "common/ChainModel.h"
#include "common/FakeLink.h"
#include "detect/VersionReader.h"
#include "detect/VersionRecord.h"
#include "protocol/FrameCodec.h"

namespace {

// A text value as the hardware stores it: EF, high byte, low byte per character.
QString wireText(const QString &text)
{
    QString out;
    // Each character becomes three bytes, so "P" (0x0050) is written as ef0050; the EF marker is
    // added even when the high or low byte is itself EF.
    for (QChar c : text)
        out += QStringLiteral("ef") + FrameCodec::hexByte(c.unicode() >> 8) + FrameCodec::hexByte(c.unicode() & 0xFF);
    return out;
}

QString entry(int type, const QString &valueHex)
{
    // One type byte, one length byte counting value bytes, then the value: entry(1,
    // wireText("P3")) gives 01 06 ef0050ef0033, and entry(0, "") gives 0000.
    return FrameCodec::hexByte(type) + FrameCodec::hexByte(valueHex.size() / 2) + valueHex;
}

QString versions()
{
    QString out;
    // Bytes 1 to 40; parse splits them into 20 FPGA values (1..20) and 20 MCU values (21..40), so
    // the checks can tell the halves apart.
    for (int i = 1; i <= 40; ++i)
        out += FrameCodec::hexByte(i);
    return out;
}

// Entries in type order from type 0, padded with zeros to the 296 bytes of a reply.
QString record(const QString &entries)
{
    QString data = versions() + entries;
    // Fills the rest with '0' hex digits so the text is 592 characters, the 296 bytes a reply
    // carries; the padding adds no cabinet value, as the row with only types 0 and 1 shows.
    data += QString(2 * 296 - data.size(), QLatin1Char('0'));
    return data;
}

// Types 0 to 5 in order with an empty type 0; only the kind in type 1 can be changed, which the EF
// and Chinese rows use.
QString standardEntries(const QString &kind = QStringLiteral("P3"))
{
    return entry(0, QString()) + entry(1, wireText(kind)) + entry(2, wireText("12")) + entry(3, wireText("128"))
        + entry(4, wireText("64")) + entry(5, wireText("户外"));
}

} // namespace

class tst_VersionRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void parse_data();
    void parse();
    void displayText();
    void versionText_data();
    void versionText();
    void requestFrame();
    void reader_data();
    void reader();
};

void tst_VersionRecord::parse_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("expected");  // types 1..5, "-" when absent
    QTest::addColumn<QString>("error");
    // standardEntries writes a type 5 entry, yet every row expects "-" for it, so parse keeps no
    // type 5 value in cabinet.
    QTest::newRow("types 0-5 in order") << record(standardEntries()) << QStringList{"P3", "12", "128", "64", "-"}
                                        << "";
    QTest::newRow("EF inside a character") << record(standardEntries(QStringLiteral("\u00efA")))
                                           << QStringList{"\u00efA", "12", "128", "64", "-"} << "";
    QTest::newRow("Chinese type") << record(standardEntries(QStringLiteral("箱体")))
                                  << QStringList{"箱体", "12", "128", "64", "-"} << "";
    QTest::newRow("only type 0 and 1") << record(entry(0, "") + entry(1, wireText("P3")))
                                       << QStringList{"P3", "-", "-", "-", "-"} << "";
    // The entries start at type 4 instead of type 0, and without padding the data ends there;
    // nothing is stored and no error is set.
    QTest::newRow("type beyond the list, no padding") << versions() + entry(4, "")
                                                      << QStringList{"-", "-", "-", "-", "-"} << "";
    // 0109 announces nine value bytes but only three follow, so the entry is dropped without
    // setting an error.
    QTest::newRow("truncated entry") << versions() + entry(0, "") + "0109ef0050"
                                     << QStringList{"-", "-", "-", "-", "-"} << "";
    // 4142 lacks the EF marker; the error text is set and no cabinet value is kept at all, not
    // even for the other types.
    QTest::newRow("not EF-encoded") << record(entry(0, "") + entry(1, "4142"))
                                    << QStringList{"-", "-", "-", "-", "-"} << "Unicode编码错误";
}

void tst_VersionRecord::parse()
{
    QFETCH(QString, data);
    QFETCH(QStringList, expected);
    QFETCH(QString, error);
    const VersionRecord r = VersionRecord::parse(data);
    QCOMPARE(r.error, error);
    // These version checks hold for every row, the failing ones included, because the 40 version
    // bytes come before any entry.
    QCOMPARE(r.fpgaVersion.size(), 20);
    QCOMPARE(r.fpgaVersion.first(), 1);
    QCOMPARE(r.mcuVersion.first(), 21);
    QCOMPARE(r.mcuVersion.last(), 40);
    // value() with a "-" default lets an absent type compare against the "-" in expected.
    for (int t = 1; t <= 5; ++t)
        QCOMPARE(r.cabinet.value(t, QStringLiteral("-")), expected.at(t - 1));
}

void tst_VersionRecord::displayText()
{
    const VersionRecord good = VersionRecord::parse(record(standardEntries()));
    // The board number comes from the argument, the two version lists are joined as versionText
    // joins them, and the cabinet lines follow in type order 1 to 4.
    QCOMPARE(good.displayText(2),
             QStringLiteral("板卡2,FPGA版本:1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20"
                            ",MCU版本:21.22.23.24.25.26.27.28.29.30.31.32.33.34.35.36.37.38.39.40\n"
                            "箱体信息如下：\n类型：P3\n箱体ID：12\n像素列数：128\n像素行数：64"));
    // All-zero entries hold no cabinet info, so the text ends in the no-cabinet line instead of
    // the type lines.
    const VersionRecord none = VersionRecord::parse(record(QString()));
    QVERIFY(none.displayText(1).endsWith(QStringLiteral("\n当前板卡没有有效箱体信息！")));
}

void tst_VersionRecord::versionText_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("shown");
    // The rows show the rule: trailing zeros are dropped but at least two fields stay, inner zeros
    // are kept, a single field is shown alone and an empty list gives an empty text.
    const QList<int> padded = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("padding dropped") << padded << "2.1";
    QTest::newRow("two fields kept") << QList<int>{3, 0, 0, 0} << "3.0";
    QTest::newRow("all zero") << QVector<int>(20, 0).toList() << "0.0";
    QTest::newRow("inner zero kept") << QList<int>{1, 0, 3, 0, 0} << "1.0.3";
    QTest::newRow("last field used") << QList<int>{1, 2, 0, 0, 5} << "1.2.0.0.5";
    QTest::newRow("one field") << QList<int>{7} << "7";
    QTest::newRow("none") << QList<int>() << "";
}

void tst_VersionRecord::versionText()
{
    QFETCH(QList<int>, values);
    QFETCH(QString, shown);
    QCOMPARE(VersionRecord::versionText(values), shown);
}

void tst_VersionRecord::requestFrame()
{
    const QString f = VersionRecord::requestFrame(3);
    // The first 38 characters are the header, with board 03 at characters 12..13 and a length
    // field of 296 (2801, little-endian), the size of the reply that record pads to; the rest must
    // be the checksum of exactly that header.
    QCOMPARE(f.left(38), QStringLiteral("55aa000303fe0300ffffff0000000000002801"));
    QCOMPARE(FrameCodec::lengthField(f), 296);
    QCOMPARE(f.mid(38), FrameCodec::checksumText(f.left(38)));
}

void tst_VersionRecord::reader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::newRow("good") << ChainModel::reply("0303", "01", "00", record(standardEntries())) << true << ""
                          << "";
    // The versions come before the cabinet texts and stay good when a text does not decode.
    QTest::newRow("cabinet text not decodable")
        << ChainModel::reply("0303", "01", "00", record(entry(0, "") + entry(1, "4142"))) << true << ""
        << "Unicode编码错误";
    QTest::newRow("wrong code") << ChainModel::reply("0302", "01", "00", record(standardEntries())) << false
                                << "返回软件版本数据不正确" << "";
    QTest::newRow("no answer") << "" << false << "未接受到数据" << "";
}

void tst_VersionRecord::reader()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(QString, error);
    FakeLink link;
    // An empty reply string makes the link answer nothing, which drives the no-answer row into the
    // reader's timeout.
    link.responder = [reply](const QString &) { return reply.isEmpty() ? QStringList() : QStringList{reply}; };
    VersionReader reader(&link);
    // Shrinks the reader's waits so the no-answer row times out quickly.
    reader.setTimeScale(0.01);
    // gotOk starts as the opposite of the expected value, so the comparison fails unless the
    // callback really reported the outcome.
    bool done = false, gotOk = !ok;
    QString gotMessage;
    VersionRecord got;
    reader.read(1, [&](bool success, const VersionRecord &r, const QString &m) {
        done = true;
        gotOk = success;
        got = r;
        gotMessage = m;
    });
    QTRY_VERIFY(done);
    QCOMPARE(gotOk, ok);
    QCOMPARE(gotMessage, message);
    QCOMPARE(got.error, error);
    // Whatever the outcome, the reader must have written the request for the board it was asked to
    // read.
    QCOMPARE(link.written().first(), VersionRecord::requestFrame(1));
    if (ok) {
        QCOMPARE(got.fpgaVersion.first(), 1);
        QCOMPARE(got.mcuVersion.last(), 40);
        // A cabinet text that does not decode still gives success, but with no cabinet info.
        QCOMPARE(got.hasCabinetInfo(), error.isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_VersionRecord)
#include "tst_VersionRecord.moc"
