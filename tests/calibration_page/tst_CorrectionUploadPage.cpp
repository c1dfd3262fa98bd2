/*
 * Tests the upload side of the page: the checks before an upload, parsing of text coefficient
 * files, and cabinets read from SQLite databases. It also covers the trace of sent blocks and
 * copying the chosen file. Test inputs are written into the rig's temporary folder: text files
 * through textFile and databases through makeDatabase. Expected lists come from
 * CorrectionFrames::uploadList, and expected parse failures from CoefficientFile::parse. The trace
 * file sits at CoefficientFile::sentLogPath(), so tests that read it delete it first.
 */
#include <QtSql>

#include "support/CalibrationPageRig.h"
#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"

namespace {

// Three blocks of hex text with different even lengths, one per line of a coefficient file.
const QStringList kBlocks{QStringLiteral("0102030405060708090a0b0c0d0e0f101112"), QStringLiteral("a0a1a2"),
                          QStringLiteral("ffee")};

// Every block, the last one included, is followed by lineEnd.
QByteArray textFile(const QStringList &blocks, const char *lineEnd = "\n")
{
    QByteArray out;
    for (const QString &b : blocks)
        out += b.toLatin1() + lineEnd;
    return out;
}

// A coefficient database: cabinets inserted out of id order, their rows out of row order,
// one cabinet's blocks as BLOB and the other's as hex text.
QString makeDatabase(const QString &path, bool withCatalogue = true)
{
    // A named connection keeps the default connection untouched; removing it at the end lets the
    // next call reuse the name.
    const QString connection = QStringLiteral("maker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot make %s", qPrintable(path));
        QSqlQuery q(db);
        const QStringList statements{
            QStringLiteral("create table CabinetCoefficients (CabinetID INTEGER, RowIndex INTEGER, Block)"),
            QStringLiteral("insert into CabinetCoefficients values (7, 2, 'c0c1')"),
            QStringLiteral("insert into CabinetCoefficients values (7, 1, 'b0b1b2b3')"),
            QStringLiteral("insert into CabinetCoefficients values (3, 1, x'0a0b')"),
        };
        for (const QString &s : statements)
            if (!q.exec(s))
                qFatal("%s", qPrintable(q.lastError().text()));
        // Without the catalogue the file is a valid database with blocks but no cabinet list,
        // which the page must refuse.
        if (withCatalogue) {
            for (const char *s : {"create table CabinetCatalog (CabinetName TEXT, CabinetID INTEGER, CabinetPixRows INTEGER, "
                                  "CabinetPixCols INTEGER)",
                                  "insert into CabinetCatalog values ('东墙', 7, 160, 320)",
                                  "insert into CabinetCatalog values ('西墙', 3, 128, 256)"})
                if (!q.exec(QString::fromUtf8(s)))
                    qFatal("%s", qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return path;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Coefficient files to the cards: the checks, text files and databases, the trace of sent
// blocks, and the copy of a coefficient file.
class tst_CorrectionUploadPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { CalibrationPageRig::clearSettings(); }
    void checksComeInOrderAndSendNothing_data();
    void checksComeInOrderAndSendNothing();
    void textFileUploadIsTheCoreListAndTracesTheBlocks();
    void badFilesAreNamedAndNothingIsSent();
    void unwritableTraceWarnsOnceAndTheTransferGoesOn();
    void browsingShowsTheFileAndRemembersIt();
    void databaseCatalogueAndCabinetUpload();
    void badDatabasesLeaveThePageAsItWas();
    void coefficientFileIsCopied();
};

void tst_CorrectionUploadPage::checksComeInOrderAndSendNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("warning");
    const QString t = QStringLiteral("T1"), d = QStringLiteral("D1");
    // Each row has every later fault too: only the first one may be named.
    QTest::newRow("type") << QString() << QString() << 99 << 99 << false << QStringLiteral("请配置箱体类型！");
    QTest::newRow("description") << t << QString() << 99 << 99 << false << QStringLiteral("请配置箱体描述！");
    QTest::newRow("columns") << t << d << 99 << 99 << false << QStringLiteral("像素列数不可小于100，请重新配置！");
    QTest::newRow("rows") << t << d << 100 << 99 << false << QStringLiteral("像素行数不可小于100，请重新配置！");
    QTest::newRow("file") << t << d << 100 << 100 << false << QStringLiteral("请先选择亮色度校正文件！");
    QTest::newRow("accepted at 100") << t << d << 100 << 100 << true << QString();
}

void tst_CorrectionUploadPage::checksComeInOrderAndSendNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, description);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, file);
    QFETCH(QString, warning);
    CalibrationPageRig rig;
    // Only the accepted row has a file, so the file check is also reached last.
    if (file)
        rig.choose(rig.write(QStringLiteral("c.txt"), textFile(kBlocks)));
    rig.fillCabinet(type, description, columns, rows);
    rig.click("Btn_Upload");
    if (warning.isEmpty()) {
        QCOMPARE(rig.dialogs.texts(), QStringList());
        QCOMPARE(rig.sent.count(), 1);
        return;
    }
    QCOMPARE(rig.dialogs.texts(), QStringList{warning});
    QCOMPARE(rig.dialogs.messages.at(0).title, QStringLiteral("警告"));
    QCOMPARE(rig.sent.count(), 0);
}

