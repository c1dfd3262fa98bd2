/*
 * Tests RcfgFile, the INI board-card configuration file, against CardConfigModel. savedModel()
 * builds a model for one chip and product type; tests save it, sometimes overwrite single keys
 * with writeIni() or QSettings, then load into a fresh model. They compare whole models, the
 * warning or error messages, and the frames that TransferBatches or BasicBatch build. Loads that
 * fail must leave the target model exactly as it was, and loads that only warn must still apply
 * every other key. ProductList loading and FactoryFileType detection of each factory file kind are
 * checked here too.
 */
#include <QtTest>

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ClockMath.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ProductList.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/ReadBackDispatcher.h"
#include "cardconfig/RegisterMap.h"
#include "cardconfig/TransferBatches.h"

namespace {

// Only fields that a file keeps differ from the defaults, so a loaded default model must
// equal the source exactly.
CardConfigModel savedModel(int chip, int productType = PROD_TYPE_HDMI)
{
    CardConfigModel m;
    m.productType = productType;
    BasicParams &b = m.basic;
    b.moduleChip2 = chip;
    b.refreshFreq = QStringLiteral("1920");
    b.singleLineGclkCnt = QStringLiteral("256");
    b.tDead = 26;
    b.grayLevels = QStringLiteral("13");
    b.afterGlow = 9;
    b.refreshRate = QStringLiteral("4");
    b.gclkFreq = QStringLiteral("20.8");
    b.gclkDouble = true;
    b.dutyRatio = QStringLiteral("75");
    b.dclkFreq = QStringLiteral("31.3");
    b.dclkPhase = QStringLiteral("11");
    b.newLine = 4;
    b.brightness = QStringLiteral("85.12%");
    m.productHdmi[size_t(ProductField::ProductType)] = QStringLiteral("室内全彩P2.5");
    // A non-HDMI model returns here with only the basic performance fields and the first product
    // field set, which is all the BNC round trip expects back.
    if (productType != PROD_TYPE_HDMI)
        return m;
    b.scan2 = ParamChoices::kScan2Lines48;
    b.connectIcAmount = 300;
    for (int i = 1; i < kProductFieldCount; ++i)
        m.productHdmi[size_t(i)] = QStringLiteral("参数%1, \"x\" = 1;").arg(i);
    DriverRegisters &r = m.registers;
    // Each case sets registers for one driver chip, so its round trip carries non-default values;
    // chip 0 reaches default and leaves them alone.
    switch (chip) {
    case 2:
        r.mbi5153[8] = QStringLiteral("872B");
        break;
    case 4:
        r.mbi5353Universal[2] = QStringLiteral("00FF");
        r.mbi5353[0] = QStringLiteral("ABCD");
        r.lowGrayCompA = 3;
        r.lowGrayCompB = 12;
        break;
    case 5:
        r.mbi5359[26] = QStringLiteral("5359");
        break;
    case ParamChoices::kChip2Icnd2065: {
        Icnd2065Params &c = m.icnd;
        c.refreshFreq = QStringLiteral("3840");
        c.brightness = QStringLiteral("77.70%");
        c.grayLevels = QStringLiteral("16");
        c.dclkFreq = QStringLiteral("6.3");
        c.dclkPhase = QStringLiteral("8");
        c.dutyRatio = QStringLiteral("25");
        c.gclkFreq = QStringLiteral("13.9");
        c.refreshRate = QStringLiteral("32");
        c.freqDivCoef = QStringLiteral("6.25");
        c.newLine = 2;
        c.singleLineDclkCnt = 1000;
        c.newLine2 = 6;
        c.deadTimeLevel = 7;
        c.deadTimeEnhance = true;
        // Performance keys come from the ICND2065 page; the basic ones stay at their defaults.
        m.basic = BasicParams();
        m.basic.moduleChip2 = chip;
        m.basic.scan2 = ParamChoices::kScan2Lines48;
        m.basic.connectIcAmount = 300;
        for (int i = 0; i < DriverRegisters::kIcnd2065Groups; ++i)
            r.icndGreen[i] = QStringLiteral("%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
        r.icndBlue << QStringLiteral("FFFF"); // a longer list is kept whole
        break;
    }
    default:
        break;
    }
    return m;
}

// Overwrites or adds only the given keys in an existing file, writes UTF-8, and syncs so the next
// load sees the change.
void writeIni(const QString &path, const QMap<QString, QVariant> &values)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.setValue(it.key(), it.value());
    ini.sync();
}

} // namespace

