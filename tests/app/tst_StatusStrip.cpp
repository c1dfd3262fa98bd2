#include <QtTest>

#include "MainWindow.h"
#include "SimLink.h"
#include "StatusBarDialog.h"
#include "common/Dialogs.h"
#include "support/RecordingDialogs.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "maker/MenuBar.h"
#include "protocol/FrameCodec.h"
#include "settings/AppSettings.h"

#include <QComboBox>
#include <QPushButton>


// The window's status strip: the product type choice and what follows it, the board selection
// the engine stamps, and the sending card's figures. No links are started; where frames must
// go out, the simulated chain sits behind the engine in-process.
class tst_StatusStrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void productTypeIsShownAndRemembered();
    void configurationBatchFollowsProductType_data();
    void configurationBatchFollowsProductType();
    void boardSelectionAlwaysShowsWhereFramesGo();
    void sendingCardReadsInTheStatusStrip();

private:
    std::unique_ptr<MainWindow> m_window;
    QStringList m_texts;
};

using Page = MainWindow::Page;

void tst_StatusStrip::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
}

void tst_StatusStrip::init()
{
    AppSettings::registry()->clear();
    m_texts.clear();
    MainWindow::StartOptions options;
    options.startLinks = false;
    m_window = std::make_unique<MainWindow>(options);
    m_window->setDialogs(std::make_unique<RecordingDialogs>(&m_texts));
}

void tst_StatusStrip::cleanup()
{
    m_window.reset();
}

void tst_StatusStrip::productTypeIsShownAndRemembered()
{
    auto *choice = m_window->statusBarDialog()->findChild<QComboBox *>(QStringLiteral("comboBox_ProdType"));
    QVERIFY(choice);
    QCOMPARE(choice->currentText(), QStringLiteral("HDMI")); // nothing remembered yet
    QCOMPARE(m_window->engine()->context().productType, int(PROD_TYPE_HDMI));

    QSignalSpy prodSpy(m_window.get(), &MainWindow::SetProdType);
    m_window->SlotClickedMenu(2, 1, 0);
    choice->setCurrentIndex(choice->findText(QStringLiteral("BNC"))); // the user's choice
    QCOMPARE(prodSpy.count(), 1);
    QCOMPARE(m_window->prodType(), PROD_TYPE_BNC);
    QCOMPARE(m_window->engine()->context().productType, int(PROD_TYPE_BNC));
    QCOMPARE(m_window->menuBar()->childTexts(1, 0), QStringList({"发送卡", "接收卡"}));
    QCOMPARE(m_window->currentPage(), Page::System);
    QCOMPARE(AppSettings::productType(), PROD_TYPE_BNC);

    // The next start (a language restart too) begins with the remembered type everywhere.
    MainWindow::StartOptions options;
    options.startLinks = false;
    MainWindow next(options);
    QCOMPARE(next.prodType(), PROD_TYPE_BNC);
    QCOMPARE(next.statusBarDialog()->prodType(), PROD_TYPE_BNC);
    QCOMPARE(next.engine()->context().productType, int(PROD_TYPE_BNC));
    QCOMPARE(next.menuBar()->childTexts(1, 0), QStringList({"发送卡", "接收卡"}));

    // A type set through the slot shows in the strip as well.
    next.SlotSetProdType(PROD_TYPE_HDMI);
    QCOMPARE(next.statusBarDialog()->findChild<QComboBox *>(QStringLiteral("comboBox_ProdType"))->currentText(),
             QStringLiteral("HDMI"));
    QCOMPARE(AppSettings::productType(), PROD_TYPE_HDMI);
}

void tst_StatusStrip::configurationBatchFollowsProductType_data()
{
    QTest::addColumn<QString>("product");
    QTest::newRow("BNC") << "BNC";
    QTest::newRow("HDMI") << "HDMI";
}

