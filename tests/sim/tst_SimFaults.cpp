/*
 * Checks request-side framing and the fault rules of the simulator. RequestFramer must cut a byte
 * stream fed in random pieces back into the original requests. FaultInjector parses rule strings
 * with addRule, decides per request code with plan, and changes a reply with apply and split. Each
 * test builds a fresh injector, because the ruleScope rows show rules keeping counts across plan
 * calls.
 */
#include <QtTest>

#include "FaultInjector.h"
#include "RequestFramer.h"
#include "SimChain.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"
#include "support/SimTestFrames.h"

class tst_SimFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void requestFramingInRandomSplits();
    void ruleSyntax_data();
    void ruleSyntax();
    void ruleScope_data();
    void ruleScope();
    void probabilityFollowsTheSeed();
    void replyFaults_data();
    void replyFaults();
};

void tst_SimFaults::requestFramingInRandomSplits()
{
    SimTestFrames::FrameSpec w;
    w.code = QStringLiteral("5000");
    w.address = QStringLiteral("40000000");
    w.data = QByteArray::fromHex("0f00");
    SimTestFrames::FrameSpec r = w;
    r.write = false;
    r.readLength = 0x0128; // asks for 296 bytes, carries none
    // The correction read's start frame: a read that carries one data byte.
    const QByteArray readWithData = FrameCodec::textToBytes(
        FrameCodec::withChecksum(QStringLiteral("55aa003202fe0100ffffff000000030000010002")));
    const QList<QByteArray> frames{SimTestFrames::bytes(w), SimTestFrames::bytes(r), readWithData,
                                   SimTestFrames::detection(2)};
    // Bytes outside any request, one of them a reply head the framer must not take.
    const QByteArray stream = QByteArray::fromHex("00aa55") + frames.at(0) + frames.at(1) + QByteArray::fromHex("13") + frames.at(2) + frames.at(3);

    // Twenty seeds give twenty splits with pieces of 1 to 29 bytes, since bounded excludes 30.
    // Each split must give back the four frames, drop exactly the 4 stray bytes (00 aa 55 and 13)
    // and leave nothing pending.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        RequestFramer framer;
        QList<QByteArray> got;
        for (int pos = 0; pos < stream.size();) {
            const int len = int(random.bounded(1, 30));
            got += framer.feed(stream.mid(pos, len));
            pos += len;
        }
        QCOMPARE(got, frames);
        QCOMPARE(framer.droppedBytes(), qint64(4));
        QCOMPARE(framer.pendingBytes(), 0);
    }
}

void tst_SimFaults::ruleSyntax_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("ok");
    // A rule is a kind, optionally followed by a colon and comma-separated key=value pairs; each
    // row says whether addRule must accept it.
    QTest::newRow("plain kind") << "drop" << true;
    QTest::newRow("scoped and counted") << "checksum:code=0303,count=1" << true;
    QTest::newRow("status in hex") << "status:ack=0x11,code=*" << true;
    QTest::newRow("split with gap") << "split:pieces=3,gap=20,prob=0.5,skip=2" << true;
    QTest::newRow("unknown kind") << "explode" << false;
    QTest::newRow("code not 4 hex digits") << "drop:code=303" << false;
    QTest::newRow("status without ack") << "status" << false;
    // ack=300 does not fit in a byte and is refused, while ack=0x11 in hex is accepted.
    QTest::newRow("ack beyond a byte") << "status:ack=300" << false;
    QTest::newRow("no pieces") << "split:pieces=0" << false;
    QTest::newRow("probability above 1") << "drop:prob=2" << false;
    QTest::newRow("key of another kind") << "drop:ms=5" << false;
    QTest::newRow("not a number") << "delay:ms=soon" << false;
}

