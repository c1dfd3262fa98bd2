/*
 * Checks that ReceiveCardStore writes a CardConfigModel plus ReceiveCardExtras into the
 * receiveCard group of an INI QSettings, and that load reads them back equal. sampleModel and
 * sampleExtras fill one record with chosen values, and each test writes it to a fresh temporary
 * file. roundTrip checks that save clears keys left in the group, leaves other groups alone and
 * reads back with no problems. noRecordTouchesNothing checks that load on an empty file reports
 * nothing found and leaves the model as it was. badValueKeepsDefault spoils one key after a save
 * and compares the entries() lists to prove that only the matching field falls back to its
 * default.
 */
#include <QtTest>

#include "cardconfig/ParamChoices.h"
#include "cardconfig/ReceiveCardStore.h"

// The receiving-card record in the settings: read back equal, bad values refused key by key.
class tst_ReceiveCardStore : public QObject
{
    Q_OBJECT

    static CardConfigModel sampleModel()
    {
        // Starts from a default model, so every field set below shows up as a difference if load
        // drops it.
        CardConfigModel m;
        m.module.chip = 3;
        m.module.oePolarity = 1;
        m.module.chipAmount = 12;
        m.module.xnum = 128;
        m.module.ynum = 64;
        m.module.dataGroupNum = 4;
        m.module.dataGroupWidth = 128;
        m.module.dataGroupHeight = 8;
        m.module.decode = 2;
        m.module.scan = 7;
        m.module.rowNum = 3;
        m.module.columnNum = 5;
        m.module.direction = 3;
        m.basic.refreshFreq = QStringLiteral("1920");
        // Choice fields are taken from the ParamChoices lists, because load refuses a value not in
        // its list (see the unknown DCLK row).
        m.basic.refreshRate = ParamChoices::refreshRates().last();
        m.basic.dclkFreq = ParamChoices::dclkFreqs().at(3);
        m.basic.dclkPhase = QStringLiteral("5");
        m.basic.gclkFreq = ParamChoices::gclkFreqs().at(2);
        m.basic.dutyRatio = ParamChoices::dutyRatios().last();
        m.basic.tDead = 7;
        m.basic.newLine = 9;
        m.basic.afterGlow = 11;
        // Brightness is kept as percent text; load refuses one over 100% (see the brightness row).
        m.basic.brightness = QStringLiteral("88.5%");
        m.basic.connectIcAmount = 20;
        m.basic.singleLineGclkCnt = ParamChoices::singleLineGclkCnts().first();
        m.basic.grayLevels = ParamChoices::grayLevels().first();
        m.basic.gclkDouble = true;
        m.basic.moduleChip2 = 2;
        m.basic.scan2 = 7;
        // Register slot 0 of MBI5153 is saved under MBI5153/RedReg1, which roundTrip reads back
        // directly.
        m.registers.mbi5153[0] = QStringLiteral("1234");
        m.registers.mbi5359.last() = QStringLiteral("ABCD");
        // Index 46 means the ICND green list holds at least 47 entries.
        m.registers.icndGreen[46] = QStringLiteral("0F0F");
        m.registers.lowGrayCompB = 6;
        return m;
    }

    static ReceiveCardExtras sampleExtras()
    {
        ReceiveCardExtras e;
        // A non-ASCII name checks that the text survives the INI file unchanged.
        e.name = QStringLiteral("P3 户外");
        e.dataType = 2;
        e.boardType = 1;
        e.afterGlow = 1;
        e.rgbChannel = QStringLiteral("GRB");
        e.channelNum = 3;
        e.xSizeExt = 2;
        e.ySizeExt = 4;
        e.virtualScan = 1;
        e.virtualChannel = 2;
        e.virDataGroupWidth = 96;
        e.rotateEn = 1;
        e.strAdjustRow = QStringLiteral("0001");
        e.strAdjustColumn = QStringLiteral("0203");
        e.strAdjustIC = QStringLiteral("0405");
        e.strOriAddress = QStringLiteral("0607");
        e.listItemPos = QStringList{QStringLiteral("1"), QStringLiteral("2")};
        e.listItemText = QStringList{QStringLiteral("行1")};
        e.listScanItemPos = QStringList{QStringLiteral("9")};
        e.listScanItemText = QStringList{QStringLiteral("扫1"), QStringLiteral("扫2")};
        e.dclkPhaseAll = QStringLiteral("3");
        e.boxWidth = 512;
        e.boxHeight = 256;
        e.boxDirection = 2;
        e.busy = {{1, 2, 3}};
        return e;
    }

private slots:
    void roundTrip()
    {
        // Each test gets its own directory, removed when the QTemporaryDir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.conf"));
        {
            // The inner scope destroys this QSettings before the second one opens the same path,
            // so what it wrote reaches the file first.
            QSettings s(path, QSettings::IniFormat);
            // A key of an earlier record must not survive.
            s.setValue(QStringLiteral("receiveCard/Stale"), 1);
            s.setValue(QStringLiteral("Other/Kept"), 2);
            QVERIFY(ReceiveCardStore::save(s, sampleModel(), sampleExtras()));
        }
        QSettings s(path, QSettings::IniFormat);
        // The stale key sat inside the group, so save must clear the whole group before writing.
        QVERIFY(!s.contains(QStringLiteral("receiveCard/Stale")));
        QCOMPARE(s.value(QStringLiteral("Other/Kept")).toInt(), 2);
        QCOMPARE(s.value(QStringLiteral("receiveCard/MBI5153/RedReg1")).toString(), QStringLiteral("1234"));
        CardConfigModel m;
        ReceiveCardExtras e;
        // load fills the two objects through the pointers and reports whether a record was there
        // and which keys it refused.
        const ReceiveCardStore::LoadResult r = ReceiveCardStore::load(s, &m, &e);
        QVERIFY(r.found);
        QCOMPARE(r.problems, QStringList());
        QVERIFY(m == sampleModel());
        QVERIFY(e == sampleExtras());
    }

