/*
 * Checks how cards are placed on a screen. CablingPattern::walk is compared against a hand-written
 * serpentine for all patterns and many sizes. SimpleScreen::layout is tested for both the simple
 * per-port setting and the four-area advanced setting, along with the port-swapping rule of
 * choosePort and the refusal of out-of-range input. walk uses columns and rows that start at 1,
 * while layout cards carry cells that start at 0, positions, a per-port number and the sending
 * card. ScreenFrames::bnc turns a layout into a list of frame texts.
 */
#include <QtTest>

#include "screen/CablingPattern.h"
#include "screen/ScreenFrames.h"
#include "screen/SimpleScreen.h"

namespace {

// A serpentine walked step by step from its corner, as an installer runs the cable: along the
// rows (patterns 0-3) or the columns (4-7), turning back at each edge.
QVector<QPoint> serpentine(int pattern, int columns, int rows)
{
    const int corner = pattern % 4; // top left, bottom left, top right, bottom right
    const bool left = corner == 0 || corner == 1;
    const bool top = corner == 0 || corner == 2;
    QVector<QPoint> out;
    if (pattern < 4) {
        // Along rows the column moves and changes direction on each row; columns and rows count
        // from 1.
        int c = left ? 1 : columns;
        int step = left ? 1 : -1;
        for (int line = 0; line < rows; ++line) {
            const int r = top ? 1 + line : rows - line;
            for (int k = 0; k < columns; ++k, c += step)
                out << QPoint(c, r);
            step = -step;
            // The inner loop leaves c one step past the edge, and this step after the flip brings
            // it back onto the edge column. So 3 columns give 1, 2, 3 and then 3, 2, 1.
            c += step;
        }
    } else {
        int r = top ? 1 : rows;
        int step = top ? 1 : -1;
        for (int line = 0; line < columns; ++line) {
            // Along columns the same walk runs with rows and columns swapped.
            const int c = left ? 1 + line : columns - line;
            for (int k = 0; k < rows; ++k, r += step)
                out << QPoint(c, r);
            step = -step;
            r += step;
        }
    }
    return out;
}

QVector<QPoint> cellsOf(const ScreenLayout &l, int port)
{
    QVector<QPoint> out;
    // Cells come out in the order the port's cards are listed.
    for (const ScreenCard &c : l.cardsOn(port))
        out << QPoint(c.column, c.row);
    return out;
}

} // namespace

// Lets QTest columns and QFETCH carry a SimpleScreen by value.
Q_DECLARE_METATYPE(SimpleScreen)

class tst_CablingPattern : public QObject
{
    Q_OBJECT
private slots:
    void examples();
    void everyPatternIsItsSerpentine_data();
    void everyPatternIsItsSerpentine();
    void simpleSettingStacksPortBlocks();
    void advancedArrangements_data();
    void advancedArrangements();
    void areaPortsStayDistinct();
    void refused_data();
    void refused();
};

void tst_CablingPattern::examples()
{
    // Pattern 0 on 3x2 enters top left, runs right along row 1, then back along row 2.
    QCOMPARE(CablingPattern::walk(0, 3, 2),
             (QVector<QPoint>{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}));
    // Pattern 7 enters bottom right, runs up column 2, then down column 1.
    QCOMPARE(CablingPattern::walk(7, 2, 3),
             (QVector<QPoint>{{2, 3}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}}));
    QCOMPARE(CablingPattern::texts().size(), CablingPattern::kCount);
}

void tst_CablingPattern::everyPatternIsItsSerpentine_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    const QVector<QSize> sizes{{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 2}, {2, 3}, {4, 3}, {3, 4}, {5, 5}, {16, 9}, {7, 10}};
    // Every pattern is tried on each of the eleven sizes, including single rows and single
    // columns.
    for (int p = 0; p < CablingPattern::kCount; ++p) {
        for (const QSize &s : sizes)
            QTest::addRow("pattern %d, %dx%d", p, s.width(), s.height()) << p << s.width() << s.height();
    }
}

void tst_CablingPattern::everyPatternIsItsSerpentine()
{
    QFETCH(int, pattern);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QCOMPARE(CablingPattern::walk(pattern, columns, rows), serpentine(pattern, columns, rows));
}

void tst_CablingPattern::simpleSettingStacksPortBlocks()
{
    SimpleScreen s;
    s.startX = 100;
    s.startY = 50;
    s.cardWidth = 64;
    s.cardHeight = 32;
    s.sendingCard = 2;
    s.pattern = 2; // top right, along rows: blocks stacked downwards
    // ports[i] is port i+1, given as columns then rows, so port 1 here is 2 by 1.
    s.ports[0] = {2, 1};
    s.ports[2] = {2, 2}; // port 2 empty: no cards, no offset
    QString error;
    ScreenLayout l = s.layout(&error);
    QVERIFY(error.isEmpty());
    // Port 1's two cards are walked from the right, because pattern 2 starts top right.
    QCOMPARE(cellsOf(l, 1), (QVector<QPoint>{{1, 0}, {0, 0}}));
    QCOMPARE(cellsOf(l, 2), QVector<QPoint>());
    // Port 3's block sits below port 1's single row, so its walk from the top right starts at
    // (1,1).
    QCOMPARE(cellsOf(l, 3), (QVector<QPoint>{{1, 1}, {0, 1}, {0, 2}, {1, 2}}));
    const ScreenCard third = l.cardsOn(3).at(2);
    QCOMPARE(third.number, 3);
    QCOMPARE(third.sendingCard, 2);
    QCOMPARE(third.x, qint64(100));
    // Port 3's third card is at column 0, row 2, so x = 100 + 0 * 64 and y = 50 + 2 * 32.
    QCOMPARE(third.y, qint64(50 + 2 * 32));
    // Two columns wide and three rows deep: one row from port 1 and two from port 3.
    QCOMPARE(QSize(l.columns, l.rows), QSize(2, 3));

    s.pattern = 4; // along columns: blocks side by side
    l = s.layout(&error);
    QCOMPARE(cellsOf(l, 1), (QVector<QPoint>{{0, 0}, {1, 0}}));
    // Along columns the blocks sit side by side, so port 3 starts two columns over.
    QCOMPARE(cellsOf(l, 3), (QVector<QPoint>{{2, 0}, {2, 1}, {3, 1}, {3, 0}}));

    // The whole list goes out as the port's cutting tables.
    const QStringList frames = ScreenFrames::bnc(l, &error);
    QCOMPARE(frames.size(), 8);
    QCOMPARE(frames.at(4).mid(14, 2), QStringLiteral("03"));
}

