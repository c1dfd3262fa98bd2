/*
 * Checks DisplayAdjustFile by saving contents and loading them back, and by loading text files
 * that each differ from one good file in a single key. roundTrip saves each data row to its own
 * path and loads it into a Content whose other model fields were set first. It then compares field
 * by field and reads the raw text for the type and colour temperature lines. refused writes each
 * bad text through write and expects load to fail with exactly the row's message, leaving the
 * caller's Content equal to its copy. It then loads the unchanged good text into the same Content.
 */
#include <QtTest>

#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaCurves.h"

// Needed so Content can be a QTest data column and be fetched with QFETCH in roundTrip.
Q_DECLARE_METATYPE(DisplayAdjustFile::Content)

// The display adjustment file: every value it holds comes back; a bad file is refused whole
// with a message naming the key and value, and the caller's content stays as it was.
class tst_DisplayAdjustFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();

private:
    QString write(const QString &name, const QByteArray &text);
    QTemporaryDir m_dir;
    int m_files = 0;
};

namespace {
// Every refused row edits this text by one replacement, and each replaced substring occurs once in
// it, so each row changes exactly one key; brightness 200 is what refused expects after loading
// it.
const QByteArray kGood = "[CfgType]\nProductName=P3.9\nCfgType=DisplayAdjust\n[Brightness]\nBrightness=200\n"
                         "[ColorTemp]\nColorTemp=6500\n[Gamma]\nType=0\nMode=1\nValue=22\n";
}

void tst_DisplayAdjustFile::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so the run keeps away from the user's own
    // standard folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

// A fresh name each time: QSettings keeps parsed files by path within one process.
QString tst_DisplayAdjustFile::write(const QString &name, const QByteArray &text)
{
    // The counter prefix makes every path distinct; for example, the third file named bad.ini
    // becomes 3-bad.ini.
    const QString path = m_dir.filePath(QStringLiteral("%1-%2").arg(++m_files).arg(name));
    QFile f(path);
    // An empty path means the file could not be written in full; refused checks for it before
    // loading.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return {};
    return path;
}

void tst_DisplayAdjustFile::roundTrip_data()
{
    QTest::addColumn<DisplayAdjustFile::Content>("content");
    DisplayAdjustFile::Content fixed;
    fixed.productName = QStringLiteral("P3.9 北墙, \"east\"");
    fixed.model.brightness = 0;
    // Index 55 is the top of the range, since 4000 + 100 × 55 = 9500 K, the largest value the
    // refused rows allow; brightness 0 and fixed gamma 255 are the other extremes.
    fixed.model.colourTempIndex = 55;
    fixed.model.fixedGammaMode = 1;
    fixed.model.fixedGamma = 255;
    QTest::newRow("fixed gamma, extremes") << fixed;

    DisplayAdjustFile::Content custom;
    custom.model.brightness = 128;
    custom.model.colourTempIndex = 0;
    custom.model.gammaMode = 1;
    custom.model.fixedGamma = 1;
    custom.hasCustomTable = true;
    // Fills the table from the fixed curve for 2.8 (the gamma times ten), then sets entry 7 to
    // 65535, the largest 16-bit value, so an edited entry must come back too.
    QVERIFY(GammaCurves::fixed(28, GammaCurves::FixedMode::A, &custom.customTable, nullptr));
    custom.customTable.set(7, 65535);
    QTest::newRow("custom gamma with its table") << custom;

    DisplayAdjustFile::Content wide = custom;
    // Same parameters with a 4096-entry table; only the last entry is set, so it comes back only
    // if all 4096 entries are saved and read.
    wide.customTable = GammaTable(GammaTable::Depth::Bits12);
    wide.customTable.set(4095, 12345);
    QTest::newRow("12-bit table") << wide;
}

