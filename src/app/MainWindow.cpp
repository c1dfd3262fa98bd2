/*
 * Builds the main window from top to bottom. At the top sit the menu bar and the version label,
 * then the page title, then the side menu beside a scrollable page stack, then the outcome line
 * and the status strip. The constructor runs in a fixed order. It reads the product type before
 * buildMenus, builds the pages and actions, and hands the engine to the outcome line once
 * setUpEngine has made it. showPage switches the stack and updates the title, the previous page
 * and the engine's upgrade flag. setDialogs passes a new set of message boxes to every page that
 * holds one.
 */
#include "MainWindow.h"

#include "maker/MenuBar.h"
#include "MenuBarDialog.h"
#include "PageOutcomeLine.h"
#include "ProgramLauncher.h"
#include "maker/QtGui.h"
#include "StatusBarDialog.h"
#include "common/WindowPrompter.h"
#include "calibration/LightDarkLineAdjustDialog.h"
#include "calibration/ScreenCalibration.h"
#include "engine/CommandEngine.h"
#include "common/Dialogs.h"
#include "adjust/DisplayAdjustDialog.h"
#include "adjust/GammaAdjust.h"
#include "common/CurrentPageStack.h"
#include "common/PlaceholderPage.h"
#include "screen/ScreenConnect.h"
#include "cardconfig/DataPackageManage.h"
#include "cardconfig/XSPPZForm.h"
#include "screen/StoredImagePage.h"
#include "cardconfig/ZNSXForm.h"
#include "detect/DeveloperOptionsPage.h"
#include "detect/HardwareInfoPage.h"
#include "link/CommandViewPage.h"
#include "upgrade/FPGAUpgradeDlg.h"
#include "upgrade/MCUUpgradeDlg.h"
#include "protocol/FrameCodec.h"
#include "settings/AppSettings.h"
#include "settings/TranslatorSet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The text of the version label in the top bar.
const char *const MainWindow::kVersionText = "TarvoKRM Plenar V1.0.0.13";


// Uses default StartOptions, so the links start after construction.
MainWindow::MainWindow(QWidget *parent) : MainWindow(StartOptions(), parent) {}