void tst_CablingPattern::advancedArrangements_data()
{
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QVector<QPoint>>("firstCells"); // the first card of areas 1..4
    // areas of 2x1, 1x2, 3x1, 1x1, all entering top left along rows
    QTest::newRow("left to right") << 0 << QVector<QPoint>{{0, 0}, {2, 0}, {3, 0}, {6, 0}};
    // From top to bottom, rows advance by the heights 1, 2 and 1, giving 0, 1, 3 and 4.
    QTest::newRow("top to bottom") << 1 << QVector<QPoint>{{0, 0}, {0, 1}, {0, 3}, {0, 4}};
    // In the square, areas 1 and 2 share the left column, and areas 3 and 4 start at column 2, the
    // width of area 1.
    QTest::newRow("square") << 2 << QVector<QPoint>{{0, 0}, {0, 1}, {2, 0}, {2, 1}};
}

void tst_CablingPattern::advancedArrangements()
{
    QFETCH(int, arrangement);
    QFETCH(QVector<QPoint>, firstCells);
    SimpleScreen s;
    s.cardWidth = 10;
    s.cardHeight = 10;
    s.level = SimpleScreen::Level::Advanced;
    s.arrangement = arrangement;
    s.areas = {{{2, 1, 0, 4}, {1, 2, 0, 3}, {3, 1, 0, 2}, {1, 1, 0, 1}}};
    QString error;
    const ScreenLayout l = s.layout(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (int area = 0; area < 4; ++area) {
        // Each area's cards are found through its port, which only works while the ports differ.
        const QVector<ScreenCard> cards = l.cardsOn(s.areas[size_t(area)].port);
        QCOMPARE(cards.size(), s.areas[size_t(area)].columns * s.areas[size_t(area)].rows);
        QCOMPARE(QPoint(cards.first().column, cards.first().row), firstCells[area]);
        // Numbering restarts at 1 on every port.
        QCOMPARE(cards.first().number, 1);
    }
}

void tst_CablingPattern::areaPortsStayDistinct()
{
    std::array<SimpleScreen::Area, 4> areas = SimpleScreen().areas;
    // Area 0 takes port 3, and area 2, which held 3, gets area 0's old port 1.
    SimpleScreen::choosePort(areas, 0, 3);
    QCOMPARE((QVector<int>{areas[0].port, areas[1].port, areas[2].port, areas[3].port}), (QVector<int>{3, 2, 1, 4}));
    // Area 3 takes port 3 from area 0, which receives area 3's old port 4.
    SimpleScreen::choosePort(areas, 3, 3);
    QCOMPARE((QVector<int>{areas[0].port, areas[1].port, areas[2].port, areas[3].port}), (QVector<int>{4, 2, 1, 3}));
    SimpleScreen::choosePort(areas, 1, 2); // its own port: nothing moves
    QCOMPARE(areas[1].port, 2);
}

void tst_CablingPattern::refused_data()
{
    QTest::addColumn<SimpleScreen>("screen");
    QTest::addColumn<QString>("named");
    SimpleScreen base;
    base.ports[0] = {2, 2};
    // Each case changes one value from a valid base and expects that value to be named in the
    // error.
    SimpleScreen p = base;
    p.pattern = 8;
    QTest::newRow("pattern 8") << p << "8";
    p.pattern = -1;
    QTest::newRow("pattern -1") << p << "-1";
    SimpleScreen wide = base;
    // ports[1] is port 2, here given 256 columns.
    wide.ports[1] = {256, 1};
    QTest::newRow("256 columns") << wide << "256";
    SimpleScreen adv = base;
    adv.level = SimpleScreen::Level::Advanced;
    adv.areas[2].pattern = 9;
    QTest::newRow("area pattern 9") << adv << "9";
    adv.areas[2].pattern = 0;
    adv.arrangement = 3;
    QTest::newRow("arrangement 3") << adv << "3";
    adv.arrangement = 0;
    // An area with 1000 rows, in an advanced screen that is otherwise valid.
    adv.areas[1].rows = 1000;
    QTest::newRow("area of 1000 rows") << adv << "1000";
}

void tst_CablingPattern::refused()
{
    QFETCH(SimpleScreen, screen);
    QFETCH(QString, named);
    QString error;
    // A refused screen yields a layout with no cards at all, not a partial one.
    QVERIFY(screen.layout(&error).cards.isEmpty());
    QVERIFY2(error.contains(named), qPrintable(error));
}



QTEST_GUILESS_MAIN(tst_CablingPattern)
#include "tst_CablingPattern.moc"
