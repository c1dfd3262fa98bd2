/*
 * Checks RecentFolders. kindOfFilter turns a file-dialog filter into the kind key under which a
 * folder is remembered. remember and folder store and return the last folder for each kind,
 * falling back to defaultFolder when nothing is stored or the stored folder is gone.
 */
#include <QtTest>

#include "settings/AppSettings.h"
#include "settings/RecentFolders.h"

// File dialogs open where the user last took a file of the same kind.
class tst_RecentFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each case starts with empty settings, so folders remembered in one case cannot show up in
    // the next.
    void init() { AppSettings::registry()->clear(); }
    void kindOfFilter_data();
    void kindOfFilter();
    void rememberedPerKindUntilTheFolderIsGone();
};

// Rows: bin and rbf give firmware in either order, the suffix is matched without regard to case,
// png and svg together give images, several kinds or no pattern give files, and an unknown suffix
// is its own kind.
void tst_RecentFolders::kindOfFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("kind");
    QTest::newRow("card configuration") << "接收卡配置文件(*.rcfg)" << "rcfg";
    QTest::newRow("MCU firmware") << "(*.bin);;(*.rbf)" << "firmware";
    QTest::newRow("FPGA firmware") << "(*.rbf);;(*.bin)" << "firmware";
    QTest::newRow("coefficients") << "校正系数文本文件(*.txt);;校正系数数据库文件(*.db)" << "coefficients";
    QTest::newRow("upper case") << "Gamma (*.GAMDAT)" << "gamma";
    QTest::newRow("pictures") << "接线图(*.png *.svg)" << "images";
    QTest::newRow("mixed kinds") << "配置文件(*.bin *.rbf *.ini *.rcfg *.gamdat)" << "files";
    QTest::newRow("no pattern") << "所有文件" << "files";
    QTest::newRow("unknown suffix") << "(*.xyz)" << "xyz";
}

void tst_RecentFolders::kindOfFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, kind);
    QCOMPARE(RecentFolders::kindOfFilter(filter), kind);
}

void tst_RecentFolders::rememberedPerKindUntilTheFolderIsGone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString firmware = dir.filePath(QStringLiteral("firmware"));
    const QString configs = dir.filePath(QStringLiteral("configs"));
    QVERIFY(QDir().mkpath(firmware) && QDir().mkpath(configs));

    // First use: the documents folder (or home), never the root or the program's folder.
    const QString start = RecentFolders::folder(QStringLiteral("firmware"));
    QCOMPARE(start, RecentFolders::defaultFolder());
    QVERIFY(start != QDir::rootPath() && start != QCoreApplication::applicationDirPath());

    // Given a file path, the folder holding the file is what is remembered.
    RecentFolders::remember(QStringLiteral("firmware"), firmware + QStringLiteral("/mcu.bin"));
    RecentFolders::remember(QStringLiteral("rcfg"), configs);
    // Leaves rcfg at configs, as the check two lines below shows.
    RecentFolders::remember(QStringLiteral("rcfg"), QString()); // a cancelled dialog changes nothing
    QCOMPARE(RecentFolders::folder(QStringLiteral("firmware")), firmware);
    QCOMPARE(RecentFolders::folder(QStringLiteral("rcfg")), configs);
    QCOMPARE(RecentFolders::folder(QStringLiteral("gamma")), RecentFolders::defaultFolder());

    // A folder removed since (a stick pulled out) is not offered.
    QVERIFY(QDir(firmware).removeRecursively());
    // Once the folder is removed, the default is offered again.
    QCOMPARE(RecentFolders::folder(QStringLiteral("firmware")), RecentFolders::defaultFolder());
}

QTEST_MAIN(tst_RecentFolders)
#include "tst_RecentFolders.moc"
