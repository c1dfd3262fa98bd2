/*
 * Tests three Utility services: Unicode2Chinese, which decodes escaped or raw hex text fields,
 * copyFileToPath, which copies files, and ChiponeGamma, which fills gamma tables. Each call uses a
 * fresh Utility. Failures must leave their outputs untouched and explain themselves through
 * errorString or the message argument. The file tests share one temporary folder, so each uses
 * distinct names.
 */
#include <QtTest>

#include <array>

#include "maker/Utility.h"

namespace {
// True only when the whole content was written, so a short write fails the setup check.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Returns a marker instead of empty bytes, so an unreadable file cannot compare equal to
    // expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

class tst_Utility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unicode2Chinese_data();
    void unicode2Chinese();
    void copyFile();
    void copyNeverClobbersWithoutOverwrite();
    void copyFailures();
    void chiponeGamma_data();
    void chiponeGamma();
    void chiponeGammaRejects_data();
    void chiponeGammaRejects();

private:
    QTemporaryDir m_dir;
};

void tst_Utility::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void tst_Utility::unicode2Chinese_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    // Failing rows expect out to keep its preset value, so a failed decode must not leave a
    // partial result.
    QTest::newRow("stray trailing letter") << "\\u7bb1\\u4f53A" << false << "untouched";
    QTest::newRow("chinese") << "\\u7bb1\\u4f53" << true << QStringLiteral("箱体");
    QTest::newRow("number as text") << "\\u0031\\u0032\\u0038" << true << "128";
    // The escaped form and the raw hex form of the same field are expected to give the same text.
    QTest::newRow("raw wire hex") << "ef7bb1ef4f53" << true << QStringLiteral("箱体");
    QTest::newRow("raw wire hex with ef inside") << "ef00ef" << true << QStringLiteral("ï");
    // An empty field succeeds and yields empty text.
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("truncated") << "\\u7bb" << false << "untouched";
    QTest::newRow("plain hex") << "7bb1" << false << "untouched";
}

void tst_Utility::unicode2Chinese()
{
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QString out = QStringLiteral("untouched");
    QCOMPARE(Utility().Unicode2Chinese(field, out), ok);
    QCOMPARE(out, text);
}

void tst_Utility::copyFile()
{
    const QString source = m_dir.filePath(QStringLiteral("程序.bin"));
    // 200000 bytes followed by a NUL, a 0xFF and a short tail, so the copy must handle binary data
    // larger than a small buffer.
    const QByteArray content = QByteArray(200000, '\x5a') + QByteArray("\x00\xff tail", 7);
    QVERIFY(writeFile(source, content));

    Utility u;
    const QString target = m_dir.filePath(QStringLiteral("new/sub/copy.bin"));
    // Neither new nor new/sub exists yet, so the copy must create both.
    QVERIFY2(u.copyFileToPath(source, target, false), qPrintable(u.errorString()));
    QCOMPARE(readFile(target), content);

    // A folder as destination receives the file under its own name.
    const QString folder = m_dir.filePath(QStringLiteral("firmware"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY2(u.copyFileToPath(source, folder, false), qPrintable(u.errorString()));
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("程序.bin"))), content);

    QVERIFY(writeFile(source, QByteArray("second version")));
    // With overwrite set, the earlier copy at the same target is replaced.
    QVERIFY(u.copyFileToPath(source, target, true));
    QCOMPARE(readFile(target), QByteArray("second version"));
    // Copying a file onto itself keeps it whole.
    QVERIFY(u.copyFileToPath(source, source, true));
    QCOMPARE(readFile(source), QByteArray("second version"));
    // Only copy.bin is in the target folder, so the copies left no temporary or side files beside
    // it.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("new/sub"))).entryList(QDir::Files),
             QStringList{QStringLiteral("copy.bin")});
}

void tst_Utility::copyNeverClobbersWithoutOverwrite()
{
    const QString source = m_dir.filePath(QStringLiteral("a.txt"));
    const QString target = m_dir.filePath(QStringLiteral("b.txt"));
    QVERIFY(writeFile(source, QByteArray("new")));
    QVERIFY(writeFile(target, QByteArray("precious")));
    Utility u;
    // Without overwrite an existing target stays intact, and the error names it.
    QVERIFY(!u.copyFileToPath(source, target, false));
    QVERIFY(u.errorString().contains(QStringLiteral("b.txt")));
    QCOMPARE(readFile(target), QByteArray("precious"));
}

