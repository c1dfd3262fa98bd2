/*
 * Builds WallPicture objects from standard-grid and free-list screen layouts and checks them. Cell
 * rectangles, port colours in cell bands, arrows and output starts are checked, and labels are
 * checked under the picture's size caps. The same pictures are painted by WallPainter and written
 * as SVG by WallSvg, with the XML parsed back for card groups, label text and the wall title.
 * Saving to a refused name must leave the folder exactly as it was, while a good name produces a
 * PNG of the picture's size.
 */
#include <QtTest>

#include "WallPainter.h"
#include "screen/ComplexScreen.h"
#include "screen/PortStyle.h"
#include "screen/StandardScreen.h"
#include "screen/WallPicture.h"
#include "screen/WallSvg.h"

// Registration lets ScreenLayout serve as a QTest data column.
Q_DECLARE_METATYPE(ScreenLayout)

// The wiring picture: cells where the cards are, port colours, arrows in cabling order, the
// SVG text, and files that are written whole or not at all.
class tst_WallPicture : public QObject
{
    Q_OBJECT
private slots:
    void gridPicture_data();
    void gridPicture();
    void freeCardsKeepTheirRectangles();
    void bigWalls_data();
    void bigWalls();
    void svgText();
    void refusedFiles_data();
    void refusedFiles();

private:
    // A 4 x 3 grid of 128 x 64 cards at 1920 / 0, cabled as a serpentine from the top left:
    // the first `split` cells on `first`, the rest on `second`.
    static ScreenLayout grid(int first, int second, int split);
    static QColor pixel(const QImage &image, QPoint p) { return QColor(image.pixel(p)); }
    // The first cell, in picture order, that holds the point.
    static int cellAt(const WallPicture &picture, QPointF p);
};

// The cells are indexed by port number, and layout() receives true only when both halves are on
// port 0.
ScreenLayout tst_WallPicture::grid(int first, int second, int split)
{
    StandardScreen s;
    s.startX = 1920;
    s.columns = 4;
    s.rows = 3;
    s.cardWidth = 128;
    s.cardHeight = 64;
    s.sendingCard = 2;
    const QVector<QPoint> serpentine{QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(3, 0),
                                     QPoint(3, 1), QPoint(2, 1), QPoint(1, 1), QPoint(0, 1),
                                     QPoint(0, 2), QPoint(1, 2), QPoint(2, 2), QPoint(3, 2)};
    // When first equals second, the += on the next line appends the remainder to the same list, so
    // the whole serpentine stays on one port in order.
    s.cells[size_t(first)] = serpentine.mid(0, split);
    s.cells[size_t(second)] += serpentine.mid(split);
    return s.layout(first == 0 && second == 0);
}

int tst_WallPicture::cellAt(const WallPicture &picture, QPointF p)
{
    // Cells are checked in picture order, so a point on a shared edge goes to the earlier cell; -1
    // means no cell holds it.
    for (int i = 0; i < picture.cells.size(); ++i)
        if (QRectF(picture.cells.at(i).rect).contains(p))
            return i;
    return -1;
}

void tst_WallPicture::gridPicture_data()
{
    QTest::addColumn<ScreenLayout>("layout");
    QTest::addColumn<QVector<int>>("runs"); // cards per output, in picture order

    QTest::newRow("HDMI") << grid(0, 0, 12) << QVector<int>{12};
    QTest::newRow("port 1") << grid(1, 1, 12) << QVector<int>{12};
    QTest::newRow("ports 2 and 4") << grid(2, 4, 5) << QVector<int>{5, 7};
    // Port 3 gets 8 cells and port 1 the last 4, but the picture puts port 1 first, so the runs
    // read {4, 8}.
    QTest::newRow("ports 3 and 1: port 1 first") << grid(3, 1, 8) << QVector<int>{4, 8};
}

