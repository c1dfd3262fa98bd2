/*
 * Drives a ConnectionGrid through scripted clicks, mode and port switches, start numbers and undo
 * steps. It then checks each output's cell list, the numbers and colours each cell shows, the
 * connection lines and the ScreenLayout built from the grid. It also checks rebuilding a grid from
 * a layout or from a loaded connection file. Output 0 is HDMI and outputs 1..4 are BNC ports. Each
 * action returns an Outcome whose warning, menu flag and released cells are compared too. Every
 * test starts from the same 4 x 3 grid, so cells run 0..3 by 0..2.
 */
#include <QtTest>

#include "screen/ConnectionGrid.h"
#include "screen/PortStyle.h"
#include "screen/ScreenLimits.h"

namespace {

// A 4 x 3 grid of 128 x 64 cards at (1920, 0).
ConnectionGrid grid()
{
    StandardScreen s;
    s.startX = 1920;
    s.columns = 4;
    s.rows = 3;
    s.cardWidth = 128;
    s.cardHeight = 64;
    return ConnectionGrid(s);
}

// Turns "1.0" into QPoint(1, 0), and "-1.0" into (-1, 0), which lets a script click beside the
// grid.
QPoint cellOf(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char('.'));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

// Runs a script of user actions, space separated: "H" HDMI mode, "N" BNC mode, "P2" port 2,
// "C4" four connected cards, "L1.0" left click on column 1, row 0, "R1.0" right click, "S10"
// start number 10, "B" go back, "U" undo the current port, "X" reset all. Returns the outcome
// of the last action.
ConnectionGrid::Outcome run(ConnectionGrid &g, const QString &script)
{
    ConnectionGrid::Outcome last;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString arg = step.mid(1);
        // Reset before each step, so a script ending in H, N, P or C returns an empty Outcome
        // rather than the one from the click before.
        last = ConnectionGrid::Outcome();
        switch (step.at(0).toLatin1()) {
        case 'H': g.setHdmiMode(true); break;
        case 'N': g.setHdmiMode(false); break;
        case 'P': g.setCurrentPort(arg.toInt()); break;
        case 'C': g.setConnectedCardCount(arg.toInt()); break;
        case 'L': last = g.leftClick(cellOf(arg)); break;
        case 'R': last = g.rightClick(cellOf(arg)); break;
        case 'S': last = g.changeStartNumber(arg.toInt()); break;
        case 'B': last = g.goBack(); break;
        case 'U': last = g.clearCurrentOutput(); break;
        case 'X': last = g.resetAll(); break;
        // An unknown letter aborts the run, so a mistyped script cannot pass by doing nothing.
        default: qFatal("unknown step %s", qPrintable(step));
        }
    }
    return last;
}

// Every output's cells in order with the card number its label shows:
// "H: 0.0=1 1.0=2 | 2: 3.1=10".
QString describe(const ConnectionGrid &g)
{
    QStringList outputs;
    for (int output = 0; output < StandardScreen::kOutputs; ++output) {
        // A copy, switched to the output being listed: cellView answers for the shown mode, and a
        // BNC cell shows as unassigned in HDMI mode.
        ConnectionGrid shown = g;
        shown.setHdmiMode(output == 0);
        QStringList cells;
        for (const QPoint &c : g.screen().cells[size_t(output)]) {
            const ConnectionGrid::CellView v = shown.cellView(c);
            // -1 marks a listed cell that the view does not credit to this output, so a list that
            // disagrees with its labels fails the comparison.
            cells << QStringLiteral("%1.%2=%3").arg(c.x()).arg(c.y()).arg(v.assigned && v.output == output ? v.number : -1);
        }
        // Outputs with no cells are left out, so an empty grid describes as an empty string.
        if (!cells.isEmpty())
            outputs << (output == 0 ? QStringLiteral("H") : QString::number(output)) + QStringLiteral(": ") + cells.join(QLatin1Char(' '));
    }
    return outputs.join(QStringLiteral(" | "));
}

QString cellsText(const QVector<QPoint> &cells)
{
    QStringList out;
    for (const QPoint &c : cells)
        out << QStringLiteral("%1.%2").arg(c.x()).arg(c.y());
    return out.join(QLatin1Char(' '));
}

} // namespace