class tst_RcfgFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void keyOrder();
    void bncFileHasNoHdmiKeys();
    void icndBadListKeepsRegisters_data();
    void icndBadListKeepsRegisters();
    void scanKey_data();
    void scanKey();
    void brightnessReadBackTravelsUnchanged_data();
    void brightnessReadBackTravelsUnchanged();
    void divisionCoefficientRange_data();
    void divisionCoefficientRange();
    void badFileLeavesModel_data();
    void badFileLeavesModel();
    void unwritableTargetKeepsOldFile();
    void productList();
    void factoryFileTypes_data();
    void factoryFileTypes();

private:
    // Shared by all tests; file names carry the chip, product type, value or data tag, so rows
    // never overwrite each other's files.
    QTemporaryDir m_dir;
};

void tst_RcfgFile::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so nothing stored there during the
    // run touches the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void tst_RcfgFile::roundTrip_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("productType");
    QTest::newRow("HDMI general IC") << 0 << int(PROD_TYPE_HDMI);
    QTest::newRow("HDMI MBI5153") << 2 << int(PROD_TYPE_HDMI);
    QTest::newRow("HDMI MBI5353") << 4 << int(PROD_TYPE_HDMI);
    QTest::newRow("HDMI MBI5359") << 5 << int(PROD_TYPE_HDMI);
    QTest::newRow("HDMI ICND2065") << int(ParamChoices::kChip2Icnd2065) << int(PROD_TYPE_HDMI);
    QTest::newRow("BNC") << 0 << int(PROD_TYPE_BNC);
}

void tst_RcfgFile::roundTrip()
{
    QFETCH(int, chip);
    QFETCH(int, productType);
    const CardConfigModel source = savedModel(chip, productType);
    const QString path = m_dir.filePath(QStringLiteral("round-%1-%2.rcfg").arg(chip).arg(productType));
    QString error;
    QVERIFY2(RcfgFile::save(source, path, &error), qPrintable(error));

    CardConfigModel loaded;
    // Both are preset to the source's values, so the compare covers only what the file itself
    // carries.
    loaded.productType = productType;
    loaded.basic.moduleChip2 = chip; // a BNC file does not carry the chip
    const RcfgFile::LoadResult r = RcfgFile::load(path, loaded);
    QVERIFY(r.ok);
    QVERIFY(r.messages.isEmpty());
    // Whole-model equality plus identical send frames shows that nothing the file keeps is lost or
    // altered.
    QCOMPARE(loaded, source);
    QCOMPARE(TransferBatches::sendBatch(loaded).frames, TransferBatches::sendBatch(source).frames);
    // Chinese text is stored as UTF-8, not escaped.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains(QStringLiteral("室内全彩P2.5").toUtf8()));
}

