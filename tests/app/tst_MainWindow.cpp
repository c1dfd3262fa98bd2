/*
 * Tests the main window's menu dispatch, page switching, titles, password-gated modes, language
 * switching and external program launching with Qt Test. init() builds a fresh MainWindow for each
 * test with link startup off. It swaps the window's message boxes and program starts for scripted
 * fakes that record into the fixture's lists, and cleanup() destroys the window again.
 * initTestCase turns on QStandardPaths test mode and points the program directory at a temporary
 * directory, so settings and files such as the user manual live there. Tests then check the
 * recorded boxes, started programs, opened paths, current page and title.
 */
#include <QtTest>

#include "MainWindow.h"
#include "adjust/DisplayAdjust.h"
#include "adjust/DisplayAdjustDialog.h"
#include "adjust/GammaAdjust.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "screen/ScrConnectTable.h"
#include "screen/ScreenConnect.h"
#include "ProgramLauncher.h"
#include "settings/ExternalPrograms.h"
#include "StatusBarDialog.h"
#include "common/Dialogs.h"
#include "maker/MenuBar.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "settings/PasswordSetting.h"
#include "settings/TranslatorSet.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QRadioButton>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// One recorded box: its kind, its title and its text, which for a password prompt is the prompt
// label.
struct Shown
{
    QString kind, title, text;
};

// Records every box into log in call order. question always answers no. password takes the next
// queued answer, and an empty queue counts as a cancel.
class ScriptedDialogs : public Dialogs
{
public:
    // Both pointers point at fixture members that the window does not own, so they must outlive
    // the window that holds these dialogs.
    QList<Shown> *log;
    QStringList *passwords; // next answers; "<cancel>" cancels
    ScriptedDialogs(QList<Shown> *l, QStringList *p) : log(l), passwords(p) {}
    void warning(QWidget *, const QString &t, const QString &x) override { log->append({"warning", t, x}); }
    void critical(QWidget *, const QString &t, const QString &x) override { log->append({"critical", t, x}); }
    void information(QWidget *, const QString &t, const QString &x) override { log->append({"information", t, x}); }
    bool question(QWidget *, const QString &t, const QString &x) override
    {
        log->append({"question", t, x});
        return false;
    }
    QString password(QWidget *, const QString &title, const QString &label, bool *ok) override
    {
        log->append({"password", title, label});
        // With the queue holding {"wrong"}, the first prompt returns "wrong" with ok true. The
        // next finds the queue empty and returns a null string with ok false.
        const QString answer = passwords->isEmpty() ? QStringLiteral("<cancel>") : passwords->takeFirst();
        *ok = answer != QLatin1String("<cancel>");
        return *ok ? answer : QString();
    }
};

// No program is installed.
class MissingLauncher : public ProgramLauncher
{
public:
    // QFAIL records a failure and returns, so any attempt to start a program fails the current
    // test.
    void start(const QString &) override { QFAIL("nothing may start"); }
    // Returns a null string for every name, so the window finds nothing to run.
    QString locate(const QString &) const override { return QString(); }
};

// Records what the window asks to start or open without running anything.
class FakeLauncher : public ProgramLauncher
{
public:
    QStringList *started;
    QStringList *opened;
    FakeLauncher(QStringList *s, QStringList *o) : started(s), opened(o) {}
    // The command is recorded exactly as given, so tests can compare a default name or a registry
    // path.
    void start(const QString &program) override { started->append(program); }
    // Every program is there.
    QString locate(const QString &program) const override { return program; }
    // Always reports success, so the window takes its success path and shows no box.
    bool open(const QString &path) override
    {
        opened->append(path);
        return true;
    }
};

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuDispatch_data();
    void menuDispatch();
    void menuBarDialogEntries_data();
    void menuBarDialogEntries();
    void screenConnectChildrenFollowProductType();
    void titleNamesThePageShown();
    void languageMenuShowsActiveLanguage();
    void screenConnectPageIsWired();
    void displayAdjustPageIsWired();
    void passwordModes_data();
    void passwordModes();
    void developerModeAsksOnlyOnce();
    void passwordIsNeverStoredInClear();
    void languageRestart();
    void activeLanguageDoesNothing();
    void userManual();
    void programThatCannotStartIsReported();
    void externalProgramResolution_data();
    void externalProgramResolution();
    void externalProgramFromTheSetting();
    void englishCatalogueTranslatesMenus();

