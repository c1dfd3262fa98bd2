/*
 * Drives the display-adjust page through its named child widgets. A Dialogs stub records every
 * message text, and a file chooser returns a path the test sets. A QSignalSpy on Send collects
 * each frame list the page emits; frames() joins these lists and codes() takes four characters
 * from position 6 of each frame. The tests cover delayed sending from sliders and spin boxes,
 * read-back from hardware, remote brightness requests, file save and load, values kept in the
 * settings registry, and the dialog that makes one page per screen.
 */
#include <QtTest>
#include <QtWidgets>

#include "adjust/ColourTemperature.h"
#include "adjust/DisplayAdjust.h"
#include "adjust/DisplayAdjustDialog.h"
#include "adjust/DisplayAdjustFrames.h"
#include "common/Dialogs.h"
#include "settings/AppSettings.h"

namespace {

// Records the text of every message and answers no to every question, so no test blocks on a modal
// box.
class PageDialogs : public Dialogs
{
public:
    QStringList texts;
    void warning(QWidget *, const QString &, const QString &text) override { texts << text; }
    void critical(QWidget *, const QString &, const QString &text) override { texts << text; }
    void information(QWidget *, const QString &, const QString &text) override { texts << text; }
    bool question(QWidget *, const QString &, const QString &text) override
    {
        texts << text;
        return false;
    }
};

struct Page
{
    // setTimeScale(0.01) shortens the page's delays so the QTRY checks finish quickly. The
    // dialogs, path and chooser are declared before page, so they exist before it is built and
    // outlive it.
    Page()
    {
        page.setDialogs(&dialogs);
        page.setTimeScale(0.01);
        page.setFileChooser(chooser);
    }
    template <typename T> T *child(const char *name) { return page.findChild<T *>(QString::fromLatin1(name)); }
    // The frames sent so far, one list after the other.
    QStringList frames() const
    {
        QStringList all;
        // The first argument of each Send is the frame list.
        for (const QList<QVariant> &args : sent)
            all += args.at(0).toStringList();
        return all;
    }
    QStringList codes() const
    {
        QStringList out;
        for (const QString &f : frames())
            out << f.mid(6, 4);
        return out;
    }

    PageDialogs dialogs;
    QString path;
    // Both lambdas read path when called, so a test can set the path after the Page is built.
    CardFileChooser chooser{[this](QWidget *, const QString &, const QString &) { return path; },
                            [this](QWidget *, const QString &, const QString &) { return path; }};
    DisplayAdjust page;
    // Declared after page, so the spy is connected to a page that is already built.
    QSignalSpy sent{&page, &DisplayAdjust::Send};
};

} // namespace

class tst_DisplayAdjustPage : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so settings written here stay apart from
    // a user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The registry is cleared before every test so values left by an earlier test do not seed the
    // new page.
    void init() { AppSettings::registry()->clear(); }
    void brightnessShowsPercentAndSendsOncePerDrag();
    void colourTemperatureSendsThePresetRow();
    void currentGainShowsPercent();
    void channelSyncKeepsTheBalance();
    void saveToHardwareIsTheCoreList();
    void readBackFillsThePageWithoutSending();
    void remoteBrightnessIsAcknowledged();
    void fileRoundTripAndBadFile();
    void registryKeepsTheThreeValues();
    void dialogMakesOnePagePerScreen();
};

void tst_DisplayAdjustPage::brightnessShowsPercentAndSendsOncePerDrag()
{
    Page p;
    auto *slider = p.child<QSlider>("Slider_Brightness");
    auto *label = p.child<QLabel>("label_BrightnessPercent");
    // 128/255 is 50.2%, which is shown as 50%.
    slider->setValue(128);
    QCOMPARE(label->text(), QStringLiteral("50%"));
    // Steps of 5 from 0 end exactly at 255, giving 52 moves in a row.
    for (int v = 0; v <= 255; v += 5)
        slider->setValue(v);
    QCOMPARE(label->text(), QStringLiteral("100%"));
    // The whole drag gives one Send, carrying the final value, once the page's delay has run.
    QTRY_COMPARE(p.sent.count(), 1);
    QCOMPARE(p.frames(), QStringList{DisplayAdjustFrames::brightnessFrame(255)});
    QVERIFY(!p.sent.wait(50)); // and nothing after it
}

void tst_DisplayAdjustPage::colourTemperatureSendsThePresetRow()
{
    Page p;
    // The page opens at 6500 K; come to it from another preset.
    p.child<QSpinBox>("spinBox_CT")->setValue(5000);
    QTRY_COMPARE(p.sent.count(), 1);
    p.sent.clear();
    p.child<QSpinBox>("spinBox_CT")->setValue(6500);
    // The pairs checked in these files, 4000 K → 0, 5000 → 10, 6500 → 25 and 7200 → 32, fit index
    // = (K − 4000) / 100.
    QCOMPARE(p.child<QSlider>("Slider_CT")->value(), 25);
    QTRY_COMPARE(p.sent.count(), 1);
    QCOMPARE(p.frames(), DisplayAdjustFrames::colourTemperatureFrames(25));
    QCOMPARE(p.codes(), (QStringList{"0e02", "0f02", "1002"}));
    // f3 is 243 in hex, the value Slider_CusCCTRB takes in the check below.
    QVERIFY(p.frames().at(0).endsWith(QStringLiteral("f3")));
    QVERIFY(p.frames().at(2).endsWith(QStringLiteral("7a")));
    QCOMPARE(p.child<QSlider>("Slider_CusCCTRB")->value(), 243);
}