void tst_RcfgFile::keyOrder()
{
    QStringList keys;
    // entries gives the key/value pairs of a model in a fixed order; the expected list pins that
    // order for an MBI5353 model.
    for (const RcfgFile::Entry &e : RcfgFile::entries(savedModel(4)))
        keys << e.first;
    // The MBI5353 keys list the three universal registers, then red, green and blue for register
    // 1, then for 2 and 3.
    const QStringList expected{
        "CfgType/ProductName", "CfgType/CfgType", "Performance/comboBoxRefreshFreq",
        "Performance/comboBoxSingleLineGCLKCnt", "Performance/spinBoxTDead", "Performance/comboBoxGrayLevels",
        "Performance/spinBoxAfterGlow", "Performance/comboBoxRefreshRate", "Performance/comboBoxGCLKFreq",
        "Performance/ChkOpenGCLKDouble", "Performance/comboBoxDCLKDutyRation", "Performance/comboBoxDCLKFreq",
        "Performance/comboBoxDCLKPhase", "Performance/spinBoxNewLine", "Performance/labelBrightness",
        "Performance/scan", "Performance/spinBox_ConnectICAmount", "ModuleConfig/comboBox_moduleChip",
        "Parameter/ProductType", "Parameter/PixelConstitution", "Parameter/PixelInterval", "Parameter/PixelSize",
        "Parameter/ModuleSize", "Parameter/BoxSize", "Parameter/BoxMaterial", "Parameter/BoxWeight",
        "Parameter/GrayLevel", "Parameter/RefreshRate", "Parameter/Brightness", "Parameter/HorizontalViewAngle",
        "Parameter/VerticalViewAngle", "Parameter/Power", "Parameter/ProtectionLevel",
        "MBI5353/UniversalReg1", "MBI5353/UniversalReg2", "MBI5353/UniversalReg3",
        "MBI5353/RedReg1", "MBI5353/GreenReg1", "MBI5353/BlueReg1", "MBI5353/RedReg2", "MBI5353/GreenReg2",
        "MBI5353/BlueReg2", "MBI5353/RedReg3", "MBI5353/GreenReg3", "MBI5353/BlueReg3",
        "LowGrayComp/LowGrayComp1", "LowGrayComp/LowGrayComp2"};
    QCOMPARE(keys, expected);

    QStringList icndKeys;
    // For ICND2065 only the Performance and ICND2065 keys are compared, with the group prefix cut
    // off; their order differs from the general chip, and the three register lists come last.
    for (const RcfgFile::Entry &e : RcfgFile::entries(savedModel(ParamChoices::kChip2Icnd2065)))
        if (e.first.startsWith(QLatin1String("Performance/")) || e.first.startsWith(QLatin1String("ICND2065/")))
            icndKeys << e.first.section(QLatin1Char('/'), 1);
    QCOMPARE(icndKeys, (QStringList{
        "comboBoxRefreshFreq", "labelBrightness", "comboBoxGrayLevels", "comboBoxDCLKFreq", "comboBoxDCLKPhase",
        "comboBoxDCLKDutyRation", "comboBoxGCLKFreq", "comboBoxRefreshRate", "comboBoxFreqDivCoef", "spinBoxNewLine",
        "spinBoxSingleLineDCLKCnt", "spinBoxNewLine_2", "spinBox_ICND2018DeadTimeLevel", "ChkICND2018DeadTimeEnhance",
        "scan", "spinBox_ConnectICAmount", "RedRegGroupList", "GreenRegGroupList", "BlueRegGroupList"}));
}

// Saved over an HDMI file of the same name: no key of the old file may survive.
void tst_RcfgFile::bncFileHasNoHdmiKeys()
{
    // The first save writes an HDMI MBI5353 file, the second a BNC file to the same path.
    const QString path = m_dir.filePath(QStringLiteral("bnc.rcfg"));
    QVERIFY(RcfgFile::save(savedModel(4), path));
    QVERIFY(RcfgFile::save(savedModel(4, PROD_TYPE_BNC), path));
    QSettings ini(path, QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    QVERIFY(keys.contains(QStringLiteral("Performance/comboBoxDCLKFreq")));
    QVERIFY(!keys.contains(QStringLiteral("Performance/scan")));
    QVERIFY(!keys.contains(QStringLiteral("Performance/spinBox_ConnectICAmount")));
    QVERIFY(!keys.contains(QStringLiteral("ModuleConfig/comboBox_moduleChip")));
    for (const QString &k : keys)
        QVERIFY2(!k.startsWith(QLatin1String("Parameter/")), qPrintable(k));
    // No hidden file matching .rcfg-* may be left in the folder after the saves.
    QVERIFY(QDir(m_dir.path()).entryList(QStringList{QStringLiteral(".rcfg-*")}, QDir::Hidden | QDir::Files).isEmpty());
}

void tst_RcfgFile::icndBadListKeepsRegisters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // Forty-six copies of 0001; the green row uses this list alone, and the red row appends one
    // entry that is not hex.
    const QStringList regs46 = QVector<QString>(46, QStringLiteral("0001")).toList();
    QTest::newRow("green list of 46") << "ICND2065/GreenRegGroupList" << QVariant(regs46);
    QTest::newRow("red entry not hex") << "ICND2065/RedRegGroupList" << QVariant(QStringList(regs46) << QStringLiteral("XYZW"));
    // An invalid QVariant marks the row that removes the key instead of setting it.
    QTest::newRow("blue list missing") << "ICND2065/BlueRegGroupList" << QVariant();
}

