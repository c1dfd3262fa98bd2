/*
 * Checks that ScreenReadBack rebuilds a screen from the answers cards give to reads, fed in one
 * apply() call per address, code and value. start() sets how many cards are expected and which
 * simple and standard screens to begin from, and each apply() returns an Outcome whose effect
 * tells what the value changed. The answers are taken apart from HDMI write frames, so what was
 * written is what should come back. Cell lists come out in card-number order once every card's
 * four values are in, and out-of-range values warn and leave the old value in place.
 */
#include <QtTest>

#include "screen/ScreenFrames.h"
#include "screen/ScreenReadBack.h"

namespace {

// What a card answers to a read of the value it was written: code, destination and the value
// decoded from the write frame's little-endian data.
struct Reply
{
    int desAddr;
    QString code;
    int data;
};

// Takes the code from characters 6 to 9, the destination from 12 and 13, and the value from 38
// onward. A four-digit value has its bytes swapped, so 8007 becomes 0780, which is 1920; a
// two-digit value is read as it is, and an ff destination gives 255.
QVector<Reply> repliesOf(const QStringList &writeFrames)
{
    QVector<Reply> out;
    for (const QString &f : writeFrames) {
        const QString data = f.mid(38);
        const int value = data.size() == 4 ? QString(data.mid(2, 2) + data.mid(0, 2)).toInt(nullptr, 16) : data.toInt(nullptr, 16);
        out.push_back({f.mid(12, 2).toInt(nullptr, 16), f.mid(6, 4), value});
    }
    return out;
}

StandardScreen sentScreen()
{
    // Four HDMI cells on a 3 x 2 grid of 128 x 96 cards starting at (1920, 64), clicked out of
    // reading order, so a result sorted by position would not match.
    StandardScreen s;
    s.startX = 1920;
    s.startY = 64;
    s.columns = 3;
    s.rows = 2;
    s.cardWidth = 128;
    s.cardHeight = 96;
    s.cells[0] = {QPoint(2, 1), QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)};
    return s;
}

} // namespace

class tst_ScreenReadBack : public QObject
{
    Q_OBJECT
private slots:
    void sentLayoutComesBack();
    void cardsInNumberOrderWhateverTheArrival();
    void valuesByCode();
    void outOfRangeWarnsAndKeeps();
    void cardOutsideTheGridRefusesTheRead();
};

void tst_ScreenReadBack::sentLayoutComesBack()
{
    const StandardScreen sent = sentScreen();
    QString error;
    const QStringList frames = ScreenFrames::hdmi(sent.layout(true), &error);
    QVERIFY(error.isEmpty());

    // start() gets a default StandardScreen, so every geometry value compared below must have come
    // from the answers.
    ScreenReadBack rb;
    rb.start(4, SimpleScreen(), StandardScreen()); // a fresh page
    ScreenReadBack::Outcome last;
    for (const Reply &r : repliesOf(frames)) {
        last = rb.apply(r.desAddr, r.code, r.data);
        QVERIFY(last.effect != ScreenReadBack::Effect::Warning);
    }
    // Only the last answer, card 4's last value, reports CellsComplete. Its cells repeat the click
    // order because the card numbers followed it, and no card is left pending.
    QCOMPARE(last.effect, ScreenReadBack::Effect::CellsComplete);
    QCOMPARE(last.cells, sent.cells[0]);
    QCOMPARE(rb.standard().startX, sent.startX);
    QCOMPARE(rb.standard().startY, sent.startY);
    QCOMPARE(rb.standard().columns, sent.columns);
    QCOMPARE(rb.standard().rows, sent.rows);
    QCOMPARE(rb.standard().cardWidth, sent.cardWidth);
    QCOMPARE(rb.standard().cardHeight, sent.cardHeight);
    QCOMPARE(rb.pendingCards(), 0);
}

void tst_ScreenReadBack::cardsInNumberOrderWhateverTheArrival()
{
    const StandardScreen s = sentScreen();
    ScreenReadBack rb;
    rb.start(2, SimpleScreen(), s);
    // card 2 at (1,1) answers before card 1 at (2,0)
    const QVector<Reply> replies{{2, "3801", 2048}, {2, "3901", 160}, {2, "3201", 128}, {2, "3301", 96},
                                 {1, "3801", 2176}, {1, "3901", 64},  {1, "3201", 128}};
    // On sentScreen's grid, card 2's X 2048 = 1920 + 128 and Y 160 = 64 + 96 put it at (1, 1), and
    // card 1's X 2176 = 1920 + 2 * 128 and Y 64 put it at (2, 0). Card 2 gets all four values
    // early but still reports only CardValue, because card 1 is not done yet.
    for (const Reply &r : replies)
        QCOMPARE(rb.apply(r.desAddr, r.code, r.data).effect, ScreenReadBack::Effect::CardValue);
    const ScreenReadBack::Outcome done = rb.apply(1, QStringLiteral("3301"), 96);
    QCOMPARE(done.effect, ScreenReadBack::Effect::CellsComplete);
    // Cells are listed by card number, card 1 first, whatever order the answers came in.
    QCOMPARE(done.cells, (QVector<QPoint>{QPoint(2, 0), QPoint(1, 1)}));
}

