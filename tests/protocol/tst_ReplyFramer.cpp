/*
 * Drives ReplyFramer, which takes received hex text in pieces of any size and keeps unfinished
 * replies between feed calls. It returns each complete reply, lower-cased, as soon as its last
 * byte arrives. A reply starts at aa55 found at an even character offset; its length field says
 * how many data bytes follow, and six checksum characters close it. The tests cover piece
 * boundaries, garbage before a start, bad or huge lengths and reset. They also cover
 * ReplyFields::split, which cuts one reply into named fields.
 */
#include <QtTest>

#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"

namespace {

// A reply with a valid checksum: the reply sum uses the same rule as a request without "\u".
QString reply(const QString &code, const QString &data, const QString &status = QStringLiteral("00"))
{
    // There are two hex characters per data byte, so the length field counts bytes, not
    // characters.
    const int n = data.size() / 2;
    // Status and code go in after aa55, then source fe, board 01, reserved 00, destinations ff and
    // ffff, direction 00 and reserved 00. Address, length and data follow, and withChecksum
    // appends the three sum bytes.
    return FrameCodec::withChecksum(QStringLiteral("aa55") + status + code + QStringLiteral("fe0100ffffff0000")
                                    + QStringLiteral("00000000") + FrameCodec::le16(quint16(n)) + data);
}

// A 46-character connection answer: 40 characters of frame and 6 of checksum.
const QString kAck = QStringLiteral("aa55000100fe0100000000010000000000010000575600");

QStringList feedPieces(ReplyFramer &framer, const QString &stream, const QList<int> &cuts)
{
    QStringList out;
    int pos = 0;
    // Cuts are absolute character offsets in ascending order. Each piece runs from the previous
    // cut, and the tail after the last cut is fed at the end.
    for (int cut : cuts) {
        out += framer.feed(stream.mid(pos, cut - pos));
        pos = cut;
    }
    out += framer.feed(stream.mid(pos));
    return out;
}

} // namespace

class tst_ReplyFramer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pieces_data();
    void pieces();
    void byteByByte();
    void seededRandomSplits();
    void startOnlyAtByteBoundary();
    void garbledLengthResynchronises();
    void oversizedLengthWaitsUntilReset();
    void split();
};

void tst_ReplyFramer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ReplyFramer::pieces_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<QStringList>("replies");
    const QString big = reply(QStringLiteral("0c02"), QString(QStringLiteral("a5")).repeated(512));
    QTest::newRow("whole") << kAck << QList<int>{} << QStringList{kAck};
    QTest::newRow("three pieces") << kAck << QList<int>{10, 30} << QStringList{kAck};
    QTest::newRow("cut inside the length field") << kAck << QList<int>{36} << QStringList{kAck};
    // kAck has 46 characters, so a cut at 44 leaves only the last checksum byte for the second
    // piece.
    QTest::newRow("cut one byte before the end") << kAck << QList<int>{44} << QStringList{kAck};
    // aa arrives at the end of the first piece and 55 at the start of the second, so the framer
    // must hold a partial head.
    QTest::newRow("head split across pieces") << QStringLiteral("0102aa") + kAck.mid(2) << QList<int>{6}
                                              << QStringList{kAck};
    // Six characters of garbage keep the head at an even offset.
    QTest::newRow("leading garbage dropped") << QStringLiteral("00ff12") + kAck << QList<int>{20}
                                             << QStringList{kAck};
    // Replies come back lower case whatever case arrived.
    QTest::newRow("upper-case text") << kAck.toUpper() << QList<int>{} << QStringList{kAck};
    QTest::newRow("two replies in one read") << kAck + big << QList<int>{} << QStringList{kAck, big};
    QTest::newRow("second reply split") << kAck + big << QList<int>{60, 500} << QStringList{kAck, big};
    // Cut 48 lands five data bytes past the 38-character header, and cut 1000 falls inside the
    // 1024 data characters.
    QTest::newRow("0002 means 512 bytes") << big << QList<int>{44 + 4, 1000} << QStringList{big};
    // aa55 inside the data of a reply being assembled is data, not a new start.
    const QString withHeadInData = reply(QStringLiteral("0303"), QStringLiteral("aa55aa55"));
    // Cut 42 splits the data between its two aa55 pairs.
    QTest::newRow("aa55 in data") << withHeadInData << QList<int>{42} << QStringList{withHeadInData};
    QTest::newRow("no start at all") << QStringLiteral("0001020304") << QList<int>{4} << QStringList{};
}