class tst_ConnectionGrid : public QObject
{
    Q_OBJECT
private slots:
    void editing_data();
    void editing();
    void labelsAndColours_data();
    void labelsAndColours();
    void gridAndSizeChanges();
    void linesFollowTheShownOutputs();
    void layoutCarriesTheNumbers();
    void fromLayout();
    void fromLayoutRefuses_data();
    void fromLayoutRefuses();
    void fileRoundTrip();
    void fileWithoutOurKeysReplaysAsClicked();
};

void tst_ConnectionGrid::editing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("warning");  // of the last action
    QTest::addColumn<bool>("menu");        // the last action opens the context menu
    QTest::addColumn<QString>("released"); // cells the last action took back

    const QString tooMany = QStringLiteral("选择箱体的数量不可超过实际连接的箱体数量");
    const QString taken = ConnectionGrid::alreadyAssignedText();

    // C4 bounds HDMI to four cards, so the click on 3.1 is refused with the warning, and the four
    // cells keep numbers 1..4.
    QTest::newRow("fifth HDMI click with four connected cards")
        << "C4 H L0.0 L1.0 L2.0 L3.0 L3.1" << "H: 0.0=1 1.0=2 2.0=3 3.0=4" << tooMany << false << "";
    QTest::newRow("the bound is HDMI's only")
        << "C2 N P1 L0.0 L1.0 L2.0" << "1: 0.0=1 1.0=2 2.0=3" << "" << false << "";
    // C0 leaves the count unknown, so a fifth HDMI cell is accepted.
    QTest::newRow("no connected cards known: no bound")
        << "C0 H L0.0 L1.0 L2.0 L3.0 L3.1" << "H: 0.0=1 1.0=2 2.0=3 3.0=4 3.1=5" << "" << false << "";
    QTest::newRow("right click on an unassigned cell")
        << "N P1 L0.0 L1.0 R2.2" << "1: 0.0=1 1.0=2" << "" << false << "";
    QTest::newRow("right click on a cell of another port")
        << "N P1 L0.0 L1.0 P2 R1.0" << "1: 0.0=1 1.0=2" << "" << false << "";
    // A right click on the current port's first cell releases nothing and opens the context menu
    // instead.
    QTest::newRow("right click on the first cell opens the menu")
        << "N P1 L0.0 L1.0 R0.0" << "1: 0.0=1 1.0=2" << "" << true << "";
    // A right click on a later cell releases that cell and every cell after it, so port 3 keeps
    // 0.0 and 1.0.
    QTest::newRow("right click on the third of five cells")
        << "N P3 L0.0 L1.0 L2.0 L3.0 L3.1 R2.0" << "3: 0.0=1 1.0=2" << "" << false << "2.0 3.0 3.1";
    QTest::newRow("right click on HDMI takes the rest back")
        << "H L0.0 L1.0 L2.0 R1.0" << "H: 0.0=1" << "" << false << "1.0 2.0";
    QTest::newRow("start number 10 on port 2")
        << "N P1 L3.2 P2 L0.0 L1.0 S10" << "1: 3.2=1 | 2: 0.0=10 1.0=11" << "" << false << "";
    QTest::newRow("start number before the clicks")
        << "N P2 S10 L0.0 L1.0" << "2: 0.0=10 1.0=11" << "" << false << "";
    QTest::newRow("start number on HDMI")
        << "H L0.0 L1.0 S5" << "H: 0.0=5 1.0=6" << "" << false << "";
    // The warning names 255 against the range 1..254, and the numbering stays 1, 2.
    QTest::newRow("start number that pushes the last card past 255")
        << "N P1 L0.0 L1.0 S255" << "1: 0.0=1 1.0=2"
        << ScreenLimits::outOfRangeText(ScreenLimits::cardNumberName(), 255, 1, 254) << false << "";
    // After S254 the second HDMI click would be card 255, so it is refused with the same range
    // warning and only 0.0 is kept.
    QTest::newRow("HDMI card 255 would address every card")
        << "H S254 L0.0 L1.0" << "H: 0.0=254"
        << ScreenLimits::outOfRangeText(ScreenLimits::cardNumberName(), 255, 1, 254) << false << "";
    QTest::newRow("go back on HDMI")
        << "H L0.0 L1.0 L2.0 B" << "H: 0.0=1 1.0=2" << "" << false << "2.0";
    // In BNC mode, go back removes the latest BNC click on any port, here 2.0 on port 1, even
    // though port 2 is current.
    QTest::newRow("go back takes the last BNC click, whatever the port")
        << "N P1 L0.0 P2 L1.0 P1 L2.0 P2 B" << "1: 0.0=1 | 2: 1.0=1" << "" << false << "2.0";
    QTest::newRow("go back twice")
        << "N P1 L0.0 P2 L1.0 P1 L2.0 P2 B B" << "1: 0.0=1" << "" << false << "1.0";
    // Go back in BNC mode finds port 1's 0.0 as the last BNC click and leaves HDMI's 1.0 in place.
    QTest::newRow("go back in BNC mode leaves HDMI alone")
        << "N P1 L0.0 H L1.0 N B" << "H: 1.0=1" << "" << false << "0.0";
    QTest::newRow("go back in HDMI mode leaves the ports alone")
        << "N P1 L0.0 H B" << "1: 0.0=1" << "" << false << "";
    QTest::newRow("go back on nothing")
        << "H B" << "" << "" << false << "";
    QTest::newRow("undo the current port")
        << "N P1 L0.0 L1.0 P2 L2.0 P1 U" << "2: 2.0=1" << "" << false << "0.0 1.0";
    // Undo on port 2 drops 1.0 and 2.0 from the click history as well, so the next go back reaches
    // port 1's 0.0.
    QTest::newRow("undo then go back")
        << "N P1 L0.0 P2 L1.0 L2.0 U B" << "" << "" << false << "0.0";
    QTest::newRow("undo HDMI")
        << "N P1 L0.0 H L1.0 L2.0 U" << "1: 0.0=1" << "" << false << "1.0 2.0";
    QTest::newRow("reset all")
        << "H L0.0 N P4 L0.0 L1.1 X" << "" << "" << false << "0.0 1.1";
    // A cell can sit on only one BNC port; the second click is refused with the already-assigned
    // text.
    QTest::newRow("a cell once per port")
        << "N P1 L0.0 P2 L0.0" << "1: 0.0=1" << taken << false << "";
    QTest::newRow("a cell once on HDMI")
        << "H L0.0 L0.0" << "H: 0.0=1" << taken << false << "";
    QTest::newRow("HDMI and a port may share a cell")
        << "H L0.0 N P1 L0.0" << "H: 0.0=1 | 1: 0.0=1" << "" << false << "";
    // Column 4, row 3 and column -1 lie outside the 4 x 3 grid; such clicks change nothing and
    // give no warning.
    QTest::newRow("a click beside the grid")
        << "H L4.0 L0.3 L-1.0" << "" << "" << false << "";
}

