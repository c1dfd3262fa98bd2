/*
 * Checks that ConnectionFile::save writes an INI file and that ConnectionFile::load turns such
 * text back into grid cells. The common StdScreen keys carry the main cell list as pixel
 * coordinates, and BNC-prefixed keys carry each port's list and start number. Texts are written to
 * numbered files in one temporary folder and then loaded. A load that succeeds is compared key by
 * key. A refused load must name the fault and leave the Content it was given untouched.
 */
#include <QtTest>

#include "screen/ConnectionFile.h"

namespace {

// A 4 x 3 grid of 128 x 64 cards at (1920, 40), with a main list on output 0 and lists on outputs
// 2 and 4. Output 4's start number is left as constructed.
StandardScreen layedOut()
{
    StandardScreen s;
    s.startX = 1920;
    s.startY = 40;
    s.columns = 4;
    s.rows = 3;
    s.cardWidth = 128;
    s.cardHeight = 64;
    s.hideLine = true;
    // The list is not in row order, so the saved keys must keep list order. Cell (3, 2) saves as x
    // = 1920 + 3 * 128 = 2304 and y = 40 + 2 * 64 = 168, the first pair expected in CoordXList and
    // CoordYList.
    s.cells[0] = {QPoint(3, 2), QPoint(0, 0), QPoint(1, 2)};
    s.startNumbers[0] = 7;
    // Output 2's cells save under the BNC2 keys: (2, 1) gives x = 1920 + 2 * 128 = 2176 and y = 40
    // + 64 = 104.
    s.cells[2] = {QPoint(2, 1), QPoint(2, 0)};
    s.startNumbers[2] = 10;
    s.cells[4] = {QPoint(0, 1)};
    return s;
}

// The keys every connection file has, with a 3 x 2 grid of 100 x 50 cards at (10, 20).
QByteArray plainFile(const QByteArray &xList, const QByteArray &yList, const QByteArray &extra = QByteArray())
{
    return "[StdScreen]\nCoordX=10\nCoordY=20\nRecCardColumns=3\nRecCardRows=2\nHideLine=false\n"
           "RecCardWidth=100\nRecCardHeight=50\nCoordXList="
        + xList + "\nCoordYList=" + yList + "\n" + extra;
}

} // namespace

