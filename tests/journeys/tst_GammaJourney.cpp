#include <QJsonArray>
#include <QtTest>
#include <QtWidgets>

#include "adjust/GammaAdjust.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "adjust/HdrCurves.h"
#include "common/KrmsimProcess.h"
#include "support/Journey.h"

// The gamma page as a user reaches it, from the display adjustment page: a custom curve, a
// generated HDR PQ curve, and a PQ file with its own red, green and blue tables, each sent
// with one click; the wall holds the table and the parameters (and the colour tables) that
// the click sends as separate lists.
namespace {

QJsonArray entries(const GammaTable &t)
{
    QJsonArray a;
    for (quint16 e : t.entries())
        a.append(int(e));
    return a;
}

GammaTable pq10()
{
    GammaTable t;
    QString error;
    if (!HdrCurves::table(HdrCurves::Standard::Pq, 1000, 5, GammaTable::Depth::Bits10, &t, &error))
        qFatal("PQ table: %s", qPrintable(error));
    return t;
}

GammaTable scaled(const GammaTable &t, double factor)
{
    QVector<qint64> values;
    for (quint16 e : t.entries())
        values << qRound64(e * factor);
    GammaTable out;
    QString error;
    if (!GammaTable::fromValues(values, &out, &error))
        qFatal("scaled table: %s", qPrintable(error));
    return out;
}

const QStringList kParams{"gammaMode", "curveMode", "xmin", "xmax", "ymin", "ymax", "customGamma", "pictureQuality"};

} // namespace

class tst_GammaJourney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_journey.stop(); }
    void init();
    void customCurve();
    void hdrPqCurve();
    void pqFileWithColourTables();

private:
    bool typeParams(const CustomGammaParams &p);
    Journey m_journey;
    GammaAdjust *m_page = nullptr;
};

void tst_GammaJourney::initTestCase()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    Journey &j = m_journey;
    QVERIFY2(j.start(), qPrintable(j.errorString()));
    QVERIFY2(j.startTexts().isEmpty(), qPrintable(j.startTexts().join('\n')));
    QVERIFY2(j.openPage(MainWindow::Page::DisplayAdjust), qPrintable(j.errorString()));
    QVERIFY2(j.click("CusGamTableButton"), qPrintable(j.errorString()));
    m_page = j.window()->gammaAdjust();
    QVERIFY(j.waitUntil([this] { return m_page->isVisible(); }, 5000));
}

void tst_GammaJourney::init()
{
    QVERIFY(m_journey.waitIdle());
    m_journey.dialogs().messages.clear();
}

bool tst_GammaJourney::typeParams(const CustomGammaParams &p)
{
    Journey &j = m_journey;
    return j.check(QStringLiteral("radioButton_CurveMode%1").arg(p.curveMode))
        && j.check(p.pictureQuality == 1 ? "PicQuaMode1RadioButton" : "PicQuaMode2RadioButton")
        && j.type("spinBox_Xmin", QString::number(p.xmin)) && j.type("spinBox_Xmax", QString::number(p.xmax))
        && j.type("spinBox_Ymin", QString::number(p.ymin)) && j.type("spinBox_Ymax", QString::number(p.ymax))
        && j.type("spinBox_GammaValue", QString::number(p.gammaX10));
}

// Curve mode 2 up to Ymax 4095 at 2.2: the 256 entries shifted by four bits, then the custom
// gamma mode and its parameters.
void tst_GammaJourney::customCurve()
{
    Journey &j = m_journey;
    const CustomGammaParams params{2, 0, 255, 0, 4095, 22, 2};
    QVERIFY2(j.check("radioButton_CommonGamma") && j.check("radioButton_8BitGamma") && typeParams(params),
             qPrintable(j.errorString()));
    QVERIFY2(j.click("Button_Send"), qPrintable(j.errorString()));

    GammaTable curve;
    GammaTable sent;
    QString error;
    QVERIFY2(GammaCurves::custom(params, &curve, &error) && curve.shifted(4, &sent, &error), qPrintable(error));
    const Journey::WallValues table{{"tables/0c02", entries(sent)}};
    const Journey::WallValues values{{"gammaMode", 1},  {"curveMode", 2}, {"xmin", 0},        {"xmax", 255},
                                     {"ymin", 0},       {"ymax", 4095},   {"customGamma", 22}, {"pictureQuality", 2}};
    for (int board : {1, 2}) {
        QVERIFY2(j.waitForWallValues(board, table), qPrintable(j.wallText(board, {"tables/0c02"})));
        QVERIFY2(j.waitForWallValues(board, values), qPrintable(j.wallText(board, kParams)));
    }
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

// Dolby Vision (PQ) generated at 1000 cd/m² over 10 bits and sent with a full 16-bit Ymax.
void tst_GammaJourney::hdrPqCurve()
{
    Journey &j = m_journey;
    QVERIFY2(j.type("spinBox_Ymax", "65535") && j.check("radioButton_DolbyVision") && j.check("radioButton_10BitGamma")
                 && j.type("lineEdit_Ypeak", "1000") && j.type("lineEdit_Ysurround", "5")
                 && j.click("pushButton_GenerateHDR"),
             qPrintable(j.errorString()));
    QVERIFY(m_page->table() == pq10());
    QVERIFY2(j.click("Button_Send"), qPrintable(j.errorString()));

    for (int board : {1, 2}) {
        QVERIFY2(j.waitForWallValues(board, {{"tables/0c02", entries(pq10())}}), qPrintable(j.wallText(board, {"tables/0c02"})));
        QVERIFY2(j.waitForWallValues(board, {{"gammaMode", 1}, {"ymax", 65535}}), qPrintable(j.wallText(board, kParams)));
    }
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

// A PQ gamma file that carries its own red, green and blue tables, loaded and sent: the
// common table, then the colour tables "0c06".."0c08".
void tst_GammaJourney::pqFileWithColourTables()
{
    Journey &j = m_journey;
    GammaFile::Content file;
    file.params = CustomGammaParams{2, 0, 255, 0, 65535, 22, 2};
    file.table = scaled(pq10(), 0.95);
    file.hasColours = true;
    file.red = pq10();
    file.green = scaled(pq10(), 0.9);
    file.blue = scaled(pq10(), 0.8);
    file.hdrStandard = HdrCurves::Standard::Pq;
    QString error;
    QVERIFY2(GammaFile::save(file, j.path("pq-colours.gamdat"), &error), qPrintable(error));

    m_page->setFileChooser(j.fileChooser());
    j.dialogs().openFile = j.path("pq-colours.gamdat");
    QVERIFY2(j.click("Button_GammaLoad"), qPrintable(j.errorString()));
    QVERIFY(m_page->hasColourTables());
    // Loaded values hold the page's sending back for a moment.
    QVERIFY(j.waitUntil([this] { return !m_page->loading(); }, 5000));
    QVERIFY2(j.click("Button_Send"), qPrintable(j.errorString()));

    const Journey::WallValues colours{{"tables/0c06", entries(file.red)},
                                      {"tables/0c07", entries(file.green)},
                                      {"tables/0c08", entries(file.blue)}};
    for (int board : {1, 2}) {
        QVERIFY2(j.waitForWallValues(board, {{"tables/0c02", entries(file.table)}}),
                 qPrintable(j.wallText(board, {"tables/0c02"})));
        QVERIFY2(j.waitForWallValues(board, colours), qPrintable(j.wallText(board, Journey::paths(colours))));
    }
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

QTEST_MAIN(tst_GammaJourney)
#include "tst_GammaJourney.moc"
