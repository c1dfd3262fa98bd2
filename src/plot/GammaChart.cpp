/*
 * Draws a gamma table model as a Qt Charts line chart and saves it as an image. build makes the
 * chart with its input and output axes, then update replaces every series from the model: an
 * optional dashed power law for comparison, an optional dotted HDR curve, and either three colour
 * tables or one table. series, inputAxis and outputAxis find those parts again by object name or
 * orientation. savePng checks the size, builds a chart, renders it through a temporary scene and
 * hands the image to writeImage.
 */
#include "GammaChart.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QFileInfo>
#include <QSaveFile>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "adjust/GammaCurves.h"

using namespace QtCharts;

namespace {

// The entry's index is x and its value is y.
QVector<QPointF> points(const GammaTable &table)
{
    QVector<QPointF> out;
    out.reserve(table.size());
    for (int i = 0; i < table.size(); ++i)
        out << QPointF(i, table.at(i));
    return out;
}

// The power law over the table's own span of outputs, so a table computed up to a smaller
// Ymax is compared with the curve of the same height.
QVector<QPointF> powerLaw(const GammaTable &table, int gammaX10)
{
    // The curve's height is the table's largest entry; an all-zero table falls back to kMaxOutput.
    // For a table whose top is 1023, the curve ends at 1023 at the last index.
    quint16 top = 0;
    for (quint16 v : table.entries())
        top = qMax(top, v);
    if (top == 0)
        top = GammaChart::kMaxOutput;
    const int last = table.size() - 1;
    QVector<QPointF> out;
    out.reserve(table.size());
    for (int i = 0; i <= last; ++i)
        out << QPointF(i, GammaCurves::commonGamma(i, last, gammaX10, top));
    return out;
}

void addSeries(QChart *chart, const QString &objectName, const QString &title, const QColor &colour,
               const QVector<QPointF> &data, Qt::PenStyle style = Qt::SolidLine)
{
    auto *s = new QLineSeries(chart);
    s->setObjectName(objectName);
    s->setName(title);
    QPen pen(colour);
    pen.setWidthF(2.0);
    pen.setStyle(style);
    s->setPen(pen);
    s->replace(data);
    chart->addSeries(s);
    // Attaches to the axes already on the chart, so the axes must be added before any series;
    // build does this before calling update.
    for (QAbstractAxis *axis : chart->axes())
        s->attachAxis(axis);
}

} // namespace

QChart *GammaChart::build(const GammaPlotModel &model)
{
    auto *chart = new QChart;
    chart->setObjectName(QStringLiteral("chart_Gamma"));
    auto *x = new QValueAxis(chart);
    x->setObjectName(QStringLiteral("axis_Input"));
    x->setTitleText(tr("输入灰度"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto *y = new QValueAxis(chart);
    y->setObjectName(QStringLiteral("axis_Output"));
    y->setTitleText(tr("输出值"));
    y->setLabelFormat(QStringLiteral("%d"));
    // The output range is fixed at 0 to kMaxOutput and does not follow the table's own top.
    y->setRange(0, kMaxOutput);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    update(chart, model);
    return chart;
}

void GammaChart::update(QChart *chart, const GammaPlotModel &model)
{
    // The old series are deleted, so a pointer obtained earlier from series() is invalid after an
    // update.
    chart->removeAllSeries();
    const int last = model.table.size() - 1;
    inputAxis(chart)->setRange(0, last);
    // Ticks at the quarters land on round levels for every table length.
    inputAxis(chart)->setTickCount(5);
    outputAxis(chart)->setTickCount(5);
    // Drawn only for a positive gamma; the label divides by ten with one decimal, so 22 reads 2.2.
    if (model.comparisonGammaX10 > 0)
        addSeries(chart, powerSeriesName(), tr("幂函数 Gamma %1").arg(model.comparisonGammaX10 / 10.0, 0, 'f', 1),
                  Qt::gray, powerLaw(model.table, model.comparisonGammaX10), Qt::DashLine);
    if (model.hasHdr)
        addSeries(chart, hdrSeriesName(), tr("HDR曲线"), QColor(0xe0, 0x80, 0x00), points(model.hdr), Qt::DotLine);
    // Three colour series when the model's colours differ; otherwise a single black series drawn
    // from model.table.
    if (model.coloursDiffer()) {
        addSeries(chart, redSeriesName(), tr("红色Gamma表"), Qt::red, points(model.red));
        addSeries(chart, greenSeriesName(), tr("绿色Gamma表"), QColor(0x00, 0xa0, 0x00), points(model.green));
        addSeries(chart, blueSeriesName(), tr("蓝色Gamma表"), Qt::blue, points(model.blue));
    } else {
        addSeries(chart, tableSeriesName(), tr("Gamma表"), Qt::black, points(model.table));
    }
}

QLineSeries *GammaChart::series(QChart *chart, const QString &objectName)
{
    for (QAbstractSeries *s : chart->series()) {
        // Null both when no series has that name and when the named series is not a line series.
        if (s->objectName() == objectName)
            return qobject_cast<QLineSeries *>(s);
    }
    return nullptr;
}

QValueAxis *GammaChart::inputAxis(QChart *chart)
{
    // The first horizontal axis, or null when the chart has none.
    const auto axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

QValueAxis *GammaChart::outputAxis(QChart *chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

QImage GammaChart::render(QChart *chart, QSize size)
{
    QGraphicsScene scene;
    // Animation is turned off so the image shows the final curves and not the start of an
    // animation.
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->setAnimationOptions(QChart::NoAnimation);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    // The scene would delete the chart with itself: the caller keeps it.
    scene.removeItem(chart);
    return image;
}

bool GammaChart::savePng(const GammaPlotModel &model, const QString &path, QSize size, QString *error)
{
    // Checked before building, so a zero side or one above kMaxSide fails with sizeText and
    // nothing is written.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide) {
        *error = sizeText(size);
        return false;
    }
    // The scoped pointer deletes the chart after rendering; render has already taken it out of its
    // scene.
    QScopedPointer<QChart> chart(build(model));
    return writeImage(render(chart.data(), size), path, error);
}

bool GammaChart::writeImage(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("无法写入文件%1：%2").arg(path, file.errorString());
        return false;
    }
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // jpg, jpeg and bmp are used as named; any other suffix, or none, is written as PNG data.
    const char *format = suffix == "jpg" || suffix == "jpeg" || suffix == "bmp" ? suffix.constData() : "PNG";
    if (!image.save(&file, format)) {
        // Cancelling keeps a file already at the path as it was when encoding fails.
        file.cancelWriting();
        *error = tr("无法写入文件%1：%2").arg(path, tr("图片编码失败"));
        return false;
    }
    if (!file.commit()) {
        *error = tr("无法写入文件%1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString GammaChart::sizeText(QSize size)
{
    return tr("图片尺寸%1x%2超出范围（1~%3），请重新设置！").arg(size.width()).arg(size.height()).arg(kMaxSide);
}
