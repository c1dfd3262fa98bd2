/*
 * Tests TopologyMainDlg on a fixed 8 by 6 grid built from LightBoardGrid. draw passes the grid's
 * rows, columns and unit size to topologyDraw at a chosen scale. The view then exposes its
 * SeamJoints model and the geometry queries jointRect and jointAt. Mouse selection is shaped by
 * the row and column direction switches and by select mode, and LightDarkLineAdjust writes colour
 * coefficients per joint. Selection and coefficients live in the model, so they are checked
 * through joints() rather than the pixels, except in the colour test.
 */
#include <QtTest>

#include "calibration/LightBoardGrid.h"
#include "maker/TopologyMainDlg.h"

// The seam view: where joints are drawn and hit, what a click selects, and that coefficients
// outlive zoom and redraw. Clicks go through QTest at the joints' drawn positions.
namespace {

using Joints = QVector<SeamJoint>;

// 2 x 3 cabinets of 128 x 128 with 64 x 32 light boards: 8 rows by 6 columns of 64 x 32 units.
LightBoardGrid boardGrid()
{
    // Two rows of 128 pixel cabinets cut into 32 pixel boards give 2 * 128 / 32 = 8 rows; three
    // columns cut into 64 pixel boards give 3 * 128 / 64 = 6 columns.
    LightBoardGrid::Wall wall;
    wall.boxRows = 2;
    wall.boxColumns = 3;
    wall.boxWidth = 128;
    wall.boxHeight = 128;
    wall.lightBoards = true;
    wall.boardWidth = 64;
    wall.boardHeight = 32;
    LightBoardGrid grid;
    QString why;
    // A refused wall aborts the whole run with the reason, since every test depends on this grid.
    if (!LightBoardGrid::compute(wall, &grid, &why))
        qFatal("grid refused: %s", qPrintable(why));
    return grid;
}

void draw(TopologyMainDlg &view, int scale = TopologyMainDlg::kDefaultScale)
{
    const LightBoardGrid g = boardGrid();
    view.topologyDraw(g.rows, g.columns, scale, g.unitWidth, g.unitHeight);
}

Joints sorted(Joints j)
{
    // Sorting both sides compares selections as sets, whatever order the model returns; this needs
    // SeamJoint's operator<.
    std::sort(j.begin(), j.end());
    return j;
}

Joints allJoints(const SeamJoints &model)
{
    Joints out;
    // Walks the direction values numerically from Row to Column.
    for (int d = SeamJoint::Row; d <= SeamJoint::Column; ++d)
        for (int i = 0; i < model.jointCount(SeamJoint::Direction(d)); ++i)
            out.append({SeamJoint::Direction(d), i});
    return out;
}

void click(TopologyMainDlg &view, const QPoint &at)
{
    // Clicks in widget coordinates, the same ones that jointRect reports.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Lets SeamJoint be used as a QTest data column type.
Q_DECLARE_METATYPE(SeamJoint)

class tst_TopologyView : public QObject
{
    Q_OBJECT
private slots:
    void boardsMakeTheGrid();
    void everyJointIsHitWhereDrawn_data();
    void everyJointIsHitWhereDrawn();
    void clicksSelect_data();
    void clicksSelect();
    void coefficientsSurviveZoomAndRedraw();
    void markedJointsShowTheirColour_data();
    void markedJointsShowTheirColour();
};

void tst_TopologyView::boardsMakeTheGrid()
{
    TopologyMainDlg view;
    // isDrawn turns true with topologyDraw and back to false with topologyClear.
    QVERIFY(!view.isDrawn());
    draw(view);
    QVERIFY(view.isDrawn());
    QCOMPARE(view.joints().rows(), 8);
    QCOMPARE(view.joints().columns(), 6);
    QCOMPARE(view.unitWidth(), 64);
    QCOMPARE(view.unitHeight(), 32);
    // Twice the zoom, (about) twice the drawing; the grid itself stays.
    const QSize small = view.sizeHint();
    draw(view, 2 * TopologyMainDlg::kDefaultScale);
    // The check is loose: the width must grow by more than half, not exactly double.
    QVERIFY2(view.sizeHint().width() > small.width() * 3 / 2, qPrintable(QStringLiteral("%1 -> %2").arg(small.width()).arg(view.sizeHint().width())));
    QCOMPARE(view.joints().rows(), 8);

    view.topologyClear();
    QVERIFY(!view.isDrawn());
    // After clearing, the model is empty and no point hits a joint.
    QCOMPARE(view.joints().rows(), 0);
    SeamJoint j;
    QVERIFY(!view.jointAt(QPoint(10, 10), &j));
}

void tst_TopologyView::everyJointIsHitWhereDrawn_data()
{
    QTest::addColumn<int>("scale");
    // Includes both scale limits, so rounding at the smallest and largest zoom is checked for
    // overlap or bands falling outside the drawing.
    for (int scale : {TopologyMainDlg::kMinScale, TopologyMainDlg::kDefaultScale, 100, TopologyMainDlg::kMaxScale})
        QTest::addRow("%d %%", scale) << scale;
}

// Each joint's band lies inside the drawing, is found at its centre and at its corners, and
// no two bands share a pixel (a click can mean one joint only).
void tst_TopologyView::everyJointIsHitWhereDrawn()
{
    QFETCH(int, scale);
    TopologyMainDlg view;
    draw(view, scale);
    const QRect area(QPoint(0, 0), view.sizeHint());
    const Joints joints = allJoints(view.joints());
    // Row joints: 7 boundaries between 8 rows, each crossing 6 columns, make 42; column joints: 5
    // boundaries between 6 columns, each crossing 8 rows, make 40; 82 in all.
    QCOMPARE(joints.size(), 7 * 6 + 8 * 5);
    QRegion covered;
    for (const SeamJoint &j : joints) {
        const QRect r = view.jointRect(j);
        const QString name = QStringLiteral("%1 %2").arg(int(j.direction)).arg(j.index);
        QVERIFY2(!r.isEmpty() && area.contains(r), qPrintable(name));
        QVERIFY2(!covered.intersects(r), qPrintable(name));
        covered += r;
        for (const QPoint &p : {r.center(), r.topLeft(), r.bottomRight()}) {
            // Preset to index -1, which no joint has, so a jointAt that reports success without
            // writing cannot pass the comparison.
            SeamJoint hit{SeamJoint::Column, -1};
            QVERIFY2(view.jointAt(p, &hit) && hit == j, qPrintable(name));
        }
    }
}

void tst_TopologyView::clicksSelect_data()
{
    QTest::addColumn<bool>("rowLine");
    QTest::addColumn<bool>("columnLine");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<SeamJoint>("clicked");
    QTest::addColumn<Joints>("expected");

    // A bare model of the same 8 by 6 grid builds the expected joints without a view.
    SeamJoints m;
    m.reset(8, 6);
    Joints rowLine2, columnLine1;
    for (int c = 0; c < 6; ++c)
        rowLine2 << m.rowJoint(2, c);
    for (int r = 0; r < 8; ++r)
        columnLine1 << m.columnJoint(r, 1);
    Joints allButRowLine2;
    for (const SeamJoint &j : allJoints(m))
        if (!rowLine2.contains(j))
            allButRowLine2 << j;

    QTest::newRow("one row joint") << false << false << false << m.rowJoint(2, 3) << Joints{m.rowJoint(2, 3)};
    QTest::newRow("one column joint") << false << false << false << m.columnJoint(4, 1) << Joints{m.columnJoint(4, 1)};
    QTest::newRow("row direction takes the row boundary") << true << false << false << m.rowJoint(2, 3) << rowLine2;
    QTest::newRow("row direction leaves column joints single") << true << false << false << m.columnJoint(4, 1)
                                                               << Joints{m.columnJoint(4, 1)};
    QTest::newRow("column direction takes the column boundary") << false << true << false << m.columnJoint(4, 1) << columnLine1;
    // Starting from everything selected, deselect mode with both switches on removes only row
    // boundary 2, because a row joint was clicked; the column switch applies only to column
    // joints.
    QTest::newRow("cancel-select, row direction, from all") << true << true << true << m.rowJoint(2, 0) << allButRowLine2;
}

void tst_TopologyView::clicksSelect()
{
    QFETCH(bool, rowLine);
    QFETCH(bool, columnLine);
    QFETCH(bool, cancel);
    QFETCH(SeamJoint, clicked);
    QFETCH(Joints, expected);

    TopologyMainDlg view;
    draw(view, 100);
    // The view is sized, shown and awaited until exposed, so the synthesized clicks reach it as a
    // user's would.
    view.resize(view.sizeHint());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (cancel)
        view.selectAll();
    view.setRowDirection(rowLine);
    view.setColumnDirection(columnLine);
    // With select mode off, clicks remove joints instead of adding them.
    view.setSelectMode(!cancel);
    QSignalSpy changed(&view, &TopologyMainDlg::selectionChanged);
    click(view, view.jointRect(clicked).center());
    QCOMPARE(sorted(view.joints().selected()), sorted(expected));
    // selectionChanged must fire at least once for the first click.
    QVERIFY(!changed.isEmpty());

    // The same click again changes nothing; a click inside a unit selects nothing.
    click(view, view.jointRect(clicked).center());
    // At scale 100 this lies one and a half units across (64 + 32) and down (32 + 16), plus 4 on
    // each axis; the jointAt check confirms it misses every joint.
    const QPoint unitMiddle(4 + 64 + 32, 4 + 32 + 16);
    SeamJoint none;
    QVERIFY(!view.jointAt(unitMiddle, &none));
    click(view, unitMiddle);
    QCOMPARE(sorted(view.joints().selected()), sorted(expected));
}

void tst_TopologyView::coefficientsSurviveZoomAndRedraw()
{
    TopologyMainDlg view;
    draw(view);
    // Row boundary 2, six joints, is selected and then adjusted in green by 1.1, which is stored
    // as 1100.
    view.joints().setLineSelected(SeamJoint::Row, 2, true);
    view.setAdjustColour(SeamJoints::Green);
    // The first four arguments match the wall: 2 by 3 cabinets of 128 by 128.
    view.LightDarkLineAdjust(2, 3, 128, 128, 1.1f);
    view.joints().clearSelection();
    view.joints().setSelected(view.joints().columnJoint(0, 0), true);
    view.setAdjustColour(SeamJoints::White);
    // White at 0.95 on the one column joint is read back as 950 in blue; the count expects three
    // entries for it beside the six green ones.
    view.LightDarkLineAdjust(2, 3, 128, 128, 0.95f);
    const QVector<SeamJoints::Entry> entries = view.joints().entries();
    QCOMPARE(entries.size(), 6 + 3);
    QCOMPARE(view.joints().coefficient(view.joints().rowJoint(2, 5), SeamJoints::Green), 1100);
    QCOMPARE(view.joints().coefficient(view.joints().columnJoint(0, 0), SeamJoints::Blue), 950);

    const LightBoardGrid g = boardGrid();
    // Rescaling to 200 and then redrawing the same grid at the default scale must keep every
    // coefficient and the selection.
    view.topologyScale(g.rows, g.columns, 200, g.unitWidth, g.unitHeight);
    QCOMPARE(view.joints().entries(), entries);
    view.topologyDraw(g.rows, g.columns, TopologyMainDlg::kDefaultScale, g.unitWidth, g.unitHeight);
    QCOMPARE(view.joints().entries(), entries);
    QVERIFY(view.joints().isSelected(view.joints().columnJoint(0, 0)));

    // Another grid is another wall: nothing carries over.
    view.topologyDraw(4, 3, TopologyMainDlg::kDefaultScale, 128, 128);
    QVERIFY(view.joints().entries().isEmpty());
    QVERIFY(view.joints().selected().isEmpty());
    // Nothing drawn, nothing adjusted.
    view.topologyClear();
    view.LightDarkLineAdjust(2, 3, 128, 128, 1.2f);
    QVERIFY(view.joints().entries().isEmpty());
}

void tst_TopologyView::markedJointsShowTheirColour_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("expected");
    // Marked joints paint at 200 in their own channel, and white as 200 grey; none of the four
    // equals the selection orange 255, 200, 0.
    QTest::newRow("red") << int(SeamJoints::Red) << QColor(200, 0, 0);
    QTest::newRow("green") << int(SeamJoints::Green) << QColor(0, 200, 0);
    QTest::newRow("blue") << int(SeamJoints::Blue) << QColor(0, 0, 200);
    QTest::newRow("white") << int(SeamJoints::White) << QColor(200, 200, 200);
}

void tst_TopologyView::markedJointsShowTheirColour()
{
    QFETCH(int, colour);
    QFETCH(QColor, expected);
    TopologyMainDlg view;
    draw(view, 100);
    view.resize(view.sizeHint());
    const SeamJoint marked = view.joints().rowJoint(1, 1);
    const SeamJoint pickedOnly = view.joints().columnJoint(5, 2);
    const SeamJoint untouched = view.joints().rowJoint(6, 4);
    view.joints().setSelected(marked, true);
    // The colour goes in as an int because it comes from an int data column.
    view.setAdjustColour(colour);
    view.LightDarkLineAdjust(2, 3, 128, 128, 1.05f);
    // The marked joint is deselected so its pixel shows the coefficient colour rather than the
    // selection colour; pickedOnly is selected and has no coefficient.
    view.joints().setSelected(marked, false);
    view.joints().setSelected(pickedOnly, true);

    // grab renders the widget without showing it, so this test needs no exposed window.
    const QImage image = view.grab().toImage();
    // Near the band's end: its middle may carry the coefficient's label.
    const auto at = [&](const SeamJoint &j) {
        const QRect r = view.jointRect(j);
        // One pixel in from the band's left end for row joints, and from its top end for column
        // joints.
        return j.direction == SeamJoint::Row ? QPoint(r.left() + 1, r.center().y()) : QPoint(r.center().x(), r.top() + 1);
    };
    QCOMPARE(image.pixelColor(at(marked)), expected);
    QCOMPARE(image.pixelColor(at(pickedOnly)), QColor(255, 200, 0));
    const QColor plain = image.pixelColor(at(untouched));
    // An untouched joint must differ from both the coefficient colour and the selection orange;
    // its exact colour is not fixed.
    QVERIFY2(plain != expected && plain != QColor(255, 200, 0), qPrintable(plain.name()));
}

QTEST_MAIN(tst_TopologyView)
#include "tst_TopologyView.moc"