MainWindow::MainWindow(const StartOptions &options, QWidget *parent)
    : QMainWindow(parent), m_dialogs(std::make_unique<Dialogs>()), m_launcher(std::make_unique<ProgramLauncher>()),
      m_options(options)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("TarvoKRM"));
    // The skin applies to the whole application, not only to this window.
    qApp->setStyleSheet(QtGui().readSkin());
    // Replaces the launcher made in the initialiser list, so that its failedToStart signal is
    // connected here.
    setLauncher(std::make_unique<ProgramLauncher>());

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QWidget(central);
    top->setObjectName(QStringLiteral("widgetTopBar"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(8, 4, 8, 4);
    m_menuBar = new MenuBar(top);
    m_version = new QLabel(QString::fromLatin1(kVersionText), top);
    m_version->setObjectName(QStringLiteral("labelVersion"));
    topLayout->addWidget(m_menuBar, 1);
    topLayout->addWidget(m_version);
    outer->addWidget(top);

    m_title = new QLabel(central);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    outer->addWidget(m_title);

    auto *middle = new QHBoxLayout;
    m_menuBarDialog = new MenuBarDialog(central);
    middle->addWidget(m_menuBarDialog);
    m_scroll = new QScrollArea(central);
    m_scroll->setObjectName(QStringLiteral("scrollAreaPages"));
    m_scroll->setWidgetResizable(true);
    // Created without a parent; setWidget gives the scroll area ownership of it.
    m_stack = new CurrentPageStack;
    m_stack->setObjectName(QStringLiteral("stackedWidgetPages"));
    m_scroll->setWidget(m_stack);
    middle->addWidget(m_scroll, 1);
    outer->addLayout(middle, 1);
    // Must exist before buildPages, which registers most pages with it.
    m_outcome = new PageOutcomeLine(m_stack, central);
    outer->addWidget(m_outcome);

    m_statusBar = new StatusBarDialog(central);
    outer->addWidget(m_statusBar);
    // The type the user chose last time; menus, pages and the engine are built for it.
    m_prodType = AppSettings::productType();
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    // buildMenus reads m_prodType to label the screen-connect children, so the product type has to
    // be set first.
    buildMenus();
    buildPages();
    setUpSmartSettingPage();
    buildActions();

    // qOverload picks the three-argument slot, because the slot name is overloaded.
    connect(m_menuBar, &MenuBar::ClickedMenu, this, qOverload<int, int, int>(&MainWindow::SlotClickedMenu));
    connect(m_menuBarDialog, &MenuBarDialog::SendClickedMenu, this, qOverload<int>(&MainWindow::SlotClickedMenu));
    connect(m_statusBar, &StatusBarDialog::SysReConnect, this, &MainWindow::on_action_Reconnect_triggered);
    connect(m_statusBar, &StatusBarDialog::ChkDebugMode, this, &MainWindow::SlotChkDebugMode);
    connect(this, &MainWindow::CloseDebugMode, m_statusBar, &StatusBarDialog::CloseDebugMode);

    setUpEngine();
    // m_engine is null until setUpEngine has run.
    m_outcome->setEngine(m_engine);
    connect(m_statusBar, &StatusBarDialog::prodTypeChosen, this, &MainWindow::SlotSetProdType);
    connect(this, &MainWindow::SetProdType, m_statusBar, &StatusBarDialog::setProdType);
    // Brings the status strip's product choice in line with the stored type.
    emit SetProdType(m_prodType);
    showPage(Page::System);
    // The status strip shows the current connection state from the start.
    showConnectionState();
    // After the constructor, so a warning about the server or the device host file is shown
    // over a finished window (and goes to the message boxes the caller installed).
    if (m_options.startLinks)
        QTimer::singleShot(0, this, &MainWindow::startLinks);
}

MainWindow::~MainWindow()
{
    // Pages tell the window when they are hidden; let that happen while the window and its
    // engine are still whole, not from QWidget's teardown of the children.
    hide();
    // The window stops listening to pages before QWidget deletes them.
    for (QWidget *page : qAsConst(m_pages))
        page->disconnect(this);
}

void MainWindow::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
    // These pointers are set by buildPages, which the constructor runs, so none of them is null
    // here. The pages receive a raw pointer, and the window keeps ownership.
    m_mcuUpgrade->setDialogs(m_dialogs.get());
    m_fpgaUpgrade->setDialogs(m_dialogs.get());
    m_displayConfig->setDialogs(m_dialogs.get());
    m_smartSetting->setDialogs(m_dialogs.get());
    m_displayAdjust->setDialogs(m_dialogs.get());
    m_gammaAdjust->setDialogs(m_dialogs.get());
    m_screenConnect->setDialogs(m_dialogs.get());
    m_screenCalibration->setDialogs(m_dialogs.get());
    m_seamAdjust->setDialogs(m_dialogs.get());
    // Every page that was given the old boxes gets the new ones: the old ones are gone.
    if (auto *packages = qobject_cast<DataPackageManage *>(m_pages.value(Page::DataPackage)))
        packages->setDialogs(m_dialogs.get());
    // qobject_cast yields null when the page is missing or of another type, and the page is then
    // skipped.
    if (auto *images = qobject_cast<StoredImagePage *>(m_pages.value(Page::StoredImage)))
        images->setDialogs(m_dialogs.get());
}

void MainWindow::setLauncher(std::unique_ptr<ProgramLauncher> launcher)
{
    m_launcher = std::move(launcher);
    // The system's own reason ("execvp: ...") helps no user; the setting to fix does.
    connect(m_launcher.get(), &ProgramLauncher::failedToStart, this, [this](const QString &program) {
        // A program started without a registered key reports an empty setting key.
        reportProgramMissing(program, m_programKeys.value(program));
    });
}

void MainWindow::buildMenus()
{
    // pageTitle and setExclusiveChoice use positions in this list (5 for language, 6 for help), so
    // reordering entries must update them.
    m_menuBar->setEntries({
        {tr("系统"), {tr("重新连接"), tr("串口设置")}},
        {tr("配置"), {tr("显示屏连接"), tr("显示屏配置"), tr("显示屏调节"), tr("亮暗线调节"), tr("校正配置"), tr("智能设置")}},
        {tr("工具"), {tr("预存画面"), tr("硬件信息"), tr("FPGA程序升级"), tr("MCU程序升级")}},
        {tr("插件"), {tr("测试工具"), tr("计算器")}},
        {tr("用户"), {tr("用户登录")}},
        {tr("语言"), {tr("中文"), tr("英文")}},
        {tr("帮助"), {tr("用户文档"), tr("指令查看"), tr("调试模式"), tr("查看位置")}},
        {tr("退出"), {}},
    });
    // The language menu has one entry checked: the second for English, otherwise the first.
    m_menuBar->setExclusiveChoice(5, Language::isEnglish() ? 1 : 0);
    rebuildScreenConnectChildren();
}

void MainWindow::rebuildScreenConnectChildren()
{
    // The second child's label depends on the product type, so a type change must rebuild it.
    const QString second = m_prodType == PROD_TYPE_HDMI ? tr("板卡") : tr("接收卡");
    m_menuBar->setChildren(1, 0, {tr("发送卡"), second});
    m_menuBarDialog->setScreenConnectTexts(tr("发送卡"), second);
}

