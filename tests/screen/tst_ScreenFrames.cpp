/*
 * Checks how a StandardScreen selection becomes a ScreenLayout, and how ScreenFrames turns layouts
 * or raw record vectors into the hex frame strings for BNC ports and HDMI cards, comparing them
 * with fixed golden strings. Cells are kept per index: index 0 feeds only the HDMI layout, and
 * indices 1 to 4 feed the BNC port of the same number. Refusal rows check that a bad start, size,
 * count or card number yields no frames at all and an error naming the value. ComplexScreen's
 * ordering and numbering checks and the fixed positions of the ScreenSummary vector are checked
 * too.
 */
#include <QtTest>

#include "screen/ComplexScreen.h"
#include "screen/ScreenFrames.h"
#include "screen/ScreenSummary.h"
#include "screen/StandardScreen.h"

namespace {

// 1920,0 with 128 x 256 cards: 1920 -> "8007", 2048 -> "0008", 128 -> "8000", 256 -> "0001".
StandardScreen grid()
{
    // The grid spans x 1920 up to 1920 + 4 * 128 = 2432 and y 0 up to 3 * 256 = 768, and the
    // cellAt bounds checks below rely on these edges.
    StandardScreen s;
    s.startX = 1920;
    s.startY = 0;
    s.columns = 4;
    s.rows = 3;
    s.cardWidth = 128;
    s.cardHeight = 256;
    return s;
}

} // namespace

// Registers StandardScreen as a meta-type so the data-driven tests can use it as a QTest column
// type.
Q_DECLARE_METATYPE(StandardScreen)

class tst_ScreenFrames : public QObject
{
    Q_OBJECT
private slots:
    void layoutOfSelection();
    void bncGolden_data();
    void bncGolden();
    void hdmiGolden();
    void recordVectorsBuildTheSameFrames();
    void readList();
    void refused_data();
    void refused();
    void complexOrderAndGaps();
    void summary();
};

void tst_ScreenFrames::layoutOfSelection()
{
    StandardScreen s = grid();
    s.sendingCard = 2;
    s.cells[3] = {QPoint(2, 1), QPoint(0, 2)};
    s.startNumbers[3] = 10;
    s.cells[0] = {QPoint(3, 0)};
    // Only the port-3 cells enter the BNC layout, and cells[0] is left out. The second card is
    // start number 10 plus one and sits at column 0, row 2, so x = 1920 + 0 * 128 and y = 2 * 256
    // = 512.
    const ScreenLayout bnc = s.layout(false);
    QCOMPARE(bnc.cards.size(), 2);
    const ScreenCard &second = bnc.cards[1];
    QCOMPARE(second.sendingCard, 2);
    QCOMPARE(second.port, 3);
    QCOMPARE(second.number, 11);
    QCOMPARE(QPoint(second.column, second.row), QPoint(0, 2));
    QCOMPARE(second.x, qint64(1920));
    QCOMPARE(second.y, qint64(512));
    QCOMPARE(bnc.usedBncPorts(), QVector<int>{3});
    // The wall size reaches the right and bottom edges of the selected BNC cards, not of the whole
    // 4 x 3 grid. The card at column 2 ends at 1920 + 2 * 128 + 128, and the card in row 2 ends at
    // 3 * 256.
    QCOMPARE(bnc.wallSize(), QSize(1920 + 3 * 128, 3 * 256));

    // The HDMI layout takes only cells[0], places column 3 at 1920 + 3 * 128 = 2304 and tags the
    // card with kHdmiPort rather than a port number.
    const ScreenLayout hdmi = s.layout(true);
    QCOMPARE(hdmi.cards.size(), 1);
    QCOMPARE(hdmi.cards[0].port, ScreenCard::kHdmiPort);
    QCOMPARE(hdmi.cards[0].x, qint64(1920 + 3 * 128));
    QCOMPARE(s.cellAt(hdmi.cards[0].x, hdmi.cards[0].y), QPoint(3, 0));
    // cellAt maps a position back to its cell and gives (-1, -1) outside the grid; x = 1920 + 4 *
    // 128 is already outside, so the right edge is exclusive.
    QCOMPARE(s.cellAt(1919, 0), QPoint(-1, -1));
    QCOMPARE(s.cellAt(1920 + 4 * 128, 0), QPoint(-1, -1));
}

