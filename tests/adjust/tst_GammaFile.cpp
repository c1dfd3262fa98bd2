/*
 * Tests GammaFile saving and loading gamma table files. fileText builds a good file as INI text
 * from a fixed key list, letting a row change, add or drop keys, while ramp and listOf make tables
 * and number lists. roundTrip saves each Content and loads it into a default one, and
 * goodTextLoads reads hand-built text. badFiles writes each bad text to its own numbered file and
 * expects load to fail with the exact message, while the caller's Content still compares equal to
 * its copy.
 */
#include <QtTest>

#include "adjust/GammaFile.h"
#include "adjust/GammaLimits.h"
#include "settings/TextFileCheck.h"

namespace {

// Entry i is i × step + offset, cut to 16 bits; for example, 12 bits with step 16 and offset 15
// ends at 4095 × 16 + 15 = 65535.
GammaTable ramp(GammaTable::Depth depth, int step, int offset)
{
    GammaTable t(depth);
    for (int i = 0; i < t.size(); ++i)
        t.set(i, quint16((i * step + offset) & 0xFFFF));
    return t;
}

// A good file as text, key by key in group order; `changes` replaces values, an empty value
// of a key named in `drop` leaves the key out.
QByteArray fileText(const QMap<QString, QString> &changes = {}, const QStringList &drop = {})
{
    // The default table is i × 256, so entry 255 is 65280, the value goodTextLoads checks.
    QStringList table;
    for (int i = 0; i < 256; ++i)
        table << QString::number(i * 256);
    const QList<QPair<QString, QString>> keys{
        {"CfgType/ProductName", "P3.9"}, {"CfgType/CfgType", "CustomGamma"},
        {"Gamma/Xmin", "0"},             {"Gamma/Xmax", "255"},
        {"Gamma/Ymin", "0"},             {"Gamma/Ymax", "65535"},
        {"Gamma/Mode", "0"},             {"Gamma/PicQuaMode", "2"},
        {"Gamma/Value", "22"},           {"Gamma/GlobalGammaList", table.join(", ")},
        {"Config/Mode", "0"},            {"Config/Ypeak", "1000"},
        {"Config/Ysurround", "5"}};
    QByteArray out;
    QString group;
    // Starts with every changed key and loses those in the fixed list, leaving only the keys to
    // append; each one is appended under its own header line, so for example a second [Gamma]
    // header comes before RedGammaList.
    QStringList extra = changes.keys();
    for (const auto &k : keys) {
        extra.removeAll(k.first);
        const QString g = k.first.section('/', 0, 0);
        // A header is written when the group changes, and the list runs group by group, so each
        // fixed group gets one header.
        if (g != group) {
            group = g;
            out += "[" + g.toUtf8() + "]\n";
        }
        // A dropped key's group header is still written, even if every key of that group is
        // dropped.
        if (!drop.contains(k.first))
            out += k.first.section('/', 1).toUtf8() + "=" + changes.value(k.first, k.second).toUtf8() + "\n";
    }
    // Keys a good file does not have go into their group at the end.
    for (const QString &k : extra)
        out += "[" + k.section('/', 0, 0).toUtf8() + "]\n" + k.section('/', 1).toUtf8() + "=" + changes.value(k).toUtf8() + "\n";
    return out;
}

// Joins count copies of value with a comma and a space; for example, listOf(3, 1) is "1, 1, 1".
QString listOf(int count, int value)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << QString::number(value);
    return l.join(", ");
}

} // namespace

// The gamma table file: every value saved and loaded again; bad files refused whole with a
// message naming the key and value, the caller's content untouched.
class tst_GammaFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void roundTrip_data();
    void roundTrip();
    void goodTextLoads();
    void badFiles_data();
    void badFiles();

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

Q_DECLARE_METATYPE(GammaFile::Content)