void tst_CorrectionUploadPage::textFileUploadIsTheCoreListAndTracesTheBlocks()
{
    CalibrationPageRig rig;
    // Starts the trace empty so the comparison below sees only this test's uploads.
    QFile::remove(CoefficientFile::sentLogPath());
    rig.fillCabinet(QStringLiteral("T"), QStringLiteral("D"), 128, 128);
    // CR LF lines, as files made on Windows have them.
    rig.choose(rig.write(QStringLiteral("c.txt"), textFile(kBlocks, "\r\n")));
    rig.click("Btn_Upload");
    QCOMPARE(rig.dialogs.texts(), QStringList());
    QCOMPARE(rig.sent.count(), 1);
    const QStringList frames = rig.lists().at(0);
    QCOMPARE(frames, CorrectionFrames::uploadList(kBlocks, rig.product()));
    // The 3-line example: header, start, three rows, end; the product name in the header.
    QCOMPARE(frames.size(), 6);
    // The eight characters from offset 26 count up by one per frame, from 0000 in the start frame
    // to 0004 in the end frame.
    QCOMPARE(frames.at(1).mid(26, 8), QStringLiteral("00040000"));
    QCOMPARE(frames.at(2).mid(26, 8), QStringLiteral("00040001"));
    QCOMPARE(frames.at(4).mid(26, 8), QStringLiteral("00040003"));
    QCOMPARE(frames.at(5).mid(26, 8), QStringLiteral("00040004"));
    QVERIFY(frames.at(0).endsWith(QStringLiteral("50332e39e9000000") + QString(48, QLatin1Char('0'))));

    // Every upload the cards took adds its blocks to the trace; one that did not reach them does not.
    rig.answer();
    rig.click("Btn_Upload");
    QCOMPARE(rig.sent.count(), 2);
    rig.answer();
    rig.click("Btn_Upload");
    rig.answer(ListOutcome::End::NotSent, QStringLiteral("an earlier list failed"));
    QCOMPARE(rig.read(CoefficientFile::sentLogPath()), textFile(kBlocks + kBlocks, "\r\n"));
}

void tst_CorrectionUploadPage::badFilesAreNamedAndNothingIsSent()
{
    CalibrationPageRig rig;
    rig.fillCabinet(QStringLiteral("T"), QStringLiteral("D"), 128, 128);
    // A space inside a line, an odd-length line, non-hex letters, and an empty file.
    const QByteArray bad[] = {"0a0b\n0c 0d\n0e0f\n", "0a0b\n0c0\n", "0a0b\n0g0h\n", ""};
    const char *const names[] = {"blank.txt", "odd.txt", "letters.txt", "empty.txt"};
    for (int i = 0; i < 4; ++i) {
        // Cleared on each pass so each file must raise exactly one message of its own.
        rig.dialogs.messages.clear();
        rig.choose(rig.write(QString::fromLatin1(names[i]), bad[i]));
        rig.click("Btn_Upload");
        // The core's reason, which names the line.
        QStringList blocks;
        QString reason;
        // The parser's own reason for the same bytes, which the page's message must contain.
        QVERIFY(!CoefficientFile::parse(bad[i], &blocks, &reason));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY2(rig.dialogs.messages.at(0).text.contains(reason), qPrintable(rig.dialogs.messages.at(0).text));
    }
    QCOMPARE(rig.sent.count(), 0);
}

