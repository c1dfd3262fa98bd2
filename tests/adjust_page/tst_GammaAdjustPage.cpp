/*
 * Drives the gamma page through its named widgets with scripted dialogs, a file chooser that
 * returns a set path, and a 20 ms protect time. Clicks and direct slot calls stand in for the user
 * and the hardware. The tests spy on Send and SendCusGam and compare what goes out with the lists
 * GammaFrames and GrayTestFrames build for the same values. Other checks read the plotted series
 * through GammaChart and check the page's table, params and loading state. Refusals are checked as
 * lines of "title|text" in the dialogs log.
 */
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <QtWidgets>

#include "GammaChart.h"
#include "adjust/GammaAdjust.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "adjust/GrayTestFrames.h"
#include "adjust/HdrCurves.h"
#include "common/Dialogs.h"

// Registering the parameter struct lets it be a data column in sendsTheCoresCustomList.
Q_DECLARE_METATYPE(CustomGammaParams)

namespace {

// Logs each message as "title|text". Questions are not overridden.
class ScriptedDialogs : public Dialogs
{
public:
    QStringList log;
    void warning(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void critical(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void information(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
};

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    // A missing widget aborts with its name instead of leaving a null pointer to crash on later.
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// A page with scripted message boxes and file dialogs, and a short protect time.
struct Page
{
    ScriptedDialogs scripted; // outlives the page
    GammaAdjust page;
    ScriptedDialogs *dialogs = &scripted;
    QString path;

    Page()
    {
        page.setDialogs(dialogs);
        // A 20 ms protect time keeps the QTRY waits for the end of loading short.
        page.setProtectInterval(20);
        CardFileChooser chooser;
        // The lambda reads path when called, and save uses the same lambda.
        chooser.open = [this](QWidget *, const QString &, const QString &) { return path; };
        chooser.save = chooser.open;
        page.setFileChooser(chooser);
    }
    void click(const char *name) { child<QAbstractButton>(&page, name)->click(); }
    void setParams(const CustomGammaParams &p)
    {
        child<QSpinBox>(&page, "spinBox_Xmin")->setValue(p.xmin);
        child<QSpinBox>(&page, "spinBox_Xmax")->setValue(p.xmax);
        child<QSpinBox>(&page, "spinBox_Ymin")->setValue(p.ymin);
        child<QSpinBox>(&page, "spinBox_Ymax")->setValue(p.ymax);
        child<QSpinBox>(&page, "spinBox_GammaValue")->setValue(p.gammaX10);
        // The radio button name is built from the curve mode number, 0 to 2.
        child<QRadioButton>(&page, QByteArray("radioButton_CurveMode" + QByteArray::number(p.curveMode)).constData())
            ->setChecked(true);
        // Quality 1 selects mode 1; any other value selects mode 2.
        child<QRadioButton>(&page, p.pictureQuality == 1 ? "PicQuaMode1RadioButton" : "PicQuaMode2RadioButton")
            ->setChecked(true);
    }
    // This returns null once the table series is gone, as it is while colour tables are drawn.
    QtCharts::QLineSeries *tableSeries() const { return GammaChart::series(page.chart(), GammaChart::tableSeriesName()); }
    quint16 plotted(int i) const { return quint16(tableSeries()->at(i).y()); }
};

// Takes a function pointer, so only captureless lambdas can be passed.
QStringList table256(quint16 (*f)(int))
{
    QStringList out;
    for (int i = 0; i < 256; ++i)
        out << QString::number(f(i));
    return out;
}

} // namespace

class tst_GammaAdjustPage : public QObject
{
    Q_OBJECT
private slots:
    void sendsTheCoresCustomList_data();
    void sendsTheCoresCustomList();
    void refusesWithoutConnectedCards();
    void firstHandedOverTableIsNotSent();
    void editAndMoveUpdateThePlotAtOnce();
    void hdrInputs_data();
    void hdrInputs();
    void fileRoundTripAndBadFile();
    void readBackShowsTablesAndValues();
    void grayTestSliders_data();
    void grayTestSliders();
};

void tst_GammaAdjustPage::sendsTheCoresCustomList_data()
{
    QTest::addColumn<CustomGammaParams>("params");
    QTest::newRow("between limits, full range") << CustomGammaParams{0, 0, 255, 0, 65535, 22, 2};
    QTest::newRow("between limits, 10-bit Ymax shifted") << CustomGammaParams{0, 16, 235, 64, 1023, 26, 2};
    // With quality 1 the value 88 is quartered, as in the table tests, to 22.
    QTest::newRow("linear floor, quarter value") << CustomGammaParams{1, 0, 255, 0, 65535, 88, 1};
    QTest::newRow("power curve under 12-bit Ymax") << CustomGammaParams{2, 0, 255, 0, 4095, 18, 2};
}

// The table frames of Send and the parameters of SendCusGam make exactly the core's list.
void tst_GammaAdjustPage::sendsTheCoresCustomList()
{
    QFETCH(CustomGammaParams, params);
    Page p;
    p.setParams(params);
    // Without a card count the page refuses to send, as refusesWithoutConnectedCards shows.
    p.page.setConnectedCardCount(3);
    QSignalSpy send(&p.page, &GammaAdjust::Send);
    QSignalSpy cus(&p.page, &GammaAdjust::SendCusGam);
    p.click("Button_Send");
    QCOMPARE(send.count(), 1);
    QCOMPARE(cus.count(), 1);
    const QList<QVariant> a = cus.first();
    // SendCusGam hands the fields in the struct's order: curve mode, Xmin, Xmax, Ymin, Ymax,
    // value, quality.
    const CustomGammaParams handed{a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt(),
                                   a[4].toInt(), a[5].toInt(), a[6].toInt()};
    QCOMPARE(handed, params);
    QString error;
    const QStringList core = GammaFrames::customList(params, &error);
    QVERIFY2(!core.isEmpty(), qPrintable(error));
    // The table frames of Send followed by the parameter frames must equal the core's list in full
    // and in order.
    QCOMPARE(send.first().first().toStringList() + GammaFrames::parameterFrames(handed), core);
    QVERIFY(p.dialogs->log.isEmpty());
}

void tst_GammaAdjustPage::refusesWithoutConnectedCards()
{
    Page p;
    QSignalSpy send(&p.page, &GammaAdjust::Send);
    QSignalSpy cus(&p.page, &GammaAdjust::SendCusGam);
    // The first handed-over table is not sent, so it meets no refusal.
    p.page.SlotUpdateCustomGamma(0, 255, 0, 65535, 0, 2, 22, {});
    // The second table is sent and meets the refusal, because no card count was set.
    p.page.SlotUpdateCustomGamma(0, 255, 0, 65535, 0, 2, 24, {});
    // Waiting for the end of loading means the click below is refused for missing cards, not
    // blocked by the protect time.
    QTRY_VERIFY(!p.page.loading());
    p.click("Button_Send");
    QCOMPARE(send.count(), 0);
    QCOMPARE(cus.count(), 0);
    const QString refusal = QStringLiteral("警告|请先重新连接系统获取板卡数量再发送Gamma表");
    // The two refusals log the same line: one from the handed-over table, one from the click.
    QCOMPARE(p.dialogs->log, QStringList({refusal, refusal}));
}

// The display adjustment hands its values over as the page opens: shown, not sent; later ones
// go out.
void tst_GammaAdjustPage::firstHandedOverTableIsNotSent()
{
    Page p;
    p.page.setConnectedCardCount(1);
    QString error;
    QSignalSpy send(&p.page, &GammaAdjust::Send);
    // The ramp i × 4 ends at 255 × 4 = 1020.
    const QStringList ramp = table256([](int i) { return quint16(i * 4); });
    p.page.SlotUpdateCustomGamma(0, 255, 0, 1023, 0, 2, 22, ramp);
    QCOMPARE(send.count(), 0);
    QCOMPARE(p.page.table().at(255), quint16(1020));
    QCOMPARE(p.plotted(255), quint16(1020));
    QCOMPARE(child<QSpinBox>(&p.page, "spinBox_Ymax")->value(), 1023);

    // The same values handed over a second time are sent.
    p.page.SlotUpdateCustomGamma(0, 255, 0, 1023, 0, 2, 22, ramp);
    QCOMPARE(send.count(), 1);
    GammaTable t;
    // fromValues takes qint64, so a value outside 16 bits could be refused rather than wrapped.
    QVERIFY(GammaTable::fromValues([] {
        QVector<qint64> v;
        for (int i = 0; i < 256; ++i)
            v << i * 4;
        return v;
    }(), &t, &error));
    // Ymax 1023: six compensation bits.
    QCOMPARE(send.first().first().toStringList(),
             GammaFrames::customList({0, 0, 255, 0, 1023, 22, 2}, t, &error).mid(0, 1));
    // Only the table frame goes out here; the expected list is cut to its first frame.
    QVERIFY(p.dialogs->log.isEmpty());
}

void tst_GammaAdjustPage::editAndMoveUpdateThePlotAtOnce()
{
    Page p;
    auto *table = child<QTableWidget>(&p.page, "tableWidget_Gamma");
    // Kept so the swaps below can be checked on both rows.
    const quint16 eleven = p.page.table().at(11);

    // Column 1 holds the entry value; an edit updates the table and the plot without any button.
    table->item(10, 1)->setText(QStringLiteral("40000"));
    QCOMPARE(p.page.table().at(10), quint16(40000));
    QCOMPARE(p.plotted(10), quint16(40000));

    // A value no entry can hold is refused and the cell shows the table again.
    table->item(10, 1)->setText(QStringLiteral("70000"));
    QCOMPARE(table->item(10, 1)->text(), QStringLiteral("40000"));
    QCOMPARE(p.plotted(10), quint16(40000));
    // The refusal logs one message that quotes the value typed.
    QCOMPARE(p.dialogs->log.size(), 1);
    QVERIFY(p.dialogs->log.first().contains(QStringLiteral("70000")));

    table->setCurrentCell(10, 1);
    p.click("Button_GammaMoveDown");
    QCOMPARE(p.plotted(11), quint16(40000));
    QCOMPARE(p.plotted(10), eleven);
    QCOMPARE(table->item(11, 1)->text(), QStringLiteral("40000"));
    // The selection follows the moved entry, so pressing the button again keeps moving the same
    // value.
    QCOMPARE(table->currentRow(), 11);
    p.click("Button_GammaMoveUp");
    QCOMPARE(p.plotted(10), quint16(40000));
    QCOMPARE(p.plotted(11), eleven);

    // A 12-bit table brings its own widget and axis.
    child<QRadioButton>(&p.page, "radioButton_12BitGamma")->setChecked(true);
    QCOMPARE(p.page.currentTableWidget()->objectName(), QStringLiteral("tableWidget_HDR12BitGamma"));
    // The 12-bit table plots 4096 points.
    QCOMPARE(p.tableSeries()->count(), 4096);
    QCOMPARE(GammaChart::inputAxis(p.page.chart())->max(), 4095.0);
    // Row 4000 exists only in the 12-bit widget.
    p.page.currentTableWidget()->item(4000, 1)->setText(QStringLiteral("7"));
    QCOMPARE(p.plotted(4000), quint16(7));
}

void tst_GammaAdjustPage::hdrInputs_data()
{
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("surround");
    QTest::addColumn<QString>("message"); // empty: the table is built
    QTest::newRow("empty peak") << "" << "5" << HdrCurves::emptyText();
    // A lone space counts as empty.
    QTest::newRow("empty surround") << "1000" << " " << HdrCurves::emptyText();
    QTest::newRow("zero peak") << "0" << "5" << HdrCurves::zeroText();
    // "0.0" counts as zero, the same as "0".
    QTest::newRow("zero surround") << "1000" << "0.0" << HdrCurves::zeroText();
    QTest::newRow("good") << "600" << "5" << QString();
}

void tst_GammaAdjustPage::hdrInputs()
{
    QFETCH(QString, peak);
    QFETCH(QString, surround);
    QFETCH(QString, message);
    Page p;
    const GammaTable before = p.page.table();
    child<QLineEdit>(&p.page, "lineEdit_Ypeak")->setText(peak);
    child<QLineEdit>(&p.page, "lineEdit_Ysurround")->setText(surround);
    p.click("pushButton_GenerateHDR");
    if (!message.isEmpty()) {
        // Refusals come with the warning title in front of the HdrCurves text.
        QCOMPARE(p.dialogs->log, QStringList{QStringLiteral("警告|") + message});
        QCOMPARE(p.page.table(), before);
        return;
    }
    QVERIFY(p.dialogs->log.isEmpty());
    GammaTable hlg;
    QString error;
    QVERIFY(HdrCurves::table(HdrCurves::Standard::Hlg, 600, 5, GammaTable::Depth::Bits10, &hlg, &error));
    QCOMPARE(p.page.table(), hlg);
    // Generating switches the page to the 10-bit table the HLG curve fills.
    QVERIFY(child<QRadioButton>(&p.page, "radioButton_10BitGamma")->isChecked());
    QCOMPARE(p.plotted(700), hlg.at(700));
    // Once a cell leaves the generated curve, the curve stays in view beside the table.
    QVERIFY(!GammaChart::series(p.page.chart(), GammaChart::hdrSeriesName()));
    p.page.currentTableWidget()->item(700, 1)->setText(QStringLiteral("1"));
    QtCharts::QLineSeries *hdr = GammaChart::series(p.page.chart(), GammaChart::hdrSeriesName());
    QVERIFY(hdr);
    QCOMPARE(quint16(hdr->at(700).y()), hlg.at(700));
}

void tst_GammaAdjustPage::fileRoundTripAndBadFile()
{
    QTemporaryDir dir;
    Page a;
    a.setParams({2, 0, 255, 0, 4095, 24, 2});
    // This edit makes the saved table differ from the generated curve, so the load must restore
    // edited cells.
    a.page.currentTableWidget()->item(3, 1)->setText(QStringLiteral("77"));
    child<QRadioButton>(&a.page, "radioButton_DolbyVision")->setChecked(true);
    child<QLineEdit>(&a.page, "lineEdit_Ypeak")->setText(QStringLiteral("800"));
    a.path = dir.filePath(QStringLiteral("t.gamdat"));
    a.click("Button_GammaSave");
    QVERIFY(a.dialogs->log.isEmpty());

    Page b;
    // The card count lets Send go out once the protect time has run.
    b.page.setConnectedCardCount(1);
    b.path = a.path;
    b.click("Button_GammaLoad");
    QVERIFY(b.dialogs->log.isEmpty());
    QCOMPARE(b.page.params(), a.page.params());
    QCOMPARE(b.page.table(), a.page.table());
    QCOMPARE(b.plotted(3), quint16(77));
    QVERIFY(child<QRadioButton>(&b.page, "radioButton_DolbyVision")->isChecked());
    QCOMPARE(child<QLineEdit>(&b.page, "lineEdit_Ypeak")->text(), QStringLiteral("800"));

    // Loaded values block sending until the protect timer has run.
    QSignalSpy send(&b.page, &GammaAdjust::Send);
    b.click("Button_Send");
    QCOMPARE(send.count(), 0);
    QTRY_VERIFY(!b.page.loading());
    b.click("Button_Send");
    QCOMPARE(send.count(), 1);

    // A bad file: a message naming the fault, the page as it was.
    QFile bad(dir.filePath(QStringLiteral("bad.gamdat")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    QFile good(a.path);
    QVERIFY(good.open(QIODevice::ReadOnly));
    // Renaming the key to Xmix leaves the file without Xmax.
    bad.write(good.readAll().replace("\nXmax=", "\nXmix="));
    bad.close();
    b.path = bad.fileName();
    b.click("Button_GammaLoad");
    // The load gives exactly one message, and it names Xmax.
    QCOMPARE(b.dialogs->log.size(), 1);
    QVERIFY2(b.dialogs->log.first().contains(QStringLiteral("Xmax")), qPrintable(b.dialogs->log.first()));
    QCOMPARE(b.page.params(), a.page.params());
    QCOMPARE(b.page.table(), a.page.table());
    QCOMPARE(b.plotted(3), quint16(77));
    // A refused load starts no protect time.
    QVERIFY(!b.page.loading());
}

void tst_GammaAdjustPage::readBackShowsTablesAndValues()
{
    Page p;
    QStringList groups;
    // Entry i is written as four hex digits of i × 256, so entry 1 is "0100" and entry 255 is
    // "ff00".
    for (int i = 0; i < 256; ++i)
        groups << QStringLiteral("%1").arg(i * 256, 4, 16, QLatin1Char('0'));
    p.page.SlotReadFromHardware(QStringLiteral("0c02"), groups);
    QCOMPARE(p.page.table().at(255), quint16(0xff00));
    QCOMPARE(p.plotted(255), quint16(0xff00));
    QCOMPARE(child<QTableWidget>(&p.page, "tableWidget_Gamma")->item(1, 1)->text(), QStringLiteral("256"));

    // Three colour tables that differ are drawn one by one.
    QStringList half = groups;
    half[255] = QStringLiteral("8000");
    p.page.SlotReadFromHardware(QStringLiteral("0c03"), groups);
    p.page.SlotReadFromHardware(QStringLiteral("0c04"), half);
    // Two colour tables are not enough; the page waits for the third.
    QVERIFY(!p.page.hasColourTables());
    p.page.SlotReadFromHardware(QStringLiteral("0c05"), groups);
    QVERIFY(p.page.hasColourTables());
    QtCharts::QLineSeries *green = GammaChart::series(p.page.chart(), GammaChart::greenSeriesName());
    QVERIFY(green);
    // 32768 is 0x8000, which only the list sent under 0c04 holds.
    QCOMPARE(green->at(255).y(), 32768.0);
    // While the colour tables are drawn, the single table series is removed.
    QVERIFY(!p.tableSeries());

    p.page.SlotReadFromHardware(QStringLiteral("0902"), 26);
    p.page.SlotReadFromHardware(QStringLiteral("0802"), 4095);
    p.page.SlotReadFromHardware(QStringLiteral("0402"), 2);
    p.page.SlotReadFromHardware(QStringLiteral("0a02"), 1);
    p.page.SlotReadFromHardware(QStringLiteral("0a02"), 7); // no such mode: ignored
    // The read values fill the params, and the reply 7 left quality at 1.
    QCOMPARE(p.page.params(), (CustomGammaParams{2, 0, 255, 0, 4095, 26, 1}));
    // The values arrive while loading: the read table stays.
    QCOMPARE(p.page.table().at(255), quint16(0xff00));
}

void tst_GammaAdjustPage::grayTestSliders_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("channel");
    QTest::newRow("white") << "horizontalSlider_White" << int(GrayTestFrames::Channel::White);
    QTest::newRow("red") << "horizontalSlider_Red" << int(GrayTestFrames::Channel::Red);
    QTest::newRow("green") << "horizontalSlider_Green" << int(GrayTestFrames::Channel::Green);
    QTest::newRow("blue") << "horizontalSlider_Blue" << int(GrayTestFrames::Channel::Blue);
}

void tst_GammaAdjustPage::grayTestSliders()
{
    QFETCH(QString, slider);
    QFETCH(int, channel);
    Page p;
    auto *s = child<QSlider>(&p.page, qPrintable(slider));
    auto *toggle = child<QPushButton>(&p.page, "Btn_Open10BitGrayLevelTest");
    QSignalSpy send(&p.page, &GammaAdjust::Send);
    // The toggle starts closed; its caption swaps between two texts as it opens and closes.
    QCOMPARE(toggle->text(), QStringLiteral("打开灰度调节"));
    s->setValue(10);
    // While closed, slider moves send nothing.
    QCOMPARE(send.count(), 0);

    toggle->click();
    QCOMPARE(toggle->text(), QStringLiteral("关闭灰度调节"));
    s->setValue(1023);
    // Once open, each move sends one frame for that slider's channel.
    QCOMPARE(send.count(), 1);
    QCOMPARE(send.first().first().toStringList(),
             QStringList{GrayTestFrames::frame(GrayTestFrames::Channel(channel), 1023, nullptr)});

    toggle->click();
    QCOMPARE(toggle->text(), QStringLiteral("打开灰度调节"));
    s->setValue(5);
    // Closing the toggle stops the sending again.
    QCOMPARE(send.count(), 1);
}

QTEST_MAIN(tst_GammaAdjustPage)
#include "tst_GammaAdjustPage.moc"
