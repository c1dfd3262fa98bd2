/*
 * Builds and fills a luminance-against-level chart with four line series, one per GrayRecord
 * colour, each found again by its object name. build creates the axes and series and then calls
 * clear to set the empty spans. addPoint inserts each measurement in level order and widens the
 * axes to fit it, so a live dialog and savePng draw the same picture. savePng builds a temporary
 * chart, replays the records through addPoint and hands the rendered image to GammaChart for
 * writing.
 */
#include "GrayMeasureChart.h"

#include <cmath>

#include <QScopedPointer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "GammaChart.h"

using namespace QtCharts;

namespace {

// Links a GrayRecord colour number to the suffix of its series object name and the pen it is drawn
// with.
struct ColourStyle
{
    int colour;
    const char *name;
    QColor pen;
};

// White is drawn dark gray: a white line would vanish on the white background.
const ColourStyle kStyles[] = {
    {GrayRecord::White, "White", QColor(0x40, 0x40, 0x40)},
    {GrayRecord::Red, "Red", QColor(Qt::red)},
    {GrayRecord::Green, "Green", QColor(0x00, 0xa0, 0x00)},
    {GrayRecord::Blue, "Blue", QColor(Qt::blue)},
};

// Linear search of kStyles; an unknown colour gives nullptr, which makes seriesName empty and
// series() null, so addPoint ignores that colour.
const ColourStyle *styleOf(int colour)
{
    for (const ColourStyle &s : kStyles) {
        if (s.colour == colour)
            return &s;
    }
    return nullptr;
}

// Any colour other than white, red or green gets the blue label; build only calls it with the
// colours in kStyles.
QString legendText(int colour)
{
    switch (colour) {
    case GrayRecord::White:
        return GrayMeasureChart::tr("白色");
    case GrayRecord::Red:
        return GrayMeasureChart::tr("红色");
    case GrayRecord::Green:
        return GrayMeasureChart::tr("绿色");
    default:
        return GrayMeasureChart::tr("蓝色");
    }
}

// True when no line series holds a point, which includes a chart with no series at all.
bool isEmpty(QChart *chart)
{
    for (QAbstractSeries *s : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(s);
        if (line && line->count() > 0)
            return false;
    }
    return true;
}

// Ticks on whole gray levels, at a round step (1, 2 or 5 times a power of ten): with the axis's
// fixed tick count a 0..6 range would put ticks at 1.5 and label them "1".
void setLevelTicks(QValueAxis *axis, double top)
{
    // Aims at about six intervals, never below one level. For top 255: raw 42.5, magnitude 10; 10
    // and 20 are too small, so the step is 50. For raw 70 even 50 is too small, and the step falls
    // back to 100.
    const double raw = qMax(1.0, top / 6.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * magnitude;
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    }
    // Dynamic ticks anchored at 0 sit on whole multiples of the step, so every label is a whole
    // level.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
}

} // namespace

// For example, Red gives "series_Red"; an unknown colour gives an empty string.
QString GrayMeasureChart::seriesName(int colour)
{
    const ColourStyle *s = styleOf(colour);
    return s ? QStringLiteral("series_") + QLatin1String(s->name) : QString();
}

