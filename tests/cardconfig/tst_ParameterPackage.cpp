/*
 * Checks the parameter package, an INI file whose ParaCfg group maps each component to a file
 * name, and PackageSender, which turns a saved package into one list of frames per component, plus
 * the loading of AdjustSwitch files. Tests either write raw INI text with write() or build a full
 * set of valid component files with makeComponents(). They then save a package beside those files
 * and call read, resolve, nameFor or PackageSender::build. Failure paths are checked for leaving
 * the caller's output exactly as it was. All tests work under the one temporary folder, each in
 * its own subfolder or file name.
 */
#include <QtTest>

#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "calibration/AdjustSwitchFile.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/PositionTable.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/PackageSender.h"
#include "cardconfig/ParameterPackage.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "upgrade/UpgradeFrames.h"

using Component = ParameterPackage::Component;

class tst_ParameterPackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveReadRoundTrip();
    void readRefuses_data();
    void readRefuses();
    void sendsComponentsInOrderWithTheirBuilders();
    void badComponentNamesItselfAndHandsOutNothing_data();
    void badComponentNamesItselfAndHandsOutNothing();
    void partOfFrame();
    void adjustSwitchFile_data();
    void adjustSwitchFile();

private:
    void write(const QString &path, const QByteArray &text);
    // Every component file in `dir`, valid; returns the package's files (relative names).
    ParameterPackage::Files makeComponents(const QString &dir);

    // One temporary folder for the whole run, removed when the test object is destroyed; each test
    // derives its own subfolder or file name, often from the data tag, so rows never share files.
    QTemporaryDir m_dir;
};

void tst_ParameterPackage::initTestCase()
{
    // A failure in initTestCase stops the run before any test writes into the folder.
    QVERIFY(m_dir.isValid());
}

