/*
 * Tests the board file reader and writer: a sample with every field filled is saved into a
 * temporary directory, one key is optionally overwritten or removed through QSettings, and the
 * file is then loaded or listed. A load must give back an equal BoardInfo; a refused load must
 * name the offending key in its reason and leave the target untouched. The listing test expects
 * only .module files in file-name order, with a file that fails to parse still listed together
 * with its error.
 */
#include <QtTest>

#include "cardconfig/BoardInfo.h"

// The ".module" board file: every key in order, read back equal, refusals by key, the library.
class tst_BoardInfoFile : public QObject
{
    Q_OBJECT

    static BoardInfo sample()
    {
        // No field is left at its default, and the position list holds 0 and 65535 so both ends of
        // the 16-bit range are written and read.
        BoardInfo b;
        b.name = QStringLiteral("P2.5 室内 128×64");
        b.dataType = QStringLiteral("三色8点串行");
        b.moduleChip = QStringLiteral("MBI5153");
        b.oePolarity = QStringLiteral("高有效");
        b.boardType = QStringLiteral("异型灯板");
        b.width = 128;
        b.height = 64;
        b.dataGroups = 4;
        b.decode = QStringLiteral("直通译码");
        b.scan = QStringLiteral("32扫");
        b.rows = 4;
        b.columns = 2;
        b.direction = QStringLiteral("从下到上");
        b.hub = 2;
        b.afterGlow = QStringLiteral("高有效");
        b.rgbChannel = QStringLiteral("GRB");
        b.positions = {0, 17, 65535, 3};
        b.strAdjustIC = QStringLiteral("00010002");
        b.channelNum = 3;
        b.dataGroupHeight = 16;
        b.dataGroupWidth = 128;
        return b;
    }

    // An empty key keeps the file as saved; a null value removes the key and any other value
    // replaces it.
    QString writeSample(const QTemporaryDir &dir, const QString &name, const QString &replaceKey = QString(),
                        const QString &value = QString())
    {
        const QString path = dir.filePath(name);
        QString why;
        if (!BoardInfoFile::save(sample(), path, &why))
            qFatal("%s", qPrintable(why));
        if (!replaceKey.isEmpty()) {
            QSettings ini(path, QSettings::IniFormat);
            // Edited values are written as UTF-8 so non-ASCII text survives the edit.
            ini.setIniCodec("UTF-8");
            if (value.isNull())
                ini.remove(replaceKey);
            else
                ini.setValue(replaceKey, value);
        }
        return path;
    }

private slots:
    void writtenInOrderAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = writeSample(dir, QStringLiteral("a.module"));
        QStringList keys;
        for (const auto &e : BoardInfoFile::entries(sample()))
            keys << e.first.section(QLatin1Char('/'), 1);
        QCOMPARE(keys, (QStringList{"Name", "DataType", "ModuleChip", "OEPolarity", "BoardType", "Boardwidth_Xnum",
                                    "Boardheight_Ynum", "BoardDataGroupNum", "DecodeType", "ScanType", "Onload_RowNum",
                                    "Onload_ColumnNum", "ModuleDirection", "Hub", "AfterGlow", "RgbChannel",
                                    "PositionList", "StrAdjustIC", "ChannelNum", "DataGroupHeight",
                                    "DataGroupWidth"}));
        BoardInfo back;
        QString why;
        QVERIFY2(BoardInfoFile::load(path, &back, &why), qPrintable(why));
        // The comparison covers every field through BoardInfo's equality operator.
        QCOMPARE(back, sample());
    }

    void refusedByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: the key is removed
        QTest::newRow("missing name") << "Information/Name" << QString();
        QTest::newRow("unknown chip") << "Information/ModuleChip" << "XYZ123";
        QTest::newRow("width not a number") << "Information/Boardwidth_Xnum" << "wide";
        QTest::newRow("width zero") << "Information/Boardwidth_Xnum" << "0";
        QTest::newRow("scan unknown") << "Information/ScanType" << "33扫";
        // 70000 is past the 16-bit limit, while the sample's 65535 is accepted.
        QTest::newRow("position too large") << "Information/PositionList" << "1,70000";
        // A channel letter used twice is refused.
        QTest::newRow("channels repeated") << "Information/RgbChannel" << "RRB";
    }
    void refusedByKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = writeSample(dir, QStringLiteral("bad.module"), key, value);
        BoardInfo kept;
        kept.name = QStringLiteral("kept");
        QString why;
        QVERIFY(!BoardInfoFile::load(path, &kept, &why));
        QVERIFY2(why.contains(key), qPrintable(why));
        // The target's name is unchanged, so a refused load fills nothing, not even the keys read
        // before the bad one.
        QCOMPARE(kept.name, QStringLiteral("kept"));
    }

    void libraryListsEveryBoardFile()
    {
        QTemporaryDir dir;
        writeSample(dir, QStringLiteral("b.module"));
        writeSample(dir, QStringLiteral("A.module"), QStringLiteral("Information/Name"), QStringLiteral("first"));
        writeSample(dir, QStringLiteral("c.module"), QStringLiteral("Information/ScanType"), QStringLiteral("?"));
        writeSample(dir, QStringLiteral("other.rcfg"));
        const QList<BoardInfoFile::Listed> listed = BoardInfoFile::list(dir.path());
        // other.rcfg is not listed, and c.module still appears even though its scan type is
        // refused.
        QCOMPARE(listed.size(), 3);
        // A.module sorts first, ahead of b and c.
        QCOMPARE(listed.at(0).info.name, QStringLiteral("first"));
        QVERIFY(listed.at(1).error.isEmpty());
        QVERIFY(listed.at(2).error.contains(QStringLiteral("ScanType")));
    }
};

QTEST_GUILESS_MAIN(tst_BoardInfoFile)
#include "tst_BoardInfoFile.moc"
