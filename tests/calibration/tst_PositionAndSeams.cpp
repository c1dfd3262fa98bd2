#include <QtTest>

#include "calibration/ColourExchange.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/LightBoardGrid.h"
#include "calibration/PositionTable.h"
#include "calibration/SeamFrames.h"

// The position-correction table, the colour exchange, the seam view's grid and the seam frames.
class tst_PositionAndSeams : public QObject
{
    Q_OBJECT

private slots:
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
        QVector<quint16> entries{7};
        QString why;
        const bool ok = PositionTable::parse(depth, list, &entries, &why);
        QCOMPARE(ok, error.isEmpty());
        if (ok) {
            QCOMPARE(PositionTable::frame(entries), frame);
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
            QCOMPARE(entries, QVector<quint16>{7});
        }
    }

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
        const QString frame = ColourExchange::exchangeFrame(s1, s2, s3, &why);
        if (data.isEmpty()) {
            QVERIFY(frame.isEmpty());
            QVERIFY(!why.isEmpty());
        } else {
            QCOMPARE(frame, QStringLiteral("55aa001d00fe0100ffffff01001c0000000100") + data);
        }
        QCOMPARE(ColourExchange::stateFrame(3), QStringLiteral("55aa001d00fe0100ffffff01001c000000010003"));
    }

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
        QCOMPARE(SeamFrames::switchFrame(true), QStringLiteral("55aa003501fe0100ffffff010000000000010001"));
        QCOMPARE(SeamFrames::switchFrame(false), QStringLiteral("55aa003501fe0100ffffff010000000000010000"));
        const QStringList save = SeamFrames::saveToHardwareList(QStringLiteral("P2"));
        QCOMPARE(save, (QStringList{CorrectionFrames::headerFrame(QStringLiteral("P2")),
                                    "55aa003502fe0100ffffff010000000000010001"}));
        QCOMPARE(SeamFrames::saveList().size(), 4);
        QVERIFY(SeamFrames::saveList().first().startsWith(QStringLiteral("55aa004001fe010000000001007000000001")));
    }
};

QTEST_GUILESS_MAIN(tst_PositionAndSeams)
#include "tst_PositionAndSeams.moc"