void tst_ParameterPackage::write(const QString &path, const QByteArray &text)
{
    // Parent folders are created first, so callers may pass nested paths such as a file under
    // parts/; the QVERIFY below returns only from this helper, so the calling test carries on but
    // is still counted as failed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

ParameterPackage::Files tst_ParameterPackage::makeComponents(const QString &dir)
{
    // The parts subfolder must exist before the two saves that target it; the package then refers
    // to files both beside it and one level down.
    QDir().mkpath(dir + QStringLiteral("/parts"));
    QString error;
    CardConfigModel card;
    // QVERIFY2 expands to a bare return, which cannot appear in a function returning Files, so
    // each check runs in a void lambda that is called at once; a failed check ends only the
    // lambda.
    [&] { QVERIFY2(RcfgFile::save(card, dir + QStringLiteral("/parts/card.rcfg"), &error), qPrintable(error)); }();
    GammaFile::Content gamma;
    // Each gamma entry holds its index times 16, so entry 3 holds 48.
    for (int i = 0; i < gamma.table.size(); ++i)
        gamma.table.set(i, quint16(i * 16));
    [&] { QVERIFY2(GammaFile::save(gamma, dir + QStringLiteral("/parts/g.gamdat"), &error), qPrintable(error)); }();
    DisplayAdjustFile::Content adjust;
    adjust.model.brightness = 200;
    [&] { QVERIFY2(DisplayAdjustFile::save(adjust, dir + QStringLiteral("/adjust.ini"), &error), qPrintable(error)); }();
    [&] { QVERIFY(AdjustSwitchFile::save({true, false}, dir + QStringLiteral("/switch.ini"), &error)); }();
    // Depth 2 matches the two entries of PosCalList, and the sender test expects exactly
    // PositionTable::frame({1, 258}) from this file; the position row of the bad-component test
    // breaks that match with Depth 3.
    write(dir + QStringLiteral("/pos.ini"), "[CfgType]\nCfgType=PosCal\n[PosCal]\nDepth=2\nPosCalList=1, 258\n");
    // With a section size of 5000, these 7000 bytes split into sections of 5000 and 2000, which
    // gives the four firmware frames the sender test counts.
    write(dir + QStringLiteral("/fpga.rbf"), QByteArray(7000, '\x5a'));
    write(dir + QStringLiteral("/mcu.bin"), "\x01\x02\x03");
    // Listed in the exact reverse of the order the sender test expects, so that order must come
    // from PackageSender and not from this list; one card.rcfg serves three components.
    return {{Component::MCUFirmware, QStringLiteral("mcu.bin")},
            {Component::FPGAFirmware, QStringLiteral("fpga.rbf")},
            {Component::AdjustSwitch, QStringLiteral("switch.ini")},
            {Component::DisplayAdjust, QStringLiteral("adjust.ini")},
            {Component::CustomGamma, QStringLiteral("parts/g.gamdat")},
            {Component::FPGAPosCal, QStringLiteral("pos.ini")},
            {Component::FPGAModulePara, QStringLiteral("parts/card.rcfg")},
            {Component::FPGABasicPara, QStringLiteral("parts/card.rcfg")},
            {Component::BoardCardCfg, QStringLiteral("parts/card.rcfg")}};
}

void tst_ParameterPackage::saveReadRoundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("round/pack.ini"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // One relative name with non-ASCII characters and one absolute name, to check that both forms
    // survive save and read unchanged.
    const ParameterPackage::Files files{{Component::CustomGamma, QStringLiteral("g/表.gamdat")},
                                        {Component::MCUFirmware, QStringLiteral("/abs/mcu.bin")}};
    QString error;
    QVERIFY2(ParameterPackage::save(files, path, &error), qPrintable(error));
    ParameterPackage::Files read;
    QVERIFY2(ParameterPackage::read(path, &read, &error), qPrintable(error));
    QCOMPARE(read, files);
    QVERIFY(ParameterPackage::isPackage(path));
    QCOMPARE(FactoryFileType::detect(path), FactoryFileType::Kind::Package);
    // resolve joins a relative name to the package's own folder, so g/表.gamdat becomes that folder
    // plus /g/表.gamdat, while the absolute firmware path comes back as written.
    QCOMPARE(ParameterPackage::resolve(path, read.value(Component::CustomGamma)),
             QFileInfo(path).absolutePath() + QStringLiteral("/g/表.gamdat"));
    QCOMPARE(ParameterPackage::resolve(path, read.value(Component::MCUFirmware)), QStringLiteral("/abs/mcu.bin"));
    // Names inside the package's folder are kept relative, so the folder can move.
    QCOMPARE(ParameterPackage::nameFor(path, m_dir.filePath(QStringLiteral("round/x/a.rcfg"))), QStringLiteral("x/a.rcfg"));
    // A file outside the package's folder keeps its full absolute path.
    QCOMPARE(ParameterPackage::nameFor(path, m_dir.filePath(QStringLiteral("b.rcfg"))), m_dir.filePath(QStringLiteral("b.rcfg")));

    // A failed save leaves the earlier package as it was.
    QVERIFY(!ParameterPackage::save({}, path, &error));
    // The failing save must report why, and the read after it must still find both original
    // entries.
    QVERIFY(!error.isEmpty());
    QVERIFY(ParameterPackage::read(path, &read, &error));
    QCOMPARE(read, files);
}

void tst_ParameterPackage::readRefuses_data()
{
    // Each row gives raw file text and a piece of text the refusal message must contain, naming
    // the group or group/key at fault.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // The CfgType says ParaCfg but there is no [ParaCfg] group, so the group name itself is
    // reported; the next row misspells a key, the one after leaves a value empty.
    QTest::newRow("no group") << QByteArray("[CfgType]\nCfgType=ParaCfg\n") << "ParaCfg";
    QTest::newRow("unknown component") << QByteArray("[ParaCfg]\nMCUFirmware=a.bin\nFPGAFirmwar=b.rbf\n")
                                       << "ParaCfg/FPGAFirmwar";
    QTest::newRow("empty file name") << QByteArray("[ParaCfg]\nCustomGamma=\n") << "ParaCfg/CustomGamma";
    // The value holds bytes that are not valid UTF-8, which read refuses.
    QTest::newRow("not UTF-8") << QByteArray("[ParaCfg]\nCustomGamma=\xb1\xed.gamdat\n") << "UTF-8";
}

void tst_ParameterPackage::readRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("refused-%1.ini").arg(QTest::currentDataTag()));
    write(path, text);
    // The output starts non-empty, so the final compare proves a failed read leaves it untouched
    // instead of clearing it.
    ParameterPackage::Files files{{Component::MCUFirmware, QStringLiteral("before.bin")}};
    const ParameterPackage::Files before = files;
    QString error;
    QVERIFY(!ParameterPackage::read(path, &files, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(files, before);
}

void tst_ParameterPackage::sendsComponentsInOrderWithTheirBuilders()
{
    const QString dir = m_dir.filePath(QStringLiteral("all"));
    const ParameterPackage::Files files = makeComponents(dir);
    const QString path = dir + QStringLiteral("/pack.ini");
    QString error;
    QVERIFY(ParameterPackage::save(files, path, &error));

    PackageSender::Options options;
    options.sectionSize = 5000;
    QList<PackageSender::Part> parts;
    QVERIFY2(PackageSender::build(path, options, &parts, &error), qPrintable(error));

    // Send order puts the board card configuration first and the firmware last; each of the nine
    // components yields one part with at least one frame.
    const QList<Component> order{Component::BoardCardCfg, Component::FPGABasicPara, Component::FPGAModulePara,
                                 Component::FPGAPosCal,   Component::CustomGamma,   Component::DisplayAdjust,
                                 Component::AdjustSwitch, Component::FPGAFirmware,  Component::MCUFirmware};
    QCOMPARE(parts.size(), order.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(parts.at(i).component, order.at(i));
        QVERIFY(!parts.at(i).frames.isEmpty());
    }
    // makeComponents saved card.rcfg from a default CardConfigModel, so the board-card and module
    // parts must match the batches built straight from a default model; part 1, the basic
    // parameters, is only checked for being non-empty.
    const CardConfigModel card;
    QCOMPARE(parts.at(0).frames, TransferBatches::sendBatch(card).frames);
    QCOMPARE(parts.at(2).frames, TransferBatches::moduleBatch(card).frames);
    QCOMPARE(parts.at(3).frames, QStringList{PositionTable::frame({1, 258})});
    // The switch file was saved with brightness on and chroma off, hence the arguments true,
    // false.
    QCOMPARE(parts.at(6).frames, CorrectionFrames::calibrationSwitchFrames(true, false));
    // The display adjustment ends with the save triggers that store what came before.
    QVERIFY(parts.at(5).frames.endsWith(DisplayAdjustFrames::saveTriggerFrames().last()));
    // Firmware: start, two 5000-byte sections, end, to the receiving cards.
    QCOMPARE(parts.at(7).frames.size(), 4);
    // The four characters from position 6 of each firmware part's first frame hold its start code,
    // compared here with UpgradeFrames and, for MCU firmware, with a fixed value.
    QCOMPARE(parts.at(7).frames.first().mid(6, 4), UpgradeFrames::startCode(FirmwareKind::Fpga, UpgradeTarget::ReceivingCards));
    QCOMPARE(parts.at(8).frames.first().mid(6, 4), QStringLiteral("2202"));

    // Each part carries its own progress text; four of the nine are checked against fixed strings.
    QCOMPARE(parts.at(0).progressText, QStringLiteral("正在发送板卡配置数据。。。"));
    QCOMPARE(parts.at(4).progressText, QStringLiteral("正在发送自定义Gamma表配置数据。。。"));
    QCOMPARE(parts.at(5).progressText, QStringLiteral("正在发送显示屏配置配置数据。。。"));
    QCOMPARE(parts.at(6).progressText, QStringLiteral("正在发送亮色度校正开关配置数据。。。"));
}

void tst_ParameterPackage::badComponentNamesItselfAndHandsOutNothing_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<QByteArray>("content"); // empty: the file is removed
    // Each row breaks one component of an otherwise valid set: a missing file, a position table
    // whose Depth disagrees with its two entries, a switch value that is not a boolean word, or a
    // card file declaring another type.
    QTest::newRow("missing gamma") << int(Component::CustomGamma) << QByteArray();
    QTest::newRow("position length") << int(Component::FPGAPosCal)
                                     << QByteArray("[PosCal]\nDepth=3\nPosCalList=1, 2\n");
    QTest::newRow("switch typo") << int(Component::AdjustSwitch)
                                 << QByteArray("[CfgType]\nCfgType=AdjustSwitch\n[AdjustSwitch]\nBrightAdjust=ture\n"
                                               "ColorAdjust=false\n");
    QTest::newRow("card file of another type") << int(Component::BoardCardCfg)
                                               << QByteArray("[CfgType]\nCfgType=DisplayAdjust\n");
    QTest::newRow("missing firmware") << int(Component::MCUFirmware) << QByteArray();
}