void tst_ScreenFrames::bncGolden_data()
{
    QTest::addColumn<StandardScreen>("screen");
    QTest::addColumn<QStringList>("frames");

    StandardScreen onePort = grid();
    onePort.cells[2] = {QPoint(0, 0), QPoint(1, 1)};
    // Each used port gets four frames, one per table code, each carrying one value per card in
    // click order. With the encodings above, the first frame carries 1920 and 2048 for columns 0
    // and 1, the second 0 and 256 for rows 0 and 1, then both widths of 128 and both heights of
    // 256; the port shows as 02 right after ff.
    QTest::newRow("port 2 only, ports 1, 3, 4 send nothing")
        << onePort
        << QStringList{QStringLiteral("55aa001d01feff0201000001000000000004008007" "0008"),
                       QStringLiteral("55aa001e01feff0201000001000000000004000000" "0001"),
                       QStringLiteral("55aa001f01feff0201000001000000000004008000" "8000"),
                       QStringLiteral("55aa002001feff0201000001000000000004000001" "0001")};

    StandardScreen twoPorts = grid();
    twoPorts.cells[4] = {QPoint(0, 2)};
    twoPorts.cells[1] = {QPoint(3, 0)};
    // Port 4 was filled before port 1, yet port 1's frames come first. Port 1's card at column 3
    // carries X 1920 + 3 * 128 = 2304, written 0009, and port 4's card in row 2 carries Y 512,
    // written 0002.
    QTest::newRow("ports in port order, whatever was clicked first")
        << twoPorts
        << QStringList{QStringLiteral("55aa001d01feff01010000010000000000020000" "09"),
                       QStringLiteral("55aa001e01feff01010000010000000000020000" "00"),
                       QStringLiteral("55aa001f01feff01010000010000000000020080" "00"),
                       QStringLiteral("55aa002001feff01010000010000000000020000" "01"),
                       QStringLiteral("55aa001d01feff04010000010000000000020080" "07"),
                       QStringLiteral("55aa001e01feff04010000010000000000020000" "02"),
                       QStringLiteral("55aa001f01feff04010000010000000000020080" "00"),
                       QStringLiteral("55aa002001feff04010000010000000000020000" "01")};

    // An empty selection is not an error for BNC: the result is no frames and an empty error,
    // unlike the HDMI case below.
    QTest::newRow("nothing selected, nothing sent") << grid() << QStringList();
}

