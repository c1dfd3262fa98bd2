#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QVector>

#include "calibration/GrayRecord.h"

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The gray measurement chart: luminance against gray level, one line per colour (GrayRecord's
// colour numbers). The dialog adds each measurement as it comes; savePng draws a finished
// record list the same way.
class GrayMeasureChart
{
    Q_DECLARE_TR_FUNCTIONS(GrayMeasureChart)
public:
    // Object names of the series, so a reader finds each one.
    static QString seriesName(int colour);

    // The axes of an empty chart; data beyond them widen them.
    static constexpr int kEmptyLevelSpan = 255;
    static constexpr double kEmptyLuminanceSpan = 100.0;
    // Room above the brightest point, so it does not sit on the frame.
    static constexpr double kHeadroom = 1.1;

    // A new empty chart; the caller owns it.
    static QtCharts::QChart *build();
    // A point in the colour's series, kept in level order so a line never doubles back.
    // An unknown colour is ignored.
    static void addPoint(QtCharts::QChart *chart, int colour, int level, double luminance);
    // Removes every point; the axes return to those of an empty chart.
    static void clear(QtCharts::QChart *chart);

    static QtCharts::QLineSeries *series(QtCharts::QChart *chart, int colour);
    static QtCharts::QValueAxis *levelAxis(QtCharts::QChart *chart);
    static QtCharts::QValueAxis *luminanceAxis(QtCharts::QChart *chart);

    // The records (luminance = the third reading) drawn at `size` and written through
    // QSaveFile: on failure `error` says why and an earlier file at `path` stays as it was.
    // The format follows the suffix (PNG by default). Needs a QApplication.
    static bool savePng(const QVector<GrayRecord> &records, const QString &path, QSize size, QString *error);
};
