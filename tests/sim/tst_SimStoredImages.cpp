/*
 * Exercises the simulator's stored-picture slots with header (4300), row section (4301) and end
 * (4302) frames sent one at a time to a default SimChain, each checked through its reply status.
 * Read frames of the same codes bring the header and rows back, and the board's storedImages JSON
 * shows what the slot holds. The refusal rows first store a 2 x 2 picture in slot 3, then send bad
 * frames, check that only the last one is refused with the expected status, and that accepted
 * frames of an unfinished picture leave slot 3's picture in place.
 */
#include <QJsonObject>
#include <QtTest>

#include "SimChain.h"
#include "support/SimTestFrames.h"
#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"

// The simulator's picture slots, driven with frames spelled out here (not by the program's
// builders), so a fault shared by builder and simulator cannot hide.
namespace {

using SimTestFrames::FrameSpec;

// The address is the slot byte, a zero byte and the section index as four hex digits: slot 3,
// index 1 gives "03000001". Read frames pass write = false and a byte count to read, with no data.
QByteArray frame(const QString &code, int slot, int index, const QString &data, bool write = true, int readLength = 0)
{
    FrameSpec s;
    s.code = code;
    s.write = write;
    s.receiver = QStringLiteral("000000");
    s.address = QStringLiteral("%1").arg(slot, 2, 16, QLatin1Char('0')) + QStringLiteral("00")
        + QStringLiteral("%1").arg(index, 4, 16, QLatin1Char('0'));
    s.data = QByteArray::fromHex(data.toLatin1());
    s.readLength = readLength;
    return SimTestFrames::bytes(s);
}

ReplyFields exchange(SimChain &chain, const QByteArray &request)
{
    ReplyFramer framer;
    const QStringList done = framer.feed(FrameCodec::bytesToText(chain.handle(request, 0).reply));
    // Anything but exactly one complete reply with a good checksum returns a default ReplyFields
    // instead of splitting a bad reply.
    if (done.size() != 1 || !FrameCodec::replyChecksumOk(done.first()))
        return ReplyFields();
    return ReplyFields::split(done.first());
}

// 2 x 2, one row a section, start-up: header, rows, end.
const QString kHeader = QStringLiteral("0200" "0200" "01" "00" "0100" "0c000000");
// A row is 2 pixels of 3 bytes; the header's size field "0c000000" is 12 = 2 * 2 * 3, the whole
// picture.
const QString kRow0 = QStringLiteral("010203040506");
const QString kRow1 = QStringLiteral("0708090a0b0c");

} // namespace

class tst_SimStoredImages : public QObject
{
    Q_OBJECT
private slots:
    void storesAndReadsBack();
    void refusedFramesChangeNothing_data();
    void refusedFramesChangeNothing();
};

void tst_SimStoredImages::storesAndReadsBack()
{
    SimChain chain(SimChain::Config{});
    // A slot with nothing stored reads back as 12 zero bytes, 24 hex characters.
    QCOMPARE(exchange(chain, frame("4300", 3, 0, QString(), false, 12)).data, QString(24, QLatin1Char('0')));
    // Header at index 0, rows at indices 0 and 1, and the end frame at index 2, one past the last
    // row.
    for (const QByteArray &f : {frame("4300", 3, 0, kHeader), frame("4301", 3, 0, kRow0), frame("4301", 3, 1, kRow1),
                                frame("4302", 3, 2, "01")})
        QCOMPARE(exchange(chain, f).status, QStringLiteral("00"));
    QCOMPARE(exchange(chain, frame("4300", 3, 0, QString(), false, 12)).data, kHeader);
    QCOMPARE(exchange(chain, frame("4301", 3, 1, QString(), false, 6)).data, kRow1);
    // Another slot stays empty.
    QCOMPARE(exchange(chain, frame("4300", 4, 0, QString(), false, 12)).data, QString(24, QLatin1Char('0')));
    // The JSON is keyed by the slot number as text, with the size and the "when" field taken from
    // the header.
    QCOMPARE(chain.board(1).storedImages().toJson().value("3").toObject(),
             (QJsonObject{{"width", 2}, {"height", 2}, {"when", "startup"}}));
}

void tst_SimStoredImages::refusedFramesChangeNothing_data()
{
    QTest::addColumn<QList<QByteArray>>("frames"); // after a stored picture in slot 3
    QTest::addColumn<QString>("status");            // of the last frame
    // Differs from kHeader only in its fifth byte, so it is still a valid 2 x 2 header.
    const QString other = QStringLiteral("0200" "0200" "02" "00" "0100" "0c000000");
    QTest::newRow("section without header") << QList<QByteArray>{frame("4301", 5, 0, kRow0)} << "11";
    // 22 hex characters are 11 bytes, one short of the 12-byte header.
    QTest::newRow("header of 11 bytes") << QList<QByteArray>{frame("4300", 3, 0, other.left(22))} << "05";
    QTest::newRow("size not width x height x 3")
        << QList<QByteArray>{frame("4300", 3, 0, QStringLiteral("0200" "0200" "01" "00" "0100" "0d000000"))} << "11";
    // Index 1 right after the header, with index 0 skipped.
    QTest::newRow("section out of order") << QList<QByteArray>{frame("4300", 3, 0, other), frame("4301", 3, 1, kRow1)}
                                          << "11";
    // Two bytes where a 6-byte row is due.
    QTest::newRow("section too short") << QList<QByteArray>{frame("4300", 3, 0, other), frame("4301", 3, 0, "0102")} << "05";
    // End after row 0 alone; row 1 is never sent.
    QTest::newRow("end before the last section")
        << QList<QByteArray>{frame("4300", 3, 0, other), frame("4301", 3, 0, kRow1), frame("4302", 3, 2, "01")} << "11";
}

void tst_SimStoredImages::refusedFramesChangeNothing()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, status);
    SimChain chain(SimChain::Config{});
    for (const QByteArray &f : {frame("4300", 3, 0, kHeader), frame("4301", 3, 0, kRow0), frame("4301", 3, 1, kRow1),
                                frame("4302", 3, 2, "01")})
        QCOMPARE(exchange(chain, f).status, QStringLiteral("00"));
    for (int i = 0; i < frames.size(); ++i) {
        const QString got = exchange(chain, frames.at(i)).status;
        // Every frame before the last must still get "00", so each row tests only the refusal it
        // names.
        QCOMPARE(got, i + 1 == frames.size() ? status : QStringLiteral("00"));
    }
    // Slot 3 keeps the first picture even in rows where the new header was accepted.
    QCOMPARE(exchange(chain, frame("4300", 3, 0, QString(), false, 12)).data, kHeader);
    QCOMPARE(exchange(chain, frame("4301", 3, 0, QString(), false, 6)).data, kRow0);
}

QTEST_GUILESS_MAIN(tst_SimStoredImages)
#include "tst_SimStoredImages.moc"