void tst_DisplayAdjustFile::roundTrip()
{
    QFETCH(DisplayAdjustFile::Content, content);
    const QString path = m_dir.filePath(QStringLiteral("round-%1.ini").arg(++m_files));
    QString error;
    QVERIFY2(DisplayAdjustFile::save(content, path, &error), qPrintable(error));
    DisplayAdjustFile::Content loaded;
    loaded.model.red = 7; // not in the file: stays the caller's
    loaded.model.gainBlue = 3;
    QVERIFY2(DisplayAdjustFile::load(path, &loaded, &error), qPrintable(error));
    QCOMPARE(loaded.productName, content.productName);
    QCOMPARE(loaded.model.brightness, content.model.brightness);
    QCOMPARE(loaded.model.colourTempIndex, content.model.colourTempIndex);
    QCOMPARE(loaded.model.gammaMode, content.model.gammaMode);
    QCOMPARE(loaded.model.fixedGammaMode, content.model.fixedGammaMode);
    QCOMPARE(loaded.model.fixedGamma, content.model.fixedGamma);
    QCOMPARE(loaded.hasCustomTable, content.hasCustomTable);
    // The table is compared only when the content has one; the fixed-gamma row leaves it unset.
    if (content.hasCustomTable)
        QCOMPARE(loaded.customTable, content.customTable);
    QCOMPARE(loaded.model.red, 7);
    QCOMPARE(loaded.model.gainBlue, 3);

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("CfgType=DisplayAdjust"));
    // The file stores kelvin, not the index: index 55 must appear as ColorTemp=9500 and index 0 as
    // ColorTemp=4000.
    QVERIFY(text.contains("ColorTemp=" + QByteArray::number(4000 + 100 * content.model.colourTempIndex)));
}

void tst_DisplayAdjustFile::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // Copies kGood and replaces the first text with the second, giving the good file with one
    // change.
    const auto with = [](const char *from, const char *to) { return QByteArray(kGood).replace(from, to); };
    QTest::newRow("brightness 256") << with("Brightness=200", "Brightness=256")
                                    << DisplayAdjustFile::valueText("Brightness/Brightness", "256", "0～255");
    QTest::newRow("brightness as a word") << with("Brightness=200", "Brightness=full")
                                          << DisplayAdjustFile::notNumberText("Brightness/Brightness", "full");
    // 6550 lies in range but is not a multiple of 100, so the message names the step; 3900 fails
    // on the range alone.
    QTest::newRow("6550 K") << with("ColorTemp=6500", "ColorTemp=6550")
                            << DisplayAdjustFile::valueText("ColorTemp/ColorTemp", "6550", "4000～9500 中 100 的整数倍");
    QTest::newRow("3900 K") << with("ColorTemp=6500", "ColorTemp=3900")
                            << DisplayAdjustFile::valueText("ColorTemp/ColorTemp", "3900", "4000～9500");
    QTest::newRow("type 2") << with("Type=0", "Type=2") << DisplayAdjustFile::valueText("Gamma/Type", "2", "0～1");
    // Removing the line together with its newline drops the key entirely, which gives the
    // missing-key message instead of a value message.
    QTest::newRow("no mode") << with("Mode=1\n", "") << DisplayAdjustFile::missingText("Gamma/Mode");
    QTest::newRow("gamma 0") << with("Value=22", "Value=0") << DisplayAdjustFile::valueText("Gamma/Value", "0", "1～255");
    QTest::newRow("another file type") << with("=DisplayAdjust", "=CustomGamma")
                                       << DisplayAdjustFile::wrongTypeText("CustomGamma");
    // Appended after Value, so the list falls in the [Gamma] group; three entries match none of
    // the accepted lengths.
    QTest::newRow("table of 3") << (kGood + "GammaList=1, 2, 3\n")
                                << DisplayAdjustFile::valueText("Gamma/GammaList", "3 项", "256、1024 或 4096 项");
    // One 65536 followed by 255 zeros makes 256 entries, a valid length, so only the first entry's
    // range is at fault.
    QByteArray big = kGood + "GammaList=65536";
    for (int i = 1; i < 256; ++i)
        big += ", 0";
    QTest::newRow("entry 65536") << big + "\n" << DisplayAdjustFile::valueText("Gamma/GammaList", "65536", "0～65535");
}

void tst_DisplayAdjustFile::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString path = write(QStringLiteral("bad.ini"), text);
    QVERIFY(!path.isEmpty());
    DisplayAdjustFile::Content before;
    before.productName = QStringLiteral("之前");
    before.model.brightness = 3;
    // content starts as a copy of before, so any change a failed load makes shows in the
    // comparison below.
    DisplayAdjustFile::Content content = before;
    QString error;
    QVERIFY(!DisplayAdjustFile::load(path, &content, &error));
    QCOMPARE(error, message);
    QVERIFY(content == before && content.model == before.model);
    // The good file it was made from loads.
    QVERIFY2(DisplayAdjustFile::load(write(QStringLiteral("good.ini"), kGood), &content, &error), qPrintable(error));
    QCOMPARE(content.model.brightness, 200);
}

QTEST_GUILESS_MAIN(tst_DisplayAdjustFile)
#include "tst_DisplayAdjustFile.moc"