// Each axis is added to the chart before any series attaches to it, and each series is added
// before attachAxis, because attachAxis needs both to belong to the chart already.
QChart *GrayMeasureChart::build()
{
    auto *chart = new QChart;
    chart->setObjectName(QStringLiteral("chart_GrayMeasure"));
    auto *x = new QValueAxis(chart);
    x->setObjectName(QStringLiteral("axis_Level"));
    x->setTitleText(tr("灰度值"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto *y = new QValueAxis(chart);
    y->setObjectName(QStringLiteral("axis_Luminance"));
    y->setTitleText(tr("亮度 (cd/m²)"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const ColourStyle &style : kStyles) {
        auto *s = new QLineSeries(chart);
        s->setObjectName(seriesName(style.colour));
        s->setName(legendText(style.colour));
        QPen pen(style.pen);
        pen.setWidthF(2.0);
        s->setPen(pen);
        s->setColor(style.pen);
        s->setPointsVisible(true);
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // Sets the empty-chart ranges and ticks, which the series alone would not give.
    clear(chart);
    return chart;
}

void GrayMeasureChart::addPoint(QChart *chart, int colour, int level, double luminance)
{
    QLineSeries *s = series(chart, colour);
    if (!s)
        return;
    QValueAxis *x = levelAxis(chart);
    QValueAxis *y = luminanceAxis(chart);
    // The first point replaces the empty chart's spans; later ones only widen them.
    const bool first = isEmpty(chart);
    // A first point at level 128 gives a range of 0..128. A first point at level 0 gives 0..1, so
    // the range never collapses to zero width.
    const double levelTop = qMax(first ? 0.0 : x->max(), double(level));
    x->setRange(0, qMax(1.0, levelTop));
    setLevelTicks(x, qMax(1.0, levelTop));
    // A first luminance of 200 gives 0..220. A negative reading of -5 pulls the bottom to -5.5.
    // All-zero readings give 0..0, which the next line widens to 0..1.
    const double lumTop = qMax(first ? 0.0 : y->max(), luminance * kHeadroom);
    const double lumBottom = qMin(first ? 0.0 : y->min(), luminance < 0 ? luminance * kHeadroom : 0.0);
    y->setRange(lumBottom, lumTop > lumBottom ? lumTop : lumBottom + 1.0);
    // Round tick values: luminance is read off the axis.
    y->applyNiceNumbers();

    // After the points of lower or equal level, so repeated levels keep their order.
    int lo = 0;
    // Upper-bound binary search. In x values 0, 5, 5 and 10, a new level 5 ends with lo at 3,
    // after both existing fives.
    int hi = s->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (s->at(mid).x() <= level)
            lo = mid + 1;
        else
            hi = mid;
    }
    s->insert(lo, QPointF(level, luminance));
}

void GrayMeasureChart::clear(QChart *chart)
{
    for (const ColourStyle &style : kStyles) {
        if (QLineSeries *s = series(chart, style.colour))
            s->clear();
    }
    // Back to 0..255 with its matching ticks, the same state build leaves.
    levelAxis(chart)->setRange(0, kEmptyLevelSpan);
    setLevelTicks(levelAxis(chart), kEmptyLevelSpan);
    luminanceAxis(chart)->setRange(0, kEmptyLuminanceSpan);
}

// Matching is by object name only; qobject_cast gives null if a series with that name is not a
// QLineSeries.
QLineSeries *GrayMeasureChart::series(QChart *chart, int colour)
{
    const QString name = seriesName(colour);
    if (name.isEmpty())
        return nullptr;
    for (QAbstractSeries *s : chart->series()) {
        if (s->objectName() == name)
            return qobject_cast<QLineSeries *>(s);
    }
    return nullptr;
}

// The first horizontal axis, or null when the chart has none.
QValueAxis *GrayMeasureChart::levelAxis(QChart *chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

QValueAxis *GrayMeasureChart::luminanceAxis(QChart *chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

bool GrayMeasureChart::savePng(const QVector<GrayRecord> &records, const QString &path, QSize size, QString *error)
{
    // Checks the size before any chart is built: each side must be between 1 and
    // GammaChart::kMaxSide.
    if (size.width() < 1 || size.height() < 1 || size.width() > GammaChart::kMaxSide
        || size.height() > GammaChart::kMaxSide) {
        *error = GammaChart::sizeText(size);
        return false;
    }
    // The scoped pointer deletes the chart, and with it the series and axes it parents, on every
    // return.
    QScopedPointer<QChart> chart(build());
    // Records may come in any order, because addPoint keeps each series sorted by level.
    for (const GrayRecord &r : records)
        addPoint(chart.data(), r.colour, r.level, r.reading.third);
    return GammaChart::writeImage(GammaChart::render(chart.data(), size), path, error);
}