// Equal cells side by side in the grid's places, the port colour in the band of the first and
// the last card, the assigned background inside, and arrows only between consecutive cards of
// one output.
void tst_WallPicture::gridPicture()
{
    QFETCH(ScreenLayout, layout);
    QFETCH(QVector<int>, runs);
    const WallPicture picture = WallPicture::fromLayout(layout);
    const QImage image = WallPainter::paint(picture);

    QVERIFY(!picture.cells.isEmpty());
    const QSize cell = picture.cells.first().rect.size();
    // 128 x 64 cards are two to one, and one pixel of rounding is allowed.
    QVERIFY2(qAbs(cell.width() - 2 * cell.height()) <= 1, "128 x 64 cards keep their shape");
    const int top = WallPicture::kMargin + WallPicture::kTitleBand;
    // Width is a margin on each side plus four cells; height is the top margin and title band, a
    // bottom margin, and three cells.
    QCOMPARE(image.size(), QSize(2 * WallPicture::kMargin + 4 * cell.width(), top + WallPicture::kMargin + 3 * cell.height()));
    QCOMPARE(picture.size, image.size());
    for (const WallPicture::Cell &c : picture.cells) {
        QCOMPARE(c.rect, QRect(WallPicture::kMargin + c.card.column * cell.width(), top + c.card.row * cell.height(),
                               cell.width(), cell.height()));
        QCOMPARE(c.lines, WallPicture::labelLines(c.card)); // a small wall shows every line
    }

    for (const WallPicture::Cell &c : {picture.cells.first(), picture.cells.last()}) {
        const QColor port(PortStyle::textColour(c.card.port));
        const QRect r = c.rect;
        // Corners of the band and of the inside: no text or arrow reaches them.
        QCOMPARE(pixel(image, r.topLeft() + QPoint(1, 1)), port);
        QCOMPARE(pixel(image, r.bottomRight() - QPoint(1, 1)), port);
        // kFrame + 1 steps past the coloured band into the cell's inside.
        const int in = WallPicture::kFrame + 1;
        QCOMPARE(pixel(image, r.bottomRight() - QPoint(in, in)), QColor(PortStyle::assignedBackground()));
        QCOMPARE(pixel(image, r.bottomLeft() + QPoint(in, -in)), QColor(PortStyle::assignedBackground()));
    }

    QVector<QPair<int, int>> expected;
    QVector<QPair<int, int>> got;
    int first = 0;
    // For runs {5, 7} this yields (0,1)..(3,4) and then (5,6)..(10,11), ten pairs with none from
    // cell 4 to 5, since arrows never cross between outputs.
    for (int run : runs) {
        for (int i = first + 1; i < first + run; ++i)
            expected << qMakePair(i - 1, i);
        first += run;
    }
    for (const WallPicture::Arrow &a : picture.arrows) {
        got << qMakePair(cellAt(picture, a.from), cellAt(picture, a.to));
        QCOMPARE(a.colour, PortStyle::textColour(a.output));
        // The arrow head's first point must be the arrow's end.
        QCOMPARE(a.head.first(), a.to);
    }
    QCOMPARE(got, expected);
    QCOMPARE(picture.starts.size(), runs.size());
}

// A free list has no grid: each card sits where its rectangle says, at one scale.
void tst_WallPicture::freeCardsKeepTheirRectangles()
{
    const auto card = [](int port, int number, qint64 x, qint64 y, qint64 w, qint64 h) {
        ScreenCard c;
        c.port = port;
        c.number = number;
        c.x = x;
        c.y = y;
        c.width = w;
        c.height = h;
        return c;
    };
    QString error;
    // Bounds are x 100 to 484 and y 50 to 242, giving the 384 × 192 wall at (100, 50) named in the
    // title.
    const ScreenLayout layout = ComplexScreen::layout(
        {card(1, 1, 100, 50, 256, 128), card(3, 1, 100, 178, 384, 64), card(1, 2, 356, 50, 128, 128)}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const WallPicture picture = WallPicture::fromLayout(layout);
    // Port 1's two cards come before port 3's. So cell 1 is the 128 x 128 card right of cell 0,
    // and cell 2 is the 384 x 64 card below it, sharing the right edge with cell 1.
    QCOMPARE(picture.cells.size(), 3);
    const QRect a = picture.cells.at(0).rect;
    const QRect b = picture.cells.at(1).rect;
    const QRect c = picture.cells.at(2).rect;
    QCOMPARE(a.topLeft(), QPoint(WallPicture::kMargin, WallPicture::kMargin + WallPicture::kTitleBand));
    QCOMPARE(b.left(), a.right() + 1);
    QCOMPARE(b.top(), a.top());
    QCOMPARE(c.top(), a.bottom() + 1);
    QCOMPARE(c.right(), b.right());
    // At one scale, 256 versus 128 wide and 128 versus 64 high keep their ratio within a pixel.
    QVERIFY(qAbs(a.width() - 2 * b.width()) <= 1);
    QVERIFY(qAbs(a.height() - 2 * c.height()) <= 1);
    QVERIFY(picture.title.contains(QStringLiteral("384 × 192")));
    QVERIFY(picture.title.contains(QStringLiteral("(100, 50)")));
}

void tst_WallPicture::bigWalls_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cardSize");
    QTest::addColumn<bool>("wholeLabels");

    // 900 cards of 64 pixels span a 1920-pixel-wide wall.
    QTest::newRow("30 x 30 cards of a 1920-wide wall") << 30 << 30 << 64 << true;
    QTest::newRow("64 x 18 small cards") << 64 << 18 << 32 << true;
    QTest::newRow("255 x 4 tiny cards: capped") << 255 << 4 << 8 << false;
}