void tst_ReplyFramer::pieces()
{
    QFETCH(QString, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(QStringList, replies);
    ReplyFramer framer;
    QCOMPARE(feedPieces(framer, stream, cuts), replies);
    // After every case no characters are held and no reply is half built, so both garbage and
    // finished replies have been cleared out.
    QCOMPARE(framer.pendingChars(), 0);
    QVERIFY(!framer.isAssembling());
}

void tst_ReplyFramer::byteByByte()
{
    const QString a = reply(QStringLiteral("0303"), QStringLiteral("0102030405"));
    const QString b = reply(QStringLiteral("0100"), QStringLiteral("00"), QStringLiteral("05"));
    const QString stream = QStringLiteral("ee") + a + b;
    ReplyFramer framer;
    QStringList got;
    for (int i = 0; i < stream.size(); i += 2) {
        // Two characters at a time, so every piece is one whole byte.
        const QStringList done = framer.feed(stream.mid(i, 2));
        // A reply is handed out the moment its last byte arrives, not later.
        if (i + 2 == 2 + a.size())
            QCOMPARE(done, QStringList{a});
        got += done;
    }
    // The leading ee is dropped, and the status-05 reply is framed like any other.
    QCOMPARE(got, (QStringList{a, b}));
}

void tst_ReplyFramer::seededRandomSplits()
{
    const QStringList expected = {
        reply(QStringLiteral("0303"), QString(QStringLiteral("3c")).repeated(296)),
        kAck,
        reply(QStringLiteral("3302"), QStringLiteral("ef4e2def6587"), QStringLiteral("11")),
    };
    // The leading aa makes the stream begin aaaa55, so the framer must pass over offset 0 and
    // start at offset 2.
    const QString stream = QStringLiteral("aa") + expected.join(QString());
    for (quint32 seed = 1; seed <= 50; ++seed) {
        QRandomGenerator rng(seed);
        QList<int> cuts;
        // Each cut lies 2 to 78 characters after the last and is always even, so every piece holds
        // whole bytes. Fixed seeds make any failing split repeatable, and the failure message
        // names the seed.
        for (int pos = 2 * rng.bounded(1, 40); pos < stream.size(); pos += 2 * rng.bounded(1, 40))
            cuts << pos;
        ReplyFramer framer;
        const QStringList got = feedPieces(framer, stream, cuts);
        if (got != expected)
            QFAIL(qPrintable(QStringLiteral("seed %1 cuts %2").arg(seed).arg(cuts.size())));
    }
}

// A match at an odd character offset would pair the nibbles of neighbouring bytes.
void tst_ReplyFramer::startOnlyAtByteBoundary()
{
    ReplyFramer framer;
    // Bytes 0a a5 5f contain "aa55" at offset 1 only.
    QCOMPARE(framer.feed(QStringLiteral("0aa55f")), QStringList{});
    // The match at an odd offset must not start a reply.
    QVERIFY(!framer.isAssembling());
    QCOMPARE(framer.feed(kAck), QStringList{kAck});

    // reset drops the leftover characters, so the next check starts from nothing.
    framer.reset();
    // Six garbage characters keep kAck at an even offset, so a single call yields it.
    QCOMPARE(framer.feed(QStringLiteral("0aa55f") + kAck), QStringList{kAck});
}

void tst_ReplyFramer::garbledLengthResynchronises()
{
    ReplyFramer framer;
    const QString garbled = QStringLiteral("aa55000100fe010000000001000000000001zz00575600");
    // zz in the length field abandons that start, and the kAck that follows is still found and
    // returned.
    QCOMPARE(framer.feed(garbled + kAck), QStringList{kAck});
    QVERIFY(!framer.isAssembling());
}

void tst_ReplyFramer::oversizedLengthWaitsUntilReset()
{
    ReplyFramer framer;
    // A corrupted length byte announces 65535 bytes: nothing completes...
    QCOMPARE(framer.feed(QStringLiteral("aa55000100fe0100000000010000000000ffff00575600") + kAck),
             QStringList{});
    // The start stays open and holds kAck's characters as data.
    QVERIFY(framer.isAssembling());
    // ...until the engine's assembly timer resets the framer; the next reply is clean.
    framer.reset();
    QCOMPARE(framer.pendingChars(), 0);
    QCOMPARE(framer.feed(kAck), QStringList{kAck});
}

void tst_ReplyFramer::split()
{
    const QString text = QStringLiteral("aa55050303fe02001234560000000000000400a1b2c3d4") + QStringLiteral("778899");
    // Fields are cut at fixed offsets. dataLength comes from length 0400 read low byte first, and
    // the six characters after the data become the checksum.
    const ReplyFields f = ReplyFields::split(text);
    QCOMPARE(f.head, QStringLiteral("aa55"));
    QCOMPARE(f.status, QStringLiteral("05"));
    QCOMPARE(f.code, QStringLiteral("0303"));
    QCOMPARE(f.source, QStringLiteral("fe"));
    QCOMPARE(f.board, QStringLiteral("02"));
    QCOMPARE(f.direction, QStringLiteral("00"));
    QCOMPARE(f.address, QStringLiteral("00000000"));
    QCOMPARE(f.length, QStringLiteral("0400"));
    QCOMPARE(f.dataLength, 4);
    QCOMPARE(f.data, QStringLiteral("a1b2c3d4"));
    QCOMPARE(f.checksum, QStringLiteral("778899"));
    // isRead holds for this reply, whose direction field is 00.
    QVERIFY(f.isRead());
    QVERIFY(f.complete);

    // Dropping the last checksum byte leaves the reply incomplete, and so does a bare head with a
    // status.
    const ReplyFields cut = ReplyFields::split(text.left(text.size() - 2));
    QVERIFY(!cut.complete);
    QVERIFY(!ReplyFields::split(QStringLiteral("aa5500")).complete);
}

QTEST_GUILESS_MAIN(tst_ReplyFramer)
#include "tst_ReplyFramer.moc"