private:
    // Held by pointer so cleanup() can destroy it after each test, while the lists its fakes write
    // into are still alive.
    std::unique_ptr<MainWindow> m_window;
    QList<Shown> m_shown;
    QStringList m_passwords, m_started, m_opened;
    // Serves as the program directory for the whole run; it is removed when the fixture is
    // destroyed.
    QTemporaryDir m_programDir;
};

void tst_MainWindow::initTestCase()
{
    // Must be on before any settings path is resolved, so the tests never touch the real user
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    // Registers the compiled resources by name, which is needed when they are built into a static
    // library.
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
    // Registered by name so QSignalSpy can store the PROD_TYPE argument of SetProdType.
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    QVERIFY(m_programDir.isValid());
    // Set once before any window is built, since every init() constructs one.
    AppPaths::setProgramDirOverride(m_programDir.path());
}

void tst_MainWindow::init()
{
    // Clears settings from the previous test, such as the password hash, the language and program
    // paths.
    AppSettings::registry()->clear();
    // Every test starts in Chinese, because several tests switch to English.
    Language::setEnglish(false);
    m_shown.clear();
    m_passwords.clear();
    m_started.clear();
    m_opened.clear();
    MainWindow::StartOptions options;
    options.startLinks = false; // links have their own test; no server or port scan here
    m_window = std::make_unique<MainWindow>(options);
    // Installed before the test acts; the window takes ownership of both fakes.
    m_window->setDialogs(std::make_unique<ScriptedDialogs>(&m_shown, &m_passwords));
    m_window->setLauncher(std::make_unique<FakeLauncher>(&m_started, &m_opened));
}

void tst_MainWindow::cleanup()
{
    m_window.reset();
}

using Page = MainWindow::Page;
// Lets Page serve as a QTest data column and as a QFETCH type.
Q_DECLARE_METATYPE(MainWindow::Page)

void tst_MainWindow::menuDispatch_data()
{
    // A sub index of -1 clicks the main entry itself. An empty program means nothing may start.
    QTest::addColumn<int>("mainIndex");
    QTest::addColumn<int>("subIndex");
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("program");

    QTest::newRow("reconnect") << 0 << 0 << 0 << Page::System << "系统连接" << "";
    QTest::newRow("serial settings") << 0 << 1 << 0 << Page::System << "串口设置" << "";
    QTest::newRow("system, no sub") << 0 << -1 << 0 << Page::System << "系统" << "";
    // The only row expected to emit SetChildDlgMode, with the child index picking the board
    // dialog.
    QTest::newRow("screen connection, board") << 1 << 0 << 2 << Page::ScreenConnect << "板卡" << "";
    QTest::newRow("display configuration") << 1 << 1 << 0 << Page::DisplayConfig << "显示屏配置" << "";
    QTest::newRow("display adjustment") << 1 << 2 << 0 << Page::DisplayAdjust << "显示屏调节" << "";
    QTest::newRow("seams") << 1 << 3 << 0 << Page::SeamAdjust << "亮暗线调节" << "";
    QTest::newRow("calibration") << 1 << 4 << 0 << Page::Calibration << "校正配置" << "";
    QTest::newRow("stored images") << 2 << 0 << 0 << Page::StoredImage << "预存画面" << "";
    QTest::newRow("hardware info") << 2 << 1 << 0 << Page::HardwareInfo << "硬件信息" << "";
    QTest::newRow("fpga upgrade") << 2 << 2 << 0 << Page::FpgaUpgrade << "FPGA程序升级" << "";
    QTest::newRow("mcu upgrade") << 2 << 3 << 0 << Page::McuUpgrade << "MCU程序升级" << "";
    QTest::newRow("test tool") << 3 << 0 << 0 << Page::System << "系统" << "TestTool.exe";
    QTest::newRow("calculator") << 3 << 1 << 0 << Page::System << "系统" << "calc";
    QTest::newRow("user login") << 4 << 0 << 0 << Page::System << "系统" << "";
    // The language entries and the password-gated entry 6,2 are left out here, because they need
    // scripted answers or a restart and have their own tests.
    QTest::newRow("command view") << 6 << 1 << 0 << Page::CommandView << "指令查看" << "";
    QTest::newRow("view position") << 6 << 3 << 0 << Page::System << "系统" << "ShowPos.exe";
}