void tst_ParameterPackage::badComponentNamesItselfAndHandsOutNothing()
{
    QFETCH(int, component);
    QFETCH(QByteArray, content);
    const QString dir = m_dir.filePath(QStringLiteral("bad-%1").arg(QTest::currentDataTag()));
    const ParameterPackage::Files files = makeComponents(dir);
    // Component names in Files are relative to dir, so joining them gives the file to delete or
    // overwrite.
    const QString target = dir + QLatin1Char('/') + files.value(Component(component));
    if (content.isEmpty())
        QVERIFY(QFile::remove(target));
    else
        write(target, content);
    QString error;
    const QString path = dir + QStringLiteral("/pack.ini");
    // Saving the package still succeeds because it only records names; the broken file is found by
    // build.
    QVERIFY(ParameterPackage::save(files, path, &error));
    // parts starts with one default Part, so the checks after build show that a failed build
    // neither appends partial parts nor clears the list.
    QList<PackageSender::Part> parts{PackageSender::Part()};
    QVERIFY(!PackageSender::build(path, PackageSender::Options(), &parts, &error));
    // The message must contain the component's INI key, which tells the user which entry of the
    // package failed.
    QVERIFY2(error.contains(ParameterPackage::key(Component(component))), qPrintable(error));
    QCOMPARE(parts.size(), 1);
    QVERIFY(parts.first().frames.isEmpty());
}

