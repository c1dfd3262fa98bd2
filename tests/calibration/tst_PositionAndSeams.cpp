/*
 * Checks the calibration helpers that turn settings into controller frames and parse them back. It
 * covers the position-correction table read from text or from a [PosCal] file, the colour exchange
 * keyed by colour order, and the light-board grid computed from counts and sizes. It also covers
 * the seam switch and save frames, and the seam joint table with its entry, grid and read frames.
 * Every check compares returned values or hex frame strings, so no device or simulator is
 * involved.
 */
#include <QtTest>

#include "calibration/ColourExchange.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/LightBoardGrid.h"
#include "calibration/PositionTable.h"
#include "calibration/SeamFrames.h"
#include "calibration/SeamJoints.h"

// The position-correction table, the colour exchange, the seam view's grid and the seam frames.
class tst_PositionAndSeams : public QObject
{
    Q_OBJECT

private slots:
    // Depth must be a number equal to the list's length, and each entry must be decimal 0..65535.
    // The error column is a fragment the reason must contain; for a bad entry it names the 1-based
    // position and the text.
    void positionTable_data()
    {
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("error");
        QTest::newRow("1 256 65535") << "3" << QStringList{"1", "256", "65535"}
                                     << "55aa001000fe0100ffffff010000000000" "0600" "01000001ffff" << "";
        QTest::newRow("one entry too many") << "3" << QStringList{"1", "2", "3", "4"} << "" << "位置校正表数据长度错误！";
        QTest::newRow("depth not a number") << "x" << QStringList{"1"} << "" << "位置校正表数据长度错误！";
        QTest::newRow("entry too large") << "2" << QStringList{"1", "65536"} << "" << "第2项“65536”";
        QTest::newRow("entry not a number") << "2" << QStringList{"0x10", "1"} << "" << "第1项“0x10”";
        QTest::newRow("negative entry") << "1" << QStringList{"-1"} << "" << "第1项“-1”";
    }
    void positionTable()
    {
        QFETCH(QString, depth);
        QFETCH(QStringList, list);
        QFETCH(QString, frame);
        QFETCH(QString, error);
        // Seeded with 7 so the test can show that a failed parse leaves the output vector as it
        // was.
        QVector<quint16> entries{7};
        QString why;
        const bool ok = PositionTable::parse(depth, list, &entries, &why);
        QCOMPARE(ok, error.isEmpty());
        if (ok) {
            // For 1, 256 and 65535, the frame ends with the values in list order, two bytes each,
            // low byte first.
            QCOMPARE(PositionTable::frame(entries), frame);
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
            QCOMPARE(entries, QVector<quint16>{7});
        }
    }

