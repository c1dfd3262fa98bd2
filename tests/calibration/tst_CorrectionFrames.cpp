/*
 * Builds each correction frame from fixed inputs and compares it with a literal hex string, so any
 * change in field layout, byte order or padding fails as a string mismatch. The frame builders and
 * the two helpers, CorrectionChecks and TransferClock, are static and keep no state between calls.
 * CorrectionReadBack is the one object with state: it ignores frames until start() is called, and
 * a later start() clears what it collected.
 */
#include <QtTest>

#include "calibration/CorrectionChecks.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/CorrectionReadBack.h"
#include "calibration/GlobalCoefficients.h"
#include "calibration/TransferClock.h"

// The correction frames byte for byte, the checks in their order, the read-back collector and
// the time left of a transfer.
class tst_CorrectionFrames : public QObject
{
    Q_OBJECT

private slots:
    void threeLineUpload()
    {
        const QStringList blocks{"0102", "a0b0c0", "ff"};
        // Three blocks give six frames: the header carrying the product name, an opening frame,
        // one frame per block with indices 1 to 3, and a closing frame.
        const QStringList frames = CorrectionFrames::uploadList(blocks, QStringLiteral("P3.9"));
        const QString head = QStringLiteral("55aa00");
        // In each block frame, the four hex characters before the data give the block's byte count
        // in little-endian order: "0102" is two bytes, so "0200", and "a0b0c0" is three bytes, so
        // "0300". Upload frames carry 01 right after ffffff.
        const QStringList expected{
            "55aa003402fe0100ffffff0100000000002000" "50332e3900000000" + QString(48, '0'),
            "55aa003202fe0100ffffff0100" "00040000" "0100" "02",
            "55aa003302fe0100ffffff0100" "00040001" "0200" "0102",
            "55aa003302fe0100ffffff0100" "00040002" "0300" "a0b0c0",
            "55aa003302fe0100ffffff0100" "00040003" "0100" "ff",
            "55aa003202fe0100ffffff0100" "00040004" "0100" "01"};
        QCOMPARE(frames, expected);
    }