void tst_CorrectionUploadPage::unwritableTraceWarnsOnceAndTheTransferGoesOn()
{
    CalibrationPageRig rig;
    // A folder where the trace file should be: it cannot be written.
    QFile::remove(CoefficientFile::sentLogPath());
    // A folder at the trace path makes opening it as a file fail.
    QVERIFY(QDir().mkpath(CoefficientFile::sentLogPath()));
    rig.fillCabinet(QStringLiteral("T"), QStringLiteral("D"), 128, 128);
    rig.choose(rig.write(QStringLiteral("c.txt"), textFile(kBlocks)));
    rig.click("Btn_Upload");
    rig.answer();
    // Removed before the checks, because a failing QCOMPARE returns at once and would leave the
    // folder for later tests.
    QVERIFY(QDir(CoefficientFile::sentLogPath()).removeRecursively());
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.dialogs.messages.at(0).title, QStringLiteral("提示"));
    QCOMPARE(rig.dialogs.messages.at(0).text, QStringLiteral("不能打开"));
    // Only one list, unchanged, despite the failed trace write.
    QCOMPARE(rig.lists(), QList<QStringList>{CorrectionFrames::uploadList(kBlocks, rig.product())});
}

void tst_CorrectionUploadPage::browsingShowsTheFileAndRemembersIt()
{
    CalibrationPageRig rig;
    const QString path = rig.write(QStringLiteral("c.txt"), textFile(kBlocks));
    rig.choose(path);
    QCOMPARE(rig.chooserTitles, QStringList{QStringLiteral("打开校正系数文件")});
    QCOMPARE(rig.chooserFilters, QStringList{QStringLiteral("校正系数文本文件(*.txt);;校正系数数据库文件(*.db)")});
    // The field shows native separators, while the setting below keeps the path as the chooser
    // gave it.
    QCOMPARE(rig.child<QLineEdit>("lineEdit_FilePath")->text(), QDir::toNativeSeparators(path));
    // The same format as the page's, including its full-width colons.
    const QString modified = QFileInfo(path).lastModified().toString(QStringLiteral("yyyy.MM.dd hh：mm：ss"));
    QCOMPARE(rig.child<QLineEdit>("lineEdit_FileModifiedTime")->text(), modified);
    QVERIFY(rig.child<QLineEdit>("lineEdit_FileLastReadTime")->isReadOnly());
    QSettings remembered(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarvo"),
                         QStringLiteral("ScreenCalibration"));
    QCOMPARE(remembered.value(QStringLiteral("FilePath")).toString(), path);
    QCOMPARE(rig.child<QComboBox>("comboBox_DataSource")->currentIndex(), int(ScreenCalibration::TextFile));

    // A cancelled dialog changes nothing.
    rig.choose(QString());
    QCOMPARE(rig.child<QLineEdit>("lineEdit_FilePath")->text(), QDir::toNativeSeparators(path));
}

