#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <QtWidgets>

#include "GammaChart.h"
#include "GrayMeasureChart.h"

using namespace QtCharts;

namespace {

GrayRecord record(int colour, int level, double luminance)
{
    GrayRecord r;
    r.colour = colour;
    r.level = level;
    r.reading.first = 0.3;
    r.reading.second = 0.3;
    r.reading.third = luminance;
    return r;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The live gray measurement chart: each point in its colour's line, axes that take in the
// data, and a saved picture that is the chart of the records or no change at all.
class tst_GrayMeasureChart : public QObject
{
    Q_OBJECT
private slots:
    void pointsLandInTheirColoursSeries();
    void axesGrowWithTheDataAndResetOnClear();
    void savePngRoundTripAndFailureKeepsTheOldFile();
};

void tst_GrayMeasureChart::pointsLandInTheirColoursSeries()
{
    QScopedPointer<QChart> chart(GrayMeasureChart::build());
    const struct
    {
        int colour;
        const char *name;
    } colours[] = {{GrayRecord::White, "series_White"},
                   {GrayRecord::Red, "series_Red"},
                   {GrayRecord::Green, "series_Green"},
                   {GrayRecord::Blue, "series_Blue"}};
    for (const auto &c : colours) {
        QLineSeries *s = GrayMeasureChart::series(chart.data(), c.colour);
        QVERIFY(s);
        QCOMPARE(s->objectName(), QLatin1String(c.name));
        QVERIFY(s->pointsVisible());
        QCOMPARE(s->attachedAxes().size(), 2);
    }
    // White must not be drawn white on the white background.
    QVERIFY(GrayMeasureChart::series(chart.data(), GrayRecord::White)->color().lightness() < 128);

    // Measured from the top level down, as the loop does, with one level measured twice.
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Green, 3, 30.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Green, 2, 20.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Blue, 7, 5.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Green, 1, 10.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Green, 2, 21.0);
    GrayMeasureChart::addPoint(chart.data(), 9, 1, 1.0); // no such colour
    QCOMPARE(GrayMeasureChart::series(chart.data(), GrayRecord::Green)->points(),
             (QList<QPointF>{{1, 10.0}, {2, 20.0}, {2, 21.0}, {3, 30.0}}));
    QCOMPARE(GrayMeasureChart::series(chart.data(), GrayRecord::Blue)->points(), (QList<QPointF>{{7, 5.0}}));
    QCOMPARE(GrayMeasureChart::series(chart.data(), GrayRecord::Red)->count(), 0);
    QCOMPARE(GrayMeasureChart::series(chart.data(), GrayRecord::White)->count(), 0);
    QVERIFY(!GrayMeasureChart::series(chart.data(), 9));
}

void tst_GrayMeasureChart::axesGrowWithTheDataAndResetOnClear()
{
    QScopedPointer<QChart> chart(GrayMeasureChart::build());
    QValueAxis *x = GrayMeasureChart::levelAxis(chart.data());
    QValueAxis *y = GrayMeasureChart::luminanceAxis(chart.data());
    QCOMPARE(x->titleText(), QStringLiteral("灰度值"));
    QCOMPARE(y->titleText(), QStringLiteral("亮度 (cd/m²)"));

    // The first point sets the spans, later ones only widen them; both start at 0.
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::White, 1023, 400.0);
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 1023.0);
    QCOMPARE(y->min(), 0.0);
    QVERIFY(y->max() >= 400.0 * GrayMeasureChart::kHeadroom && y->max() <= 800.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Red, 100, 10.0);
    QCOMPARE(x->max(), 1023.0);
    QVERIFY(y->max() > 400.0);
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Red, 2000, 900.0);
    QCOMPARE(x->max(), 2000.0);
    QVERIFY(y->max() > 900.0);

    GrayMeasureChart::clear(chart.data());
    for (int colour : {GrayRecord::White, GrayRecord::Red})
        QCOMPARE(GrayMeasureChart::series(chart.data(), colour)->count(), 0);
    // A small measurement after a clear is not squeezed into the old spans.
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Blue, 15, 2.0);
    QCOMPARE(x->max(), 15.0);
    QVERIFY(y->max() > 2.0 && y->max() <= 4.0);
    // All dark: the luminance axis still has a height.
    GrayMeasureChart::clear(chart.data());
    GrayMeasureChart::addPoint(chart.data(), GrayRecord::Blue, 0, 0.0);
    QVERIFY(y->max() > y->min());
    QVERIFY(x->max() > x->min());
}

void tst_GrayMeasureChart::savePngRoundTripAndFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gray.png"));
    const QVector<GrayRecord> records = {record(GrayRecord::White, 2, 300.0), record(GrayRecord::White, 1, 120.0),
                                         record(GrayRecord::Red, 2, 90.0), record(GrayRecord::Blue, 1, 15.0)};
    const QSize size(480, 320);
    QString error;
    QVERIFY2(GrayMeasureChart::savePng(records, path, size, &error), qPrintable(error));

    QScopedPointer<QChart> chart(GrayMeasureChart::build());
    for (const GrayRecord &r : records)
        GrayMeasureChart::addPoint(chart.data(), r.colour, r.level, r.reading.third);
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             GammaChart::render(chart.data(), size).convertToFormat(QImage::Format_RGB32));
    // The first reading is not the plotted one.
    QCOMPARE(GrayMeasureChart::series(chart.data(), GrayRecord::White)->at(1), QPointF(2, 300.0));

    const QByteArray before = contentOf(path);
    QVERIFY(!before.isEmpty());
    QVERIFY(!GrayMeasureChart::savePng(records, path, QSize(0, 320), &error));
    QCOMPARE(error, GammaChart::sizeText(QSize(0, 320)));
    QVERIFY(!GrayMeasureChart::savePng(records, dir.filePath(QStringLiteral("no/such/folder/g.png")), size, &error));
    QVERIFY(error.contains(QStringLiteral("no/such/folder")));
    QCOMPARE(contentOf(path), before);

    // The suffix chooses the format.
    const QString bmp = dir.filePath(QStringLiteral("gray.bmp"));
    QVERIFY2(GrayMeasureChart::savePng(records, bmp, size, &error), qPrintable(error));
    QCOMPARE(contentOf(bmp).left(2), QByteArray("BM"));
}

QTEST_MAIN(tst_GrayMeasureChart)
#include "tst_GrayMeasureChart.moc"
