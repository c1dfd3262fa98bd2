// Menu dispatch, password-guarded modes, language and plug-in programs of the main window.
#include "MainWindow.h"

#include "maker/MenuBar.h"
#include "ProgramLauncher.h"
#include "StatusBarDialog.h"
#include "common/Dialogs.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "settings/ExternalPrograms.h"
#include "settings/PasswordSetting.h"
#include "settings/TranslatorSet.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// Routes the main window's menu clicks to pages, external programs, dialogs and password-guarded
// modes. The three-index SlotClickedMenu maps (main, sub, child) indices onto showPage calls or
// actions. The single-index overload maps indices 0 to 8 onto a shorter set of the same targets.
// Program entries resolve an executable through ExternalPrograms and the launcher, and a program
// that cannot be found names the setting to fill in. Factory and developer modes pass askPassword
// first and announce themselves with modeEntered. A language change stores the choice and ends the
// event loop with the restart code.
Q_LOGGING_CATEGORY(lcApp, "krm.app", QtWarningMsg)

void MainWindow::resetScrollAndGeometry()
{
    // Both bars go back to the origin so a newly shown page opens at its top-left corner rather
    // than at the previous page's scroll offset.
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    // Pages are laid out in the window by their layouts, not sized to the screen.
}

void MainWindow::SlotClickedMenu(int MainMenuIndex, int SubMenuIndex, int ChildMenuIndex)
{
    // Reset before any page switch, so every menu click starts from an unscrolled view.
    resetScrollAndGeometry();
    qCDebug(lcApp) << "MainMenuIndex:" << MainMenuIndex << "SubMenuIndex:" << SubMenuIndex;
    // The title names the page shown: an entry that starts a program, asks for a password
    // or does nothing leaves the page behind it, and its title, as they were.
    const QString title = m_menuBar->itemText(MainMenuIndex, SubMenuIndex, ChildMenuIndex);
    // The main entry is marked in the menu bar, and all three indices go out through
    // SetDisplayMenu before the switch acts on them.
    m_menuBar->select(MainMenuIndex);
    emit SetDisplayMenu(MainMenuIndex, SubMenuIndex, ChildMenuIndex);

    switch (MainMenuIndex) {
    case 0:
        // The System page is shown first, so the reconnect or serial-port dialog opens over it.
        // Any other sub index only shows the page.
        showPage(Page::System, title);
        if (SubMenuIndex == 0)
            on_action_Reconnect_triggered();
        else if (SubMenuIndex == 1)
            on_action_SerPortSet_triggered();
        break;
    case 1: {
        // Indexed by SubMenuIndex. The range check below keeps values such as -1 or 6 from reading
        // outside the six entries.
        static const Page configPages[] = {Page::ScreenConnect, Page::DisplayConfig, Page::DisplayAdjust,
                                           Page::SeamAdjust, Page::Calibration, Page::SmartSetting};
        if (SubMenuIndex < 0 || SubMenuIndex > 5)
            break;
        showPage(configPages[SubMenuIndex], title);
        // Only the first configuration entry has child modes. For example, child 2 gives
        // SetChildDlgMode(2). Child 0 shows the page without setting a mode.
        if (SubMenuIndex == 0 && ChildMenuIndex > 0)
            emit SetChildDlgMode(ChildMenuIndex);
        break;
    }
    case 2: {
        // Same pattern over four entries. Sub indices outside 0 to 3 do nothing.
        static const Page toolPages[] = {Page::StoredImage, Page::HardwareInfo, Page::FpgaUpgrade, Page::McuUpgrade};
        if (SubMenuIndex >= 0 && SubMenuIndex <= 3)
            showPage(toolPages[SubMenuIndex], title);
        break;
    }
    case 3:
        // Program entries switch no page; startProgram takes the enum value as an int.
        if (SubMenuIndex == 0)
            startProgram(int(ExternalPrograms::Program::TestTool));
        else if (SubMenuIndex == 1)
            startProgram(int(ExternalPrograms::Program::Calculator));
        break;
    case 4:
        // User login is not part of this version; the entry says so instead of doing nothing.
        m_dialogs->information(this, tr("用户登录"), tr("此版本不提供用户登录。"));
        break;
    case 5:
        // Sub 1 selects English and sub 0 the other language. Other sub indices are ignored.
        if (SubMenuIndex == 0 || SubMenuIndex == 1)
            chooseLanguage(SubMenuIndex == 1);
        break;
    case 6:
        if (SubMenuIndex == 0)
            openUserManual();
        else if (SubMenuIndex == 1)
            showPage(Page::CommandView, title);
        else if (SubMenuIndex == 2)
            on_action_FactoryMode_triggered();
        else if (SubMenuIndex == 3)
            startProgram(int(ExternalPrograms::Program::ShowPosition));
        break;
    case 7:
        // Closing the main window is the exit entry.
        close();
        break;
    default:
        break;
    }
}