void tst_ScreenReadBack::valuesByCode()
{
    ScreenReadBack rb;
    StandardScreen selected = sentScreen();
    rb.start(1, SimpleScreen(), selected);
    using E = ScreenReadBack::Effect;
    // Whole-screen answers use address 255. Code 0001 sets the screen type, and the simple codes
    // below set start X, start Y, card width, card height, columns, rows and pattern, in that
    // order.
    QCOMPARE(rb.apply(255, QStringLiteral("0001"), 1).effect, E::ScreenType);
    QCOMPARE(rb.screenType(), 1);
    const QVector<Reply> simple{{255, "0101", 10}, {255, "0201", 20}, {255, "0701", 30},
                                {255, "0601", 40}, {255, "0401", 5},  {255, "0501", 6}, {255, "0a01", 7}};
    for (const Reply &r : simple)
        QCOMPARE(rb.apply(r.desAddr, r.code, r.data).effect, E::Simple);
    const SimpleScreen &s = rb.simple();
    QCOMPARE(QVector<qint64>({s.startX, s.startY, s.cardWidth, s.cardHeight, s.columns, s.rows, s.pattern}),
             QVector<qint64>({10, 20, 30, 40, 5, 6, 7}));
    // Code 2401 sets hideLine for a value of 1 and clears it for 2, leaving the cells alone. A
    // rows answer on 2301 reports GridRebuilt and empties the selected cells, and an unknown code
    // such as 0300 is Ignored.
    QCOMPARE(rb.apply(255, QStringLiteral("2401"), 1).effect, E::Standard);
    QVERIFY(rb.standard().hideLine);
    QCOMPARE(rb.apply(255, QStringLiteral("2401"), 2).effect, E::Standard);
    QVERIFY(!rb.standard().hideLine);
    QVERIFY(!rb.standard().cells[0].isEmpty());
    QCOMPARE(rb.apply(255, QStringLiteral("2301"), 4).effect, E::GridRebuilt);
    QCOMPARE(rb.standard().rows, 4);
    QVERIFY(rb.standard().cells[0].isEmpty());
    QCOMPARE(rb.apply(255, QStringLiteral("0300"), 4).effect, E::Ignored);
}

void tst_ScreenReadBack::outOfRangeWarnsAndKeeps()
{
    ScreenReadBack rb;
    SimpleScreen simple;
    simple.pattern = 3;
    rb.start(1, simple, StandardScreen());
    // The type stays at -1, its value after start(), because 2 is out of range. When 8 arrives,
    // the pattern keeps the 3 passed to start(), and each Outcome carries its own warning text.
    ScreenReadBack::Outcome o = rb.apply(255, QStringLiteral("0001"), 2);
    QCOMPARE(o.warning, QStringLiteral("读取屏体类型数据超出范围！"));
    QCOMPARE(rb.screenType(), -1);
    o = rb.apply(255, QStringLiteral("0a01"), 8);
    QCOMPARE(o.warning, QStringLiteral("读取普通串线方式值超出范围！"));
    QCOMPARE(rb.simple().pattern, 3);
}

void tst_ScreenReadBack::cardOutsideTheGridRefusesTheRead()
{
    ScreenReadBack rb;
    rb.start(1, SimpleScreen(), sentScreen());
    // X 1920 + 3 * 128 = 2304 lies past the last of 3 columns. The card is judged on its fourth
    // value: the Outcome is a Warning naming card 1, no cells come back, and nothing is left
    // pending.
    rb.apply(1, QStringLiteral("3801"), 1920 + 3 * 128); // one column right of the grid
    rb.apply(1, QStringLiteral("3901"), 64);
    rb.apply(1, QStringLiteral("3201"), 128);
    const ScreenReadBack::Outcome o = rb.apply(1, QStringLiteral("3301"), 96);
    QCOMPARE(o.effect, ScreenReadBack::Effect::Warning);
    QCOMPARE(o.warning, ScreenReadBack::cardPositionText(1));
    QVERIFY(o.cells.isEmpty());
    QCOMPARE(rb.pendingCards(), 0);
}

QTEST_GUILESS_MAIN(tst_ScreenReadBack)
#include "tst_ScreenReadBack.moc"
