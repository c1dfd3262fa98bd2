/*
 * Checks the status text the configuration page shows when each operation ends, and the question
 * it asks before changing cards. No engine is involved. A test clicks a button, expects Send and
 * an in-progress text, then calls SlotListFinished or SlotListAborted by hand in place of a list
 * ending. It then compares label_Status with the factory tab's label_CfgSendStatus.
 * RecordingDialogs answers the questions, and its answer decides whether an operation proceeds.
 */
#include <QtTest>
#include <QtWidgets>

#include "cardconfig/FactoryTab.h"
#include "cardconfig/XSPPZForm.h"
#include "settings/AppPaths.h"
#include "support/PageRig.h"

using namespace PageRig;

// Every operation of the configuration page ends in a visible text, in the page and in its
// factory tab; operations that change what the cards hold ask first.
class tst_XSPPZFormOutcomes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listEndGivesTheOutcome_data();
    void listEndGivesTheOutcome();
    void cardChangesAskNamingTheCards_data();
    void cardChangesAskNamingTheCards();
    void anotherListsTextIsClearedWhenItEnds();

private:
    QTemporaryDir m_dir;
};

void tst_XSPPZFormOutcomes::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Registers PROD_TYPE with the meta-type system, so values of that type can be stored in a
    // QVariant and queued.
    qRegisterMetaType<PROD_TYPE>();
    QVERIFY(m_dir.isValid());
    AppPaths::setProgramDirOverride(m_dir.path());
}

void tst_XSPPZFormOutcomes::listEndGivesTheOutcome_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("abortReason"); // empty: the list finished
    QTest::addColumn<QString>("outcome");
    QTest::newRow("send, done") << "pushButton" << "" << "发送到板卡完成！";
    // An aborted list shows the operation's failure prefix followed by the abort reason, for
    // example the link-lost reason appended to the send failure prefix.
    QTest::newRow("send, link lost") << "pushButton" << "请先连接串口设备" << "发送到板卡失败：请先连接串口设备";
    QTest::newRow("module, done") << "pushButton_ModuleConfig" << "" << "模块配置发送完成！";
    QTest::newRow("single, failed") << "pushButton_SetSinglePar" << "请重新连接系统" << "参数设置失败：请重新连接系统";
    QTest::newRow("solidify, done") << "Btn_Save" << "" << "参数固化完成！";
    QTest::newRow("solidify, failed") << "Btn_Save" << "请先连接系统" << "参数固化失败：请先连接系统";
    QTest::newRow("init, done") << "BtnReceiveCardInit" << "" << "板卡初始化完成！";
    QTest::newRow("read, failed") << "BtnReadFromRecvCard" << "请先连接系统" << "从板卡读取失败：请先连接系统";
    // The chip read was refused: its list ends without a value and no read list follows.
    QTest::newRow("read, no chip") << "BtnReadFromRecvCard" << "" << "从板卡读取失败：板卡未返回芯片类型";
}

void tst_XSPPZFormOutcomes::listEndGivesTheOutcome()
{
    QFETCH(QString, button);
    QFETCH(QString, abortReason);
    QFETCH(QString, outcome);
    XSPPZForm page;
    RecordingDialogs dialogs;
    // The answer true lets the asking buttons (solidify and init) go ahead.
    dialogs.setAnswer(true);
    page.setDialogs(&dialogs);
    // Factory mode is needed for label_CfgSendStatus to be checked alongside label_Status.
    page.SetFactoryMode();
    QSignalSpy send(&page, &XSPPZForm::Send);
    click(page, button);
    QVERIFY(!send.isEmpty());
    QVERIFY2(text(page, "label_Status").startsWith(QStringLiteral("正在")), qPrintable(text(page, "label_Status")));
    if (abortReason.isEmpty())
        page.SlotListFinished();
    else
        page.SlotListAborted(abortReason);
    // QTRY_COMPARE keeps the event loop running while it polls, so an outcome set after a queued
    // step still passes.
    QTRY_COMPARE(text(page, "label_Status"), outcome);
    QCOMPARE(text(page, "label_CfgSendStatus"), outcome);
}

void tst_XSPPZFormOutcomes::cardChangesAskNamingTheCards_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("cards");
    QTest::newRow("solidify, HDMI") << int(PROD_TYPE_HDMI) << "Btn_Save" << "所有板卡";
    QTest::newRow("solidify, BNC") << int(PROD_TYPE_BNC) << "Btn_Save" << "所有接收卡";
    QTest::newRow("init, HDMI") << int(PROD_TYPE_HDMI) << "BtnReceiveCardInit" << "所有板卡";
    QTest::newRow("init, BNC") << int(PROD_TYPE_BNC) << "BtnReceiveCardInit" << "所有接收卡";
}

// Answered No: nothing goes out and the page claims nothing.
void tst_XSPPZFormOutcomes::cardChangesAskNamingTheCards()
{
    QFETCH(int, product);
    QFETCH(QString, button);
    QFETCH(QString, cards);
    XSPPZForm page;
    RecordingDialogs dialogs;
    // No answer is set, so the question is answered No.
    page.setDialogs(&dialogs);
    page.SetProdType(PROD_TYPE(product));
    QSignalSpy send(&page, &XSPPZForm::Send);
    QSignalSpy transfer(&page, &XSPPZForm::transferStateChanged);
    click(page, button);
    // Exactly one question must be asked, titled as a prompt. It must name all boards on HDMI and
    // all receiver cards on BNC.
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes().first().title, QStringLiteral("提示"));
    QVERIFY2(dialogs.texts().first().contains(cards), qPrintable(dialogs.texts().first()));
    QVERIFY(send.isEmpty());
    QVERIFY(transfer.isEmpty());
    QCOMPARE(text(page, "label_Status"), QString());
}

// An upgrade's progress text reaches the page through the engine; it must not outlive the
// upgrade, in the page or in the factory tab.
void tst_XSPPZFormOutcomes::anotherListsTextIsClearedWhenItEnds()
{
    // Whether the other list finishes or aborts, the page must clear a text it did not start.
    for (bool aborted : {false, true}) {
        XSPPZForm page;
        page.SetFactoryMode();
        page.setPageStatusText(QStringLiteral("正在进行MCU程序升级。。。"));
        QCOMPARE(text(page, "label_CfgSendStatus"), QStringLiteral("正在进行MCU程序升级。。。"));
        if (aborted)
            page.SlotListAborted(QStringLiteral("x"));
        else
            page.SlotListFinished();
        QCOMPARE(text(page, "label_Status"), QString());
        QCOMPARE(text(page, "label_CfgSendStatus"), QString());
    }
}

QTEST_MAIN(tst_XSPPZFormOutcomes)
#include "tst_XSPPZFormOutcomes.moc"