    void productNameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bytes");
        // Names shorter than eight bytes are padded with zero bytes up to eight.
        QTest::newRow("short, padded") << "AB" << "4142000000000000";
        // Only the first eight characters are kept; "IJ" is dropped.
        QTest::newRow("cut at eight") << "ABCDEFGHIJ" << "4142434445464748";
        // é is Latin-1 0xe9 and is kept as e9; 箱 lies outside Latin-1 and becomes 00; A follows as
        // 41, then zero padding.
        QTest::newRow("latin-1 kept, wider is 0") << QString::fromUtf8("é箱A") << "e900410000000000";
        QTest::newRow("empty") << "" << "0000000000000000";
    }
    void productNameBytes()
    {
        QFETCH(QString, name);
        QFETCH(QString, bytes);
        const QString header = CorrectionFrames::headerFrame(name);
        // The header is a 38-character prefix followed by 64 hex characters of data: 16 for the
        // name, then 48 zeros.
        QCOMPARE(header.size(), 38 + 64);
        QCOMPARE(header.mid(38, 16), bytes);
        QCOMPARE(header.mid(54), QString(48, '0'));
    }

    void readBackList()
    {
        // Asks for two blocks to be read back, so there is a header, an opening frame, two request
        // frames and a closing frame.
        const QStringList frames = CorrectionFrames::readBackList(2, 100, QStringLiteral("X"));
        QCOMPARE(frames.size(), 5);
        QCOMPARE(frames.at(0), CorrectionFrames::headerFrame(QStringLiteral("X")));
        // Read-back frames carry 00 after ffffff, where upload frames carry 01.
        QCOMPARE(frames.at(1), QStringLiteral("55aa003202fe0100ffffff0000" "00020000" "010002"));
        QCOMPARE(frames.at(2), QStringLiteral("55aa003302fe0100ffffff0000" "00020001" "0807"));
        QCOMPARE(frames.at(3), QStringLiteral("55aa003302fe0100ffffff0000" "00020002" "0807"));
        QCOMPARE(frames.at(4), QStringLiteral("55aa003202fe0100ffffff0000" "00020003" "010001"));
    }

    void fixedFrames()
    {
        // The switch-on and switch-off frames differ only in the last byte; the save frame below
        // uses 02 in that place.
        QCOMPARE(CorrectionFrames::flashSwitchFrame(true), QStringLiteral("55aa003401fe0100ffffff010000000000010001"));
        QCOMPARE(CorrectionFrames::flashSwitchFrame(false), QStringLiteral("55aa003401fe0100ffffff010000000000010000"));
        QCOMPARE(CorrectionFrames::flashSaveFrame(), QStringLiteral("55aa003401fe0100ffffff010000000000010002"));
        QCOMPARE(CorrectionFrames::flashDetectFrame(), QStringLiteral("55aa003403fe0100ffffff0000000000000100"));
        QCOMPARE(CorrectionFrames::saveCalibrationFrame(), QStringLiteral("55aa003304fe0100ffffff010000000000010000"));
        // The read frame has no data; the set frame below shares its prefix apart from the 01 and
        // appends the values.
        QCOMPARE(CorrectionFrames::globalReadFrame(), QStringLiteral("55aa003305fe0100ffffff0000000000001200"));
        QCOMPARE(CorrectionFrames::calibrationSwitchFrames(true, false),
                 (QStringList{"55aa003002fe0100ffffff0100a9000000010001", "55aa003102fe0100ffffff0100aa000000010000"}));
    }

    void globalCoefficients()
    {
        GlobalCoefficients c;
        // The nine values are written as 16-bit little-endian values, 18 bytes or 36 hex
        // characters in all: 0x1234 gives 3412 and 256 gives 0001.
        c.values = {1, 0x1234, 0xffff, 0, 256, 7, 8, 9, 0x8000};
        const QString data = QStringLiteral("0100" "3412" "ffff" "0000" "0001" "0700" "0800" "0900" "0080");
        QCOMPARE(CorrectionFrames::globalSetFrame(c), QStringLiteral("55aa003305fe0100ffffff0100000000001200") + data);
        GlobalCoefficients back;
        QVERIFY(GlobalCoefficients::fromData(data, &back));
        QVERIFY(back == c);
        // With 34 characters, one value is missing, so parsing fails.
        QVERIFY(!GlobalCoefficients::fromData(data.left(34), &back));
        // The length is right but the text is not hex, so parsing fails.
        QVERIFY(!GlobalCoefficients::fromData(QString(36, 'g'), &back));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        // Only the first failing check is reported, in the order type, description, columns, rows,
        // file.
        QTest::newRow("nothing set") << "" << "" << 0 << 0 << "" << "请配置箱体类型！";
        // A description of only a space counts as missing.
        QTest::newRow("no description") << "A" << " " << 0 << 0 << "" << "请配置箱体描述！";
        // Both counts are 99, yet only the column problem is reported, because columns are checked
        // before rows.
        QTest::newRow("99 columns") << "A" << "d" << 99 << 99 << "" << "像素列数不可小于100，请重新配置！";
        QTest::newRow("99 rows") << "A" << "d" << 100 << 99 << "" << "像素行数不可小于100，请重新配置！";
        QTest::newRow("no file") << "A" << "d" << 100 << 100 << "" << "请先选择亮色度校正文件！";
        QTest::newRow("all set") << "A" << "d" << 100 << 100 << "/x.txt" << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, type);
        QFETCH(QString, description);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        // The braces build the checked settings in the same field order as the data columns.
        QCOMPARE(CorrectionChecks::firstProblem({type, description, columns, rows, file}), problem);
    }

    void readBackCollectsRowsInOrder()
    {
        CorrectionReadBack r;
        // Before start(), every frame is rejected.
        QVERIFY(!r.take(QStringLiteral("3302"), QStringLiteral("00")));
        r.start(2, 100);
        // The 3202 opening frame is not taken as a block.
        QVERIFY(!r.take(QStringLiteral("3202"), QStringLiteral("02")));
        // Blocks are stored in lowercase: "AB" comes back as "ab".
        QVERIFY(r.take(QStringLiteral("3302"), QStringLiteral("AB")));
        QVERIFY(!r.isComplete());
        QVERIFY(r.take(QStringLiteral("3302"), QStringLiteral("cd")));
        QVERIFY(r.isComplete());
        // Once both expected blocks have arrived, any further block is rejected.
        QVERIFY(!r.take(QStringLiteral("3302"), QStringLiteral("ef")));
        QCOMPARE(r.blocks(), (QStringList{"ab", "cd"}));
        r.start(1, 100);
        // Calling start() again drops the blocks already collected.
        QVERIFY(!r.hasData());
    }

    void timeLeft()
    {
        // After only one item of 100 there is no estimate yet, so the result is -1.
        QCOMPARE(TransferClock::msLeft(1, 100, 500), qint64(-1));
        // 25 of 100 items took 1000 ms, 40 ms each, so the remaining 75 items take 3000 ms.
        QCOMPARE(TransferClock::msLeft(25, 100, 1000), qint64(3000));
        QCOMPARE(TransferClock::msLeft(100, 100, 9000), qint64(0));
        QCOMPARE(TransferClock::leftText(-1), QStringLiteral("剩余时间：--:--"));
        // 61500 ms is 61.5 s, shown as 01:02, so the half second is rounded up.
        QCOMPARE(TransferClock::leftText(61500), QStringLiteral("剩余时间：01:02"));
        // 3723000 ms is 1 h 2 min 3 s; the hour field is not zero-padded.
        QCOMPARE(TransferClock::leftText(3723000), QStringLiteral("剩余时间：1:02:03"));
    }
};

// The test needs no GUI, so a core application suffices.
QTEST_GUILESS_MAIN(tst_CorrectionFrames)
#include "tst_CorrectionFrames.moc"