void tst_DisplayAdjustPage::currentGainShowsPercent()
{
    Page p;
    p.child<QCheckBox>("UpdateCTIGEnable")->setChecked(true);
    auto *box = p.child<QDoubleSpinBox>("doubleSpinBox_CusCTRIG");
    auto *slider = p.child<QSlider>("Slider_CusCTRIG");
    // Moving to 10 first makes the move to 0 a real change, so the box updates whatever the slider
    // started at.
    slider->setValue(10);
    slider->setValue(0);
    QCOMPARE(box->value(), 12.5);
    // 12.5 + 2.97 × 7 = 33.29 maps back to slider step 7.
    box->setValue(12.5 + 2.97 * 7);
    QCOMPARE(slider->value(), 7);
    // This is checked without waiting, so the gain frame is sent within the call.
    QCOMPARE(p.frames().last(), DisplayAdjustFrames::gainFrame(DisplayAdjustFrames::Channel::Red, 7));
}

void tst_DisplayAdjustPage::channelSyncKeepsTheBalance()
{
    Page p;
    p.child<QCheckBox>("BSyncCheckBox")->setChecked(true);
    // Clearing here leaves only the frames caused by the slider move below.
    p.sent.clear();
    const int green = p.child<QSlider>("Slider_CusCCTGB")->value();
    const int blue = p.child<QSlider>("Slider_CusCCTBB")->value();
    auto *red = p.child<QSlider>("Slider_CusCCTRB");
    red->setValue(red->value() - 10);
    QCOMPARE(p.child<QSlider>("Slider_CusCCTGB")->value(), green - 10);
    QCOMPARE(p.child<QSlider>("Slider_CusCCTBB")->value(), blue - 10);
    // One move sends all three codes at once, with no delay to wait for.
    QCOMPARE(p.codes(), (QStringList{"0e02", "0f02", "1002"}));
}

void tst_DisplayAdjustPage::saveToHardwareIsTheCoreList()
{
    Page p;
    p.child<QSlider>("Slider_Brightness")->setValue(200);
    p.child<QSpinBox>("spinBox_CT")->setValue(7000);
    // This waits for both delayed sends so they do not mix with the save list.
    QTRY_COMPARE(p.sent.count(), 2);
    p.sent.clear();
    p.child<QPushButton>("pushButton_SaveToHardware")->click();
    // The expected list is built from the page's current model, so it carries the brightness and
    // colour temperature set above.
    QCOMPARE(p.frames(), DisplayAdjustFrames::saveToHardwareList(p.page.model()));
    QCOMPARE(p.codes().first(), QStringLiteral("0002"));
    QCOMPARE(p.codes().mid(p.codes().size() - 4), (QStringList{"4001", "4001", "4101", "4101"}));
}

void tst_DisplayAdjustPage::readBackFillsThePageWithoutSending()
{
    Page p;
    // A reply nobody on this page asked for (another page reads the same code) changes nothing.
    p.page.SlotReadFromHardware(QStringLiteral("0002"), 5);
    // The brightness keeps the value it had before the reply.
    QCOMPARE(p.child<QSlider>("Slider_Brightness")->value(), 255);

    // The click sends the read-back list and opens the page to the replies that follow.
    p.child<QPushButton>("pushButton_ReadFromHardware")->click();
    QCOMPARE(p.frames(), DisplayAdjustFrames::readBackList());
    p.sent.clear();
    QSignalSpy handedOn(&p.page, qOverload<QString, int>(&DisplayAdjust::ReadFromHardware));
    p.page.SlotReadFromHardware(QStringLiteral("0002"), 77);
    // Custom gamma parameters are handed on to the gamma page.
    p.page.SlotReadFromHardware(QStringLiteral("0902"), 24);
    // The 0902 reply is re-emitted through ReadFromHardware and not applied to this page.
    QCOMPARE(handedOn.count(), 1);
    p.page.SlotReadFromHardware(QStringLiteral("0e02"), 200);
    p.page.SlotReadFromHardware(QStringLiteral("0f02"), 201);
    p.page.SlotReadFromHardware(QStringLiteral("1002"), 202);
    QCOMPARE(p.child<QSlider>("Slider_Brightness")->value(), 77);
    QCOMPARE(p.child<QSlider>("Slider_CusCCTGB")->value(), 201);
    // No preset holds 200/201/202: the slider goes to 4000 K.
    QCOMPARE(p.child<QSlider>("Slider_CT")->value(), 0);
    QCOMPARE(p.child<QSpinBox>("spinBox_CT")->value(), 4000);
    // Replies start the loading state; during it, changed controls send nothing, and it ends on
    // its own after the shortened delay.
    QVERIFY(p.page.isLoading());
    QVERIFY(!p.sent.wait(100));
    QTRY_VERIFY(!p.page.isLoading());
}