class tst_ConnectionFile : public QObject
{
    Q_OBJECT
private slots:
    void saveThenLoadRestoresEveryOutput();
    void fileWithoutOurKeys();
    void refusedWhole_data();
    void refusedWhole();

private:
    QString write(const QByteArray &text);
    // Holds every file the tests write; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString tst_ConnectionFile::write(const QByteArray &text)
{
    // Each call bumps m_files, so every text lands in a file of its own (screen1.ini, screen2.ini,
    // ...) and no row loads an earlier row's file.
    const QString path = m_dir.filePath(QStringLiteral("screen%1.ini").arg(++m_files));
    QFile f(path);
    // A short or failed write aborts the whole run, since every later check would then load the
    // wrong text.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_ConnectionFile::saveThenLoadRestoresEveryOutput()
{
    const StandardScreen s = layedOut();
    const QString path = m_dir.filePath(QStringLiteral("saved.ini"));
    QString error;
    // The main list is passed apart from the screen; here it is s.cells[0], so the common keys and
    // the screen agree.
    QVERIFY2(ConnectionFile::save(s, s.cells[0], path, &error), qPrintable(error));

    ConnectionFile::Content c;
    QVERIFY2(ConnectionFile::load(path, &c, &error), qPrintable(error));
    QCOMPARE(c.cells, s.cells[0]);
    QVERIFY(c.hasPortKeys);
    StandardScreen expected = s;
    expected.cells[0].clear(); // the main list is replayed by the caller on its output
    // Everything else must come back equal: the port lists, the start numbers, the grid, the card
    // size and the hide-line flag.
    QCOMPARE(c.screen, expected);

    // The keys everyone reads hold what they always held.
    QSettings ini(path, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("StdScreen/CoordXList")).toStringList(),
             (QStringList{QStringLiteral("2304"), QStringLiteral("1920"), QStringLiteral("2048")}));
    QCOMPARE(ini.value(QStringLiteral("StdScreen/CoordYList")).toStringList(),
             (QStringList{QStringLiteral("168"), QStringLiteral("40"), QStringLiteral("168")}));
    QCOMPARE(ini.value(QStringLiteral("StdScreen/HideLine")).toString(), QStringLiteral("true"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("[StdScreen]\nCoordX=1920\nCoordY=40\nRecCardColumns=4\nRecCardRows=3\nHideLine=true\n"
                            "RecCardWidth=128\nRecCardHeight=64\nCoordXList=2304, 1920, 2048\nCoordYList=168, 40, 168\n"));
    // Output 2's list follows the common keys as BNC2 keys, in list order, together with its start
    // number.
    QVERIFY(text.contains("\nBNC2CoordXList=2176, 2176\nBNC2CoordYList=104, 40\nBNC2StartNum=10\n"));

    // An empty layout survives too.
    StandardScreen empty = s;
    for (auto &cells : empty.cells)
        cells.clear();
    // Saving empty lists must still give a file that load accepts, with the main list and port 2's
    // list empty.
    QVERIFY(ConnectionFile::save(empty, {}, path, &error));
    QVERIFY2(ConnectionFile::load(path, &c, &error), qPrintable(error));
    QVERIFY(c.cells.isEmpty());
    QVERIFY(c.screen.cells[2].isEmpty());

    // A file that cannot be written says so; the one in place stays.
    QVERIFY(!ConnectionFile::save(s, s.cells[0], m_dir.path(), &error));
    // The folder path itself cannot be written as a file, so save must fail, and its error must
    // name that path.
    QVERIFY2(error.contains(m_dir.path()), qPrintable(error));
    QVERIFY(ConnectionFile::load(path, &c, &error));
    // The file still loads as the empty layout saved just before, so the failed save left it as it
    // was.
    QVERIFY(c.cells.isEmpty());
}

void tst_ConnectionFile::fileWithoutOurKeys()
{
    ConnectionFile::Content c;
    QString error;
    // With the grid at (10, 20) and 100 x 50 cards, the point (210, 70) maps to column (210 - 10)
    // / 100 = 2 and row (70 - 20) / 50 = 1. The point 160 lies inside column 1, so a point need
    // not sit on a card's corner.
    QVERIFY2(ConnectionFile::load(write(plainFile("210, 10, 160", "70, 20, 20")), &c, &error), qPrintable(error));
    QCOMPARE(c.cells, (QVector<QPoint>{{2, 1}, {0, 0}, {1, 0}}));
    QVERIFY(!c.hasPortKeys);
    // A file without BNC keys gives every output start number 1.
    QCOMPARE(c.screen.startNumbers, (std::array<int, 5>{{1, 1, 1, 1, 1}}));
    QCOMPARE(QSize(c.screen.columns, c.screen.rows), QSize(3, 2));
    QVERIFY(!c.screen.hideLine);

    QVERIFY2(ConnectionFile::load(write(plainFile("110", "20")), &c, &error), qPrintable(error));
    QCOMPARE(c.cells, QVector<QPoint>{QPoint(1, 0)});
    // Empty coordinate lists are accepted and give no cells.
    QVERIFY2(ConnectionFile::load(write(plainFile("", "")), &c, &error), qPrintable(error));
    QVERIFY(c.cells.isEmpty());
}

void tst_ConnectionFile::refusedWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("named"); // a part of the message that names the fault

    QTest::newRow("lists of different lengths") << plainFile("10, 110", "20") << "CoordYList";
    QTest::newRow("a word in the list") << plainFile("10, abc", "20, 20") << "abc";
    // The grid spans x 10..309 and y 20..119 (3 x 100 and 2 x 50 from its origin), so 9, 310 and
    // 120 each fall just outside it.
    QTest::newRow("a cell left of the grid") << plainFile("9", "20") << "9";
    QTest::newRow("a cell below the grid") << plainFile("10", "120") << "120";
    QTest::newRow("a cell right of the grid") << plainFile("310", "20") << "310";
    QByteArray zeroWidth = plainFile("10", "20");
    zeroWidth.replace("RecCardWidth=100", "RecCardWidth=0");
    QTest::newRow("width 0") << zeroWidth << "RecCardWidth";
    QByteArray zeroHeight = plainFile("10", "20");
    zeroHeight.replace("RecCardHeight=50", "RecCardHeight=0");
    QTest::newRow("height 0") << zeroHeight << "RecCardHeight";
    QByteArray word = plainFile("10", "20");
    word.replace("CoordX=10", "CoordX=ten");
    QTest::newRow("start X a word") << word << "ten";
    // A start X of 65536 is refused, and the message names the value.
    QByteArray far = plainFile("10", "20");
    far.replace("CoordX=10", "CoordX=65536");
    QTest::newRow("start X 65536") << far << "65536";
    QByteArray wide = plainFile("10", "20");
    wide.replace("RecCardColumns=3", "RecCardColumns=256");
    QTest::newRow("256 columns") << wide << "256";
    QByteArray missing = plainFile("10", "20");
    missing.replace("RecCardRows=2\n", "");
    QTest::newRow("no rows") << missing << "RecCardRows";
    QTest::newRow("a port list of different lengths")
        << plainFile("10", "20", "BNC3CoordXList=10, 110\nBNC3CoordYList=20\n") << "BNC3CoordYList";
    QTest::newRow("a start number 0") << plainFile("10", "20", "BNC1StartNum=0\n") << "BNC1StartNum";
    // Bytes that are not INI text are refused, and the message must name CoordX.
    QTest::newRow("not an INI file") << QByteArray("\x00\xff\xfe garbage", 12) << "CoordX";
}

void tst_ConnectionFile::refusedWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, named);
    ConnectionFile::Content c;
    // Seeds the content with values that no file here holds. The checks below then show that a
    // refused load changes none of it.
    c.cells = {QPoint(5, 5)};
    c.screen.columns = 99;
    QString error;
    QVERIFY(!ConnectionFile::load(write(text), &c, &error));
    QVERIFY2(error.contains(named), qPrintable(error));
    QCOMPARE(c.cells, QVector<QPoint>{QPoint(5, 5)});
    QCOMPARE(c.screen.columns, 99);
}

QTEST_GUILESS_MAIN(tst_ConnectionFile)
#include "tst_ConnectionFile.moc"