void tst_MainWindow::menuDispatch()
{
    QFETCH(int, mainIndex);
    QFETCH(int, subIndex);
    QFETCH(int, childIndex);
    QFETCH(Page, page);
    QFETCH(QString, title);
    QFETCH(QString, program);

    // The spy is created before dispatch so that an emission made inside SlotClickedMenu is
    // counted.
    QSignalSpy childMode(m_window.get(), &MainWindow::SetChildDlgMode);
    m_window->SlotClickedMenu(mainIndex, subIndex, childIndex);
    QCOMPARE(m_window->currentPage(), page);
    QCOMPARE(m_window->titleText(), title);
    // For the "calculator" row m_started must equal {"calc"}, because FakeLauncher::locate hands
    // the name back unchanged.
    QCOMPARE(m_started, program.isEmpty() ? QStringList() : QStringList{program});
    QCOMPARE(childMode.count(), mainIndex == 1 && subIndex == 0 ? 1 : 0);
    // User login says it is not in this version; every other entry shows no box.
    QCOMPARE(m_shown.size(), mainIndex == 4 ? 1 : 0);
}

// The one-argument SlotClickedMenu takes a flat entry index. The child column gives the expected
// SetChildDlgMode argument, with -1 where no check is made.
void tst_MainWindow::menuBarDialogEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("program");
    QTest::newRow("0 sending card") << 0 << Page::ScreenConnect << 1 << "";
    QTest::newRow("1 board") << 1 << Page::ScreenConnect << 2 << "";
    QTest::newRow("2 configuration") << 2 << Page::DisplayConfig << -1 << "";
    QTest::newRow("3 seams") << 3 << Page::SeamAdjust << -1 << "";
    QTest::newRow("4 adjustment") << 4 << Page::DisplayAdjust << -1 << "";
    QTest::newRow("5 hardware") << 5 << Page::HardwareInfo << -1 << "";
    QTest::newRow("6 test tool") << 6 << Page::System << -1 << "TestTool.exe";
}