void tst_GammaFile::roundTrip_data()
{
    QTest::addColumn<GammaFile::Content>("content");
    GammaFile::Content c;
    // The name holds a quote, a comma, a semicolon and an equals sign, characters that INI text
    // treats specially, plus non-Latin letters.
    c.productName = QStringLiteral("P3.9 室内, \"A\"; =x");
    c.params = CustomGammaParams{1, 3, 250, 17, 4095, 28, 1};
    c.table = ramp(GammaTable::Depth::Bits8, 257, 0); // 0 .. 65535
    c.hdrStandard = HdrCurves::Standard::Pq;
    c.peak = 1234.5;
    c.surround = 0.1;
    QTest::newRow("8-bit, PQ settings") << c;
    // A name written in QSettings' special-value form must still come back as plain text.
    c.productName = QStringLiteral("@Invalid()");
    QTest::newRow("8-bit, name like a special value") << c;
    // Rows build on c: this one keeps the peak and surround, and puts a control character, a
    // newline and a backslash in the name.
    c.productName = QStringLiteral("a\x01\nb\\");
    c.table = ramp(GammaTable::Depth::Bits12, 16, 15);
    // The colour tables are 10-bit while the main table is 12-bit, so each table must keep its own
    // depth through the file.
    c.hasColours = true;
    c.red = ramp(GammaTable::Depth::Bits10, 64, 1);
    c.green = ramp(GammaTable::Depth::Bits10, 63, 2);
    c.blue = ramp(GammaTable::Depth::Bits10, 62, 3);
    c.hdrStandard = HdrCurves::Standard::Hlg;
    QTest::newRow("12-bit with colour tables") << c;
}

void tst_GammaFile::roundTrip()
{
    QFETCH(GammaFile::Content, content);
    const QString path = m_dir.filePath(QStringLiteral("round%1.gamdat").arg(++m_files));
    QString error;
    QVERIFY2(GammaFile::save(content, path, &error), qPrintable(error));
    GammaFile::Content loaded;
    QVERIFY2(GammaFile::load(path, &loaded, &error), qPrintable(error));
    QCOMPARE(loaded.productName, content.productName);
    QCOMPARE(loaded.params, content.params);
    QCOMPARE(loaded.table.entries(), content.table.entries());
    QCOMPARE(loaded.peak, content.peak);
    QCOMPARE(loaded.surround, content.surround);
    // The full comparison also covers what the field checks leave out, such as the colour tables
    // and the HDR standard.
    QVERIFY(loaded == content);
}