void tst_ConnectionGrid::editing()
{
    QFETCH(QString, script);
    QFETCH(QString, state);
    QFETCH(QString, warning);
    QFETCH(bool, menu);
    QFETCH(QString, released);

    ConnectionGrid g = grid();
    const ConnectionGrid::Outcome last = run(g, script);
    QCOMPARE(describe(g), state);
    QCOMPARE(last.warning, warning);
    QCOMPARE(last.openMenu, menu);
    QCOMPARE(cellsText(last.released), released);
    // An action that warns must not also report a change.
    QVERIFY(!(last.changed && !last.warning.isEmpty()));
    // The all-cells list holds exactly the cells of the lists, each once per output.
    int listed = 0;
    for (const QVector<QPoint> &cells : g.screen().cells)
        listed += cells.size();
    QCOMPARE(g.clicks().size(), listed);
    for (const ConnectionGrid::Click &c : g.clicks())
        QVERIFY(g.screen().cells[size_t(c.output)].contains(c.cell));
}

void tst_ConnectionGrid::labelsAndColours_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("label");  // of cell 1.0
    QTest::addColumn<QString>("colour"); // its text colour
    QTest::addColumn<QString>("background");

    const QString pink = QStringLiteral("#EEA2AD");
    QTest::newRow("unassigned, HDMI mode")
        << "H" << QStringLiteral("板卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
    QTest::newRow("unassigned, BNC mode")
        << "N" << QStringLiteral("发送卡：\nBNC口：\n接收卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
    // After two HDMI clicks, 1.0 is card 2. An assigned cell's label shows the grid's 128 and 64,
    // where an unassigned one shows 0 and 0.
    QTest::newRow("HDMI") << "H L0.0 L1.0" << QStringLiteral("板卡：2\n宽度：128\n高度：64") << "#0000FF" << pink;
    QTest::newRow("port 1")
        << "N P1 L0.0 L1.0" << QStringLiteral("发送卡：1\nBNC口：1\n接收卡：2\n宽度：128\n高度：64") << "#0000FF" << pink;
    // S10 given after the click still renumbers 1.0 to 10.
    QTest::newRow("port 2")
        << "N P2 L1.0 S10" << QStringLiteral("发送卡：1\nBNC口：2\n接收卡：10\n宽度：128\n高度：64") << "#8A2BE2" << pink;
    QTest::newRow("port 3") << "N P3 L1.0" << QStringLiteral("发送卡：1\nBNC口：3\n接收卡：1\n宽度：128\n高度：64") << "#000000" << pink;
    QTest::newRow("port 4") << "N P4 L1.0" << QStringLiteral("发送卡：1\nBNC口：4\n接收卡：1\n宽度：128\n高度：64") << "#006400" << pink;
    // HDMI mode shows a BNC-assigned cell as unassigned, in the HDMI label form.
    QTest::newRow("a port cell in HDMI mode shows unassigned")
        << "N P4 L1.0 H" << QStringLiteral("板卡：\n宽度：0\n高度：0") << "#A9A9A9" << "#FFFAFA";
    // After go back, 1.0 is released and shows the unassigned BNC label.
    QTest::newRow("taken back") << "N P1 L0.0 L1.0 B" << QStringLiteral("发送卡：\nBNC口：\n接收卡：\n宽度：0\n高度：0")
                                << "#A9A9A9" << "#FFFAFA";
}

void tst_ConnectionGrid::labelsAndColours()
{
    QFETCH(QString, script);
    QFETCH(QString, label);
    QFETCH(QString, colour);
    QFETCH(QString, background);

    ConnectionGrid g = grid();
    run(g, script);
    const ConnectionGrid::CellView v = g.cellView(QPoint(1, 0));
    QCOMPARE(v.label, label);
    QCOMPARE(v.textColour, colour);
    QCOMPARE(v.background, background);
    // Assigned is expected exactly when the text colour is not the unassigned grey, so no output's
    // colour may equal that grey.
    QCOMPARE(v.assigned, colour != QLatin1String("#A9A9A9"));
}

void tst_ConnectionGrid::gridAndSizeChanges()
{
    ConnectionGrid g = grid();
    // Card size and sending card change only the labels. The cells and port 2's numbers 10 and 11
    // survive, and 2.0's label shows 3, 256 and 32.
    run(g, "H L0.0 N P2 S10 L1.0 L2.0");
    g.setCardSize(256, 32);
    g.setSendingCard(3);
    QCOMPARE(describe(g), QStringLiteral("H: 0.0=1 | 2: 1.0=10 2.0=11"));
    QCOMPARE(g.cellView(QPoint(2, 0)).label, QStringLiteral("发送卡：3\nBNC口：2\n接收卡：11\n宽度：256\n高度：32"));

    // A new 8 x 2 grid at (0, 0) drops every cell and the whole click history.
    g.setGrid(0, 0, 8, 2);
    QCOMPARE(describe(g), QString());
    QVERIFY(g.clicks().isEmpty());
    QCOMPARE(g.screen().startNumbers[2], 10); // start numbers belong to the port, not the grid
    // Mode and current port survive setGrid: L7.1, valid only on the new grid, lands on port 2 as
    // card 10.
    run(g, "L7.1");
    QCOMPARE(describe(g), QStringLiteral("2: 7.1=10"));
}

void tst_ConnectionGrid::linesFollowTheShownOutputs()
{
    ConnectionGrid g = grid();
    // HDMI gets three cells, port 1 gets one and port 3 gets two; in BNC mode only port 3 draws a
    // line.
    run(g, "H L0.0 L1.0 L1.1 N P1 L3.0 P3 L0.2 L1.2");
    const QVector<QPoint> port3{QPoint(0, 2), QPoint(1, 2)};
    QCOMPARE(g.connectionLines(), QVector<QVector<QPoint>>{port3}); // port 1 has one cell: no line
    g.setHdmiMode(true);
    QCOMPARE(g.connectionLines(), (QVector<QVector<QPoint>>{{QPoint(0, 0), QPoint(1, 0), QPoint(1, 1)}}));
    g.setHideLine(true);
    // The hide-line flag removes every line, whatever the mode.
    QVERIFY(g.connectionLines().isEmpty());
}

void tst_ConnectionGrid::layoutCarriesTheNumbers()
{
    ConnectionGrid g = grid();
    // Port 2 is clicked first, yet the layout puts port 1's card at index 0, so cards are not in
    // click order.
    run(g, "N P2 L3.2 L0.0 S10 P1 L1.0");
    const ScreenLayout l = g.layout(false);
    QCOMPARE(l.cards.size(), 3);
    const ScreenCard &port1 = l.cards[0];
    QCOMPARE(QVector<qint64>({port1.port, port1.number, port1.x, port1.y}), QVector<qint64>({1, 1, 1920 + 128, 0}));
    const QVector<ScreenCard> port2 = l.cardsOn(2);
    QCOMPARE(port2.size(), 2);
    // Cell 3.2 becomes x = 1920 + 3 * 128 = 2304 and y = 2 * 64 = 128, with number 10; startY is 0
    // here.
    QCOMPARE(QVector<qint64>({port2[0].number, port2[0].x, port2[0].y}), QVector<qint64>({10, 1920 + 3 * 128, 128}));
    QCOMPARE(QVector<qint64>({port2[1].number, port2[1].x, port2[1].y}), QVector<qint64>({11, 1920, 0}));

    // A screen handed in comes out as it went in, and edits go on from it.
    ConnectionGrid again(g.screen());
    QCOMPARE(again.screen(), g.screen());
    again.setHdmiMode(false);
    again.setCurrentPort(2);
    // Port 2's order survives the rebuild. Cell 0.0 is its second cell, so a right click releases
    // just that cell rather than opening the menu.
    QCOMPARE(cellsText(again.rightClick(QPoint(0, 0)).released), QStringLiteral("0.0"));
}

void tst_ConnectionGrid::fromLayout()
{
    ConnectionGrid g = grid();
    g.setSendingCard(2);
    // Both modes hold cells, with start numbers 7 and 10 and sending card 2, so the round trip
    // carries more than the defaults.
    run(g, "H S7 L3.2 L0.0 N P2 S10 L1.0 P1 L0.0 P2 L1.1 P4 L3.2");
    for (const bool hdmi : {true, false}) {
        ConnectionGrid back;
        QString error;
        QVERIFY2(ConnectionGrid::fromLayout(g.layout(hdmi), &back, &error), qPrintable(error));
        QCOMPARE(back.layout(hdmi), g.layout(hdmi));
        // A layout holds one mode's cards only, so the rebuilt grid has none for the other mode.
        QCOMPARE(back.layout(!hdmi).cards.size(), 0);
    }
}

void tst_ConnectionGrid::fromLayoutRefuses_data()
{
    QTest::addColumn<int>("card");   // index of the card spoilt
    QTest::addColumn<QString>("how");

    QTest::newRow("beside the grid") << 1 << "column";
    QTest::newRow("a rectangle not of its cell") << 1 << "x";
    // Card 2 renumbered to 4 leaves number 3 missing.
    QTest::newRow("a gap in the numbers") << 2 << "number";
    QTest::newRow("two cards on one cell") << 2 << "cell";
    QTest::newRow("a port beyond 4") << 0 << "port";
}

void tst_ConnectionGrid::fromLayoutRefuses()
{
    QFETCH(int, card);
    QFETCH(QString, how);
    ConnectionGrid g = grid();
    run(g, "N P3 L0.0 L1.0 L2.0");
    ScreenLayout l = g.layout(false);
    // Port 3's cards are 0.0, 1.0 and 2.0, numbered 1..3; each row spoils one of them.
    ScreenCard &c = l.cards[card];
    if (how == QLatin1String("column"))
        c.column = 4;
    else if (how == QLatin1String("x"))
        c.x += 1;
    else if (how == QLatin1String("number"))
        c.number = 4;
    else if (how == QLatin1String("cell")) {
        // Moves card 2 onto card 0's column and x, so two cards claim cell 0.0.
        c.column = l.cards[0].column;
        c.x = l.cards[0].x;
    }
    else
        c.port = 5;
    ConnectionGrid untouched = grid();
    QString error;
    QVERIFY(!ConnectionGrid::fromLayout(l, &untouched, &error));
    // The message names the spoilt card's number as it reads after spoiling, for example 4 in the
    // gap row.
    QCOMPARE(error, ConnectionGrid::notOnGridText(l.cards[card].number));
    // A refused layout leaves the target grid exactly as it was built.
    QCOMPARE(untouched.screen(), grid().screen());
}

void tst_ConnectionGrid::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wall.ini"));
    ConnectionGrid g = grid();
    g.setHideLine(true);
    // HDMI starts from 3. Port 2 is clicked at 1.0, then port 1 at 0.0, then port 2 again at 1.1,
    // and port 4's 3.2 comes last.
    run(g, "H S3 L2.2 L0.0 N P2 S10 L1.0 P1 L0.0 P2 L1.1 P4 L3.2");
    QString error;
    QVERIFY2(ConnectionFile::save(g.screen(), g.fileCells(), path, &error), qPrintable(error));

    ConnectionFile::Content content;
    QVERIFY2(ConnectionFile::load(path, &content, &error), qPrintable(error));
    ConnectionGrid loaded;
    // The loaded grid starts in BNC mode on port 3, and the go back below shows applyFile keeps
    // that mode.
    loaded.setHdmiMode(false);
    loaded.setCurrentPort(3);
    const ConnectionGrid::Outcome o = loaded.applyFile(content);
    QVERIFY2(o.warning.isEmpty(), qPrintable(o.warning));
    QCOMPARE(loaded.screen(), g.screen());
    QCOMPARE(loaded.clicks(), g.clicks()); // go back undoes the same clicks
    // Go back removes the last BNC click of the original run, port 4's 3.2, so the click order
    // came through the file.
    run(loaded, "B");
    QCOMPARE(describe(loaded), QStringLiteral("H: 2.2=3 0.0=4 | 1: 0.0=1 | 2: 1.0=10 1.1=11"));
}