// Pages shown here get showPage's default title, except for the two screen-connection entries.
void MainWindow::SlotClickedMenu(int MainMenuIndex)
{
    resetScrollAndGeometry();
    switch (MainMenuIndex) {
    case 0:
    case 1: {
        // Indices 0 and 1 both open the screen connection page, with child modes 1 and 2. The
        // title is read from menu entry (1, 0, child), the same entry the three-index overload
        // uses for that mode.
        const int child = MainMenuIndex + 1;
        showPage(Page::ScreenConnect, m_menuBar->itemText(1, 0, child));
        emit SetChildDlgMode(child);
        break;
    }
    case 2:
        showPage(Page::DisplayConfig);
        break;
    case 3:
        showPage(Page::SeamAdjust);
        break;
    case 4:
        showPage(Page::DisplayAdjust);
        break;
    case 5:
        showPage(Page::HardwareInfo);
        break;
    case 6:
        startProgram(int(ExternalPrograms::Program::TestTool));
        break;
    case 7:
        // enterDeveloperMode handles the password itself, so this entry needs no guard here.
        enterDeveloperMode();
        break;
    case 8:
        openUserManual();
        break;
    default:
        break;
    }
}

void MainWindow::SlotSetProdType(PROD_TYPE ProdType)
{
    m_prodType = ProdType;
    // Remembered for the next start and for krmctl, which treats the system the same way.
    AppSettings::setProductType(ProdType);
    emit SetProdType(ProdType);
    qCDebug(lcApp) << "CrtProdType:" << int(ProdType);
    // Main index 0 with sub -1 shows the System page without reconnecting or opening the
    // serial-port dialog, because neither sub branch matches -1.
    SlotClickedMenu(0, -1, 0);
    // Called after SetProdType has gone out, so the rebuild runs once receivers have the new type.
    rebuildScreenConnectChildren();
}

void MainWindow::SlotSetTitle(int type)
{
    // Types other than 0 and 1 leave the title as it was.
    if (type == 0)
        m_title->setText(tr("  接收卡"));
    else if (type == 1)
        m_title->setText(tr("  出厂设置"));
}

void MainWindow::SlotChkDebugMode(bool checked)
{
    // Only logs; the checked state changes nothing else.
    qCDebug(lcApp) << "debug mode checked:" << checked;
}


void MainWindow::startProgram(int which)
{
    using namespace ExternalPrograms;
    const Program program = Program(which);
    // The configured command name is turned into an executable by resolve, using the launcher's
    // locate as its lookup. An empty result means it was not found.
    const QString command = ExternalPrograms::command(program);
    const QString executable =
        resolve(program, command, [this](const QString &name) { return m_launcher->locate(name); });
    if (executable.isEmpty()) {
        reportProgramMissing(command, settingKey(program));
        return;
    }
    // Records which setting key the started executable came from, keyed by its resolved path.
    // Starting the same program again overwrites its entry.
    m_programKeys.insert(executable, settingKey(program));
    m_launcher->start(executable);
}

void MainWindow::reportProgramMissing(const QString &command, const QString &key)
{
    m_dialogs->warning(this, tr("警告"),
                       tr("无法启动程序“%1”：找不到该程序。\n请在设置 %2 中填写它的完整路径。").arg(command, key));
}

void MainWindow::openUserManual()
{
    const QString path = AppPaths::userManualFile();
    // Checked before opening, so a missing manual gets its own message and the launcher is never
    // asked to open a missing path.
    if (!QFileInfo::exists(path)) {
        m_dialogs->warning(this, tr("警告"), tr("用户文档不存在！"));
        return;
    }
    if (!m_launcher->open(path))
        m_dialogs->warning(this, tr("警告"), tr("无法打开用户文档：%1").arg(QDir::toNativeSeparators(path)));
}

void MainWindow::chooseLanguage(bool english)
{
    // Choosing the language already active returns early, which avoids a needless restart.
    if (Language::isEnglish() == english)
        return; // the active language: nothing to do
    Language::setEnglish(english);
    AppSettings::setEnglishSelected(english);
    // The signal goes out while the event loop still runs. QCoreApplication::exit then makes
    // exec() return Language::kRestartCode.
    emit restartRequested();
    QCoreApplication::exit(Language::kRestartCode);
}