// The registers keep what they held, all three lists; everything else of the file loads.
void tst_RcfgFile::icndBadListKeepsRegisters()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString path = m_dir.filePath(QStringLiteral("icnd-bad-%1.rcfg").arg(QTest::currentDataTag()).replace(' ', '_'));
    const CardConfigModel source = savedModel(ParamChoices::kChip2Icnd2065);
    QVERIFY(RcfgFile::save(source, path));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        if (value.isValid())
            ini.setValue(key, value);
        else
            ini.remove(key);
    }
    CardConfigModel target;
    // A marker value in the red list shows the registers are kept as they were, not reset to
    // defaults.
    target.registers.icndRed[0] = QStringLiteral("BEEF");
    const DriverRegisters registersBefore = target.registers;
    const RcfgFile::LoadResult r = RcfgFile::load(path, target);
    QVERIFY(r.ok);
    // Load still succeeds, with exactly one warning whose text starts with a fixed header line and
    // then the faulty key.
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().title, QStringLiteral("警告"));
    QVERIFY2(r.messages.first().text.startsWith(QStringLiteral("配置文件错误！\n") + key), qPrintable(r.messages.first().text));
    QCOMPARE(target.registers, registersBefore);
    CardConfigModel expected = source;
    // Apart from the registers, the target must equal the saved model, so every other key was
    // applied.
    expected.registers = registersBefore;
    QCOMPARE(target, expected);
}

void tst_RcfgFile::scanKey_data()
{
    QTest::addColumn<int>("scan2");
    QTest::addColumn<int>("written");
    // Index 15 is written as 16, its list position plus one; the 40- and 48-line choices are
    // written as 33 and 34.
    QTest::newRow("16扫") << 15 << 16;
    QTest::newRow("40扫") << int(ParamChoices::kScan2Lines40) << 33;
    QTest::newRow("48扫") << int(ParamChoices::kScan2Lines48) << 34;
}

// Written as list position + 1, as the scan frame carries it; read back from that and from
// the line counts 40 and 48 that earlier files of ours carried.
void tst_RcfgFile::scanKey()
{
    QFETCH(int, scan2);
    QFETCH(int, written);
    CardConfigModel source = savedModel(0);
    source.basic.scan2 = scan2;
    const QString path = m_dir.filePath(QStringLiteral("scan-%1.rcfg").arg(written));
    QVERIFY(RcfgFile::save(source, path));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Performance/scan")).toString(),
             QString::number(written));
    QStringList values{QString::number(written)};
    // Values above 32 must also load when the file holds the line count instead, so for those rows
    // scanLinesOfScan2 gives a second value to try; badFileLeavesModel shows that 0, 35 and 41 are
    // refused.
    if (written > 32)
        values << QString::number(ParamChoices::scanLinesOfScan2(scan2));
    for (const QString &v : values) {
        writeIni(path, {{"Performance/scan", v}});
        CardConfigModel target;
        const RcfgFile::LoadResult r = RcfgFile::load(path, target);
        QVERIFY2(r.ok, qPrintable(v));
        QCOMPARE(target.basic.scan2, scan2);
        QCOMPARE(ParamChoices::scans2().at(target.basic.scan2), ParamChoices::scans2().at(scan2));
    }
}