void tst_ConnectionGrid::fileWithoutOurKeysReplaysAsClicked()
{
    ConnectionFile::Content content;
    content.screen = grid().screen();
    // No port keys are set, so every start number is 1, just as load gives for a plain file.
    content.screen.startNumbers = {{1, 1, 1, 1, 1}};
    content.cells = {QPoint(3, 0), QPoint(2, 0), QPoint(1, 0), QPoint(0, 0)};

    ConnectionGrid bnc = grid();
    run(bnc, "N P2 S10 L0.2");
    // Replaying onto BNC port 2 drops its earlier 0.2 and numbers the file's cells from the page's
    // 10.
    QVERIFY(bnc.applyFile(content).warning.isEmpty());
    QCOMPARE(describe(bnc), QStringLiteral("2: 3.0=10 2.0=11 1.0=12 0.0=13")); // the page's start number stays

    ConnectionGrid hdmi = grid();
    run(hdmi, "C3 H");
    // With three connected cards known, HDMI takes the first three file cells and warns about the
    // fourth.
    QCOMPARE(hdmi.applyFile(content).warning, ConnectionGrid::tooManyCardsText());
    QCOMPARE(describe(hdmi), QStringLiteral("H: 3.0=1 2.0=2 1.0=3"));
}

QTEST_GUILESS_MAIN(tst_ConnectionGrid)
#include "tst_ConnectionGrid.moc"