void tst_CorrectionUploadPage::databaseCatalogueAndCabinetUpload()
{
    CalibrationPageRig rig;
    // Zero size, so the pixel checks fail until a cabinet is chosen.
    rig.fillCabinet(QStringLiteral("T"), QStringLiteral("D"), 0, 0);
    auto *list = rig.child<QListWidget>("listWidget_CabinetList");
    rig.choose(makeDatabase(rig.dir.filePath(QStringLiteral("wall.db"))));
    QCOMPARE(rig.dialogs.texts(), QStringList());
    // In CabinetID order, 3 before 7, although 7 was inserted first.
    QCOMPARE(listTexts(list), (QStringList{QStringLiteral("西墙"), QStringLiteral("东墙")}));
    QCOMPARE(rig.child<QComboBox>("comboBox_DataSource")->currentIndex(), int(ScreenCalibration::Database));

    // No cabinet chosen yet.
    rig.click("Btn_UploadCeoFromDB");
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("像素列数不可小于100，请重新配置！")});
    rig.child<QSpinBox>("spinBox_PixelColumnAmount")->setValue(100);
    rig.child<QSpinBox>("spinBox_PixelRowAmount")->setValue(100);
    // The pixel checks now pass but no cabinet is chosen: a second message, and nothing is sent.
    rig.click("Btn_UploadCeoFromDB");
    QCOMPARE(rig.dialogs.messages.size(), 2);
    QCOMPARE(rig.sent.count(), 0);

    // Choosing cabinet 7 copies its ID and pixel size from the catalogue into the cabinet boxes.
    list->setCurrentRow(1);
    QCOMPARE(rig.child<QSpinBox>("spinBox_BoxID")->value(), 7);
    QCOMPARE(rig.child<QSpinBox>("spinBox_PixelColumnAmount")->value(), 320);
    QCOMPARE(rig.child<QSpinBox>("spinBox_PixelRowAmount")->value(), 160);
    // Both buttons upload the chosen cabinet while the data source is the database.
    rig.click("Btn_UploadCeoFromDB");
    rig.click("Btn_Upload");
    // Blocks in RowIndex order, row 1 before row 2, whatever order they were inserted in.
    const QStringList expected = CorrectionFrames::uploadList({QStringLiteral("b0b1b2b3"), QStringLiteral("c0c1")}, rig.product());
    // The first list was never answered, and the second upload still goes out.
    QCOMPARE(rig.lists(), (QList<QStringList>{expected, expected}));

    list->setCurrentRow(0);
    rig.click("Btn_Upload");
    // Cabinet 3's BLOB reaches the frames as the same hex text a text-stored block would give.
    QCOMPARE(rig.lists().last(), CorrectionFrames::uploadList({QStringLiteral("0a0b")}, rig.product()));
    // Neither upload from a chosen cabinet adds a message.
    QCOMPARE(rig.dialogs.messages.size(), 2);
}

void tst_CorrectionUploadPage::badDatabasesLeaveThePageAsItWas()
{
    CalibrationPageRig rig;
    rig.choose(makeDatabase(rig.dir.filePath(QStringLiteral("good.db"))));
    auto *list = rig.child<QListWidget>("listWidget_CabinetList");
    const QString shown = rig.child<QLineEdit>("lineEdit_FilePath")->text();
    // A text file with a .db name, and a real database without the catalogue table.
    const QString bad[] = {rig.write(QStringLiteral("text.db"), "0a0b\n"),
                           makeDatabase(rig.dir.filePath(QStringLiteral("nocatalogue.db")), false)};
    for (const QString &path : bad) {
        rig.dialogs.messages.clear();
        rig.choose(path);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY2(!rig.dialogs.messages.at(0).text.isEmpty(), qPrintable(path));
        // A refused file leaves both the two-name cabinet list and the shown path from the good
        // database.
        QCOMPARE(listTexts(list).size(), 2);
        QCOMPARE(rig.child<QLineEdit>("lineEdit_FilePath")->text(), shown);
    }
    // Messages are cleared each pass, so this is the no-catalogue file's message, which names the
    // missing table.
    QVERIFY(rig.dialogs.messages.at(0).text.contains(QStringLiteral("CabinetCatalog")));
}

void tst_CorrectionUploadPage::coefficientFileIsCopied()
{
    CalibrationPageRig rig;
    // No file chosen yet: a warning, and no save dialog.
    rig.click("Btn_SaveCoef");
    QCOMPARE(rig.dialogs.texts(), QStringList{QStringLiteral("请选择亮色度校正文件！")});

    const QByteArray content = textFile(kBlocks, "\r\n");
    rig.choose(rig.write(QStringLiteral("c.txt"), content));
    // The target already holds other content; the copy replaces it completely.
    rig.savePath = rig.write(QStringLiteral("copy.txt"), "old");
    rig.click("Btn_SaveCoef");
    QCOMPARE(rig.chooserTitles.last(), QStringLiteral("保存校正数据"));
    QCOMPARE(rig.read(rig.savePath), content);

    // A target in a folder that does not exist fails with a message, bringing the total to two.
    rig.savePath = rig.dir.filePath(QStringLiteral("missing/copy.txt"));
    rig.click("Btn_SaveCoef");
    QCOMPARE(rig.dialogs.texts().last(), QStringLiteral("拷贝文件失败！"));
    QCOMPARE(rig.dialogs.texts().size(), 2);
}

QTEST_MAIN(tst_CorrectionUploadPage)
#include "tst_CorrectionUploadPage.moc"
