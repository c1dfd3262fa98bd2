/*
 * Drives the whole screen-connection page through its widgets and signals. Page builds a shown
 * page with recorded message boxes, a file chooser that returns whatever path the test has set,
 * and the HDMI product type. Tests fill the standard-screen grid fields, click cells to cable them
 * to the current output, and then check per-output cell lists, labels, start numbers, saved and
 * loaded files, and emitted frame lists and signals. The last test routes one page's Send through
 * a CommandEngine on a SimLink and reads the layout back into a fresh page.
 */
#include <QtTest>
#include <QtWidgets>

#include "common/Dialogs.h"
#include "common/ScriptedPrompter.h"
#include "SimLink.h"
#include "engine/CommandEngine.h"
#include "screen/ChangeStartNumDlg.h"
#include "screen/ComplexScreen.h"
#include "screen/CplxScrnRecvCardSet.h"
#include "screen/ScrConnectTable.h"
#include "screen/ScreenConnect.h"
#include "screen/ScreenFrames.h"

namespace {

// Message boxes that record title and text; questions get the scripted answer.
class PageDialogs : public Dialogs
{
public:
    // Filled in step with titles, one entry per message box of any kind, so index i of each list
    // belongs to the same box.
    QStringList texts;
    QStringList titles;
    // What every question box returns; tests set it to true before the step that should be
    // confirmed.
    bool answer = false;
    void warning(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    void critical(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    void information(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        note(title, text);
        return answer;
    }

private:
    void note(const QString &title, const QString &text)
    {
        titles << title;
        texts << text;
    }
};

// Members are built in declaration order and destroyed in reverse, so dialogs, path and chooser
// exist before the constructor hands them to page and are still alive while page is destroyed.
struct Page
{
    Page()
    {
        page.setDialogs(&dialogs);
        // Both the open and the save callbacks return path, so one field steers loading, saving
        // and picture export; an empty path acts as a cancelled dialog.
        page.setFileChooser(chooser);
        page.SLOTSetProdType(PROD_TYPE_HDMI);
        // Shown, so the table's cells have places a right click can hit.
        page.resize(744, 832);
        page.show();
    }
    // Sets the card size spin boxes, then the origin, then the column and row counts; setText
    // alone does not emit editingFinished, so each edit is signalled by hand to make the page take
    // the value.
    void setGrid(int columns, int rows, int startX = 0, int startY = 0, int width = 128, int height = 64)
    {
        auto set = [this](const char *name, int value) {
            auto *edit = page.findChild<QLineEdit *>(QString::fromLatin1(name));
            // QVERIFY returns only from this lambda, so a missing field is recorded as a failure
            // while setGrid goes on with the rest.
            QVERIFY(edit);
            edit->setText(QString::number(value));
            emit edit->editingFinished();
        };
        page.findChild<QSpinBox *>(QStringLiteral("spinBox_ReceiveCardWidth2"))->setValue(width);
        page.findChild<QSpinBox *>(QStringLiteral("spinBox_ReceiveCardHeight2"))->setValue(height);
        set("lineEdit_CoordX2", startX);
        set("lineEdit_CoordY2", startY);
        set("lineEdit_ReceiveCardColumn2", columns);
        set("lineEdit_ReceiveCardRow2", rows);
    }
    // Emits itemClicked directly, without a mouse event; note that the table is indexed (row,
    // column) while this helper takes (column, row).
    void click(int column, int row)
    {
        QTableWidgetItem *item = page.table()->item(row, column);
        QVERIFY(item);
        emit page.table()->itemClicked(item);
    }
    void rightClick(int column, int row)
    {
        // The centre of the cell's visual rectangle is in viewport coordinates, which is what the
        // page's context-menu handler receives; it is only meaningful because the page has been
        // shown and sized.
        const QRect r = page.table()->visualItemRect(page.table()->item(row, column));
        emit page.table()->customContextMenuRequested(r.center());
    }
    // The product type is switched first because the port combo box is disabled in HDMI mode;
    // ports are 1-based, so port n is combo index n - 1.
    void useBnc(int port)
    {
        page.SLOTSetProdType(PROD_TYPE_BNC);
        page.findChild<QComboBox *>(QStringLiteral("comboBox_BNCNum"))->setCurrentIndex(port - 1);
    }
    // Cells cabled to one output, in click order; HDMI clicks land in output 0 and BNC port n in
    // output n, as the tests below use them.
    QVector<QPoint> cells(int output) const { return page.grid().screen().cells[size_t(output)]; }

    PageDialogs dialogs;
    QString path;
    CardFileChooser chooser{[this](QWidget *, const QString &, const QString &) { return path; },
                            [this](QWidget *, const QString &, const QString &) { return path; }};
    ScreenConnect page;
};

} // namespace

class tst_ScreenConnectPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void hdmiClicksAreBoundByConnectedCards();
    void rightClickRules();
    void startNumberRelabelsPort();
    void goBackAndUndoPort();
    void saveThenLoadRestoresEveryOutput();
    void badFileLeavesPageAsItWas();
    void hdmiSendBuildsFramesAndSharesCount();
    void simpleScreenSendsBncTables();
    void complexScreenRules();
    void productTypeRelabels();
    void pictureOfTheCurrentLayout();
    void hdmiLayoutComesBackIntoFreshPage();
};

void tst_ScreenConnectPage::hdmiClicksAreBoundByConnectedCards()
{
    // With four connected cards the whole first row of four is accepted, and the fifth click is
    // refused with a warning and leaves output 0 at four cells.
    Page p;
    p.setGrid(4, 3);
    p.page.setConnectedCardCount(4);
    for (int c = 0; c < 4; ++c)
        p.click(c, 0);
    QVERIFY(p.dialogs.texts.isEmpty());
    p.click(0, 1);
    QCOMPARE(p.dialogs.texts, QStringList{ConnectionGrid::tooManyCardsText()});
    QCOMPARE(p.dialogs.titles, QStringList{QStringLiteral("警告")});
    QCOMPARE(p.cells(0).size(), 4);
}

void tst_ScreenConnectPage::rightClickRules()
{
    Page p;
    p.setGrid(5, 2);
    p.useBnc(1);
    for (int c = 0; c < 5; ++c)
        p.click(c, 0);
    // An unassigned cell: nothing happens, no menu.
    p.rightClick(0, 1);
    // An unassigned cell opens no menu and leaves all five cells of port 1 in place.
    QVERIFY(!p.page.cellMenu()->isVisible());
    QCOMPARE(p.cells(1).size(), 5);
    // The third cell takes back itself and everything cabled after it.
    p.rightClick(2, 0);
    // Taking back the third cell also drops the fourth and fifth, so five cells become the first
    // two.
    QCOMPARE(p.cells(1), (QVector<QPoint>{QPoint(0, 0), QPoint(1, 0)}));
    QVERIFY(!p.page.grid().cellView(QPoint(2, 0)).assigned);
    // The first cell opens the menu; "清除当前端口" empties the port.
    p.rightClick(0, 0);
    // Polls until the menu is visible instead of checking once, since it may only show after
    // pending events are processed.
    QTRY_VERIFY(p.page.cellMenu()->isVisible());
    const QList<QAction *> actions = p.page.cellMenu()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("修改起始编号"));
    QCOMPARE(actions[1]->text(), QStringLiteral("清除当前端口"));
    // The menu is hidden before the action fires, so no popup is left open when the test ends.
    p.page.cellMenu()->hide();
    actions[1]->trigger();
    QVERIFY(p.cells(1).isEmpty());
}