void tst_Utility::copyFailures()
{
    Utility u;
    const QString target = m_dir.filePath(QStringLiteral("never.txt"));
    // A missing source fails and must not create the target.
    QVERIFY(!u.copyFileToPath(m_dir.filePath(QStringLiteral("missing.txt")), target, true));
    QVERIFY(!u.errorString().isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!u.copyFileToPath(m_dir.path(), target, true)); // a folder is not a file to copy
    QVERIFY(!QFileInfo::exists(target));

    const QString source = m_dir.filePath(QStringLiteral("c.txt"));
    QVERIFY(writeFile(source, QByteArray("c")));
    // An empty destination is refused.
    QVERIFY(!u.copyFileToPath(source, QString(), true));
    // The destination's folder cannot be created: a file stands in its way.
    QVERIFY(!u.copyFileToPath(source, m_dir.filePath(QStringLiteral("c.txt/inner.txt")), true));
    // The failed copies leave the source unchanged.
    QCOMPARE(readFile(source), QByteArray("c"));
}

void tst_Utility::chiponeGamma_data()
{
    QTest::addColumn<int>("gammaX10");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("value");
    QTest::newRow("linear 8 bit is identity") << 10 << 8 << 77 << 77;
    QTest::newRow("2.2 at 16 bit, mid gray") << 22 << 16 << 128 << 14386;
    QTest::newRow("2.2 at 8 bit, mid gray") << 22 << 8 << 128 << 56;
    QTest::newRow("2.5 at 12 bit") << 25 << 12 << 64 << 129;
    QTest::newRow("black") << 40 << 14 << 0 << 0;
    QTest::newRow("white 10 bit") << 40 << 10 << 255 << 1023;
}

void tst_Utility::chiponeGamma()
{
    QFETCH(int, gammaX10);
    QFETCH(int, bits);
    QFETCH(int, level);
    QFETCH(int, value);
    // Four columns of 256 levels in one flat array, with column c and level i at c * 256 + i;
    // prefilled with -1 so any slot left unwritten breaks the checks.
    std::array<int, 4 * 256> table;
    table.fill(-1);
    // Success must clear a message that is already set.
    QString message = QStringLiteral("stale");
    QVERIFY(Utility().ChiponeGamma(table.data(), gammaX10, bits, message));
    QVERIFY(message.isEmpty());
    for (int column = 0; column < 3; ++column)
        QCOMPARE(table[column * 256 + level], value);
    // The fourth column holds the same value shifted up to 16 bits: at 8 bits 56 << 8 = 14336, and
    // at 10 bits 1023 << 6 = 65472.
    QCOMPARE(table[3 * 256 + level], value << (16 - bits));
    // Every column must be non-decreasing from level 0 to 255.
    for (int column = 0; column < 4; ++column)
        for (int i = 1; i < 256; ++i)
            QVERIFY(table[column * 256 + i] >= table[column * 256 + i - 1]);
    // The top 16-bit entry must fit in 0xFFFF.
    QVERIFY(table[3 * 256 + 255] <= 0xFFFF);
}

void tst_Utility::chiponeGammaRejects_data()
{
    QTest::addColumn<int>("gammaX10");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("mentions");
    // Together with the accepted rows, these set the limits: gammaX10 from 10 to 40 and bits from
    // 8 to 16; the message quotes the value at fault.
    QTest::newRow("gamma below 1.0") << 9 << 16 << "9";
    QTest::newRow("gamma above 4.0") << 41 << 16 << "41";
    QTest::newRow("negative gamma") << -22 << 16 << "-22";
    QTest::newRow("7 bits") << 22 << 7 << "7";
    QTest::newRow("17 bits") << 22 << 17 << "17";
}

void tst_Utility::chiponeGammaRejects()
{
    QFETCH(int, gammaX10);
    QFETCH(int, bits);
    QFETCH(QString, mentions);
    std::array<int, 4 * 256> table;
    table.fill(-7);
    QString message;
    QVERIFY(!Utility().ChiponeGamma(table.data(), gammaX10, bits, message));
    // The message must also contain the fixed phrase checked here.
    QVERIFY2(message.contains(mentions) && message.contains(QStringLiteral("请重新设置")), qPrintable(message));
    // A rejected call writes nothing into the table, so every slot keeps its -7 fill.
    QVERIFY(std::all_of(table.begin(), table.end(), [](int v) { return v == -7; }));

    message.clear();
    // A null table is rejected with a message even when the gamma and bit settings are valid.
    QVERIFY(!Utility().ChiponeGamma(nullptr, 22, 16, message));
    QVERIFY(!message.isEmpty());
}

QTEST_GUILESS_MAIN(tst_Utility)
#include "tst_Utility.moc"
