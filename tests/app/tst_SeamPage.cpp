#include <QtTest>
#include <QtWidgets>

#include "MainWindow.h"
#include "StatusBarDialog.h"
#include "SimLink.h"
#include "calibration/LightDarkLineAdjustDialog.h"
#include "engine/CommandEngine.h"
#include "maker/TopologyMainDlg.h"
#include "settings/AppSettings.h"
#include "support/RecordingDialogs.h"

// The seam page inside the window: it is the menu's seam page, takes the window's product name,
// and its save to hardware goes through the engine to the (in-process) cards and ends with the
// page's done text.
class tst_SeamPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveGoesThroughTheEngine();
};

void tst_SeamPage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    AppSettings::registry()->clear();
}

void tst_SeamPage::saveGoesThroughTheEngine()
{
    QStringList texts;
    MainWindow::StartOptions options;
    options.startLinks = false;
    MainWindow window(options);
    window.setDialogs(std::make_unique<RecordingDialogs>(&texts));

    window.SlotClickedMenu(1, 3, 0);
    QCOMPARE(window.currentPage(), MainWindow::Page::SeamAdjust);
    auto *page = qobject_cast<LightDarkLineAdjustDialog *>(window.page(MainWindow::Page::SeamAdjust));
    QVERIFY(page);
    QCOMPARE(page, window.seamAdjust());
    QVERIFY(!page->isWindow());
    QCOMPARE(page->productName(), window.productName());

    SimChain::Config config;
    config.boards = 1;
    config.product = SimChain::Product::Bnc; // board 1 answers for the chain: every frame is acknowledged
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    CommandEngine *engine = window.engine();
    engine->setSerialLink(&link);
    engine->setTimeScale(0.01);
    engine->setSystemConnected(true);
    auto *product = window.statusBarDialog()->findChild<QComboBox *>(QStringLiteral("comboBox_ProdType"));
    product->setCurrentIndex(product->findText(QStringLiteral("BNC")));

    page->findChild<QPushButton *>(QStringLiteral("pushButton_Draw"))->click();
    SeamJoints &joints = page->topologyView()->joints();
    joints.setLineSelected(SeamJoint::Column, 1, true);
    page->findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar_AdjustCoef"))->setValue(1200);
    auto *status = page->findChild<QLabel *>(QStringLiteral("label_Status"));
    QSignalSpy finished(engine, &CommandEngine::listFinished);
    page->findChild<QPushButton *>(QStringLiteral("pushButton_SaveToHardware"))->click();
    QCOMPARE(status->text(), QStringLiteral("正在保存到硬件，请勿进行其他操作!"));
    QVERIFY(finished.wait(20000));
    QVERIFY2(texts.isEmpty(), qPrintable(texts.value(0)));
    QCOMPARE(status->text(), QStringLiteral("已保存到硬件"));
    QVERIFY(!page->isSaving());
    const PositionSeamState &cards = link.chain().board(1).positionSeam();
    QVERIFY(cards.seamSaved());
    QCOMPARE(cards.entryCount(), int(joints.entries().size()));
    QCOMPARE(cards.entryCount(), 2 * 3); // 2 x 3 cabinets: two joints on column boundary 2, three colours
}

QTEST_MAIN(tst_SeamPage)
#include "tst_SeamPage.moc"