void tst_DisplayAdjustPage::remoteBrightnessIsAcknowledged()
{
    Page p;
    QSignalSpy ack(&p.page, &DisplayAdjust::SetBrightAdjACK);
    // The acknowledgement is emitted within the call, with the code, 0 for accepted and "00".
    p.page.SlotTcpSendBright(100);
    QCOMPARE(ack.count(), 1);
    QCOMPARE(ack.at(0), (QList<QVariant>{QStringLiteral("0002"), 0, QStringLiteral("00")}));
    QTRY_COMPARE(p.frames(), QStringList{DisplayAdjustFrames::brightnessFrame(100)});
    // 300 is out of range: the acknowledgement carries 1 and the slider stays at 100.
    p.page.SlotTcpSendBright(300);
    QCOMPARE(ack.at(1).at(1).toInt(), 1);
    QCOMPARE(p.child<QSlider>("Slider_Brightness")->value(), 100);
}

void tst_DisplayAdjustPage::fileRoundTripAndBadFile()
{
    QTemporaryDir dir;
    Page a;
    a.path = dir.filePath(QStringLiteral("adjust.ini"));
    a.child<QSlider>("Slider_Brightness")->setValue(180);
    a.child<QSpinBox>("spinBox_CT")->setValue(7200);
    // Mode B is stored as fixedGammaMode 1.
    a.child<QRadioButton>("FixGamModeBRadioButton")->setChecked(true);
    a.child<QSlider>("Slider_FixGamma")->setValue(26);
    a.child<QPushButton>("BtnSaveToFile")->click();
    QVERIFY2(a.dialogs.texts.isEmpty(), qPrintable(a.dialogs.texts.join('\n')));

    // With the registry cleared, page b can get these values only from the file.
    AppSettings::registry()->clear();
    Page b;
    b.path = a.path;
    b.child<QPushButton>("BtnLoadFromFile")->click();
    QVERIFY2(b.dialogs.texts.isEmpty(), qPrintable(b.dialogs.texts.join('\n')));
    QCOMPARE(b.page.model().brightness, 180);
    QCOMPARE(b.page.model().colourTempIndex, 32);
    QCOMPARE(b.page.model().fixedGammaMode, 1);
    QCOMPARE(b.page.model().fixedGamma, 26);
    QCOMPARE(b.child<QSpinBox>("spinBox_CT")->value(), 7200);
    QVERIFY(!b.sent.wait(50)); // loading sends nothing

    const DisplayAdjustModel before = b.page.model();
    QFile bad(dir.filePath(QStringLiteral("bad.ini")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The header is well formed but the brightness is out of range.
    bad.write("[CfgType]\nCfgType=DisplayAdjust\n[Brightness]\nBrightness=999\n");
    bad.close();
    b.path = bad.fileName();
    b.child<QPushButton>("BtnLoadFromFile")->click();
    // The bad file gives exactly one message and leaves the model as it was.
    QCOMPARE(b.dialogs.texts.size(), 1);
    QCOMPARE(b.page.model(), before);
}

void tst_DisplayAdjustPage::registryKeepsTheThreeValues()
{
    {
        Page a;
        a.child<QSlider>("Slider_Brightness")->setValue(90);
        a.child<QSlider>("Slider_FixGamma")->setValue(28);
        a.child<QSpinBox>("spinBox_CT")->setValue(5000);
    }
    Page b;
    QCOMPARE(b.page.model().brightness, 90);
    QCOMPARE(b.page.model().fixedGamma, 28);
    // 5000 K is index 10. Building page b from stored values sends no frame.
    QCOMPARE(b.page.model().colourTempIndex, 10);
    QCOMPARE(b.sent.count(), 0);
}

void tst_DisplayAdjustPage::dialogMakesOnePagePerScreen()
{
    PageDialogs dialogs;
    DisplayAdjustDialog dialog;
    dialog.setDialogs(&dialogs);
    // With zero screens the dialog shows one message and makes no page.
    dialog.DsplAdjsUICreate(0);
    QCOMPARE(dialogs.texts, QStringList{QStringLiteral("没有可配置的显示屏，请先配置显示屏！")});
    QVERIFY(dialog.pages().isEmpty());
    dialog.DsplAdjsUICreate(2);
    QCOMPARE(dialog.pages().size(), 2);
    QSignalSpy sent(&dialog, &DisplayAdjustDialog::Send);
    // Calling the slot directly skips the click; the dialog passes the page's list on as one Send.
    dialog.pages().at(1)->on_pushButton_SaveToHardware_clicked();
    QCOMPARE(sent.count(), 1);
}

QTEST_MAIN(tst_DisplayAdjustPage)
#include "tst_DisplayAdjustPage.moc"