void tst_ScreenConnectPage::startNumberRelabelsPort()
{
    Page p;
    p.setGrid(3, 1);
    // Port 2, so the relabelling is checked on a port other than the first.
    p.useBnc(2);
    p.click(0, 0);
    p.click(1, 0);
    emit p.page.startNumDialog()->ChangeStartNum(10);
    // The start number applies to the current port: the first cell takes 10 and the next one 11.
    QCOMPARE(p.page.grid().cellView(QPoint(0, 0)).number, 10);
    QCOMPARE(p.page.grid().cellView(QPoint(1, 0)).number, 11);
    QVERIFY(p.page.grid().cellView(QPoint(1, 0)).label.contains(QStringLiteral("接收卡：11")));
    // This text colour is the one the test expects for port 2's cells.
    QCOMPARE(p.page.grid().cellView(QPoint(1, 0)).textColour, QStringLiteral("#8A2BE2"));
}

void tst_ScreenConnectPage::goBackAndUndoPort()
{
    Page p;
    p.setGrid(4, 1);
    p.useBnc(1);
    p.click(0, 0);
    p.click(1, 0);
    // Combo index 2 makes port 3 current, so the last two clicks go to another port.
    p.page.findChild<QComboBox *>(QStringLiteral("comboBox_BNCNum"))->setCurrentIndex(2);
    p.click(2, 0);
    p.click(3, 0);
    // Go back takes the last click of all, whichever port it went to.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Fallback"))->click();
    // Go back removed only the last click, cell (3, 0); cell (2, 0) is still on port 3.
    QCOMPARE(p.cells(3), QVector<QPoint>{QPoint(2, 0)});
    // Undo the current port (3) leaves port 1 alone.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_UndoCurrentBNC"))->click();
    QVERIFY(p.cells(3).isEmpty());
    QCOMPARE(p.cells(1), (QVector<QPoint>{QPoint(0, 0), QPoint(1, 0)}));
    // Reset all clears every output without asking, since no message box is logged.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_ResetAll"))->click();
    QVERIFY(p.cells(1).isEmpty());
    QVERIFY(p.dialogs.texts.isEmpty());
}