void tst_MainWindow::menuBarDialogEntries()
{
    QFETCH(int, entry);
    QFETCH(Page, page);
    QFETCH(int, child);
    QFETCH(QString, program);
    QSignalSpy childMode(m_window.get(), &MainWindow::SetChildDlgMode);
    m_window->SlotClickedMenu(entry);
    QCOMPARE(m_window->currentPage(), page);
    // Only the two screen-connection rows have a positive child, so only they check the signal and
    // the page's size limit.
    if (child > 0) {
        QCOMPARE(childMode.count(), 1);
        // The first argument of the first emission is the child dialog index.
        QCOMPARE(childMode.at(0).at(0).toInt(), child);
        // Laid out in the window by its layout, not fixed at a size taller than a laptop's screen.
        QCOMPARE(m_window->page(Page::ScreenConnect)->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    QCOMPARE(m_started, program.isEmpty() ? QStringList() : QStringList{program});
}

void tst_MainWindow::screenConnectChildrenFollowProductType()
{
    MenuBar *bar = m_window->menuBar();
    QCOMPARE(bar->childTexts(1, 0), QStringList({"发送卡", "板卡"}));
    QSignalSpy prodSpy(m_window.get(), &MainWindow::SetProdType);
    // Moving to the hardware info page first shows that changing the product type returns the
    // window to the System page.
    m_window->SlotClickedMenu(2, 1, 0);
    m_window->SlotSetProdType(PROD_TYPE_BNC);
    QCOMPARE(bar->childTexts(1, 0), QStringList({"发送卡", "接收卡"}));
    // Counts only the switch to BNC, since the switch back comes after this check.
    QCOMPARE(prodSpy.count(), 1);
    QCOMPARE(m_window->currentPage(), Page::System);
    m_window->SlotSetProdType(PROD_TYPE_HDMI);
    QCOMPARE(bar->childTexts(1, 0), QStringList({"发送卡", "板卡"}));

    // A title set by index carries two leading spaces, unlike the titles set by menu clicks.
    m_window->SlotSetTitle(0);
    QCOMPARE(m_window->titleText(), QStringLiteral("  接收卡"));
    m_window->SlotSetTitle(1);
    QCOMPARE(m_window->titleText(), QStringLiteral("  出厂设置"));
}

// The screen page shares the card count with detection both ways, follows the product type,
// and makes the engine hand it the read-back values while it is shown.
void tst_MainWindow::titleNamesThePageShown()
{
    // Pages reached other than by their menu entry name themselves.
    m_window->SlotClickedMenu(2, 1, 0);
    // Firmware upgrade index 0 opens the MCU upgrade page.
    m_window->SlotFirmwareUpgrade(0);
    QCOMPARE(m_window->currentPage(), Page::McuUpgrade);
    QCOMPARE(m_window->titleText(), QStringLiteral("MCU程序升级"));
    m_window->SlotClickedMenu(0, -1, 0);
    m_window->page(Page::System)->findChild<QPushButton *>(QStringLiteral("pushButton_ScreenAdjust"))->click();
    QCOMPARE(m_window->titleText(), QStringLiteral("显示屏调节"));

    // An entry that shows no page leaves the title to the page still shown, even when it fails.
    m_window->setLauncher(std::make_unique<MissingLauncher>());
    // The calculator finds no program, so nothing starts. User login shows its notice, and factory
    // mode rejects the queued wrong password. None of the three may change the page or the title.
    m_window->SlotClickedMenu(3, 1, 0);
    m_window->SlotClickedMenu(4, 0, 0);
    m_passwords << QStringLiteral("wrong");
    m_window->SlotClickedMenu(6, 2, 0);
    // Still the page opened by the button on the System page.
    QCOMPARE(m_window->currentPage(), Page::DisplayAdjust);
    QCOMPARE(m_window->titleText(), QStringLiteral("显示屏调节"));
}

void tst_MainWindow::languageMenuShowsActiveLanguage()
{
    // Each language builds its own window, because the checked action is chosen when the menus are
    // made.
    for (bool english : {false, true}) {
        Language::setEnglish(english);
        MainWindow::StartOptions options;
        options.startLinks = false;
        MainWindow window(options);
        // Menu actions carry the object name menuAction_<main>_<sub>, so 5_0 and 5_1 are the two
        // language entries.
        QAction *chinese = window.findChild<QAction *>(QStringLiteral("menuAction_5_0"));
        QAction *englishAction = window.findChild<QAction *>(QStringLiteral("menuAction_5_1"));
        QVERIFY(chinese && englishAction && chinese->isCheckable() && englishAction->isCheckable());
        QCOMPARE(chinese->isChecked(), !english);
        QCOMPARE(englishAction->isChecked(), english);
        QVERIFY(chinese->actionGroup() && chinese->actionGroup()->isExclusive());
    }
    Language::setEnglish(false);
}

void tst_MainWindow::screenConnectPageIsWired()
{
    auto *page = qobject_cast<ScreenConnect *>(m_window->page(Page::ScreenConnect));
    QVERIFY(page);
    // A new window starts in the HDMI product type.
    QVERIFY(page->hdmiMode());
    m_window->SlotSetProdType(PROD_TYPE_BNC);
    QVERIFY(!page->hdmiMode());
    m_window->SlotSetProdType(PROD_TYPE_HDMI);

    // Detector to page: setting the count on the detector shows on the page.
    m_window->detector()->setConnectedBoardCount(3);
    QCOMPARE(page->connectedCardCount(), 3);

    // The window is shown so that opening the page can mark it as shown in the engine context.
    m_window->show();
    m_window->SlotClickedMenu(1);
    QVERIFY(m_window->engine()->context().configPageShown);
    auto *columns = page->findChild<QLineEdit *>(QStringLiteral("lineEdit_ReceiveCardColumn2"));
    // Page to detector: columns set to 2, a table cell clicked and a send give a count of 1,
    // replacing the 3 set above, in both the detector and the engine context.
    columns->setText(QStringLiteral("2"));
    emit columns->editingFinished();
    emit page->table()->itemClicked(page->table()->item(0, 1));
    page->HDMIScrConSetSend();
    QCOMPARE(m_window->detector()->connectedBoardCount(), 1);
    QCOMPARE(m_window->engine()->context().connectedBoardCount, 1);

    // Leaving the page clears the engine's shown flag again.
    m_window->SlotClickedMenu(2, 1, 0);
    QVERIFY(!m_window->engine()->context().configPageShown);
}

// One display adjustment page for the one screen; remote brightness reaches it.
void tst_MainWindow::displayAdjustPageIsWired()
{
    auto *dialog = qobject_cast<DisplayAdjustDialog *>(m_window->page(Page::DisplayAdjust));
    QVERIFY(dialog);
    QCOMPARE(dialog->pages().size(), 1);
    QSignalSpy ack(dialog->pages().first(), &DisplayAdjust::SetBrightAdjACK);
    emit m_window->TcpSendBright(120);
    QCOMPARE(ack.count(), 1);
    // The remote brightness reaches the page's model unchanged.
    QCOMPARE(dialog->pages().first()->model().brightness, 120);

    // The custom table button opens the gamma page; its parameters go out through the display page.
    m_window->show();
    // The window must be shown before the gamma window can report itself visible.
    dialog->pages().first()->on_CusGamTableButton_clicked();
    QVERIFY(m_window->gammaAdjust()->isVisible());
    QSignalSpy sent(dialog, &DisplayAdjustDialog::Send);
    emit m_window->gammaAdjust()->SendCusGam(0, 0, 255, 0, 65535, 22, 2);
    QCOMPARE(sent.count(), 1);
    // Checks characters 6 to 9 of the first string in the first Send argument.
    QCOMPARE(sent.at(0).at(0).toStringList().first().mid(6, 4), QStringLiteral("0102"));
}

void tst_MainWindow::passwordModes_data()
{
    QTest::addColumn<QString>("how");      // factory | debug | developer
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("promptTitle");
    QTest::addColumn<QString>("message");  // expected warning text, empty for none
    QTest::addColumn<bool>("entered");

    // All three routes take the same password. The wrong rows differ only by a trailing space or
    // by case, so the match is exact. A cancelled factory prompt shows nothing more, while a
    // cancelled developer prompt also shows a failure warning.
    QTest::newRow("factory ok") << "factory" << "qmrtk" << "进入工厂模式" << "" << true;
    QTest::newRow("factory wrong") << "factory" << "qmrtk " << "进入工厂模式" << "密码错误!" << false;
    QTest::newRow("factory cancel") << "factory" << "<cancel>" << "进入工厂模式" << "" << false;
    QTest::newRow("debug ok") << "debug" << "qmrtk" << "进入工厂模式" << "" << true;
    QTest::newRow("debug wrong") << "debug" << "QMRTK" << "进入工厂模式" << "密码错误!" << false;
    QTest::newRow("developer ok") << "developer" << "qmrtk" << "进入开发者模式" << "" << true;
    QTest::newRow("developer wrong") << "developer" << "x" << "进入开发者模式" << "密码错误!" << false;
    QTest::newRow("developer cancel") << "developer" << "<cancel>" << "进入开发者模式" << "进入开发者模式失败!" << false;
}

void tst_MainWindow::passwordModes()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(QString, promptTitle);
    QFETCH(QString, message);
    QFETCH(bool, entered);

    // Queued first, because the prompt is answered inside the call that triggers it.
    m_passwords << answer;
    QSignalSpy modes(m_window.get(), &MainWindow::modeEntered);
    if (how == "factory")
        m_window->SlotClickedMenu(6, 2, 0);
    else if (how == "debug")
        m_window->on_action_DebugMode_triggered();
    else
        m_window->SlotClickedMenu(7);

    // The password prompt must always be the first box recorded.
    QVERIFY(!m_shown.isEmpty());
    QCOMPARE(m_shown.at(0).kind, QStringLiteral("password"));
    QCOMPARE(m_shown.at(0).title, promptTitle);
    QCOMPARE(m_shown.at(0).text, QStringLiteral("请输入密码："));
    if (message.isEmpty()) {
        QCOMPARE(m_shown.size(), 1);
    } else {
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(m_shown.at(1).title, QStringLiteral("警告"));
        QCOMPARE(m_shown.at(1).text, message);
    }
    QCOMPARE(modes.count(), entered ? 1 : 0);
    // A rejected or cancelled attempt leaves the window on the System page.
    if (!entered) {
        QCOMPARE(m_window->currentPage(), Page::System);
        return;
    }
    // modeEntered carries the route's name, the same string as the how column.
    QCOMPARE(modes.at(0).at(0).toString(), how);
    if (how == "factory") {
        QCOMPARE(m_window->currentPage(), Page::DisplayConfig);
        // Takes the first tab widget on the configuration page and expects its current tab to be
        // the factory settings tab.
        auto *factoryTab = m_window->page(Page::DisplayConfig)->findChild<QTabWidget *>();
        QVERIFY(factoryTab && factoryTab->tabText(factoryTab->currentIndex()) == QStringLiteral("出厂设置"));
        QVERIFY(m_window->statusBarDialog()->factoryMode());
    } else if (how == "debug") {
        QVERIFY(m_window->statusBarDialog()->debugMode());
        // The debug dialog is looked up by object name among the window's children.
        auto *dlg = m_window->findChild<QDialog *>(QStringLiteral("DebugInfoDialog"));
        QVERIFY(dlg && dlg->isVisible());
    } else {
        QCOMPARE(m_window->currentPage(), Page::DeveloperOptions);
        QVERIFY(m_window->developerMode());
    }
}

// Only one answer is queued, so a second prompt would record a second box and count as a cancel.
// The single recorded box shows that no second prompt appeared.
void tst_MainWindow::developerModeAsksOnlyOnce()
{
    m_passwords << "qmrtk";
    m_window->SlotClickedMenu(7);
    m_window->SlotClickedMenu(1, 1, 0);
    m_window->SlotClickedMenu(7);
    QCOMPARE(m_window->currentPage(), Page::DeveloperOptions);
    QCOMPARE(m_shown.size(), 1);
}

void tst_MainWindow::passwordIsNeverStoredInClear()
{
    PasswordSetting::set(QStringLiteral("n3w-Secret"));
    QVERIFY(PasswordSetting::verify(QStringLiteral("n3w-Secret")));
    QVERIFY(!PasswordSetting::verify(QStringLiteral("qmrtk")));
    auto s = AppSettings::registry();
    // Writes the settings to disk so the raw file bytes can be searched.
    s->sync();
    QFile file(s->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(!stored.contains("n3w-Secret"));
    QVERIFY(stored.contains("PasswordHash"));
    // After a reset the default password verifies again.
    PasswordSetting::reset();
    QVERIFY(PasswordSetting::verify(QStringLiteral("qmrtk")));
}

void tst_MainWindow::languageRestart()
{
    QSignalSpy restart(m_window.get(), &MainWindow::restartRequested);
    // The language switch ends the application's event loop with the restart code, so it is queued
    // to run inside exec(), whose return value is that code.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->SlotClickedMenu(5, 1, 0); });
    const int code = qApp->exec();
    QCOMPARE(code, Language::kRestartCode);
    QCOMPARE(restart.count(), 1);
    QVERIFY(AppSettings::englishSelected());
    // The choice is stored as the string "true" under Translator/Translator.
    QCOMPARE(AppSettings::registry()->value("Translator/Translator").toString(), QStringLiteral("true"));
    QVERIFY(Language::isEnglish());

    // And back to Chinese.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->SlotClickedMenu(5, 0, 0); });
    QCOMPARE(qApp->exec(), Language::kRestartCode);
    QCOMPARE(AppSettings::registry()->value("Translator/Translator").toString(), QStringLiteral("false"));
}

void tst_MainWindow::activeLanguageDoesNothing()
{
    QSignalSpy restart(m_window.get(), &MainWindow::restartRequested);
    // Picking the active language neither asks for a restart nor writes the setting.
    m_window->SlotClickedMenu(5, 0, 0); // Chinese while Chinese
    QCOMPARE(restart.count(), 0);
    QVERIFY(!AppSettings::registry()->contains("Translator/Translator"));
    // Changes the active language directly, without building a new window.
    Language::setEnglish(true);
    m_window->SlotClickedMenu(5, 1, 0); // English while English
    QCOMPARE(restart.count(), 0);
}

void tst_MainWindow::userManual()
{
    // Before the manual exists, a warning is shown and nothing is opened.
    m_window->SlotClickedMenu(6, 0, 0);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).title, QStringLiteral("警告"));
    QCOMPARE(m_shown.at(0).text, QStringLiteral("用户文档不存在！"));
    QVERIFY(m_opened.isEmpty());

    // QSaveFile writes to a temporary file and moves it into place on commit, so the manual
    // appears complete in the overridden program directory.
    QSaveFile manual(AppPaths::userManualFile());
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    QVERIFY(manual.commit());
    m_shown.clear();
    // Flat entry 8 opens the same manual as entry 6,0.
    m_window->SlotClickedMenu(8);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(m_opened, QStringList{AppPaths::userManualFile()});
    // Removed so the next test again finds no manual.
    QFile::remove(AppPaths::userManualFile());
}