    // load() reads Depth and PosCalList from the [PosCal] group, accepts spaces after the commas,
    // and fails for a file that does not exist.
    void positionFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[PosCal]\nDepth=3\nPosCalList=1, 256, 65535\n");
        f.close();
        QVector<quint16> entries;
        QString why;
        QVERIFY2(PositionTable::load(path, &entries, &why), qPrintable(why));
        QCOMPARE(entries, (QVector<quint16>{1, 256, 65535}));
        QVERIFY(!PositionTable::load(dir.filePath(QStringLiteral("missing.dat")), &entries, &why));
    }

    // Each row name is the key 100 × S3 + 10 × S1 + S2, with blue 0, green 1 and red 2, so green,
    // red, blue gives 12. The six possible keys are sent as 01 to 06 in ascending key order. An
    // order with a repeated colour has no key.
    void colourExchange_data()
    {
        QTest::addColumn<int>("s1");
        QTest::addColumn<int>("s2");
        QTest::addColumn<int>("s3");
        QTest::addColumn<QString>("data");
        using C = ColourExchange;
        QTest::newRow("12") << int(C::Green) << int(C::Red) << int(C::Blue) << "01";
        QTest::newRow("21") << int(C::Red) << int(C::Green) << int(C::Blue) << "02";
        QTest::newRow("102") << int(C::Blue) << int(C::Red) << int(C::Green) << "03";
        QTest::newRow("120") << int(C::Red) << int(C::Blue) << int(C::Green) << "04";
        QTest::newRow("201") << int(C::Blue) << int(C::Green) << int(C::Red) << "05";
        QTest::newRow("210") << int(C::Green) << int(C::Blue) << int(C::Red) << "06";
        QTest::newRow("red twice") << int(C::Red) << int(C::Red) << int(C::Blue) << "";
        QTest::newRow("all blue") << int(C::Blue) << int(C::Blue) << int(C::Blue) << "";
    }
    void colourExchange()
    {
        QFETCH(int, s1);
        QFETCH(int, s2);
        QFETCH(int, s3);
        QFETCH(QString, data);
        QString why;
        // A rejected order returns an empty frame and fills why.
        const QString frame = ColourExchange::exchangeFrame(s1, s2, s3, &why);
        if (data.isEmpty()) {
            QVERIFY(frame.isEmpty());
            QVERIFY(!why.isEmpty());
        } else {
            QCOMPARE(frame, QStringLiteral("55aa001d00fe0100ffffff01001c0000000100") + data);
        }
        // stateFrame(3) is the same frame as the exchange for key 102.
        QCOMPARE(ColourExchange::stateFrame(3), QStringLiteral("55aa001d00fe0100ffffff01001c000000010003"));
    }

    // The first case's 8 rows and 6 columns agree with 2 × 128 ÷ 32 and 3 × 128 ÷ 64. With the
    // flag off, a width of 100 passes and gives 3 columns. With the flag on, the same width, which
    // 64 does not divide, is refused with the reconfigure message and g keeps its earlier values.
    void grid()
    {
        LightBoardGrid g;
        QString why;
        QVERIFY(LightBoardGrid::compute({2, 3, 128, 128, true, 64, 32}, &g, &why));
        QCOMPARE(g.rows, 8);
        QCOMPARE(g.columns, 6);
        QCOMPARE(g.unitWidth, 64);
        QCOMPARE(g.unitHeight, 32);
        QVERIFY(LightBoardGrid::compute({2, 3, 100, 128, false, 64, 32}, &g, &why));
        QCOMPARE(g.columns, 3);
        const LightBoardGrid before = g;
        QVERIFY(!LightBoardGrid::compute({2, 3, 100, 128, true, 64, 32}, &g, &why));
        QCOMPARE(why, QStringLiteral("箱体大小或灯板大小配置错误，请重新配置！"));
        QCOMPARE(g.columns, before.columns);
    }

    void seamFrames()
    {
        // The on and off frames differ only in their last byte.
        QCOMPARE(SeamFrames::switchFrame(true), QStringLiteral("55aa003501fe0100ffffff010000000000010001"));
        QCOMPARE(SeamFrames::switchFrame(false), QStringLiteral("55aa003501fe0100ffffff010000000000010000"));
        // Saving to hardware sends the correction header for the product name, then the seam save
        // frame. saveList() is a separate list of four frames.
        const QStringList save = SeamFrames::saveToHardwareList(QStringLiteral("P2"));
        QCOMPARE(save, (QStringList{CorrectionFrames::headerFrame(QStringLiteral("P2")),
                                    "55aa003502fe0100ffffff010000000000010001"}));
        QCOMPARE(SeamFrames::saveList().size(), 4);
        QVERIFY(SeamFrames::saveList().first().startsWith(QStringLiteral("55aa004001fe010000000001007000000001")));
    }

    // A 3 x 4 grid: 2 row lines of 4 joints, 3 column lines of 3 joints.
    void jointsSelectionAndCoefficients()
    {
        SeamJoints j;
        j.reset(3, 4);
        QCOMPARE(j.jointCount(SeamJoint::Row), 8);
        QCOMPARE(j.jointCount(SeamJoint::Column), 9);
        j.setLineSelected(SeamJoint::Row, 1, true);
        j.setSelected(j.columnJoint(2, 0), true);
        j.setSelected({SeamJoint::Column, 9}, true); // outside the grid: ignored
        QCOMPARE(j.applyToSelected(SeamJoints::White, 1100), 5);
        j.clearSelection();
        j.setSelected(j.rowJoint(1, 0), true);
        j.applyToSelected(SeamJoints::Blue, 1000); // back to 1.000 for blue only
        // entries() lists only coefficients other than 1000. Row joints come before column joints,
        // and each joint lists its colours from red to blue. The (rowJoint(1, 0), Blue) entry is
        // dropped because it went back to 1000, which leaves 14 entries.
        QVector<SeamJoints::Entry> expected;
        for (int c = 0; c < 4; ++c)
            for (int colour = SeamJoints::Red; colour <= SeamJoints::Blue; ++colour)
                if (c != 0 || colour != SeamJoints::Blue)
                    expected.append({j.rowJoint(1, c), colour, 1100});
        for (int colour = SeamJoints::Red; colour <= SeamJoints::Blue; ++colour)
            expected.append({j.columnJoint(2, 0), colour, 1100});
        QCOMPARE(j.entries(), expected);
        QCOMPARE(j.coefficient(j.rowJoint(0, 0), SeamJoints::Red), 1000);
        QCOMPARE(j.lineOf(j.columnJoint(2, 1)), 1);
        QCOMPARE(j.positionOf(j.columnJoint(2, 1)), 2);

        j.reset(3, 4); // the same grid redrawn keeps everything
        QCOMPARE(j.entries(), expected);
        QVERIFY(j.isSelected(j.rowJoint(1, 0)));
        QString why;
        // Row 8 is past the last row joint, 7, so setEntries refuses and keeps the current
        // entries.
        QVERIFY(!j.setEntries({{{SeamJoint::Row, 8}, SeamJoints::Red, 900}}, &why));
        QCOMPARE(j.entries(), expected);
        // A different grid size clears both the entries and the selection.
        j.reset(4, 4);
        QVERIFY(j.entries().isEmpty());
        QVERIFY(j.selected().isEmpty());
        QCOMPARE(SeamJoints::coefficientText(1234), QStringLiteral("1.234"));

        // The largest grid a reply can name: its joint counts overflow an int unless widened.
        j.reset(0xFFFF, 0xFFFF);
        // 65534 row lines of 65535 joints is about 4.29 billion, above INT_MAX, and the count
        // comes back as INT_MAX.
        QCOMPARE(j.jointCount(SeamJoint::Row), INT_MAX);
        QVERIFY(j.contains({SeamJoint::Column, INT_MAX - 1}));
        QVERIFY(!j.contains({SeamJoint::Column, -1}));
    }

    // save holds the grid frame, one entry frame carrying both entries, then the two frames
    // SeamFrames::saveToHardwareList gives. Each six-byte entry is the index low byte first, the
    // direction (00 row, 01 column), the colour, and the coefficient low byte first. Row joint
    // 0x0102, green, 1100 thus gives 020100014c04.
    void jointFrames()
    {
        const QVector<SeamJoints::Entry> entries{{{SeamJoint::Row, 0x0102}, SeamJoints::Green, 1100},
                                                {{SeamJoint::Column, 3}, SeamJoints::Blue, 950}};
        const SeamJointFrames::Grid grid{8, 6, 64, 32, 0};
        const QStringList save = SeamJointFrames::saveToHardwareList(grid, entries, QStringLiteral("P2"));
        QCOMPARE(save.size(), 4);
        QCOMPARE(save.at(0), QStringLiteral("55aa003503fe0100ffffff0100000000000800" "0800" "0600" "4000" "2000"));
        QCOMPARE(save.at(1), QStringLiteral("55aa003504fe0100ffffff0100000000000c00" "020100014c04" "03000102b603"));
        QCOMPARE(save.mid(2), SeamFrames::saveToHardwareList(QStringLiteral("P2")));

        // One entry more than kEntriesPerFrame needs a second frame.
        QVector<SeamJoints::Entry> many(SeamJointFrames::kEntriesPerFrame + 1, entries.first());
        const QStringList split = SeamJointFrames::entryFrames(many);
        QCOMPARE(split.size(), 2);
        QVERIFY(split.at(1).startsWith(QStringLiteral("55aa003504fe0100ffffff010040000000" "0600")));
        QCOMPARE(SeamJointFrames::entryReadFrames(65),
                 (QStringList{"55aa003504fe0100ffffff0000000000008001", "55aa003504fe0100ffffff0000400000000600"}));
        QCOMPARE(SeamJointFrames::gridReadFrame(), QStringLiteral("55aa003503fe0100ffffff0000000000000a00"));

        QVector<SeamJoints::Entry> back;
        QString why;
        // entriesText and parseEntries round-trip the two entries unchanged.
        QVERIFY(SeamJointFrames::parseEntries(SeamJointFrames::entriesText(entries), &back, &why));
        QCOMPARE(back, entries);
        SeamJointFrames::Grid g;
        // The ten bytes are read as five 16-bit values, low byte first, giving 8, 6, 64, 32 and 2.
        QVERIFY(SeamJointFrames::parseGrid(QStringLiteral("08000600400020000200"), &g, &why));
        QCOMPARE(g, (SeamJointFrames::Grid{8, 6, 64, 32, 2}));
        // A text that is too short and one with a non-hex digit are both refused.
        for (const QString &bad : {QStringLiteral("0800"), QStringLiteral("0800060040002000020x")})
            QVERIFY(!SeamJointFrames::parseGrid(bad, &g, &why));
        // An odd digit count, direction 02 and colour 03 are each refused, and back keeps the
        // entries from the earlier round trip.
        for (const QString &bad : {QStringLiteral("0201000"), QStringLiteral("020102014c04"), QStringLiteral("020100034c04")})
            QVERIFY2(!SeamJointFrames::parseEntries(bad, &back, &why), qPrintable(bad));
        QCOMPARE(back, entries);
    }

    void locatedCardsAndCoordinates()
    {
        // Each {port, card} pair gives its own flash-read frame, in the order given.
        QCOMPARE(CorrectionFrames::boardFlashReadFrames({{2, 3}, {1, 0x0102}}),
                 (QStringList{"55aa004002fe010002030001003400000001" "0001", "55aa004002fe010001020101003400000001" "0001"}));
        QCOMPARE(CorrectionFrames::resetCoordinateFrames(),
                 (QStringList{"55aa003801fe0101ffffff010000000000010001", "55aa003901fe0101ffffff010000000000010001"}));
    }
};

QTEST_GUILESS_MAIN(tst_PositionAndSeams)
#include "tst_PositionAndSeams.moc"