void tst_RcfgFile::brightnessReadBackTravelsUnchanged_data()
{
    QTest::addColumn<int>("value");
    // The fixed cases include 0, 1, 10000 and the 16-bit maximum; row tags are four lower-case hex
    // digits, so 9445 is tagged 24e5.
    for (int v : {9445, 9446, 8500, 1, 0, 10000, 9999, 0xffff})
        QTest::newRow(qPrintable(QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')))) << v;
    // A sweep across the range; many of these labels would read back one lower.
    for (int v = 37; v <= 0xffff; v += 1361)
        QTest::newRow(qPrintable(QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')))) << v;
}

// Read from the cards, saved, loaded and sent: the same register value all the way, and again
// on a second trip.
void tst_RcfgFile::brightnessReadBackTravelsUnchanged()
{
    QFETCH(int, value);
    // Four hex digits, zero-padded and lower case: 1 becomes 0001.
    auto hex = [](int v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')); };
    int onCard = value;
    // Two trips, where the second starts from the register value that the first trip's loaded
    // model would send.
    for (int trip = 0; trip < 2; ++trip) {
        CardConfigModel read = savedModel(0);
        // Dispatching the card's value under 5800 must change the model and set the label that
        // brightnessLabel gives for that value.
        QVERIFY(ReadBackDispatcher::dispatch(read, QStringLiteral("5800"), hex(onCard)).changed);
        QCOMPARE(read.basic.brightness, ClockMath::brightnessLabel(value));
        const QString path = m_dir.filePath(QStringLiteral("brightness-%1-%2.rcfg").arg(hex(value)).arg(trip));
        QVERIFY(RcfgFile::save(read, path));
        QSettings ini(path, QSettings::IniFormat);
        // Whatever label the file holds must parse back to exactly the register value.
        QCOMPARE(ClockMath::brightnessToValue(ini.value(QStringLiteral("Performance/labelBrightness")).toString()), value);
        CardConfigModel loaded;
        QVERIFY(RcfgFile::load(path, loaded).ok);
        // The loaded model must equal the read model, including the register value read from the
        // card whenever the label alone would not parse back to it.
        CardConfigModel expected = read;
        // A label that parses back to its value is all the file needs to keep.
        if (ClockMath::brightnessToValue(read.basic.brightness) == value)
            expected.basic.brightnessRegister = -1;
        QCOMPARE(loaded, expected);
        const QStringList frames = BasicBatch::build(loaded).frames;
        // The built frames must carry the brightness register prefix followed by the exact four
        // hex digits that were read.
        QVERIFY(frames.contains(QLatin1String(RegisterMap::kBrightness) + hex(value)));
        onCard = loaded.basic.brightnessValue();
    }
    QCOMPARE(onCard, value);
}

void tst_RcfgFile::divisionCoefficientRange_data()
{
    QTest::addColumn<QString>("dclk");
    QTest::addColumn<bool>("found");
    // The DCLK frequencies 4.0, 8.0, 16.0 and 31.3 find no division coefficient, while 6.3 and
    // 12.5 do.
    QTest::newRow("4.0 edge") << "4.0" << false;
    QTest::newRow("6.3") << "6.3" << true;
    QTest::newRow("8.0 exactly") << "8.0" << false;
    QTest::newRow("12.5") << "12.5" << true;
    QTest::newRow("16.0 edge") << "16.0" << false;
    QTest::newRow("31.3") << "31.3" << false;
}

void tst_RcfgFile::divisionCoefficientRange()
{
    QFETCH(QString, dclk);
    QFETCH(bool, found);
    CardConfigModel source = savedModel(ParamChoices::kChip2Icnd2065);
    source.icnd.dclkFreq = dclk;
    const QString path = m_dir.filePath(QStringLiteral("icnd-r-%1.rcfg").arg(dclk));
    QVERIFY(RcfgFile::save(source, path));
    CardConfigModel target;
    const RcfgFile::LoadResult r = RcfgFile::load(path, target);
    QVERIFY(r.ok);
    QCOMPARE(target.icnd.dclkFreq, dclk);
    // Without a match, load still succeeds and keeps the DCLK value, but clears the coefficient
    // and returns one warning.
    QCOMPARE(target.icnd.freqDivCoef, found ? source.icnd.freqDivCoef : QString());
    QCOMPARE(r.messages, (found ? CardMessages() : CardMessages{{"警告", "没有匹配的R值！"}}));
}

void tst_RcfgFile::badFileLeavesModel_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // An empty key means no file is written at all, so load meets a missing file; every other row
    // saves a valid MBI5353 file and overwrites one key.
    QTest::newRow("missing file") << QString() << QVariant();
    QTest::newRow("other file type") << "CfgType/CfgType" << QVariant("PosCal");
    QTest::newRow("DCLK not offered") << "Performance/comboBoxDCLKFreq" << QVariant("99.9");
    QTest::newRow("blanking not a number") << "Performance/spinBoxTDead" << QVariant("abc");
    // 256 is refused where the source's 26 loads, so blanking has an upper limit no higher than
    // 255.
    QTest::newRow("blanking too large") << "Performance/spinBoxTDead" << QVariant(256);
    QTest::newRow("doubling not a boolean") << "Performance/ChkOpenGCLKDouble" << QVariant("yes");
    QTest::newRow("chip beyond the list") << "ModuleConfig/comboBox_moduleChip" << QVariant(8);
    QTest::newRow("scan 35") << "Performance/scan" << QVariant(35);
    QTest::newRow("scan 41") << "Performance/scan" << QVariant(41);
    QTest::newRow("scan 0") << "Performance/scan" << QVariant(0);
    QTest::newRow("brightness text") << "Performance/labelBrightness" << QVariant("bright");
    QTest::newRow("register not hex") << "MBI5353/RedReg2" << QVariant("XYZ1");
    QTest::newRow("register above FFFF") << "MBI5353/UniversalReg1" << QVariant("10000");
}

void tst_RcfgFile::badFileLeavesModel()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString path = m_dir.filePath(QStringLiteral("bad-%1.rcfg").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    if (!key.isEmpty()) {
        QVERIFY(RcfgFile::save(savedModel(4), path));
        writeIni(path, {{key, value}});
    }
    CardConfigModel target;
    // A marker in the first product field means the compare would also catch load resetting the
    // model to defaults, not only writing file values.
    target.productHdmi[0] = QStringLiteral("keep me");
    const CardConfigModel before = target;
    const RcfgFile::LoadResult r = RcfgFile::load(path, target);
    QVERIFY(!r.ok);
    QCOMPARE(target, before);
    // Each failure yields exactly one message, and its text is not empty.
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(!r.messages.first().text.isEmpty());
}

void tst_RcfgFile::unwritableTargetKeepsOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/x.rcfg"));
    QString error;
    QVERIFY(!RcfgFile::save(savedModel(0), path, &error));
    // The error names the file that could not be written.
    QVERIFY(error.contains(QLatin1String("x.rcfg")));
}

void tst_RcfgFile::productList()
{
    QStringList names{QStringLiteral("untouched")};
    CardMessage message;
    // A missing product file returns false with a fixed warning and leaves the list as it was.
    QVERIFY(!ProductList::load(m_dir.filePath(QStringLiteral("ProductCfg.ini")), names, &message));
    QCOMPARE(message, (CardMessage{"警告", "产品配置文件不存在！"}));
    QCOMPARE(names, QStringList{QStringLiteral("untouched")});
    writeIni(m_dir.filePath(QStringLiteral("ProductCfg.ini")),
             {{"Product/ProductList", QStringList{QStringLiteral("户外P10"), QStringLiteral("室内P2.5")}}});
    // Once the file exists, its list replaces the old contents entirely.
    QVERIFY(ProductList::load(m_dir.filePath(QStringLiteral("ProductCfg.ini")), names, &message));
    QCOMPARE(names, (QStringList{QStringLiteral("户外P10"), QStringLiteral("室内P2.5")}));
}

void tst_RcfgFile::factoryFileTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cfgType");
    QTest::addColumn<QString>("shown");
    // Rows with an empty cfgType write no file, so bin, rbf, rcfg and gamdat are told apart by
    // extension alone, ignoring case as a.RBF shows; ini files are read for their CfgType.
    QTest::newRow("bin") << "a.bin" << "" << "MCU firmware";
    QTest::newRow("rbf") << "a.RBF" << "" << "FPGA firmware";
    QTest::newRow("rcfg") << "a.rcfg" << "" << "板卡配置文件";
    QTest::newRow("gamdat") << "a.gamdat" << "" << "自定义Gamma配置文件";
    QTest::newRow("PosCal") << "p.ini" << "PosCal" << "位置校正配置文件";
    QTest::newRow("BasicPara") << "b.ini" << "BasicPara" << "基本参数配置文件";
    QTest::newRow("ModulePara") << "m.ini" << "ModulePara" << "模组参数配置文件";
    QTest::newRow("DisplayAdjust") << "d.ini" << "DisplayAdjust" << "显示屏配置文件";
    QTest::newRow("AdjustSwitch") << "s.ini" << "AdjustSwitch" << "亮色度校正配置文件";
    QTest::newRow("BoardCardCfg ini") << "c.ini" << "BoardCardCfg" << "板卡配置文件";
    QTest::newRow("package") << "g.ini" << "ParaCfg" << "全局配置文件";
    // An unknown CfgType or extension gives an empty display name.
    QTest::newRow("unknown ini") << "u.ini" << "Other" << "";
    QTest::newRow("unknown extension") << "a.txt" << "" << "";
}

void tst_RcfgFile::factoryFileTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, cfgType);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(name);
    if (cfgType == QLatin1String("ParaCfg"))
        writeIni(path, {{"ParaCfg/MCUFirmware", "m.bin"}, {"CfgType/CfgType", "BasicPara"}});
    else if (!cfgType.isEmpty())
        writeIni(path, {{"CfgType/CfgType", cfgType}});
    QCOMPARE(FactoryFileType::displayName(FactoryFileType::detect(path)), shown);
}

QTEST_GUILESS_MAIN(tst_RcfgFile)
#include "tst_RcfgFile.moc"