void tst_ParameterPackage::partOfFrame()
{
    // Part 1 has no frames, so the flat list is a, b, c with part indices 0, 0, 2.
    QList<PackageSender::Part> parts{PackageSender::Part(), PackageSender::Part(), PackageSender::Part()};
    parts[0].frames = QStringList{"a", "b"};
    parts[2].frames = QStringList{"c"};
    QCOMPARE(PackageSender::frames(parts), (QStringList{"a", "b", "c"}));
    // Each pair is a flat frame index and its expected part: index 2 (c) belongs to part 2 because
    // part 1 is empty, and -1 or 3, outside the three frames, give -1.
    const QList<QPair<int, int>> cases{{-1, -1}, {0, 0}, {1, 0}, {2, 2}, {3, -1}};
    for (const auto &c : cases)
        QCOMPARE(PackageSender::partOfFrame(parts, c.first), c.second);
}

void tst_ParameterPackage::adjustSwitchFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("brightness");
    QTest::addColumn<bool>("chroma");
    // Every valid row starts with the AdjustSwitch type and group; only the two keys after it
    // vary.
    const QByteArray head("[CfgType]\nCfgType=AdjustSwitch\n[AdjustSwitch]\n");
    // TRUE is accepted as well as true, so the word is matched without regard to case, while a
    // later row shows that 1 is refused.
    QTest::newRow("both") << head + "BrightAdjust=true\nColorAdjust=TRUE\n" << true << true << true;
    QTest::newRow("chroma only") << head + "BrightAdjust=false\nColorAdjust=true\n" << true << false << true;
    QTest::newRow("not a word") << head + "BrightAdjust=1\nColorAdjust=true\n" << false << false << false;
    QTest::newRow("key missing") << head + "BrightAdjust=true\n" << false << false << false;
    QTest::newRow("other type") << QByteArray("[CfgType]\nCfgType=PosCal\n[AdjustSwitch]\nBrightAdjust=true\n"
                                              "ColorAdjust=true\n")
                                << false << false << false;
}

void tst_ParameterPackage::adjustSwitchFile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(bool, brightness);
    QFETCH(bool, chroma);
    const QString path = m_dir.filePath(QStringLiteral("switch-%1.ini").arg(QTest::currentDataTag()));
    write(path, text);
    // Both flags start true, so a row that fails, or a valid row that clears one, shows whether
    // load wrote to the content.
    const AdjustSwitchFile::Content before{true, true};
    AdjustSwitchFile::Content c = before;
    QString error;
    QCOMPARE(AdjustSwitchFile::load(path, &c, &error), ok);
    if (ok) {
        QCOMPARE(c.brightness, brightness);
        QCOMPARE(c.chroma, chroma);
        // A file that loads as a switch file must also be detected as one by FactoryFileType.
        QCOMPARE(FactoryFileType::detect(path), FactoryFileType::Kind::AdjustSwitch);
    } else {
        QVERIFY(!error.isEmpty());
        QVERIFY(c == before);
    }
}

QTEST_GUILESS_MAIN(tst_ParameterPackage)
#include "tst_ParameterPackage.moc"
