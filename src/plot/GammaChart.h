#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

#include "GammaPlotModel.h"

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The one gamma chart of the page and of krmctl: output (0..65535) against input
// (0..entries - 1), one series per drawn curve, sharing two titled axes.
class GammaChart
{
    Q_DECLARE_TR_FUNCTIONS(GammaChart)
public:
    // Object names of the series, so a reader finds each one.
    static QString tableSeriesName() { return QStringLiteral("series_Table"); }
    static QString redSeriesName() { return QStringLiteral("series_Red"); }
    static QString greenSeriesName() { return QStringLiteral("series_Green"); }
    static QString blueSeriesName() { return QStringLiteral("series_Blue"); }
    static QString powerSeriesName() { return QStringLiteral("series_PowerLaw"); }
    static QString hdrSeriesName() { return QStringLiteral("series_Hdr"); }

    static constexpr int kMaxOutput = 0xFFFF;
    // The largest side of a saved picture.
    static constexpr int kMaxSide = 8192;

    // A new chart showing `model`; the caller owns it.
    static QtCharts::QChart *build(const GammaPlotModel &model);
    // Replaces what `chart` (built here) shows by `model`, in place: a view keeps its chart.
    static void update(QtCharts::QChart *chart, const GammaPlotModel &model);

    static QtCharts::QLineSeries *series(QtCharts::QChart *chart, const QString &objectName);
    static QtCharts::QValueAxis *inputAxis(QtCharts::QChart *chart);
    static QtCharts::QValueAxis *outputAxis(QtCharts::QChart *chart);

    // `chart` laid out at `size` and painted on a white picture; needs a QApplication.
    static QImage render(QtCharts::QChart *chart, QSize size);
    // The picture of `model` written through QSaveFile: on failure `error` says why and an
    // earlier file at `path` stays as it was. The format follows the suffix (PNG by default).
    static bool savePng(const GammaPlotModel &model, const QString &path, QSize size, QString *error);
    // `image` written through QSaveFile in the format of the suffix (PNG by default); on
    // failure `error` says why and an earlier file stays as it was. Other charts save with it.
    static bool writeImage(const QImage &image, const QString &path, QString *error);

    static QString sizeText(QSize size);
};