void tst_ScreenConnectPage::saveThenLoadRestoresEveryOutput()
{
    QTemporaryDir dir;
    Page a;
    a.path = dir.filePath(QStringLiteral("wall.ini"));
    // A non-default origin and card size, so the loaded file must carry the geometry fields as
    // well as the cells.
    a.setGrid(4, 2, 1920, 64, 256, 128);
    // Clicks are spread over HDMI output 0 and BNC ports 2 and 4, with a start number of 5 on port
    // 4, so every kind of saved data is used.
    a.click(3, 1);
    a.click(0, 0);
    a.useBnc(2);
    a.click(1, 1);
    a.click(2, 1);
    a.useBnc(4);
    a.click(1, 0);
    emit a.page.startNumDialog()->ChangeStartNum(5);
    // Saves to a.path through the chooser; the empty message list shows that the save raised no
    // error box.
    a.page.SlotSavaToFile();
    QVERIFY2(a.dialogs.texts.isEmpty(), qPrintable(a.dialogs.texts.join('\n')));

    // A second, fresh page, so the comparison below proves that everything came from the file and
    // not from leftover state.
    Page b;
    b.path = a.path;
    b.page.SlotLoadFromFile();
    QVERIFY2(b.dialogs.texts.isEmpty(), qPrintable(b.dialogs.texts.join('\n')));
    // Every output is compared, including those with no cells, so an output wrongly filled on load
    // would fail too.
    for (int output = 0; output < StandardScreen::kOutputs; ++output)
        QCOMPARE(b.cells(output), a.cells(output));
    QCOMPARE(b.page.grid().screen().startNumbers, a.page.grid().screen().startNumbers);
    QCOMPARE(b.page.findChild<QLineEdit *>(QStringLiteral("lineEdit_CoordX2"))->text(), QStringLiteral("1920"));
    QCOMPARE(b.page.table()->columnCount(), 4);
    QCOMPARE(b.page.table()->rowCount(), 2);
}

