// The seam view of a wall of COLUMNS x (COLUMNS x 3 / 5) cabinets of 128 x 128 pixels (the
// argument, default 20: 20 x 12 cabinets) with light boards of 64 x 32, i.e. 48 rows by 40
// columns of units and 3 752 joints.
// 8: painting the whole view into an image at the default zoom with every joint selected and
//    adjusted (the most the view ever draws), as a repaint after a click does. Goal under
//    50 ms, a repaint the operator does not notice.
//    Shown for context: the same at 100 % zoom (2 568 x 1 544 pixels, the labels drawn), and
//    one click that selects a whole row boundary and its repaint.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "BenchSupport.h"
#include "calibration/LightBoardGrid.h"
#include "maker/TopologyMainDlg.h"

namespace {

constexpr double kPaintGoalMs = 50;

double paintMs(TopologyMainDlg &view, int repeat)
{
    QImage image(view.sizeHint(), QImage::Format_RGB32);
    double best = 1e9;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer clock;
        clock.start();
        view.render(&image);
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Painting needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 20, 5);
    LightBoardGrid::Wall wall;
    wall.boxColumns = int(std::max<qint64>(1, args.size));
    wall.boxRows = std::max(1, wall.boxColumns * 3 / 5);
    wall.boxWidth = wall.boxHeight = 128;
    wall.lightBoards = true;
    wall.boardWidth = 64;
    wall.boardHeight = 32;
    LightBoardGrid grid;
    QString why;
    if (!LightBoardGrid::compute(wall, &grid, &why))
        Bench::fail(why);
    const QString name = QStringLiteral("%1 x %2 cabinets (%3 x %4 boards)")
                             .arg(wall.boxColumns)
                             .arg(wall.boxRows)
                             .arg(grid.columns)
                             .arg(grid.rows);

    TopologyMainDlg view;
    view.setShowNumbers(true);
    view.topologyDraw(grid.rows, grid.columns, TopologyMainDlg::kDefaultScale, grid.unitWidth, grid.unitHeight);
    view.selectAll();
    view.setAdjustColour(SeamJoints::Red);
    view.LightDarkLineAdjust(wall.boxRows, wall.boxColumns, wall.boxWidth, wall.boxHeight, 1.1f);
    Bench::note(QStringLiteral("%1 joints, view %2 x %3 px")
                    .arg(view.joints().jointCount(SeamJoint::Row) + view.joints().jointCount(SeamJoint::Column))
                    .arg(view.sizeHint().width())
                    .arg(view.sizeHint().height()));
    const double atDefault = paintMs(view, args.repeat);
    Bench::report(QStringLiteral("8 seam view of %1, paint at %2 %, all joints adjusted").arg(name).arg(TopologyMainDlg::kDefaultScale),
                  QStringLiteral("< %1 ms").arg(kPaintGoalMs), Bench::ms(atDefault), atDefault < kPaintGoalMs);

    view.topologyScale(grid.rows, grid.columns, 100, grid.unitWidth, grid.unitHeight);
    const double atFull = paintMs(view, args.repeat);
    Bench::reportInfo(QStringLiteral("8 seam view of %1, paint at 100 %").arg(name), Bench::ms(atFull));

    // A click on a row joint with the row direction on: the whole boundary, then the repaint.
    view.topologyScale(grid.rows, grid.columns, TopologyMainDlg::kDefaultScale, grid.unitWidth, grid.unitHeight);
    view.joints().clearSelection();
    view.setRowDirection(true);
    const SeamJoint joint = view.joints().rowJoint(grid.rows / 2, grid.columns / 2);
    const QPoint at = view.jointRect(joint).center();
    double best = 1e9;
    for (int i = 0; i < args.repeat; ++i) {
        view.joints().clearSelection();
        QElapsedTimer clock;
        clock.start();
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        const double selectMs = clock.nsecsElapsed() / 1e6;
        best = std::min(best, selectMs + paintMs(view, 1));
    }
    if (view.joints().selected().size() != grid.columns)
        Bench::fail(QStringLiteral("the click selected %1 joints, not the row's %2").arg(view.joints().selected().size()).arg(grid.columns));
    Bench::reportInfo(QStringLiteral("8 seam view of %1, row boundary click and repaint").arg(name), Bench::ms(best));
    return 0;
}
