/*
 * Tests CoefficientFile's parsing and appending of hex text, one block per line, and
 * CoefficientDatabase's reading of a SQLite catalogue and its blocks, with no board or simulator
 * involved. makeDatabase builds throwaway SQLite files in a temporary folder with known rows, so
 * the database tests know which cabinets and blocks to expect. Text cases are table-driven: each
 * row gives the bytes and either the expected blocks or a fragment of the error text, and a failed
 * parse must leave the output list untouched.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "calibration/CoefficientDatabase.h"
#include "calibration/CoefficientFile.h"

// Coefficient text files and databases: what is taken, what is refused and why.
class tst_CoefficientFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A writable database made here, with the catalogue and, optionally, the blocks table.
    QString makeDatabase(const QString &name, bool withCatalogue)
    {
        const QString file = path(name);
        {
            // A named connection, opened and closed inside the inner block so that no QSqlDatabase
            // handle is left when removeDatabase runs; Qt warns if one is.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(file);
            if (!db.open())
                return QString();
            QSqlQuery q(db);
            if (withCatalogue) {
                q.exec(QStringLiteral("create table CabinetCatalog (CabinetName text, CabinetID integer, CabinetPixRows integer, CabinetPixCols integer)"));
                // West (id 2) is stored second, yet databaseCatalogueAndBlocks expects it first:
                // neither insertion order nor name order would give that.
                q.exec(QStringLiteral("insert into CabinetCatalog values ('east', 7, 160, 120), ('west', 2, 128, 128)"));
                q.exec(QStringLiteral("create table CabinetCoefficients (CabinetID integer, RowIndex integer, Block)"));
                // Cabinet 2's rows are stored out of RowIndex order, one as a blob and one as
                // text; cabinet 7's only row, 'zz', is not hex.
                q.exec(QStringLiteral("insert into CabinetCoefficients values (2, 2, 'CCDD'), (2, 1, x'AABB'), (7, 1, 'zz')"));
            } else {
                // No catalogue tables: the file opens, but listing cabinets must fail.
                q.exec(QStringLiteral("create table Other (x integer)"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        return file;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void textFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QString>("error");
        // Both line ends are accepted, and digits come out lower case.
        QTest::newRow("lf and crlf, upper case") << QByteArray("0A0b\r\nff\n") << QStringList{"0a0b", "ff"} << "";
        QTest::newRow("no final line end") << QByteArray("00\n11") << QStringList{"00", "11"} << "";
        // Lines and characters in the messages are counted from 1.
        QTest::newRow("odd digits") << QByteArray("00\n123\n") << QStringList{} << "第2行的十六进制数字个数为奇数";
        QTest::newRow("blank inside") << QByteArray("00 11\n") << QStringList{} << "第1行第3个字符";
        QTest::newRow("other character") << QByteArray("00\n11\n0g\n") << QStringList{} << "第3行第2个字符";
        QTest::newRow("empty line") << QByteArray("00\n\n11\n") << QStringList{} << "第2行为空";
        QTest::newRow("empty file") << QByteArray() << QStringList{} << "为空";
        // A single line of 131072 characters; the message quotes 65536 bytes.
        QTest::newRow("too long a line") << QByteArray(2 * 65536, 'a') << QStringList{} << "第1行有65536字节";
    }
    void textFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, blocks);
        QFETCH(QString, error);
        // Seeded so that a failed parse can be seen to leave the list as it was.
        QStringList got{"untouched"};
        QString why;
        const bool ok = CoefficientFile::parse(content, &got, &why);
        QCOMPARE(ok, error.isEmpty());
        if (ok) {
            QCOMPARE(got, blocks);
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
            QCOMPARE(got, QStringList{"untouched"});
        }
    }

    void tooManyLines()
    {
        QByteArray content;
        content.reserve(65535 * 3);
        // 65535 lines are refused with 65534 in the message; chop(3) removes one "00\n", and 65534
        // lines are accepted.
        for (int i = 0; i < 65535; ++i)
            content += "00\n";
        QStringList blocks;
        QString why;
        QVERIFY(!CoefficientFile::parse(content, &blocks, &why));
        QVERIFY2(why.contains(QStringLiteral("65534")), qPrintable(why));
        content.chop(3);
        QVERIFY(CoefficientFile::parse(content, &blocks, &why));
        QCOMPARE(blocks.size(), 65534);
    }

    void appendKeepsEarlierLines()
    {
        const QString file = path(QStringLiteral("read.txt"));
        QString why;
        // Every block is written with CRLF after it, and a second append keeps what the file
        // already held.
        QVERIFY(CoefficientFile::append(file, {"0102", "ff"}, &why));
        QVERIFY(CoefficientFile::append(file, {"aa"}, &why));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("0102\r\nff\r\naa\r\n"));
        // A missing folder makes append fail and give a reason.
        QVERIFY(!CoefficientFile::append(path(QStringLiteral("no/such/dir.txt")), {"00"}, &why));
        QVERIFY(!why.isEmpty());
    }

    void databaseCatalogueAndBlocks()
    {
        const QString file = makeDatabase(QStringLiteral("good.db"), true);
        QVERIFY(!file.isEmpty());
        CoefficientDatabase db;
        QString why;
        QVERIFY2(db.open(file, &why), qPrintable(why));
        QList<CoefficientDatabase::Cabinet> cabinets;
        QVERIFY2(db.cabinets(&cabinets, &why), qPrintable(why));
        QCOMPARE(cabinets.size(), 2);
        // Listed by id: west (2) before east (7).
        QCOMPARE(cabinets.at(0).name, QStringLiteral("west"));
        QCOMPARE(cabinets.at(0).id, 2);
        QCOMPARE(cabinets.at(1).rows, 160);
        QCOMPARE(cabinets.at(1).columns, 120);
        QStringList blocks;
        QVERIFY2(db.blocks(2, &blocks, &why), qPrintable(why));
        // Sorted by RowIndex and lower-cased, whether stored as a blob (AABB) or as text (CCDD).
        QCOMPARE(blocks, (QStringList{"aabb", "ccdd"}));
        // 'zz' is refused, and the reason names row 1.
        QVERIFY(!db.blocks(7, &blocks, &why));
        QVERIFY2(why.contains(QStringLiteral("第1行")), qPrintable(why));
        // An id with no rows fails as well.
        QVERIFY(!db.blocks(99, &blocks, &why));
    }

    void badDatabases()
    {
        QString why;
        CoefficientDatabase db;
        QFile text(path(QStringLiteral("plain.db")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("00ff\n");
        text.close();
        // A text file with a .db name is refused with the open-failure message.
        QVERIFY(!db.open(text.fileName(), &why));
        QVERIFY(why.startsWith(QStringLiteral("当前选择数据库打开失败")));

        QVERIFY(!db.open(path(QStringLiteral("missing.db")), &why));
        // The failed open leaves no new file behind.
        QVERIFY(!QFile::exists(path(QStringLiteral("missing.db"))));

        const QString other = makeDatabase(QStringLiteral("other.db"), false);
        // A valid SQLite file without the catalogue opens; only listing cabinets fails, naming the
        // missing table.
        QVERIFY(db.open(other, &why));
        QList<CoefficientDatabase::Cabinet> cabinets;
        QVERIFY(!db.cabinets(&cabinets, &why));
        QVERIFY2(why.contains(QStringLiteral("CabinetCatalog")), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(tst_CoefficientFiles)
#include "tst_CoefficientFiles.moc"