void tst_MainWindow::programThatCannotStartIsReported()
{
    // The real launcher: a program that does not exist here must not fail silently.
    m_window->setLauncher(std::make_unique<ProgramLauncher>());
    m_window->SlotClickedMenu(3, 0, 0);
    // QTRY_COMPARE runs the event loop until its timeout, so a warning posted after the call
    // returns is still seen.
    QTRY_COMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).kind, QStringLiteral("warning"));
    // The program and the setting to fix, not the system's own words.
    const QString text = m_shown.at(0).text;
    // The message must name the program and the setting key, and must not contain the system's
    // execvp wording.
    QVERIFY2(text.contains(QStringLiteral("TestTool.exe")) && text.contains(QStringLiteral("Programs/TestTool"))
                 && !text.contains(QStringLiteral("execvp")),
             qPrintable(text));
}

void tst_MainWindow::externalProgramResolution_data()
{
    using P = ExternalPrograms::Program;
    // The program enum is stored as an int and cast back in the test.
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("runs");
    QTest::newRow("calc there") << int(P::Calculator) << "calc" << QStringList{"calc", "kcalc"} << "/bin/calc";
    // When "calc" is not installed, kcalc is chosen over xcalc.
    QTest::newRow("desktop calculator") << int(P::Calculator) << "calc" << QStringList{"xcalc", "kcalc"}
                                        << "/bin/kcalc";
    QTest::newRow("no calculator") << int(P::Calculator) << "calc" << QStringList{"TestTool.exe"} << "";
    // A configured path that is not found gives no result, even though xcalc is installed.
    QTest::newRow("set calculator missing") << int(P::Calculator) << "/opt/mycalc" << QStringList{"xcalc"} << "";
    QTest::newRow("test tool") << int(P::TestTool) << "TestTool.exe" << QStringList{"TestTool.exe"}
                               << "/bin/TestTool.exe";
    // Only the calculator falls back to other names.
    QTest::newRow("no fallback for others") << int(P::ShowPosition) << "ShowPos.exe" << QStringList{"xcalc"} << "";
}