void tst_ScreenFrames::bncGolden()
{
    QFETCH(StandardScreen, screen);
    QFETCH(QStringList, frames);
    QString error;
    QCOMPARE(ScreenFrames::bnc(screen.layout(false), &error), frames);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_ScreenFrames::hdmiGolden()
{
    StandardScreen s = grid();
    s.startY = 1080; // "3804"
    s.columns = 2;
    s.rows = 1;
    s.hideLine = true;
    s.cells[0] = {QPoint(1, 0), QPoint(0, 0)};
    s.startNumbers[0] = 5;
    // Seven frames to ff describe the whole grid: start X 1920, start Y 1080, card width 128 and
    // height 256, then one-byte values for 2 columns, 1 row and the hide-line flag. Each card then
    // gets four frames to its own number with its X, Y, width and height; start number 5 goes to
    // the first clicked cell, whose X is 1920 + 128 = 2048.
    const QStringList expected{
        QStringLiteral("55aa001701feff00010000010000000000020080" "07"),
        QStringLiteral("55aa001801feff00010000010000000000020038" "04"),
        QStringLiteral("55aa002801feff00010000010000000000020080" "00"),
        QStringLiteral("55aa002701feff00010000010000000000020000" "01"),
        QStringLiteral("55aa002201feff0001000001000000000001" "0002"),
        QStringLiteral("55aa002301feff0001000001000000000001" "0001"),
        QStringLiteral("55aa002401feff0001000001000000000001" "0001"),
        // card 5 in the second column, card 6 in the first
        QStringLiteral("55aa003801fe050001000001000000000002000008"),
        QStringLiteral("55aa003901fe050001000001000000000002003804"),
        QStringLiteral("55aa003201fe050001000001000000000002008000"),
        QStringLiteral("55aa003301fe050001000001000000000002000001"),
        QStringLiteral("55aa003801fe060001000001000000000002008007"),
        QStringLiteral("55aa003901fe060001000001000000000002003804"),
        QStringLiteral("55aa003201fe060001000001000000000002008000"),
        QStringLiteral("55aa003301fe060001000001000000000002000001")};
    QString error;
    QCOMPARE(ScreenFrames::hdmi(s.layout(true), &error), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    StandardScreen none = grid();
    none.cells[1] = {QPoint(0, 0)}; // a BNC cell is no HDMI record
    // With nothing at index 0 the HDMI layout is empty, and hdmi() refuses it with an error,
    // unlike bnc() with an empty selection.
    QVERIFY(ScreenFrames::hdmi(none.layout(true), &error).isEmpty());
    QCOMPARE(error, QStringLiteral("屏体连接配置数据有误！"));
}

void tst_ScreenFrames::recordVectorsBuildTheSameFrames()
{
    StandardScreen s = grid();
    s.cells[1] = {QPoint(0, 0), QPoint(1, 0)};
    s.cells[3] = {QPoint(2, 2)};
    s.cells[0] = {QPoint(0, 1), QPoint(3, 2)};
    const ScreenLayout bnc = s.layout(false);
    QString error;
    // bncRecords flattens each port's cards into an int vector, and the four-vector overload must
    // build exactly what the layout overload builds. Only ports 1 and 3 have cells, so the result
    // is 2 x 4 = 8 frames.
    const QStringList fromVectors = ScreenFrames::bnc(
        ScreenFrames::bncRecords(bnc.cardsOn(1)), ScreenFrames::bncRecords(bnc.cardsOn(2)),
        ScreenFrames::bncRecords(bnc.cardsOn(3)), ScreenFrames::bncRecords(bnc.cardsOn(4)), &error);
    QCOMPARE(fromVectors, ScreenFrames::bnc(bnc, &error));
    QCOMPARE(fromVectors.size(), 8);

    const ScreenLayout hdmi = s.layout(true);
    // The HDMI overload takes grid()'s start, card size, columns and rows explicitly, followed by
    // a value of 0 and the hdmiRecords of the cards.
    QCOMPARE(ScreenFrames::hdmi(1920, 0, 128, 256, 4, 3, 0, ScreenFrames::hdmiRecords(hdmi.cards), &error),
             ScreenFrames::hdmi(hdmi, &error));

    // Record vectors must hold whole records: a six-value BNC vector is refused with
    // recordLengthText(6, 7), a four-value HDMI vector with recordLengthText(4, 5), and neither
    // builds any frames.
    QVERIFY(ScreenFrames::bnc({1, 1, 1, 0, 0, 8}, {}, {}, {}, &error).isEmpty());
    QCOMPARE(error, ScreenFrames::recordLengthText(6, 7));
    QVERIFY(ScreenFrames::hdmi(0, 0, 8, 8, 1, 1, 0, {1, 0, 0, 8}, &error).isEmpty());
    QCOMPARE(error, ScreenFrames::recordLengthText(4, 5));
}

void tst_ScreenFrames::readList()
{
    QString error;
    // readList(n) lists the same seven whole-grid codes as the HDMI write, in the same order and
    // addressed to ff, then the four per-card codes for each card from 1 to n, each addressed to
    // that card's number.
    const QStringList frames = ScreenFrames::readList(3, &error);
    QVERIFY(error.isEmpty());
    QStringList expected{QStringLiteral("55aa001701feff000100000000000000000200"),
                         QStringLiteral("55aa001801feff000100000000000000000200"),
                         QStringLiteral("55aa002801feff000100000000000000000200"),
                         QStringLiteral("55aa002701feff000100000000000000000200"),
                         QStringLiteral("55aa002201feff000100000000000000000100"),
                         QStringLiteral("55aa002301feff000100000000000000000100"),
                         QStringLiteral("55aa002401feff000100000000000000000100")};
    for (const char *card : {"01", "02", "03"}) {
        for (const char *code : {"3801", "3901", "3201", "3301"})
            expected << QLatin1String("55aa00") + QLatin1String(code) + QLatin1String("fe") + QLatin1String(card)
                            + QLatin1String("000100000000000000000200");
    }
    QCOMPARE(frames, expected);

    // A count of 0 is refused, and so is 255. A count of 254 still works, and its list ends with
    // the last per-card code for card fe.
    QVERIFY(ScreenFrames::readList(0, &error).isEmpty());
    QCOMPARE(error, QStringLiteral("请先重新连接系统获取板卡数量再进行程序升级!"));
    QVERIFY(ScreenFrames::readList(255, &error).isEmpty()); // card 255 would be read at FF, every card
    QVERIFY2(error.contains(QLatin1String("255")), qPrintable(error));
    QCOMPARE(ScreenFrames::readList(254, &error).last(), QStringLiteral("55aa003301fefe000100000000000000000200"));
}

void tst_ScreenFrames::refused_data()
{
    QTest::addColumn<StandardScreen>("screen");
    QTest::addColumn<bool>("hdmi");
    QTest::addColumn<QString>("named");

    // Each row starts from one HDMI cell and one port-1 cell, so both modes have a card and the
    // only fault is the field that row changes.
    StandardScreen s = grid();
    s.cells[0] = {QPoint(0, 0)};
    s.cells[1] = {QPoint(0, 0)};

    StandardScreen x = s;
    // Positions beyond 65535 are refused in both modes, and so is a negative Y.
    x.startX = 65536;
    QTest::newRow("start X 65536, HDMI") << x << true << "65536";
    QTest::newRow("start X 65536, BNC") << x << false << "65536";
    StandardScreen y = s;
    y.startY = -1;
    QTest::newRow("start Y -1") << y << true << "-1";
    StandardScreen w = s;
    w.cardWidth = 70000;
    QTest::newRow("width 70000") << w << false << "70000";
    StandardScreen far = s;
    far.startX = 65000;
    far.cardWidth = 200;
    far.cells[1] = {QPoint(0, 0), QPoint(3, 0)}; // the second card starts at 65000 + 3 * 200
    // The start X of 65000 fits on its own, so this row shows that each card's own X is checked,
    // not just the start.
    QTest::newRow("a card beyond 65535 by its column") << far << false << "65600";
    StandardScreen cols = s;
    cols.columns = 256;
    QTest::newRow("256 columns") << cols << true << "256";
    StandardScreen rows = s;
    rows.rows = 300;
    QTest::newRow("300 rows") << rows << true << "300";
    StandardScreen number = s;
    // Two port-1 cards numbered from 255 get 255 and 256, and the error must name 256.
    number.startNumbers[1] = 255;
    number.cells[1] << QPoint(1, 0);
    QTest::newRow("BNC card number 256") << number << false << "256";
    StandardScreen broadcast = s;
    broadcast.startNumbers[0] = 255; // its destination would be FF, every card
    QTest::newRow("HDMI card number 255") << broadcast << true << "255";
    StandardScreen zero = s;
    zero.startNumbers[1] = 0;
    QTest::newRow("card number 0") << zero << false << "0";
    StandardScreen many = s;
    many.columns = 255;
    many.rows = 2;
    many.cells[0].clear();
    // The 256 cells fill all 255 columns of row 0 and then take (0, 1), so the error has to name
    // the card count.
    for (int i = 0; i < 256; ++i)
        many.cells[0] << QPoint(i % 255, i / 255);
    many.startNumbers[0] = 0;
    QTest::newRow("256 cards") << many << true << "256";
}

void tst_ScreenFrames::refused()
{
    QFETCH(StandardScreen, screen);
    QFETCH(bool, hdmi);
    QFETCH(QString, named);
    QString error;
    const ScreenLayout layout = screen.layout(hdmi);
    // Either builder must return no frames at all rather than a partial list, and the error text
    // must contain the offending value.
    const QStringList frames = hdmi ? ScreenFrames::hdmi(layout, &error) : ScreenFrames::bnc(layout, &error);
    QVERIFY(frames.isEmpty());
    QVERIFY2(error.contains(named), qPrintable(error));
}

void tst_ScreenFrames::complexOrderAndGaps()
{
    // Builds a 64 x 64 card with only port, number and x set; every other field keeps ScreenCard's
    // defaults.
    const auto card = [](int port, int number, int x) {
        ScreenCard c;
        c.port = port;
        c.number = number;
        c.x = x;
        c.width = 64;
        c.height = 64;
        return c;
    };
    const QVector<ScreenCard> rows{card(2, 2, 200), card(1, 1, 0), card(2, 1, 100)};
    QString error;
    // ComplexScreen::layout orders each port's cards by number, not by row order, so port 2's card
    // 1 at x 100 comes before card 2 at x 200.
    const ScreenLayout l = ComplexScreen::layout(rows, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(l.cards.size(), 3);
    QCOMPARE(l.cardsOn(2).at(0).x, qint64(100));
    QCOMPARE(l.cardsOn(2).at(1).x, qint64(200));
    const QStringList frames = ScreenFrames::bnc(l, &error);
    // Ports 1 and 2 are used, four frames each, and port 1 comes first, so index 4 is port 2's
    // first frame.
    QCOMPARE(frames.size(), 8);
    // port 2's X table: 100 then 200
    QCOMPARE(frames.at(4), QStringLiteral("55aa001d01feff020100000100000000000400" "6400c800"));

    // Each group breaks one port's numbering: a gap from 1 to 3, a port that starts at 2, and a
    // repeated 1.
    const QVector<QVector<ScreenCard>> broken{{card(1, 1, 0), card(1, 3, 0)},
                                              {card(3, 2, 0)},
                                              {card(4, 1, 0), card(4, 1, 64)}};
    for (const QVector<ScreenCard> &b : broken) {
        QVERIFY(ComplexScreen::layout(b, &error).cards.isEmpty());
        QCOMPARE(error, QStringLiteral("复杂显示屏连接配置接收卡编号不连续！"));
    }
    // Port 5 is refused, and the error names it.
    QVERIFY(ComplexScreen::layout({card(5, 1, 0)}, &error).cards.isEmpty());
    QVERIFY2(error.contains(QLatin1String("5")), qPrintable(error));

    // contains() matches on port and number only, as the x of 999 shows. Its third argument skips
    // that row index, so checking row 2 against itself finds no clash.
    QVERIFY(ComplexScreen::contains(rows, card(2, 1, 999)));
    QVERIFY(!ComplexScreen::contains(rows, card(2, 1, 999), 2)); // editing that very row
    QVERIFY(!ComplexScreen::contains(rows, card(3, 1, 0)));
}

void tst_ScreenFrames::summary()
{
    SimpleScreen simple;
    simple.startX = 11;
    simple.cardHeight = 13;
    simple.cardWidth = 14;
    simple.level = SimpleScreen::Level::Advanced;
    simple.ports[3] = {21, 22};
    simple.areas[3] = {31, 32, 7, 2};
    simple.arrangement = 2;
    StandardScreen standard = grid();
    standard.hideLine = true;
    standard.sendingCard = 3;
    // build() lays everything into one flat vector of kSize ints at fixed positions. These include
    // the 4 first, startX 11 at index 2, ports[3]'s 21 and 22 at 18, areas[3] followed by the
    // arrangement 2 at 32, and, from 37, grid()'s start, columns, rows and card size along with
    // standard's sending card 3.
    const QVector<int> s = ScreenSummary::build(4, ScreenKind::Complex, simple, standard, true);
    QCOMPARE(s.size(), ScreenSummary::kSize);
    QCOMPARE(s.mid(0, 3), (QVector<int>{4, 2, 11}));
    QCOMPARE(s.mid(7, 5), (QVector<int>{13, 14, 1, 1, 0})); // height before width, sending card, level, pattern
    QCOMPARE(s.mid(18, 2), (QVector<int>{21, 22}));
    QCOMPARE(s.mid(32, 5), (QVector<int>{31, 32, 7, 2, 2}));
    QCOMPARE(s.mid(37, 11), (QVector<int>{1920, 0, 0, 4, 3, 128, 256, 1, 0, 3, 1}));
}

QTEST_GUILESS_MAIN(tst_ScreenFrames)
#include "tst_ScreenFrames.moc"