void tst_StatusStrip::configurationBatchFollowsProductType()
{
    QFETCH(QString, product);
    const bool bnc = product == QLatin1String("BNC");
    SimChain::Config config;
    config.boards = 1;
    config.product = bnc ? SimChain::Product::Bnc : SimChain::Product::Hdmi;
    SimLink link(config);
    QVERIFY(link.open(QStringLiteral("sim")));
    CommandEngine *engine = m_window->engine();
    engine->setSerialLink(&link);
    engine->setTimeScale(0.01);
    engine->setSystemConnected(true);

    auto *choice = m_window->statusBarDialog()->findChild<QComboBox *>(QStringLiteral("comboBox_ProdType"));
    choice->setCurrentIndex(choice->findText(product));
    QCOMPARE(m_window->statusBarDialog()->selectedBoard(), 0); // all boards, as shown

    QStringList traffic; // "out CODE" / "in CODE", in the order they happened
    auto code = [](const QByteArray &bytes) { return FrameCodec::bytesToText(bytes).mid(FrameCodec::kCodePos, 4); };
    connect(engine, &CommandEngine::frameSent, this,
            [&](const QByteArray &b) { traffic << QStringLiteral("out ") + code(b); });
    connect(engine, &CommandEngine::frameReceived, this,
            [&](const QByteArray &b) { traffic << QStringLiteral("in ") + code(b); });
    QSignalSpy finished(engine, &CommandEngine::listFinished);
    m_window->page(Page::DisplayConfig)->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(finished.wait(20000));
    QVERIFY2(m_texts.isEmpty(), qPrintable(m_texts.value(0)));
    const QStringList sent = traffic.filter(QRegularExpression(QStringLiteral("^out ")));
    QVERIFY(sent.size() > 10);

    // Chip, scan, connected IC amount (and the MBI5353 frames): HDMI systems only.
    for (const char *hdmiOnly : {"out 0300", "out 0a00", "out 6f01"})
        QCOMPARE(sent.contains(QLatin1String(hdmiOnly)), !bnc);
    if (bnc) {
        // Every frame waits for its reply before the next goes out.
        QCOMPARE(traffic.size(), 2 * sent.size());
        for (int i = 0; i < traffic.size(); i += 2)
            QCOMPARE(traffic.at(i + 1), QStringLiteral("in ") + traffic.at(i).mid(4));
    } else {
        // To all boards of an HDMI system nothing waits: the frames go out back to back.
        QCOMPARE(traffic.mid(0, sent.size()), sent);
    }
}

void tst_StatusStrip::boardSelectionAlwaysShowsWhereFramesGo()
{
    StatusBarDialog *status = m_window->statusBarDialog();
    QComboBox *boards = status->boardSelection();
    SystemDetector *detector = m_window->detector();
    const EngineContext &ctx = m_window->engine()->context();
    auto check = [&](const QString &shown, int board) {
        QCOMPARE(boards->currentText(), shown);
        QCOMPARE(status->selectedBoard(), board);
        QCOMPARE(ctx.boardSelection, board);
    };

    // Before any count, frames already go to all boards: the strip says so.
    QCOMPARE(boards->count(), 1);
    check(QStringLiteral("全部"), 0);
    emit detector->boardEntriesChanged({"全部", "板卡1", "板卡2", "板卡3"});
    check(QStringLiteral("全部"), 0);
    boards->setCurrentIndex(2);
    check(QStringLiteral("板卡2"), 2);
    // A new count keeps the chosen board while it is there ...
    emit detector->boardEntriesChanged({"全部", "板卡1", "板卡2"});
    check(QStringLiteral("板卡2"), 2);
    // ... and falls back to all boards, visibly, when it is gone or nothing answered.
    emit detector->boardEntriesChanged({"全部", "板卡1"});
    check(QStringLiteral("全部"), 0);
    emit detector->boardEntriesChanged({});
    QCOMPARE(boards->count(), 1);
    check(QStringLiteral("全部"), 0);
    // Entries of overlapping counts (no "全部" first, out of order): the entry's number decides.
    emit detector->boardEntriesChanged({"板卡2", "板卡1", "板卡2"});
    QCOMPARE(boards->count(), 3);
    check(QStringLiteral("全部"), 0);
    boards->setCurrentIndex(boards->findText(QStringLiteral("板卡1")));
    check(QStringLiteral("板卡1"), 1);
    // No empty face, whoever clears the current entry.
    boards->setCurrentIndex(-1);
    check(QStringLiteral("全部"), 0);
}

void tst_StatusStrip::sendingCardReadsInTheStatusStrip()
{
    CommandEngine *engine = m_window->engine();
    StatusBarDialog *status = m_window->statusBarDialog();
    QCOMPARE(status->sendingCardText(), QString());
    emit engine->statusBarDisplay(QStringLiteral("a100"), QStringLiteral("0780"));
    emit engine->statusBarDisplay(QStringLiteral("a200"), QStringLiteral("0438"));
    emit engine->statusBarDisplay(QStringLiteral("b300"), QStringLiteral("3c"));
    QCOMPARE(status->sendingCardText(), QStringLiteral("分辨率：1920×1080  刷新率：60Hz"));
    QVERIFY(m_texts.isEmpty());

    // A refresh that is no usable value is reported and does not replace the shown one.
    emit engine->statusBarDisplay(QStringLiteral("b300"), QStringLiteral("00"));
    QTRY_COMPARE(m_texts.size(), 1);
    QCOMPARE(m_texts.at(0), QStringLiteral("板卡刷新率回读值为无效值，请检查！"));
    QCOMPARE(status->sendingCardText(), QStringLiteral("分辨率：1920×1080  刷新率：60Hz"));
}

QTEST_MAIN(tst_StatusStrip)
#include "tst_StatusStrip.moc"
