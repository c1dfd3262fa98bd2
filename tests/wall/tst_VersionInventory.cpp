/*
 * Table-driven checks of VersionInventory::odd. Each row gives boards as a number, an FPGA version
 * and an MCU version, and lists the board numbers expected back as odd. The result is sorted
 * before the comparison, so the order odd returns them in does not matter.
 */
#include <QtTest>

#include "wall/VersionInventory.h"

// QList<Board> can serve as a QTest column only once Board itself is a registered metatype.
Q_DECLARE_METATYPE(VersionInventory::Board)

using Board = VersionInventory::Board;

// Which boards of a chain run other firmware than the rest.
class tst_VersionInventory : public QObject
{
    Q_OBJECT
private slots:
    void odd_data();
    void odd();
};

void tst_VersionInventory::odd_data()
{
    QTest::addColumn<QList<Board>>("boards");
    QTest::addColumn<QList<int>>("odd");
    const Board a1{1, "2.1", "1.3"}, a2{2, "2.1", "1.3"}, a3{3, "2.1", "1.3"};
    QTest::newRow("all alike") << QList<Board>{a1, a2, a3} << QList<int>{};
    QTest::newRow("one board") << QList<Board>{a1} << QList<int>{};
    QTest::newRow("FPGA differs") << QList<Board>{a1, {2, "3.0", "1.3"}, a3} << QList<int>{2};
    QTest::newRow("MCU differs") << QList<Board>{a1, a2, {3, "2.1", "1.4"}} << QList<int>{3};
    QTest::newRow("board 1 is the odd one") << QList<Board>{{1, "3.0", "1.3"}, a2, a3} << QList<int>{1};
    // No majority: the lowest board's pair counts as the wall's.
    QTest::newRow("tie") << QList<Board>{{1, "3.0", "1.3"}, a2} << QList<int>{2};
    // Board 2 has empty versions. Among the boards that were read, boards 1 and 4 share 2.1/1.3,
    // so only board 3 is reported.
    QTest::newRow("unread board not compared") << QList<Board>{a1, {2, "", ""}, {3, "3.0", "1.3"}, {4, "2.1", "1.3"}}
                                               << QList<int>{3};
}

void tst_VersionInventory::odd()
{
    QFETCH(QList<Board>, boards);
    QFETCH(QList<int>, odd);
    // values() yields the reported board numbers; sorting makes {3} compare equal however the
    // container orders them.
    QList<int> got = VersionInventory::odd(boards).values();
    std::sort(got.begin(), got.end());
    QCOMPARE(got, odd);
}

QTEST_GUILESS_MAIN(tst_VersionInventory)
#include "tst_VersionInventory.moc"
