#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <QtWidgets>

#include "GammaChart.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "common/ProgramRun.h"

using namespace QtCharts;

namespace {

// Some pixel within two of `at` differs from the white background.
bool inkNear(const QImage &image, QPointF at)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) != QColor(Qt::white))
                return true;
        }
    }
    return false;
}

GammaTable fixed22()
{
    GammaTable t;
    QString error;
    if (!GammaCurves::fixed(22, GammaCurves::FixedMode::A, &t, &error))
        qFatal("%s", qPrintable(error));
    return t;
}

GammaPlotModel modelOf(const GammaTable &t)
{
    GammaPlotModel m;
    m.table = t;
    m.comparisonGammaX10 = 22;
    return m;
}

} // namespace

// The gamma chart: its axes carry the table's range, the curve is drawn where it belongs, the
// picture is written whole or not at all; krmctl gamma plot draws the same from a file.
class tst_GammaChart : public QObject
{
    Q_OBJECT
private slots:
    void axesCarryTheTablesRange_data();
    void axesCarryTheTablesRange();
    void seriesFollowTheModel();
    void renderedCurveLiesOnItsPoints();
    void savePngKeepsAnEarlierFileOnFailure();
    void krmctlPlot();
};

void tst_GammaChart::axesCarryTheTablesRange_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("8 bits") << 8;
    QTest::newRow("10 bits") << 10;
    QTest::newRow("12 bits") << 12;
}

void tst_GammaChart::axesCarryTheTablesRange()
{
    QFETCH(int, bits);
    GammaTable t{GammaTable::Depth(bits)};
    QString error;
    QVERIFY(GammaCurves::commonTable(t.depth(), 22, &t, &error));
    QScopedPointer<QChart> chart(GammaChart::build(modelOf(t)));
    QCOMPARE(GammaChart::inputAxis(chart.data())->min(), 0.0);
    QCOMPARE(GammaChart::inputAxis(chart.data())->max(), double(t.size() - 1));
    QCOMPARE(GammaChart::outputAxis(chart.data())->min(), 0.0);
    QCOMPARE(GammaChart::outputAxis(chart.data())->max(), 65535.0);
    QVERIFY(!GammaChart::inputAxis(chart.data())->titleText().isEmpty());
    QVERIFY(!GammaChart::outputAxis(chart.data())->titleText().isEmpty());
    QLineSeries *s = GammaChart::series(chart.data(), GammaChart::tableSeriesName());
    QCOMPARE(s->count(), t.size());
    QCOMPARE(s->at(t.size() - 1), QPointF(t.size() - 1, 65535));
}

void tst_GammaChart::seriesFollowTheModel()
{
    GammaPlotModel m = modelOf(fixed22());
    // A table computed up to 1023 is compared with a power law of the same height.
    for (int i = 0; i < 256; ++i)
        m.table.set(i, quint16(m.table.at(i) >> 6));
    QScopedPointer<QChart> chart(GammaChart::build(m));
    QLineSeries *power = GammaChart::series(chart.data(), GammaChart::powerSeriesName());
    QCOMPARE(power->at(255).y(), 1023.0);
    QCOMPARE(power->at(0).y(), 0.0);

    // Equal colour tables are the table; differing ones are drawn each.
    m.hasColours = true;
    m.red = m.green = m.blue = m.table;
    GammaChart::update(chart.data(), m);
    QVERIFY(GammaChart::series(chart.data(), GammaChart::tableSeriesName()));
    QVERIFY(!GammaChart::series(chart.data(), GammaChart::redSeriesName()));
    m.blue.set(100, 9);
    m.comparisonGammaX10 = 0;
    GammaChart::update(chart.data(), m);
    QVERIFY(!GammaChart::series(chart.data(), GammaChart::tableSeriesName()));
    QVERIFY(!GammaChart::series(chart.data(), GammaChart::powerSeriesName()));
    QCOMPARE(GammaChart::series(chart.data(), GammaChart::blueSeriesName())->at(100).y(), 9.0);
    QCOMPARE(GammaChart::series(chart.data(), GammaChart::redSeriesName())->at(100).y(), double(m.red.at(100)));
}