void tst_GammaFile::goodTextLoads()
{
    const QString path = m_dir.filePath(QStringLiteral("good.gamdat"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(fileText());
    f.close();
    GammaFile::Content c;
    QString error;
    QVERIFY2(GammaFile::load(path, &c, &error), qPrintable(error));
    // Entry 255 of the default table is 255 × 256; Value 22 lands in gammaX10, and with no colour
    // lists hasColours stays false.
    QCOMPARE(int(c.table.at(255)), 65280);
    QCOMPARE(c.params.gammaX10, 22);
    QVERIFY(!c.hasColours);
}

void tst_GammaFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const QString table = QStringLiteral("Gamma/GlobalGammaList");
    // Lengths next to the accepted 256 and 1024, and a single number, are refused with the count
    // found.
    QTest::newRow("255 entries") << fileText({{table, listOf(255, 1)}}) << GammaFile::lengthText(table, 255);
    QTest::newRow("1025 entries") << fileText({{table, listOf(1025, 1)}}) << GammaFile::lengthText(table, 1025);
    QTest::newRow("one number") << fileText({{table, "5"}}) << GammaFile::lengthText(table, 1);
    // 255 ones plus abc make 256 items, so the word is reported, not the length.
    QTest::newRow("word in table") << fileText({{table, listOf(255, 1) + ", abc"}}) << GammaFile::notNumberText(table, "abc");
    // The entry index counts from 0: the first item in this row, the last one in the -1 row.
    QTest::newRow("entry 65536") << fileText({{table, "65536, " + listOf(255, 1)}}) << GammaFile::entryText(table, 0, "65536");
    QTest::newRow("entry -1") << fileText({{table, listOf(255, 1) + ", -1"}}) << GammaFile::entryText(table, 255, "-1");
    QTest::newRow("Xmin a word") << fileText({{"Gamma/Xmin", "x"}}) << GammaFile::notNumberText("Gamma/Xmin", "x");
    // Xmin must be below Xmax, so with the default Xmax 255, an Xmin of 255 fails.
    QTest::newRow("Xmin = Xmax") << fileText({{"Gamma/Xmin", "255"}}) << GammaLimits::xOrderText(255, 255);
    QTest::newRow("Ymin > Ymax") << fileText({{"Gamma/Ymin", "9"}, {"Gamma/Ymax", "8"}}) << GammaLimits::yOrderText(9, 8);
    QTest::newRow("Ymax 70000") << fileText({{"Gamma/Ymax", "70000"}})
                                << GammaLimits::outOfRangeText("Ymax", 70000, 0, 65535);
    QTest::newRow("value missing") << fileText({}, {"Gamma/Value"}) << GammaFile::missingText("Gamma/Value");
    QTest::newRow("table missing") << fileText({}, {table}) << GammaFile::missingText(table);
    QTest::newRow("other type") << fileText({{"CfgType/CfgType", "DisplayAdjust"}}) << GammaFile::wrongTypeText("DisplayAdjust");
    QTest::newRow("no type") << fileText({}, {"CfgType/CfgType"}) << GammaFile::missingText("CfgType/CfgType");
    QTest::newRow("HDR mode 2") << fileText({{"Config/Mode", "2"}}) << GammaLimits::outOfRangeText("Config/Mode", 2, 0, 1);
    QTest::newRow("peak 0") << fileText({{"Config/Ypeak", "0"}}) << HdrCurves::luminanceText("Config/Ypeak", 0);
    // inf is refused as not a number, not as out of range.
    QTest::newRow("surround inf") << fileText({{"Config/Ysurround", "inf"}}) << GammaFile::notNumberText("Config/Ysurround", "inf");
    // A colour list on its own is refused; red, green and blue must all be present with one
    // length.
    QTest::newRow("red only") << fileText({{"Gamma/RedGammaList", listOf(256, 1)}}) << GammaFile::coloursText();
    QTest::newRow("colours of two lengths")
        << fileText({{"Gamma/RedGammaList", listOf(256, 1)}, {"Gamma/GreenGammaList", listOf(1024, 1)},
                     {"Gamma/BlueGammaList", listOf(256, 1)}})
        << GammaFile::coloursText();
    // With three matching lengths, each colour list is checked entry by entry like the main one;
    // here blue's last entry, at index 255, holds 99999.
    QTest::newRow("blue entry too large")
        << fileText({{"Gamma/RedGammaList", listOf(256, 1)}, {"Gamma/GreenGammaList", listOf(256, 1)},
                     {"Gamma/BlueGammaList", listOf(255, 1) + ", 99999"}})
        << GammaFile::entryText("Gamma/BlueGammaList", 255, "99999");
    // fileText writes é as its two UTF-8 bytes, and the replace turns them into the single Latin-1
    // byte, so the file is no longer valid UTF-8.
    QTest::newRow("not UTF-8") << fileText({{"CfgType/ProductName", QString::fromLatin1("P3\xe9")}}).replace("P3\xc3\xa9", "P3\xe9")
                               << QString("%1");
    // The quoted value uses a \x escape for 0xd800 after P; the load reads it as a lone high
    // surrogate and refuses it as not text.
    QTest::newRow("half a surrogate pair in the name")
        << fileText({{"CfgType/ProductName", "\"P\\xd800\""}})
        << GammaFile::notTextText("CfgType/ProductName", QStringLiteral("P") + QChar(0xd800));
    // An empty file fails first on the missing type key.
    QTest::newRow("empty") << QByteArray() << GammaFile::missingText("CfgType/CfgType");
}

void tst_GammaFile::badFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("bad%1.gamdat").arg(++m_files));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    GammaFile::Content before;
    before.productName = QStringLiteral("之前");
    // A non-default table entry and name make any change by a failed load show up in c == before.
    before.table.set(5, 555);
    GammaFile::Content c = before;
    QString error;
    QVERIFY(!GammaFile::load(path, &c, &error));
    // A row message of "%1" expects TextFileCheck::notUtf8Text for this row's path, which is only
    // known here.
    QCOMPARE(error, message == QLatin1String("%1") ? TextFileCheck::notUtf8Text(path) : message);
    QVERIFY(c == before);
}

QTEST_GUILESS_MAIN(tst_GammaFile)
#include "tst_GammaFile.moc"