bool MainWindow::askPassword(const QString &title, bool *cancelled)
{
    bool ok = false;
    // ok is false when the dialog is dismissed without confirming.
    const QString entered = m_dialogs->password(this, title, tr("请输入密码："), &ok);
    // cancelled reports only the dialog outcome, so a wrong password leaves it false. The
    // wrong-password warning is shown here, so callers need not show one.
    if (cancelled)
        *cancelled = !ok;
    if (!ok)
        return false;
    if (PasswordSetting::verify(entered))
        return true;
    m_dialogs->warning(this, tr("警告"), tr("密码错误!"));
    return false;
}

void MainWindow::on_action_FactoryMode_triggered()
{
    if (askPassword(tr("进入工厂模式")))
        enterFactoryMode();
}

void MainWindow::enterFactoryMode()
{
    // The flag and the status bar are set before modeEntered, so anything reacting to the signal
    // already sees factory mode.
    m_factoryMode = true;
    m_statusBar->SetFactoryMode();
    // The factory page is the configuration page's factory tab, opened by the mode signal.
    emit modeEntered(QStringLiteral("factory"));
    showPage(Page::DisplayConfig);
}

void MainWindow::on_action_DebugMode_triggered()
{
    if (askPassword(tr("进入工厂模式")))
        enterDebugMode();
}

void MainWindow::enterDebugMode()
{
    m_statusBar->SetDebugMode();
    // The dialog is built on the first entry and parented to the window. Later entries only show
    // and raise the same instance.
    if (!m_debugInfo) {
        auto *dlg = new QDialog(this);
        dlg->setObjectName(QStringLiteral("DebugInfoDialog"));
        dlg->setWindowTitle(tr("调试信息"));
        auto *layout = new QVBoxLayout(dlg);
        layout->addWidget(new QLabel(tr("调试信息"), dlg));
        auto *monitor = new QPushButton(tr("串口监视"), dlg);
        monitor->setObjectName(QStringLiteral("pushButton_SerialMonitor"));
        connect(monitor, &QPushButton::clicked, this, &MainWindow::showSerialPortMonitor);
        layout->addWidget(monitor);
        m_debugInfo = dlg;
    }
    m_debugInfo->show();
    m_debugInfo->raise();
    // Debug mode keeps no flag, so each entry emits modeEntered("debug") again.
    emit modeEntered(QStringLiteral("debug"));
}

void MainWindow::enterDeveloperMode()
{
    // The password is asked once per run. After m_developerMode is set, later calls go straight to
    // the page.
    if (!m_developerMode) {
        bool cancelled = false;
        if (!askPassword(tr("进入开发者模式"), &cancelled)) {
            // Only a cancel gets this message; a wrong password has already been warned about in
            // askPassword.
            if (cancelled)
                m_dialogs->warning(this, tr("警告"), tr("进入开发者模式失败!"));
            return;
        }
        m_developerMode = true;
        emit modeEntered(QStringLiteral("developer"));
    }
    showPage(Page::DeveloperOptions);
}

void MainWindow::on_action_TestTool_triggered()
{
    startProgram(int(ExternalPrograms::Program::TestTool));
}

void MainWindow::on_action_Counter_triggered()
{
    startProgram(int(ExternalPrograms::Program::Calculator));
}

void MainWindow::on_action_DisplayAdjust_triggered()
{
    showPage(Page::DisplayAdjust);
}

void MainWindow::on_action_FPGAUpgrade_triggered()
{
    showPage(Page::FpgaUpgrade);
}

void MainWindow::on_action_MCUUpgrade_triggered()
{
    showPage(Page::McuUpgrade);
}

void MainWindow::on_action_Calibration_triggered()
{
    showPage(Page::Calibration);
}

void MainWindow::on_action_MultiscreenManagement_triggered()
{
    showPage(Page::ScreenConnect);
}

void MainWindow::on_action_StoredImage_triggered()
{
    showPage(Page::StoredImage);
}

void MainWindow::on_actionIoDetail_triggered()
{
    showPage(Page::CommandView);
}

void MainWindow::on_action_LedConfig_triggered()
{
    showPage(Page::DisplayConfig);
}

void MainWindow::on_pushButton_SystemConnect_clicked()
{
    showPage(Page::System);
    // Same effect as main menu 0, sub 0: the System page, then a reconnect.
    on_action_Reconnect_triggered();
}

void MainWindow::on_pushButton_DataManage_clicked()
{
    showPage(Page::DataPackage);
}

void MainWindow::on_pushButton_ScreenConfig_clicked()
{
    showPage(Page::DisplayConfig);
}

void MainWindow::on_pushButton_ScreenAdjust_clicked()
{
    showPage(Page::DisplayAdjust);
}

void MainWindow::on_pushButton_ScreenCal_clicked()
{
    showPage(Page::Calibration);
}