void tst_GammaChart::renderedCurveLiesOnItsPoints()
{
    const GammaTable t = fixed22();
    GammaPlotModel m = modelOf(t);
    m.comparisonGammaX10 = 0;
    QScopedPointer<QChart> chart(GammaChart::build(m));
    const QSize size(640, 480);
    const QImage image = GammaChart::render(chart.data(), size);
    QCOMPARE(image.size(), size);
    QLineSeries *s = GammaChart::series(chart.data(), GammaChart::tableSeriesName());
    for (int i : {40, 128, 200, 250})
        QVERIFY2(inkNear(image, chart->mapToPosition(QPointF(i, t.at(i)), s)), qPrintable(QString::number(i)));
    // Where the curve is not (the top left of the plot area, above the dark end) only background
    // or grid lines: no point of the curve.
    const QPointF empty = chart->mapToPosition(QPointF(20, 60000), s);
    QVERIFY(chart->plotArea().contains(empty));
    QVERIFY(!inkNear(image, empty));
}

void tst_GammaChart::savePngKeepsAnEarlierFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curve.png"));
    QString error;
    const GammaPlotModel m = modelOf(fixed22());
    QVERIFY2(GammaChart::savePng(m, path, QSize(320, 240), &error), qPrintable(error));
    QImage saved(path);
    QCOMPARE(saved.size(), QSize(320, 240));
    QScopedPointer<QChart> chart(GammaChart::build(m));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             GammaChart::render(chart.data(), QSize(320, 240)).convertToFormat(QImage::Format_RGB32));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QVERIFY(!GammaChart::savePng(m, path, QSize(0, 240), &error));
    QCOMPARE(error, GammaChart::sizeText(QSize(0, 240)));
    QVERIFY(!GammaChart::savePng(m, dir.filePath(QStringLiteral("no/such/folder/c.png")), QSize(320, 240), &error));
    QVERIFY(error.contains(QStringLiteral("no/such/folder")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void tst_GammaChart::krmctlPlot()
{
    const QString program = qEnvironmentVariable("KRMCTL");
    if (program.isEmpty())
        QSKIP("KRMCTL is not set (ctest sets it)");
    QTemporaryDir dir;
    GammaFile::Content c;
    c.table = fixed22();
    c.params.gammaX10 = 24;
    QString error;
    const QString file = dir.filePath(QStringLiteral("t.gamdat"));
    QVERIFY2(GammaFile::save(c, file, &error), qPrintable(error));
    ProgramRun::Options options;
    options.isolatedRoot = dir.path();
    const QString png = dir.filePath(QStringLiteral("t.png"));
    // No display needed: krmctl picks the offscreen platform itself.
    qunsetenv("QT_QPA_PLATFORM");
    ProgramRun run = ProgramRun::run(
        program, {"--dry-run", "gamma", "plot", file, "--out", png, "--width", "500", "--height", "300"}, options);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Its fonts may differ from this process's, so the picture is checked for what it must
    // show rather than pixel for pixel: the size, the black table and the gray power law.
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(500, 300));
    bool black = false;
    bool gray = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            black = black || c == QColor(Qt::black);
            gray = gray || c == QColor(Qt::gray);
        }
    }
    QVERIFY(black);
    QVERIFY(gray);

    struct Refusal
    {
        QStringList args;
        int exit;
        QString err;
    };
    const QString bad = dir.filePath(QStringLiteral("bad.gamdat"));
    QFile(bad).open(QIODevice::WriteOnly);
    const Refusal refusals[] = {
        {{"gamma", "plot", file}, 2, "plot needs --out FILE.png"},
        {{"gamma", "plot", file, "--out", png, "--width", "wide"}, 2, "--width expects a whole number"},
        {{"gamma", "plot", file, "--out", png, "--height", "0"}, 1, GammaChart::sizeText(QSize(800, 0))},
        {{"gamma", "plot", bad, "--out", png}, 1, "CfgType"},
    };
    for (const Refusal &r : refusals) {
        const ProgramRun refused = ProgramRun::run(program, r.args, options);
        QCOMPARE(refused.exitCode, r.exit);
        QVERIFY2(refused.err.contains(r.err), qPrintable(refused.err));
    }
    // The picture of the first run is still there, untouched.
    QCOMPARE(QImage(png).size(), QSize(500, 300));
}

QTEST_MAIN(tst_GammaChart)
#include "tst_GammaChart.moc"