void tst_SimFaults::ruleSyntax()
{
    QFETCH(QString, frame);
    QFETCH(bool, ok);
    FaultInjector faults;
    QString error;
    // A refused rule must set an error and add no rule; an accepted one must leave the error empty
    // and add exactly one.
    QCOMPARE(faults.addRule(frame, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(faults.rules().size(), ok ? 1 : 0);
}

void tst_SimFaults::ruleScope_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("dropped"); // one character per frame: x faulty, . clean
    // Five plan calls with these codes; x marks a call whose plan applied something.
    const QStringList codes{"0100", "0303", "0303", "5000", "0303"};
    QTest::newRow("every frame") << "drop" << codes << "xxxxx";
    QTest::newRow("one code") << "drop:code=0303" << codes << ".xx.x";
    QTest::newRow("one code, once") << "drop:code=0303,count=1" << codes << ".x...";
    QTest::newRow("skip the first two") << "drop:skip=2" << codes << "..xxx";
    // The first 0303 is skipped and the second is faulted, which uses up the count of 1.
    QTest::newRow("second of a code only") << "drop:code=0303,skip=1,count=1" << codes << "..x..";
    // after=3 lets three frames pass and faults only the fourth.
    QTest::newRow("close after three frames") << "close:after=3" << codes << "...x.";
}

void tst_SimFaults::ruleScope()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, codes);
    QFETCH(QString, dropped);
    FaultInjector faults;
    QString error;
    QVERIFY(faults.addRule(frame, &error));
    QString got;
    for (const QString &c : codes)
        got += faults.plan(c).applied.isEmpty() ? QLatin1Char('.') : QLatin1Char('x');
    QCOMPARE(got, dropped);
}

void tst_SimFaults::probabilityFollowsTheSeed()
{
    // The same seed must give the same 64-draw pattern, prob 0.5 must show both outcomes, and seed
    // 8 must give a different pattern.
    auto run = [](quint32 seed) {
        FaultInjector faults(seed);
        QString error;
        faults.addRule(QStringLiteral("drop:prob=0.5"), &error);
        QString s;
        for (int i = 0; i < 64; ++i)
            s += faults.plan(QStringLiteral("0100")).drop ? QLatin1Char('x') : QLatin1Char('.');
        return s;
    };
    const QString a = run(7);
    QCOMPARE(run(7), a);
    QVERIFY(a.contains(QLatin1Char('x')) && a.contains(QLatin1Char('.')));
    QVERIFY(run(8) != a);
}

void tst_SimFaults::replyFaults_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("checksumOk");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("direction");
    QTest::newRow("checksum") << "checksum" << false << "00" << "00";
    // ack=17 is decimal, so the status reads 11 in hex.
    QTest::newRow("status, checksum kept right") << "status:ack=17" << true << "11" << "00";
    QTest::newRow("direction, checksum kept right") << "direction" << true << "00" << "01";
    QTest::newRow("garbage before the reply") << "garbage:bytes=9" << true << "00" << "00";
    QTest::newRow("pieces") << "split:pieces=4" << true << "00" << "00";
}

void tst_SimFaults::replyFaults()
{
    QFETCH(QString, frame);
    QFETCH(bool, checksumOk);
    QFETCH(QString, status);
    QFETCH(QString, direction);
    SimChain chain(SimChain::Config{});
    SimTestFrames::FrameSpec r;
    r.code = QStringLiteral("5200");
    r.write = false;
    r.address = QStringLiteral("42000000");
    r.readLength = 1;
    // The clean reply is a one-byte read of 5200 at 42000000 whose data is 0e; every fault must
    // still let it frame as exactly one reply with that data intact.
    const QByteArray clean = chain.handle(SimTestFrames::bytes(r), 0).reply;

    // A fixed seed keeps the plan the same on every run.
    FaultInjector faults(3);
    QString error;
    QVERIFY(faults.addRule(frame, &error));
    const FaultInjector::Plan plan = faults.plan(r.code);
    const QByteArray faulty = faults.apply(clean, plan);
    ReplyFramer framer;
    QStringList replies;
    // The faulty bytes are cut into plan.pieces parts and fed in order, so ReplyFramer must join
    // split replies and skip garbage bytes in front.
    for (const QByteArray &piece : FaultInjector::split(faulty, plan.pieces))
        replies += framer.feed(FrameCodec::bytesToText(piece));
    QCOMPARE(replies.size(), 1);
    QCOMPARE(FrameCodec::replyChecksumOk(replies.first()), checksumOk);
    const ReplyFields f = ReplyFields::split(replies.first());
    QCOMPARE(f.status, status);
    QCOMPARE(f.direction, direction);
    QCOMPARE(f.data, QStringLiteral("0e"));
    // garbage:bytes=9 must add exactly 9 bytes.
    if (frame.startsWith(QLatin1String("garbage")))
        QCOMPARE(faulty.size(), clean.size() + 9);
}

QTEST_GUILESS_MAIN(tst_SimFaults)
#include "tst_SimFaults.moc"
