/*
 * Checks the stored-image page: choosing a picture through the file chooser, the screen size the
 * page takes from its size source, and that Send carries exactly the frame list
 * StoredImageFrames::sendList builds from the picture scaled to that size, slot and trigger.
 * initTestCase writes a 6 x 3 PNG and a file that is no picture into one temporary directory, and
 * every test reads them from there. The refusal test checks the warnings for sending without a
 * picture and for loading a file that is not a picture.
 */
#include <QtTest>
#include <QtWidgets>

#include "StoredImagePicture.h"
#include "common/Dialogs.h"
#include "screen/StoredImageFrames.h"
#include "screen/StoredImagePage.h"

namespace {
// Only warning is overridden; the other boxes keep the Dialogs behaviour.
class Boxes : public Dialogs
{
public:
    void warning(QWidget *, const QString &, const QString &text) override { texts << text; }
    QStringList texts;
};
} // namespace

class tst_StoredImagePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sendsThePictureScaledToTheScreen_data();
    void sendsThePictureScaledToTheScreen();
    void refusals();

private:
    // Warns and returns null instead of stopping the run, leaving the caller to use the result.
    template<typename T>
    T *child(QWidget &page, const char *name)
    {
        T *w = page.findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no widget" << name;
        return w;
    }
    QTemporaryDir m_dir;
    QImage m_picture;
};

void tst_StoredImagePage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Colours vary with both x and y, so a picture that is scaled, cropped or shifted differently
    // produces different frames.
    m_picture = QImage(6, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            m_picture.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    QVERIFY(m_picture.save(m_dir.filePath(QStringLiteral("p.png"))));
    // Bytes that no image reader accepts, written under a .png name.
    QFile junk(m_dir.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
}

void tst_StoredImagePage::sendsThePictureScaledToTheScreen_data()
{
    QTest::addColumn<QSize>("screen");   // from the screen connection; empty: none
    QTest::addColumn<QSize>("sent");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("signalLoss");
    // When a screen size is known it becomes the sent size; in the third row there is none, so the
    // 1920 x 1080 in the spin boxes is kept.
    QTest::newRow("screen 12x4, slot 2, start-up") << QSize(12, 4) << QSize(12, 4) << 2 << false;
    QTest::newRow("screen as the picture, slot 8, signal loss") << QSize(6, 3) << QSize(6, 3) << 8 << true;
    QTest::newRow("no screen: the size typed in") << QSize() << QSize(1920, 1080) << 1 << false;
}

void tst_StoredImagePage::sendsThePictureScaledToTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, sent);
    QFETCH(int, slot);
    QFETCH(bool, signalLoss);
    StoredImagePage page;
    Boxes boxes;
    page.setDialogs(&boxes);
    page.setScreenSizeSource([screen] { return screen; });
    CardFileChooser chooser;
    // Returns the test picture only when the page asks with its image filter, so a call with
    // another filter gets an empty path.
    chooser.open = [this](QWidget *, const QString &, const QString &filter) {
        return filter == StoredImagePage::imageFilter() ? m_dir.filePath(QStringLiteral("p.png")) : QString();
    };
    page.setFileChooser(chooser);
    child<QPushButton>(page, "Btn_ChooseImage")->click();
    QCOMPARE(child<QSpinBox>(page, "spinBox_ScreenWidth")->value(), sent.width());
    QCOMPARE(child<QSpinBox>(page, "spinBox_ScreenHeight")->value(), sent.height());
    QVERIFY(!child<QLabel>(page, "label_ImagePreview")->pixmap(Qt::ReturnByValue).isNull());
    child<QSpinBox>(page, "spinBox_ImageSlot")->setValue(slot);
    child<QRadioButton>(page, signalLoss ? "radioButton_SignalLoss" : "radioButton_Startup")->setChecked(true);

    QSignalSpy send(&page, &StoredImagePage::Send);
    child<QPushButton>(page, "Btn_SendImage")->click();
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(send.count(), 1);
    QString error;
    // Computed independently of the page from the original picture and the expected size, so the
    // page's own scaling is checked against it.
    const StoredImage expected = StoredImagePicture::fromImage(m_picture, sent);
    QCOMPARE(expected.width, sent.width());
    QCOMPARE(send.first().at(0).toStringList(),
             StoredImageFrames::sendList(expected, slot,
                                         signalLoss ? StoredImageFrames::When::SignalLoss : StoredImageFrames::When::Startup,
                                         &error));
}

void tst_StoredImagePage::refusals()
{
    StoredImagePage page;
    Boxes boxes;
    page.setDialogs(&boxes);
    QSignalSpy send(&page, &StoredImagePage::Send);
    child<QPushButton>(page, "Btn_SendImage")->click();
    // Sending before any picture is chosen is refused with a warning.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("请先选择图片！")});

    // A file that is no picture leaves the chosen one in place.
    QVERIFY(page.loadImage(m_dir.filePath(QStringLiteral("p.png"))));
    QVERIFY(!page.loadImage(m_dir.filePath(QStringLiteral("junk.png"))));
    // The junk file added a second warning, and the path field still shows the picture loaded
    // before it.
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(child<QLineEdit>(page, "lineEdit_ImagePath")->text(),
             QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("p.png"))));
    child<QPushButton>(page, "Btn_SendImage")->click();
    // The earlier picture is still usable, so Send now goes out once.
    QCOMPARE(send.count(), 1);
}

QTEST_MAIN(tst_StoredImagePage)
#include "tst_StoredImagePage.moc"