void tst_ScreenConnectPage::badFileLeavesPageAsItWas()
{
    QTemporaryDir dir;
    Page p;
    p.setGrid(3, 2);
    p.click(1, 1);
    p.path = dir.filePath(QStringLiteral("bad.ini"));
    QFile f(p.path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A zero card width makes the file invalid; the load must report it once and change nothing.
    f.write("[StdScreen]\nCoordX=0\nCoordY=0\nRecCardColumns=3\nRecCardRows=2\nRecCardWidth=0\nRecCardHeight=64\n"
            "CoordXList=0\nCoordYList=0\n");
    f.close();
    p.page.SlotLoadFromFile();
    QCOMPARE(p.dialogs.texts.size(), 1);
    // The single cell clicked before the bad load is still cabled, so the page was not cleared
    // before the file was checked.
    QCOMPARE(p.cells(0), QVector<QPoint>{QPoint(1, 1)});
    QCOMPARE(p.page.findChild<QLineEdit *>(QStringLiteral("lineEdit_ReceiveCardColumn2"))->text(), QStringLiteral("3"));

    // An empty answer to the file dialog does nothing at all.
    p.path.clear();
    p.page.SlotLoadFromFile();
    p.page.SlotSavaToFile();
    // The count is still 1: neither the empty-path load nor the empty-path save raised a box.
    QCOMPARE(p.dialogs.texts.size(), 1);
}

void tst_ScreenConnectPage::hdmiSendBuildsFramesAndSharesCount()
{
    Page p;
    // A 3 x 2 grid at origin (1920, 0) with 256 x 128 cards.
    p.setGrid(3, 2, 1920, 0, 256, 128);
    QSignalSpy sent(&p.page, &ScreenConnect::Send);
    QSignalSpy reset(&p.page, &ScreenConnect::ResetConnectCardCount);
    QSignalSpy box(&p.page, &ScreenConnect::SetBoxPara);

    // Nothing clicked: a warning and no frame.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    // With no cell cabled, Send raises this error and emits nothing.
    QCOMPARE(p.dialogs.texts, QStringList{QStringLiteral("屏体连接配置数据有误！")});
    QCOMPARE(sent.count(), 0);

    p.click(2, 0);
    p.click(1, 1);
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    QCOMPARE(sent.count(), 1);
    QString error;
    // The emitted frame list must equal what ScreenFrames::hdmi builds from the page's own layout.
    QCOMPARE(sent.at(0).at(0).toStringList(), ScreenFrames::hdmi(p.page.grid().layout(true), &error));
    QVERIFY(sent.at(0).at(0).toStringList().first().endsWith(QStringLiteral("8007")));
    QCOMPARE(reset.count(), 1);
    // The connected count becomes the number of cabled cells, 2, and ResetConnectCardCount fires
    // once with it.
    QCOMPARE(p.page.connectedCardCount(), 2);
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.at(0).at(0).toInt(), 2); // rows
    QCOMPARE(box.at(0).at(1).toInt(), 3); // columns
    // Points come back as (row, column) in click order: the click at column 2, row 0 gives
    // QPoint(0, 2).
    QCOMPARE(p.page.connectedCells(), (QVector<QPoint>{QPoint(0, 2), QPoint(1, 1)}));
}

void tst_ScreenConnectPage::simpleScreenSendsBncTables()
{
    Page p;
    // Switching the radio button switches the page to the simple screen, which screenKind must
    // report.
    p.page.findChild<QRadioButton *>(QStringLiteral("radioButton_SimpleScreen"))->setChecked(true);
    QCOMPARE(p.page.screenKind(), ScreenKind::Simple);
    auto *columns = p.page.findChild<QLineEdit *>(QStringLiteral("lineEdit_ReceiveCardColumn1"));
    auto *rows = p.page.findChild<QLineEdit *>(QStringLiteral("lineEdit_ReceiveCardRow1"));
    columns->setText(QStringLiteral("3"));
    // Emitted by hand, as in setGrid, so the page reads the new count.
    emit columns->editingFinished();
    rows->setText(QStringLiteral("2"));
    emit rows->editingFinished();
    QSignalSpy vectors(&p.page, &ScreenConnect::ScrConCfgSend);
    QSignalSpy sent(&p.page, &ScreenConnect::Send);
    QSignalSpy wh(&p.page, &ScreenConnect::UpdateWH);
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    QVERIFY2(p.dialogs.texts.isEmpty(), qPrintable(p.dialogs.texts.join('\n')));
    QCOMPARE(vectors.count(), 1);
    QCOMPARE(wh.count(), 1);
    // The whole 3 x 2 wall on port 1, pattern 0; ports 2..4 get no frames.
    const QVector<int> port1 = vectors.at(0).at(0).value<QVector<int>>();
    // The whole 3 x 2 wall, six cards, goes to port 1, each card taking kBncRecordSize values.
    QCOMPARE(port1.size(), 6 * ScreenFrames::kBncRecordSize);
    QCOMPARE(vectors.at(0).at(4).value<QVector<int>>().size(), 48);
    QCOMPARE(sent.count(), 1);
    const QStringList frames = sent.at(0).at(0).toStringList();
    QCOMPARE(frames.size(), 4);
    for (const QString &f : frames)
        QCOMPARE(f.mid(14, 2), QStringLiteral("01"));

    // The advanced setting: an area's port taken by another area swaps them.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_AdvancedSet"))->click();
    p.page.findChild<QComboBox *>(QStringLiteral("comboBox_AreaBNCNum1"))->setCurrentIndex(2);
    // Area 1 takes port 3 (index 2), and area 3, which held port 3, is given area 1's old port 1
    // (index 0).
    QCOMPARE(p.page.findChild<QComboBox *>(QStringLiteral("comboBox_AreaBNCNum3"))->currentIndex(), 0);
    // A bad field is named, nothing goes out.
    columns->setText(QStringLiteral("x"));
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(p.dialogs.texts.size(), 1);
    QVERIFY(p.dialogs.texts.first().contains(QStringLiteral("x")));
}

