#include <QtTest>

#include "SimLink.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"
#include "support/SimTestFrames.h"

namespace {

QStringList framedReplies(const QSignalSpy &spy)
{
    ReplyFramer framer;
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out += framer.feed(FrameCodec::bytesToText(args.at(0).toByteArray()));
    return out;
}

} // namespace

class tst_SimLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void repliesComeFromTheEventLoop();
    void splitReplyArrivesInPieces();
    void closeFaultLosesTheDevice();
};

void tst_SimLink::repliesComeFromTheEventLoop()
{
    SimLink link;
    QVERIFY(link.open(QStringLiteral("sim")));
    QSignalSpy spy(&link, &ControllerLink::bytesReceived);
    // Two requests in one write, as a burst on a serial line.
    QVERIFY(link.write(SimTestFrames::detection(1) + SimTestFrames::detection(3)));
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(framedReplies(spy).size(), 2);
    const QStringList replies = framedReplies(spy);
    QCOMPARE(ReplyFields::split(replies.at(0)).board, QStringLiteral("01"));
    QCOMPARE(ReplyFields::split(replies.at(1)).board, QStringLiteral("03"));
    link.close();
    QVERIFY(!link.write(SimTestFrames::detection(1)));
}

void tst_SimLink::splitReplyArrivesInPieces()
{
    SimLink link;
    QString error;
    QVERIFY(link.addFault(QStringLiteral("split:pieces=3,gap=1,code=0303"), &error));
    QVERIFY(link.open(QString()));
    QSignalSpy spy(&link, &ControllerLink::bytesReceived);
    link.write(FrameCodec::textToBytes(FrameCodec::withChecksum(QStringLiteral("55aa000303fe0100ffffff0000000000002801"))));
    QTRY_COMPARE(spy.count(), 3);
    const QStringList replies = framedReplies(spy);
    QCOMPARE(replies.size(), 1);
    QVERIFY(FrameCodec::replyChecksumOk(replies.first()));
    QCOMPARE(ReplyFields::split(replies.first()).dataLength, 296);
}

void tst_SimLink::closeFaultLosesTheDevice()
{
    SimLink link;
    QString error;
    QVERIFY(link.addFault(QStringLiteral("close:code=0100"), &error));
    QVERIFY(link.addFault(QStringLiteral("delay:ms=50,code=5000"), &error));
    QVERIFY(link.open(QString()));
    QSignalSpy bytes(&link, &ControllerLink::bytesReceived);
    QSignalSpy lost(&link, &ControllerLink::deviceLost);
    SimTestFrames::FrameSpec read;
    read.code = QStringLiteral("5000");
    read.write = false;
    read.address = QStringLiteral("40000000");
    read.readLength = 2;
    // A delayed reply still on its way, then the frame that pulls the plug.
    link.write(SimTestFrames::bytes(read));
    link.write(SimTestFrames::detection(1));
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());
    // The same delayed read after reopening: its reply is due after the first one would
    // have been, so when it is in, the first one had its chance and must not have come.
    QVERIFY(link.open(QString()));
    link.write(SimTestFrames::bytes(read));
    QTRY_COMPARE(framedReplies(bytes).size(), 1);
    QCOMPARE(bytes.count(), 1);
}

QTEST_GUILESS_MAIN(tst_SimLink)
#include "tst_SimLink.moc"