// The picture stays within its caps; below them every card shows its whole label.
void tst_WallPicture::bigWalls()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, cardSize);
    QFETCH(bool, wholeLabels);
    ScreenLayout layout;
    layout.kind = ScreenKind::Complex;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            ScreenCard card;
            // Each port takes at most 255 cards, numbered 1 to 255; 900 cards fill ports 1 to 4.
            card.port = 1 + (r * columns + c) / 255;
            card.number = 1 + (r * columns + c) % 255;
            card.x = c * cardSize;
            card.y = r * cardSize;
            card.width = card.height = cardSize;
            layout.cards << card;
        }
    const WallPicture picture = WallPicture::fromLayout(layout);
    QVERIFY(picture.size.width() <= WallPicture::kMaxSide);
    QVERIFY(picture.size.height() <= WallPicture::kMaxSide);
    // The pixel count may exceed kMaxPixels by up to a tenth.
    QVERIFY(qint64(picture.size.width()) * picture.size.height() <= WallPicture::kMaxPixels * 11 / 10);
    bool whole = true;
    for (const WallPicture::Cell &c : picture.cells) {
        whole = whole && c.lines == WallPicture::labelLines(c.card);
        int longest = 0;
        for (const QString &line : WallPicture::labelLines(c.card))
            longest = qMax(longest, WallPicture::textWidth(line, WallPicture::kFontPixels));
        // Where whole labels are expected, each cell must fit its widest label line plus frame and
        // padding on both sides.
        QVERIFY(!wholeLabels || c.rect.width() >= longest + 2 * (WallPicture::kFrame + WallPicture::kPadding));
    }
    // In the capped case at least one cell must show fewer lines than its full label.
    QCOMPARE(whole, wholeLabels);
}

// Well-formed XML that names every card, its number and rectangle, and the wall's size.
void tst_WallPicture::svgText()
{
    const ScreenLayout layout = grid(2, 4, 5);
    const QByteArray svg = WallSvg::write(WallPicture::fromLayout(layout));
    QXmlStreamReader xml(svg);
    QStringList groups;
    QStringList texts;
    QString title;
    // Group ids, every tspan text and the title are collected; a malformed document ends the loop
    // with hasError set.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("g"))
            groups << xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("tspan"))
            texts << xml.readElementText();
        else if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QStringList expectedGroups;
    for (const ScreenCard &card : layout.cards) {
        expectedGroups << QStringLiteral("card-%1-%2").arg(card.port).arg(card.number);
        for (const QString &line : WallPicture::labelLines(card))
            QVERIFY2(texts.contains(line), qPrintable(line));
        // Besides labelLines, each card's number line and its x, y origin line must appear as
        // text.
        QVERIFY(texts.contains(QStringLiteral("接收卡：%1").arg(card.number)));
        QVERIFY(texts.contains(QStringLiteral("起点：%1, %2").arg(card.x).arg(card.y)));
    }
    // Groups follow the layout's card order, with ids built from port and number.
    QCOMPARE(groups, expectedGroups);
    // Four 128-wide columns and three 64-high rows make 512 × 192, starting at (1920, 0).
    QVERIFY2(title.contains(QStringLiteral("512 × 192")), qPrintable(title));
    QVERIFY2(title.contains(QStringLiteral("(1920, 0)")), qPrintable(title));
}

void tst_WallPicture::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("earlier"); // a file of that name is there before
    QTest::addColumn<QString>("message");

    // A wrong or missing suffix gets a message naming an accepted suffix; a missing folder or a
    // directory in the way gets one naming the path.
    QTest::newRow("suffix gif") << "wall.gif" << true << ".svg";
    QTest::newRow("no suffix") << "wall" << true << ".png";
    QTest::newRow("missing folder") << "none/wall.png" << false << "none/wall.png";
    QTest::newRow("a folder in the way") << "folder.svg" << false << "folder.svg";
}

void tst_WallPicture::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, earlier);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder.svg directory exists for every row, so only the last row has it as its target.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
    const QString path = dir.filePath(name);
    const QByteArray old = "an earlier picture";
    if (earlier) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // The listing taken before saving would reveal any partial or temporary file left after a
    // refusal.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QString error;
    QVERIFY(!WallPainter::savePicture(grid(1, 1, 12), path, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.svg"))).isDir());
    if (earlier) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }

    // The same picture under a good name is written whole.
    const QString good = dir.filePath(QStringLiteral("wall.png"));
    QVERIFY2(WallPainter::savePicture(grid(1, 1, 12), good, &error), qPrintable(error));
    // Reading the saved PNG back must give exactly the picture's computed size.
    QCOMPARE(QImage(good).size(), WallPicture::fromLayout(grid(1, 1, 12)).size);
}

QTEST_MAIN(tst_WallPicture)
#include "tst_WallPicture.moc"