void tst_MainWindow::externalProgramResolution()
{
    QFETCH(int, program);
    QFETCH(QString, command);
    QFETCH(QStringList, installed);
    QFETCH(QString, runs);
    // Maps each installed name to /bin/<name> and any other name to a null string.
    auto find = [&installed](const QString &name) {
        return installed.contains(name) ? QStringLiteral("/bin/") + name : QString();
    };
    QCOMPARE(ExternalPrograms::resolve(ExternalPrograms::Program(program), command, find), runs);
}

void tst_MainWindow::externalProgramFromTheSetting()
{
    // A path set in the registry is what runs; blank means the default name.
    AppSettings::registry()->setValue(QStringLiteral("Programs/ShowPos"), QStringLiteral("/opt/tools/ShowPos"));
    // A value of only spaces counts as blank, so the default TestTool.exe runs.
    AppSettings::registry()->setValue(QStringLiteral("Programs/TestTool"), QStringLiteral("  "));
    m_window->SlotClickedMenu(6, 3, 0);
    m_window->SlotClickedMenu(3, 0, 0);
    // Programs are recorded in click order, the position viewer first.
    QCOMPARE(m_started, (QStringList{"/opt/tools/ShowPos", "TestTool.exe"}));
    // Removes the whole Programs group, leaving the registry as the test found it.
    AppSettings::registry()->remove(QStringLiteral("Programs"));
}