QWidget *MainWindow::buildSystemPage()
{
    auto *pageWidget = new QWidget;
    auto *layout = new QVBoxLayout(pageWidget);
    auto *heading = new QLabel(tr("系统"), pageWidget);
    layout->addWidget(heading);
    // Each row pairs an object name, a label and a slot, so adding a button takes one row.
    const struct {
        const char *name;
        QString text;
        void (MainWindow::*slot)();
    } buttons[] = {
        {"pushButton_SystemConnect", tr("系统连接"), &MainWindow::on_pushButton_SystemConnect_clicked},
        {"pushButton_DataManage", tr("数据包管理"), &MainWindow::on_pushButton_DataManage_clicked},
        {"pushButton_ScreenConfig", tr("显示屏配置"), &MainWindow::on_pushButton_ScreenConfig_clicked},
        {"pushButton_ScreenAdjust", tr("显示屏调节"), &MainWindow::on_pushButton_ScreenAdjust_clicked},
        {"pushButton_ScreenCal", tr("校正配置"), &MainWindow::on_pushButton_ScreenCal_clicked},
        {"pushButton_WallBackup", tr("备份整屏"), &MainWindow::on_pushButton_WallBackup_clicked},
        {"pushButton_WallRestore", tr("恢复整屏"), &MainWindow::on_pushButton_WallRestore_clicked},
    };
    auto *row = new QHBoxLayout;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, pageWidget);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setMinimumSize(140, 90);
        // Connects straight to the member-function pointer from the table.
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return pageWidget;
}

void MainWindow::addPage(Page p, QWidget *w)
{
    // An unnamed page takes its enum key as its name, so Page::HardwareInfo becomes
    // "HardwareInfo".
    w->setObjectName(w->objectName().isEmpty() ? QString::fromLatin1(QMetaEnum::fromType<Page>().valueToKey(int(p)))
                                               : w->objectName());
    // Inserting a page a second time for the same key would replace the map entry but leave the
    // old widget in the stack.
    m_pages.insert(p, w);
    m_stack->addWidget(w);
}

void MainWindow::buildPages()
{
    addPage(Page::System, buildSystemPage());
    m_screenConnect = new ScreenConnect;
    addPage(Page::ScreenConnect, m_screenConnect);
    m_displayConfig = new XSPPZForm;
    addPage(Page::DisplayConfig, m_displayConfig);
    m_smartSetting = new ZNSXForm;
    addPage(Page::SmartSetting, m_smartSetting);
    m_displayAdjust = new DisplayAdjustDialog;
    addPage(Page::DisplayAdjust, m_displayAdjust);
    // Embedded as a page rather than opened as a window.
    m_seamAdjust = new LightDarkLineAdjustDialog;
    // Widget flags make it an embedded child instead of a separate window.
    m_seamAdjust->setWindowFlags(Qt::Widget);
    addPage(Page::SeamAdjust, m_seamAdjust);
    m_screenCalibration = new ScreenCalibration;
    addPage(Page::Calibration, m_screenCalibration);
    // No member points to this page; it is reached through m_pages and qobject_cast.
    addPage(Page::StoredImage, new StoredImagePage);
    m_hardwareInfo = new HardwareInfoPage;
    addPage(Page::HardwareInfo, m_hardwareInfo);
    m_fpgaUpgrade = new FPGAUpgradeDlg;
    addPage(Page::FpgaUpgrade, m_fpgaUpgrade);
    m_mcuUpgrade = new MCUUpgradeDlg;
    addPage(Page::McuUpgrade, m_mcuUpgrade);
    m_commandView = new CommandViewPage;
    addPage(Page::CommandView, m_commandView);
    auto *developer = new DeveloperOptionsPage;
    connect(developer, &DeveloperOptionsPage::GetCardCount, this, &MainWindow::GetCardCount);
    addPage(Page::DeveloperOptions, developer);
    auto *dataPackage = new DataPackageManage;
    dataPackage->SetDataPackScrollAreaSize(400, 420);
    addPage(Page::DataPackage, dataPackage);
    // Pages that say the outcome of their lists themselves are not watched.
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        // Every page except these four is passed to watch.
        if (it.key() != Page::DisplayConfig && it.key() != Page::Calibration && it.key() != Page::FpgaUpgrade
            && it.key() != Page::McuUpgrade)
            m_outcome->watch(it.value());
    }
}

