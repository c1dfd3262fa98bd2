/*
 * Saves a sample set of point-walk tables under the name PointWalkFile supplies, reads chosen keys
 * straight from the INI with QSettings, loads the file back and compares, then checks the frames
 * built from the same tables. A second test drives each save refusal and corrupts one key at a
 * time to check what load reports and leaves behind.
 */
#include <QtTest>

#include "calibration/PositionTable.h"
#include "cardconfig/PointWalkFile.h"

// "PosCal.dat" of point walking: keys, round trip, refusals, and the three table frames.
class tst_PointWalkFile : public QObject
{
    Q_OBJECT

    static PointWalkTables sample()
    {
        PointWalkTables t;
        // 0x0102 is 258, so both of its bytes are non-zero in the stored string.
        t.rows = {0, 1, 0x0102};
        t.columns = {5, 4};
        // IC addresses reach 65535, the 16-bit maximum; the refusal test writes 70000 into addr-2,
        // past that limit.
        t.ics = {1, 256, 65535};
        t.firstPointPos = 7;
        t.parameters = {8, 16, 1, 1, 16, 8, 1, 8, 2, 3, 0, 0};
        return t;
    }

private slots:
    void writtenReadBackAndFramed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(PointWalkFile::fileName());
        QString why;
        QVERIFY2(PointWalkFile::save(sample(), path, &why), qPrintable(why));
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(ini.value("AdjustRow/posAdjust1-3").toInt(), 0x0102);
        // strAdjust1 holds every row as four hex digits, low byte first: 0 gives 0000, 1 gives
        // 0100 and 0x0102 gives 0201; in the posAdjust and addr keys the number after the dash
        // counts entries from 1.
        QCOMPARE(ini.value("AdjustRow/strAdjust1").toString(), QStringLiteral("000001000201"));
        QCOMPARE(ini.value("AdjustColumn/posAdjust2-2").toInt(), 4);
        QCOMPARE(ini.value("AdjustIC/addr-3").toInt(), 65535);
        QCOMPARE(ini.value("AdjustIC/firstPointPos").toInt(), 7);
        QCOMPARE(ini.value("Parameter/TableNum").toInt(), 3);
        PointWalkTables back;
        QVERIFY2(PointWalkFile::load(path, &back, &why), qPrintable(why));
        QCOMPARE(back, sample());

        const QStringList frames = PointWalkFile::frames(sample());
        QCOMPARE(frames.at(0), QStringLiteral("55aa002000fe0100ffffff0100000000000600000001000201"));
        QCOMPARE(frames.at(1), QStringLiteral("55aa002100fe0100ffffff010000000000040005000400"));
        QCOMPARE(frames.at(2), PositionTable::frame(sample().ics)); // the same table the position dialog sends
    }

    void refusals()
    {
        QTemporaryDir dir;
        QString why;
        PointWalkTables unfinished = sample();
        unfinished.columns.clear();
        QVERIFY(!PointWalkFile::save(unfinished, dir.filePath("a.dat"), &why));
        QCOMPARE(why, QStringLiteral("走点未完成"));
        QVERIFY(!PointWalkFile::save(sample(), dir.filePath("no/such/folder/PosCal.dat"), &why));
        QCOMPARE(why, QStringLiteral("保存路径错误!"));

        const QString path = dir.filePath(PointWalkFile::fileName());
        const struct
        {
            const char *key;
            const char *value;
        } edits[] = {{"AdjustRow/strAdjust1", "ffff"}, {"AdjustIC/addr-2", "70000"}, {"Parameter/scan", "x"}};
        for (const auto &e : edits) {
            // Each edit starts from a fresh valid save, so exactly one key is wrong at a time.
            QVERIFY(PointWalkFile::save(sample(), path, &why));
            {
                // The inner scope destroys this QSettings, which writes the edit to disk before
                // load reads the file.
                QSettings ini(path, QSettings::IniFormat);
                ini.setValue(QLatin1String(e.key), QLatin1String(e.value));
            }
            PointWalkTables kept;
            QVERIFY(!PointWalkFile::load(path, &kept, &why));
            QVERIFY2(why.contains(QLatin1String(e.key)), qPrintable(why));
            // A refused load leaves the output equal to a default PointWalkTables.
            QCOMPARE(kept, PointWalkTables());
        }
    }
};

QTEST_GUILESS_MAIN(tst_PointWalkFile)
#include "tst_PointWalkFile.moc"