void tst_MainWindow::englishCatalogueTranslatesMenus()
{
    // The catalogue is installed before the window is built, so the texts made in its constructor
    // are translated. It is removed right after, and the window keeps its English texts.
    TranslatorSet translators;
    QVERIFY(translators.load());
    translators.install();
    MainWindow::StartOptions options;
    options.startLinks = false;
    MainWindow english(options);
    translators.remove();
    MenuBar *bar = english.menuBar();
    QCOMPARE(bar->itemText(0, -1, 0), QStringLiteral("System"));
    QCOMPARE(bar->itemText(5, 1, 0), QStringLiteral("English"));
    QCOMPARE(bar->itemText(1, 0, 2), QStringLiteral("Board"));
    // The strip as a restart into English builds it: link choices and where frames go.
    StatusBarDialog *status = english.statusBarDialog();
    QCOMPARE(status->findChild<QRadioButton *>(QStringLiteral("radioButton_Serial"))->text(),
             QStringLiteral("Serial port:"));
    QCOMPARE(status->findChild<QRadioButton *>(QStringLiteral("radioButton_Network"))->text(),
             QStringLiteral("Network port:"));
    // The board selection starts on the entry for all boards.
    QCOMPARE(status->boardSelection()->currentText(), QStringLiteral("All"));
}

// QTEST_MAIN creates the QApplication that the widgets and qApp->exec() need, then runs every
// private slot in order.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