void tst_ScreenConnectPage::complexScreenRules()
{
    Page p;
    p.page.findChild<QRadioButton *>(QStringLiteral("radioButton_ComplexScreen"))->setChecked(true);
    auto add = [&p](const QStringList &v) {
        // Emits the dialog's Add signal directly, so the page's own checks are tested without the
        // dialog's field checks in front of them.
        emit p.page.cardDialog()->Add(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    };
    add({"1", "1", "1", "0", "0", "128", "64"});
    add({"1", "1", "3", "128", "0", "128", "64"});
    // A second card 3 is refused as a duplicate, so the table keeps two rows.
    add({"1", "1", "3", "256", "0", "128", "64"});
    QCOMPARE(p.dialogs.texts, QStringList{ComplexScreen::duplicateText()});
    QCOMPARE(p.page.complexTable()->rowCount(), 2);

    QSignalSpy sent(&p.page, &ScreenConnect::Send);
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    // Card numbers 1 and 3 leave a gap, so Send is refused with this message.
    QCOMPARE(p.dialogs.texts.last(), QStringLiteral("复杂显示屏连接配置接收卡编号不连续！"));
    QCOMPARE(sent.count(), 0);

    // Edit the second row into card 2: the numbers run and the tables go out.
    p.page.complexTable()->selectRow(1);
    // Edit applies to the selected row, row 1; column 2 is the receive-card number, which becomes
    // 2, so the numbers run 1, 2 and Send goes ahead.
    emit p.page.cardDialog()->Edit("1", "1", "2", "128", "0", "128", "64");
    QCOMPARE(p.page.complexTable()->item(1, 2)->text(), QStringLiteral("2"));
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Send"))->click();
    QCOMPARE(sent.count(), 1);

    // Delete asks first; No keeps the row.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Delete"))->click();
    QCOMPARE(p.dialogs.texts.last(), QStringLiteral("确定删除这一行数据？\n\n"));
    QCOMPARE(p.dialogs.titles.last(), QStringLiteral("删除确认"));
    // The question was answered false, so Delete kept both rows.
    QCOMPARE(p.page.complexTable()->rowCount(), 2);
    p.dialogs.answer = true;
    // With the answer now true, Clear asks its own question and then empties the table.
    p.page.findChild<QPushButton *>(QStringLiteral("pushButton_Clear"))->click();
    QCOMPARE(p.dialogs.titles.last(), QStringLiteral("清除确认"));
    QCOMPARE(p.page.complexTable()->rowCount(), 0);
}

void tst_ScreenConnectPage::productTypeRelabels()
{
    Page p;
    auto *update = p.page.findChild<QPushButton *>(QStringLiteral("pushButton_UpdateRecCardSize"));
    QCOMPARE(update->text(), QStringLiteral("更新板卡大小"));
    // The page starts in HDMI mode, where the port combo box is disabled.
    QVERIFY(!p.page.findChild<QComboBox *>(QStringLiteral("comboBox_BNCNum"))->isEnabled());
    p.page.SLOTSetProdType(PROD_TYPE_BNC);
    QCOMPARE(update->text(), QStringLiteral("更新接收卡大小"));
    QCOMPARE(p.page.findChild<QLabel *>(QStringLiteral("label_SimpleNote"))->text(),
             QStringLiteral("说明： 单张发送卡的矩形屏，且每张接收卡带载相同。"));
    // After the switch to BNC the page no longer reports HDMI mode.
    QVERIFY(!p.page.hdmiMode());
}

void tst_ScreenConnectPage::pictureOfTheCurrentLayout()
{
    QTemporaryDir dir;
    Page p;
    p.setGrid(4, 3);
    p.path = dir.filePath(QStringLiteral("wall.svg"));
    auto *button = p.page.findChild<QPushButton *>(QStringLiteral("pushButton_SavePicture"));
    // Nothing laid out yet: said so, no file.
    button->click();
    // With nothing cabled, the export raises one message and writes no file.
    QCOMPARE(p.dialogs.texts.size(), 1);
    QVERIFY(!QFile::exists(p.path));
    p.click(1, 0);
    p.click(2, 2);
    button->click();
    // Still one message: the export after two clicks succeeded silently.
    QCOMPARE(p.dialogs.texts.size(), 1);
    QFile svg(p.path);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    // The SVG must carry the label of the second cabled card.
    QVERIFY(text.contains(QStringLiteral("板卡：2")));
}

// The page sends its layout to the simulated chain through the engine; a fresh page reads it
// back into the same cells in the same order.
void tst_ScreenConnectPage::hdmiLayoutComesBackIntoFreshPage()
{
    const int cards = 4;
    // A simulated chain of four HDMI boards, matching the connected-board count given to the
    // engine and the page.
    SimChain::Config config;
    config.boards = cards;
    config.product = SimChain::Product::Hdmi;
    SimLink link(config);
    link.open(QStringLiteral("sim"));
    ScriptedPrompter prompter;
    CommandEngine engine;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    // Shortens the engine's waits so the full send and read-back finish quickly.
    engine.setTimeScale(0.01);
    engine.context().productType = 0;
    engine.context().connectedBoardCount = cards;
    engine.context().configPageShown = true;
    // These context fields and the connected flag let the engine run the command lists as if the
    // hardware were up and the page shown.
    engine.setSystemConnected(true);

    Page a;
    a.setGrid(3, 2, 1920, 64, 256, 128);
    a.page.setConnectedCardCount(cards);
    // A deliberately scattered click order; the fresh page must read the cells back in this same
    // order, not sorted.
    const QVector<QPoint> order{QPoint(2, 1), QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)};
    for (const QPoint &c : order)
        a.click(c.x(), c.y());
    connect(&a.page, &ScreenConnect::Send, &engine, &CommandEngine::SendCommand);
    // One spy serves both lists; each wait returns on the next listFinished emission.
    QSignalSpy finished(&engine, &CommandEngine::listFinished);
    a.page.HDMIScrConSetSend();
    QVERIFY(finished.wait(20000));

    Page b;
    b.page.setConnectedCardCount(cards);
    connect(&b.page, &ScreenConnect::Send, &engine, &CommandEngine::SendCommand);
    // The read-back result is delivered to page b only, so b's cells can come from nowhere but the
    // chain.
    connect(&engine, &CommandEngine::ReadScrConnectFromHardware, &b.page, &ScreenConnect::SlotReadScrConnectFromHardware);
    b.page.SlotReadFromHardware();
    QVERIFY(finished.wait(20000));
    QVERIFY2(b.dialogs.texts.isEmpty(), qPrintable(b.dialogs.texts.join('\n')));
    // Neither page b nor the engine's prompter raised any message during the read-back.
    QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('\n')));
    QCOMPARE(b.cells(0), order);
    QCOMPARE(b.page.findChild<QLineEdit *>(QStringLiteral("lineEdit_CoordX2"))->text(), QStringLiteral("1920"));
    QCOMPARE(b.page.findChild<QSpinBox *>(QStringLiteral("spinBox_ReceiveCardWidth2"))->value(), 256);
    QCOMPARE(b.page.table()->columnCount(), 3);
}

QTEST_MAIN(tst_ScreenConnectPage)
#include "tst_ScreenConnectPage.moc"