void MainWindow::buildActions()
{
    const struct {
        const char *name;
        QString text;
        void (MainWindow::*slot)();
    } actions[] = {
        {"action_SerPortSet", tr("串口设置"), &MainWindow::on_action_SerPortSet_triggered},
        {"action_Reconnect", tr("重新连接"), &MainWindow::on_action_Reconnect_triggered},
        {"action_TestTool", tr("测试工具"), &MainWindow::on_action_TestTool_triggered},
        {"action_Counter", tr("计算器"), &MainWindow::on_action_Counter_triggered},
        {"action_DebugMode", tr("调试模式"), &MainWindow::on_action_DebugMode_triggered},
        {"action_FactoryMode", tr("工厂模式"), &MainWindow::on_action_FactoryMode_triggered},
        {"action_DisplayAdjust", tr("显示屏调节"), &MainWindow::on_action_DisplayAdjust_triggered},
        {"action_FPGAUpgrade", tr("FPGA程序升级"), &MainWindow::on_action_FPGAUpgrade_triggered},
        {"action_MCUUpgrade", tr("MCU程序升级"), &MainWindow::on_action_MCUUpgrade_triggered},
        {"action_Calibration", tr("校正配置"), &MainWindow::on_action_Calibration_triggered},
        {"action_MultiscreenManagement", tr("多屏组合"), &MainWindow::on_action_MultiscreenManagement_triggered},
        {"action_StoredImage", tr("预存画面"), &MainWindow::on_action_StoredImage_triggered},
        {"actionIoDetail", tr("指令查看"), &MainWindow::on_actionIoDetail_triggered},
        {"action_LedConfig", tr("显示屏配置"), &MainWindow::on_action_LedConfig_triggered},
    };
    // Each action is added to the window so its shortcut works without a menu.
    for (const auto &a : actions) {
        auto *action = new QAction(a.text, this);
        action->setObjectName(QString::fromLatin1(a.name));
        connect(action, &QAction::triggered, this, a.slot);
        addAction(action);
    }
    // No menu entry leads to the debug information dialog (Help's entry enters factory mode), so
    // the action gets a key of its own; it still asks for the password.
    findChild<QAction *>(QStringLiteral("action_DebugMode"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
}

MainWindow::Page MainWindow::currentPage() const
{
    // A widget that is not in the map falls back to System.
    return m_pages.key(m_stack->currentWidget(), Page::System);
}

QString MainWindow::titleText() const
{
    return m_title->text();
}

QString MainWindow::pageTitle(Page p) const
{
    switch (p) {
    case Page::System:
        // Titles come from the menu entries at their buildMenus positions, so they follow the
        // current language's texts.
        return m_menuBar->itemText(0, -1, 0);
    case Page::ScreenConnect:
        return m_menuBar->itemText(1, 0, 0);
    case Page::DisplayConfig:
        return m_menuBar->itemText(1, 1, 0);
    case Page::DisplayAdjust:
        return m_menuBar->itemText(1, 2, 0);
    case Page::SeamAdjust:
        return m_menuBar->itemText(1, 3, 0);
    case Page::Calibration:
        return m_menuBar->itemText(1, 4, 0);
    case Page::SmartSetting:
        return m_menuBar->itemText(1, 5, 0);
    case Page::StoredImage:
        return m_menuBar->itemText(2, 0, 0);
    case Page::HardwareInfo:
        return m_menuBar->itemText(2, 1, 0);
    case Page::FpgaUpgrade:
        return m_menuBar->itemText(2, 2, 0);
    case Page::McuUpgrade:
        return m_menuBar->itemText(2, 3, 0);
    case Page::CommandView:
        return m_menuBar->itemText(6, 1, 0);
    case Page::DeveloperOptions:
        // Pages without a menu entry name themselves.
        return tr("开发者选项");
    case Page::DataPackage:
        return tr("数据包管理");
    }
    // Reached only for a value outside the enum, which gives an empty title.
    return QString();
}

void MainWindow::showPage(Page p, const QString &title)
{
    QWidget *w = m_pages.value(p);
    // An unknown page changes nothing, not even the title.
    if (!w)
        return;
    m_title->setText(title.isEmpty() ? pageTitle(p) : title);
    // Recorded only on a real change, so showing the same page again keeps the earlier previous
    // page.
    if (m_stack->currentWidget() != w)
        m_previousPage = currentPage();
    m_stack->setCurrentWidget(w);
    // The product name is read again each time, so the page reflects the configuration loaded
    // since it was last shown.
    if (p == Page::Calibration)
        m_screenCalibration->setProductName(productName());
    if (p == Page::SeamAdjust)
        m_seamAdjust->setProductName(productName());
    // Set on every page change: true on the two upgrade pages, false everywhere else.
    if (m_engine)
        m_engine->context().upgradeDialogOpen = p == Page::FpgaUpgrade || p == Page::McuUpgrade;
}

QString MainWindow::ByteArray2String(const QByteArray &bytes) const
{
    // Uses the same text form as the frame codec.
    return FrameCodec::bytesToText(bytes);
}
