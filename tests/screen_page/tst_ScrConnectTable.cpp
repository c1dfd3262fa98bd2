#include <QtTest>
#include <QtWidgets>

#include "screen/ConnectionGrid.h"
#include "screen/PortStyle.h"
#include "screen/ScrConnectTable.h"

namespace {

using Path = ScrConnectTable::Path;

// A 4 x 3 grid of 128 x 64 cards.
ConnectionGrid grid(int columns = 4, int rows = 3)
{
    StandardScreen s;
    s.columns = columns;
    s.rows = rows;
    s.cardWidth = 128;
    s.cardHeight = 64;
    return ConnectionGrid(s);
}

QPoint cellOfText(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char('.'));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

// Space-separated steps: "H" HDMI mode, "N" BNC mode, "P2" port 2, "L1.0" left click on
// column 1 row 0, "B" go back, "S10" start number 10, "X" reset all, "hide" hide the lines.
void run(ConnectionGrid &g, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString arg = step.mid(1);
        if (step == QLatin1String("hide")) {
            g.setHideLine(true);
            continue;
        }
        switch (step.at(0).toLatin1()) {
        case 'H': g.setHdmiMode(true); break;
        case 'N': g.setHdmiMode(false); break;
        case 'P': g.setCurrentPort(arg.toInt()); break;
        case 'L': QVERIFY(g.leftClick(cellOfText(arg)).warning.isEmpty()); break;
        case 'B': g.goBack(); break;
        case 'S': g.changeStartNumber(arg.toInt()); break;
        case 'X': g.resetAll(); break;
        default: QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// The colours the label paints with, whatever roles it uses.
QColor textColour(const QLabel *label) { return label->palette().color(label->foregroundRole()); }
QColor background(const QLabel *label) { return label->palette().color(label->backgroundRole()); }

// Every cell shows what the grid says, whatever the table showed before.
void verifyShows(const ScrConnectTable &table, const ConnectionGrid &g)
{
    QCOMPARE(table.columnCount(), g.screen().columns);
    QCOMPARE(table.rowCount(), g.screen().rows);
    for (int row = 0; row < g.screen().rows; ++row) {
        for (int column = 0; column < g.screen().columns; ++column) {
            const QPoint cell(column, row);
            const ConnectionGrid::CellView v = g.cellView(cell);
            const QLabel *label = table.cellLabel(cell);
            QVERIFY2(label && table.item(row, column), qPrintable(QStringLiteral("cell %1,%2").arg(column).arg(row)));
            QCOMPARE(label->text(), v.label);
            QCOMPARE(textColour(label), QColor(v.textColour));
            QCOMPARE(background(label), QColor(v.background));
        }
    }
}

bool near(QRgb a, const QColor &b)
{
    return qAbs(qRed(a) - b.red()) < 48 && qAbs(qGreen(a) - b.green()) < 48 && qAbs(qBlue(a) - b.blue()) < 48;
}

// Whether the colour shows in a small square around `pos` of the image.
bool colourAround(const QImage &img, QPoint pos, const QColor &colour)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = pos + QPoint(dx, dy);
            if (img.rect().contains(p) && near(img.pixel(p), colour))
                return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(QVector<ScrConnectTable::Path>)

class tst_ScrConnectTable : public QObject
{
    Q_OBJECT
private slots:
    void showsTheGridsCells_data();
    void showsTheGridsCells();
    void newGridResizesAndKeepsLabelsReadable();
    void clicksReachTheTableThroughTheLabels();
    void connectionPaths_data();
    void connectionPaths();
    void linesAreDrawnOverTheLabels();
    void controlKeyIsLogged();
};

void tst_ScrConnectTable::showsTheGridsCells_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");

    const QString pink = QStringLiteral("#EEA2AD");
    QTest::newRow("hdmi second card") << "H L0.0 L1.0" << QPoint(1, 0) << QStringLiteral("板卡：2\n宽度：128\n高度：64")
                                      << "#0000FF" << pink;
    QTest::newRow("hdmi untouched cell")
        << "H L0.0" << QPoint(3, 2) << QStringLiteral("板卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
    QTest::newRow("port 2 from 10") << "N P2 L0.0 L0.1 S10" << QPoint(0, 1)
                                    << QStringLiteral("发送卡：1\nBNC口：2\n接收卡：11\n宽度：128\n高度：64") << "#8A2BE2"
                                    << pink;
    QTest::newRow("port 3") << "N P3 L2.2" << QPoint(2, 2)
                            << QStringLiteral("发送卡：1\nBNC口：3\n接收卡：1\n宽度：128\n高度：64") << "#000000" << pink;
    QTest::newRow("port 4") << "N P4 L3.0" << QPoint(3, 0)
                            << QStringLiteral("发送卡：1\nBNC口：4\n接收卡：1\n宽度：128\n高度：64") << "#006400" << pink;
    QTest::newRow("gone back") << "N P1 L0.0 L1.0 B" << QPoint(1, 0)
                               << QStringLiteral("发送卡：\nBNC口：\n接收卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
    QTest::newRow("reset") << "N P1 L0.0 L1.0 X" << QPoint(0, 0)
                           << QStringLiteral("发送卡：\nBNC口：\n接收卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
}

// The table is shown after every step, as the page does, so a label left over from an
// earlier state would show.
void tst_ScrConnectTable::showsTheGridsCells()
{
    QFETCH(QString, script);
    QFETCH(QPoint, cell);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, back);

    ScrConnectTable table;
    QCOMPARE(table.objectName(), QStringLiteral("tableWidget_ScrConnect"));
    ConnectionGrid g = grid();
    table.showGrid(g);
    QLabel *const firstLabel = table.cellLabel(QPoint(0, 0));
    for (const QString &step : script.split(QLatin1Char(' '))) {
        run(g, step);
        table.showGrid(g);
    }
    const QLabel *shown = table.cellLabel(cell);
    QCOMPARE(shown->text(), label);
    QCOMPARE(textColour(shown), QColor(text));
    QCOMPARE(background(shown), QColor(back));
    verifyShows(table, g);
    // Same size: the labels are reused, not made again.
    QCOMPARE(table.cellLabel(QPoint(0, 0)), firstLabel);
}

void tst_ScrConnectTable::newGridResizesAndKeepsLabelsReadable()
{
    ScrConnectTable table;
    table.resize(500, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    ConnectionGrid g = grid();
    run(g, "N P2 L0.0 L1.0 L2.0");
    table.showGrid(g);
    verifyShows(table, g);

    // Smaller and larger, fitting the view and not: every cell has its item and label, none
    // shows a card of the old grid, and the cells are placed at once (the page may replay
    // clicks by position right after showGrid).
    const QVector<QSize> sizes = {{2, 5}, {6, 4}, {4, 3}, {30, 30}, {64, 64}, {3, 1}};
    for (const QSize &size : sizes) {
        g.setGrid(0, 0, size.width(), size.height());
        run(g, "L0.0");
        table.showGrid(g);
        verifyShows(table, g);
        const QPoint last(size.width() - 1, size.height() - 1);
        QCOMPARE(table.cellLabel(last)->geometry(), table.visualItemRect(table.item(last.y(), last.x())));
        const QSize view = table.viewport()->size();
        if (size.width() * table.minimumCellSize().width() <= view.width())
            QVERIFY(table.columnWidth(0) * size.width() >= view.width() - size.width());
        if (size.height() * table.minimumCellSize().height() <= view.height())
            QVERIFY(table.rowHeight(0) * size.height() >= view.height() - size.height());
    }

    g.setGrid(0, 0, 30, 30);
    table.showGrid(g);
    // 30 x 30 cells do not fit 500 x 400: the cells keep a size that shows a full label, and
    // the table scrolls.
    QVERIFY(table.columnWidth(0) >= table.minimumCellSize().width());
    QVERIFY(table.rowHeight(0) >= table.minimumCellSize().height());
    QLabel sample(PortStyle::bncLabel(255, 4, 255, 65535, 65535));
    sample.setFont(table.cellLabel(QPoint(0, 0))->font());
    QVERIFY2(sample.sizeHint().width() <= table.columnWidth(0) && sample.sizeHint().height() <= table.rowHeight(0),
             qPrintable(QStringLiteral("label %1x%2 in cell %3x%4")
                            .arg(sample.sizeHint().width())
                            .arg(sample.sizeHint().height())
                            .arg(table.columnWidth(0))
                            .arg(table.rowHeight(0))));
    QVERIFY(table.horizontalScrollBar()->maximum() > 0);
    QVERIFY(table.verticalScrollBar()->maximum() > 0);
}

// The labels cover the cells: a click on one must still reach the table, as itemClicked (left)
// and customContextMenuRequested (right), and the positions must name the clicked cell.
void tst_ScrConnectTable::clicksReachTheTableThroughTheLabels()
{
    QWidget window;
    auto *table = new ScrConnectTable(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    window.resize(700, 500);
    ConnectionGrid g = grid();
    table->showGrid(g);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVector<QPoint> left;
    connect(table, &QTableWidget::itemClicked, table, [&](QTableWidgetItem *it) { left << table->cellOf(it); });
    QSignalSpy right(table, &QWidget::customContextMenuRequested);
    const QVector<QPoint> cells = {{0, 0}, {3, 0}, {1, 2}, {3, 2}};
    for (const QPoint &cell : cells) {
        QTableWidgetItem *it = table->item(cell.y(), cell.x());
        QCOMPARE(table->cellOf(it), cell);
        const QPoint inViewport = table->visualItemRect(it).center() + QPoint(3, -2);
        QCOMPARE(table->cellAt(inViewport), cell);
        const QPoint inWindow = table->viewport()->mapTo(&window, inViewport);

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        QCOMPARE(left, QVector<QPoint>{cell});
        left.clear();

        QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        QCOMPARE(right.size(), 1);
        QCOMPARE(table->cellAt(right.takeFirst().at(0).toPoint()), cell);
    }
    QCOMPARE(table->cellAt(QPoint(-3, -3)), QPoint(-1, -1));
    QCOMPARE(table->cellOf(nullptr), QPoint(-1, -1));
    QTableWidgetItem stranger;
    QCOMPARE(table->cellOf(&stranger), QPoint(-1, -1));
}

void tst_ScrConnectTable::connectionPaths_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVector<Path>>("paths");

    const QColor blue("#0000FF"), violet("#8A2BE2"), green("#006400");
    QTest::newRow("hdmi") << "H L0.0 L1.0 L1.1" << QVector<Path>{{{{0, 0}, {1, 0}, {1, 1}}, blue}};
    QTest::newRow("one cell draws nothing") << "H L0.0" << QVector<Path>{};
    QTest::newRow("two ports") << "N P2 L0.0 L0.1 P4 L3.2 L2.2 L1.2"
                               << QVector<Path>{{{{0, 0}, {0, 1}}, violet}, {{{3, 2}, {2, 2}, {1, 2}}, green}};
    QTest::newRow("bnc mode hides hdmi") << "H L0.0 L1.0 N P1 L2.0 L3.0 L3.1"
                                         << QVector<Path>{{{{2, 0}, {3, 0}, {3, 1}}, blue}};
    QTest::newRow("gone back") << "N P2 L0.0 L0.1 L0.2 B" << QVector<Path>{{{{0, 0}, {0, 1}}, violet}};
    QTest::newRow("hidden") << "N P2 L0.0 L0.1 hide" << QVector<Path>{};
}

void tst_ScrConnectTable::connectionPaths()
{
    QFETCH(QString, script);
    ScrConnectTable table;
    ConnectionGrid g = grid();
    run(g, script);
    table.showGrid(g);
    QFETCH(QVector<Path>, paths);
    QCOMPARE(table.connectionPaths(), paths);
}

// Two neighbouring cards of port 4: the line between them crosses the border of the two
// labels, where neither label has text, so the colour there comes from the line alone.
void tst_ScrConnectTable::linesAreDrawnOverTheLabels()
{
    ScrConnectTable table;
    table.resize(700, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    ConnectionGrid g = grid();
    run(g, "N P4 L1.1 L2.1");
    table.showGrid(g);

    const QColor green(PortStyle::textColour(4));
    const QPointF a = table.cablePoint(QPoint(1, 1));
    const QPointF b = table.cablePoint(QPoint(2, 1));
    const QPoint border = table.viewport()->mapTo(&table, ((a + b) / 2).toPoint());
    // Inside the second cell, in its cable band below the text.
    const QPoint inCell = table.viewport()->mapTo(&table, (a * 0.35 + b * 0.65).toPoint());
    // The text of an assigned cell has the port's colour too, but the cable keeps clear of it.
    const QPointF text = table.cellCentre(QPoint(2, 1));
    QVERIFY(a.y() - text.y() > 10);
    const QPointF below = (table.cablePoint(QPoint(1, 2)) + table.cablePoint(QPoint(2, 2))) / 2;
    const QPoint elsewhere = table.viewport()->mapTo(&table, below.toPoint());

    QImage shown = table.grab().toImage();
    // The labels paint their backgrounds, away from text and lines.
    const QRect assigned = table.visualItemRect(table.item(1, 1));
    const QRect free = table.visualItemRect(table.item(0, 0));
    QVERIFY(near(shown.pixel(table.viewport()->mapTo(&table, assigned.topLeft() + QPoint(4, 4))),
                 QColor(PortStyle::assignedBackground())));
    QVERIFY(near(shown.pixel(table.viewport()->mapTo(&table, free.topLeft() + QPoint(4, 4))),
                 QColor(PortStyle::unassignedBackground())));
    QVERIFY(colourAround(shown, border, green));
    QVERIFY(colourAround(shown, inCell, green));
    QVERIFY(!colourAround(shown, elsewhere, green));

    g.setHideLine(true);
    table.showGrid(g);
    shown = table.grab().toImage();
    QVERIFY(!colourAround(shown, border, green));
    QVERIFY(!colourAround(shown, inCell, green));
}

namespace {
QStringList g_logged;
void recordMessage(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    g_logged << QString::fromLatin1(context.category) + QLatin1Char('|') + text;
}
} // namespace

void tst_ScrConnectTable::controlKeyIsLogged()
{
    ScrConnectTable table;
    QLoggingCategory::setFilterRules(QStringLiteral("krm.screen.debug=true"));
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    QTest::keyPress(&table, Qt::Key_A);
    QTest::keyPress(&table, Qt::Key_Control);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(g_logged, QStringList{QStringLiteral("krm.screen|Control Key press")});
}

QTEST_MAIN(tst_ScrConnectTable)
#include "tst_ScrConnectTable.moc"