    void noRecordTouchesNothing()
    {
        QTemporaryDir dir;
        // A new file has no receiveCard group, so there is no record to find.
        QSettings s(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
        CardConfigModel m = sampleModel();
        ReceiveCardExtras e;
        const ReceiveCardStore::LoadResult r = ReceiveCardStore::load(s, &m, &e);
        QVERIFY(!r.found);
        QVERIFY(r.problems.isEmpty());
        // The model still holds the sample values, so load wrote nothing when it found no record.
        QVERIFY(m == sampleModel());
    }

    void badValueKeepsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value"); // invalid: the key is removed
        // Keys are relative to ReceiveCardStore::group(); the test body joins them with a slash.
        QTest::newRow("chip out of list") << "ModuleChip" << QVariant(99);
        QTest::newRow("negative width") << "Boardwidth_Xnum" << QVariant(-1);
        QTest::newRow("text for number") << "spinBoxTDead" << QVariant(QStringLiteral("abc"));
        QTest::newRow("flag not 0 or 1") << "ChkOpenGCLKDouble" << QVariant(2);
        QTest::newRow("missing busy") << "busy_val1" << QVariant();
        QTest::newRow("unknown DCLK") << "comboBoxDCLKFreq" << QVariant(QStringLiteral("7.77"));
        QTest::newRow("brightness over 100") << "labelBrightness" << QVariant(QStringLiteral("130%"));
        QTest::newRow("bad register") << "MBI5153/GreenReg2" << QVariant(QStringLiteral("XYZ1"));
        // A one-element list stands where the full ICND2065 group list is expected.
        QTest::newRow("short ICND list") << "ICND2065/RedRegGroupList" << QVariant(QStringList{QStringLiteral("0000")});
    }

    void badValueKeepsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.conf"));
        {
            QSettings s(path, QSettings::IniFormat);
            QVERIFY(ReceiveCardStore::save(s, sampleModel(), sampleExtras()));
            const QString full = ReceiveCardStore::group() + QLatin1Char('/') + key;
            if (value.isValid())
                s.setValue(full, value);
            else
                s.remove(full);
        }
        QSettings s(path, QSettings::IniFormat);
        CardConfigModel m;
        ReceiveCardExtras e;
        const ReceiveCardStore::LoadResult r = ReceiveCardStore::load(s, &m, &e);
        QVERIFY(r.found);
        // Exactly one problem, and its text begins with the spoiled key's name.
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.problems.first().startsWith(key), qPrintable(r.problems.first()));
        // That field alone keeps its default: saving what was read differs from the sample
        // exactly in that key.
        const QList<ReceiveCardStore::Entry> got = ReceiveCardStore::entries(m, e);
        // All three lists are matched index by index, which requires entries() to yield the same
        // keys in the same order for any input.
        const QList<ReceiveCardStore::Entry> want = ReceiveCardStore::entries(sampleModel(), sampleExtras());
        const QList<ReceiveCardStore::Entry> defaults = ReceiveCardStore::entries(CardConfigModel(), ReceiveCardExtras());
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            // A bad register throws away its whole group: those keys come back as defaults.
            const bool sameGroup = key.contains(QLatin1Char('/')) && !key.startsWith(QLatin1String("ICND"))
                                   && got.at(i).first.section(QLatin1Char('/'), 0, 0) == key.section(QLatin1Char('/'), 0, 0);
            // For "MBI5153/GreenReg2" the first section is "MBI5153", so every key starting with
            // "MBI5153/" expects its default. For "ICND2065/RedRegGroupList" sameGroup is false,
            // and for "ModuleChip", which has no slash, only that exact key expects its default.
            const QVariant expected = (got.at(i).first == key || sameGroup) ? defaults.at(i).second : want.at(i).second;
            // On failure the message names the key that differs.
            QVERIFY2(got.at(i).second == expected, qPrintable(got.at(i).first));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ReceiveCardStore)
#include "tst_ReceiveCardStore.moc"
