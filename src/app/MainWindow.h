#pragma once

#include <functional>

#include "engine/ListOutcome.h"
#include "model/ProdType.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

#include <memory>

class CommandEngine;
class ConnectionState;
class DemoSimulator;
class CommandViewPage;
class Dialogs;
class HardwareInfoPage;
class MenuBar;
class NetworkLink;
class QSerialPort;
class SerialLink;
class SerialPortMonitor;
class SerialSetDialog;
class SystemDetector;
class WaitDialog;
class XSPPZForm;
class ZNSXForm;
class XSPPZDialog;
class ISetSettings;
class DisplayAdjustDialog;
class GammaAdjust;
class ScreenConnect;
class ScreenCalibration;
class LightDarkLineAdjustDialog;
class MeterSession;
class FPGAUpgradeDlg;
class MCUUpgradeDlg;
class UpgradeRunner;
class UpgradeDialogBase;
class WindowPrompter;
class MenuBarDialog;
class QLabel;
class QScrollArea;
class QStackedWidget;
class StatusBarDialog;
class ProgramLauncher;
class PageOutcomeLine;

// The one top-level window: menu bar, page stack, status strip. It wires pages, links and the
// command engine together and holds no protocol logic itself.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum class Page {
        System, ScreenConnect, DisplayConfig, DisplayAdjust, SeamAdjust, Calibration, StoredImage,
        HardwareInfo, FpgaUpgrade, McuUpgrade, CommandView, DeveloperOptions, DataPackage, SmartSetting,
    };
    Q_ENUM(Page)

    static const char *const kVersionText;

    struct StartOptions
    {
        bool startLinks = true;  // server, device host file and the automatic opening
        int serverPort = 5200;   // 0: any free port (tests)
        QStringList extraPorts;  // scanned besides the system's ports (the demo's pty)
        QStringList meterPorts;  // offered for the colour meter besides the system's ports
        int autoOpenDelayMs = 100;
    };

    explicit MainWindow(QWidget *parent = nullptr);
    explicit MainWindow(const StartOptions &options, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Message boxes and prompts; tests install scripted ones.
    void setDialogs(std::unique_ptr<Dialogs> dialogs);
    Dialogs &dialogs() const { return *m_dialogs; }
    void setLauncher(std::unique_ptr<ProgramLauncher> launcher);

    Page currentPage() const;
    QWidget *page(Page p) const { return m_pages.value(p); }
    // The page's name as the menu shows it (also what names its lists when they do not run).
    QString pageTitle(Page p) const;
    QString titleText() const;
    MenuBar *menuBar() const { return m_menuBar; }
    StatusBarDialog *statusBarDialog() const { return m_statusBar; }
    MenuBarDialog *menuBarDialog() const { return m_menuBarDialog; }
    GammaAdjust *gammaAdjust() const { return m_gammaAdjust; }
    ScreenCalibration *screenCalibration() const { return m_screenCalibration; }
    LightDarkLineAdjustDialog *seamAdjust() const { return m_seamAdjust; }
    // The smart-setting record the wizard shares with the configuration page and its dialog.
    ISetSettings *smartSettings() const { return m_smartSettings; }
    XSPPZDialog *configDialog() const { return m_configDialog; }
    // The colour meter's protocol; its port is the window's own, apart from the controller's.
    MeterSession *meterSession() const { return m_meter; }
    SerialLink *meterLink() const { return m_meterLink; }
    // The product name of the loaded receiving-card configuration; it heads correction transfers.
    QString productName() const;
    PROD_TYPE prodType() const { return m_prodType; }
    CommandEngine *engine() const { return m_engine; }
    // Marks the window as running on the simulator (title) and, where the simulator
    // connects over the network, selects the network link.
    void setDemoMode(bool network);
    // The demo's simulator: the window looks for it once it is ready, and a reconnect
    // starts it again when it has ended.
    void setDemoSimulator(DemoSimulator *simulator);
    // The one connection state both labels of the status strip show.
    ConnectionState *connectionState() const { return m_connection; }
    SystemDetector *detector() const { return m_detector; }
    NetworkLink *networkLink() const { return m_networkLink; }
    SerialPortMonitor *serialPortMonitor() const { return m_monitor; }
    WaitDialog *waitDialog() const { return m_wait; }
    bool developerMode() const { return m_developerMode; }
    bool factoryMode() const { return m_factoryMode; }

public slots:
    void SlotClickedMenu(int MainMenuIndex, int SubMenuIndex, int ChildMenuIndex);
    void SlotClickedMenu(int MainMenuIndex);
    void SlotSetProdType(PROD_TYPE ProdType);
    void SlotSetTitle(int type);
    void SlotChkDebugMode(bool checked);
    void SlotFirmwareUpgrade(int type);
    void SlotUpdateMCUFirmware(const QString &path);
    void SlotUpdateFPGAFirmware(const QString &path);
    QString ByteArray2String(const QByteArray &bytes) const;
    // A page's list; the engine tells the page (its slot listEnded(ListOutcome)) how it ended.
    void SendCommand(const QStringList &list);
    // The sender's next list comes from a control that streams values: a newer list of the
    // same stream replaces its waiting predecessor.
    void nextSendStreams(const QString &stream);
    // The communication test of the configuration page: detection, then its result in a box.
    void SLOTTestCommunication();
    void openSerialPort();
    void closeSerialPort();
    void readReceiveSerial();
    void SlotCloseMonitor();
    void showSerialPortMonitor();
    void readHardwareInfo();
    // Connects the colour meter on the named port (the system's name, e.g. "COM3" or "/dev/ttyUSB0").
    void SlotConnectToCS2000(const QString &portName);

    void on_action_SerPortSet_triggered();
    void on_action_Reconnect_triggered();
    void on_action_TestTool_triggered();
    void on_action_Counter_triggered();
    void on_action_DebugMode_triggered();
    void on_action_FactoryMode_triggered();
    void on_action_DisplayAdjust_triggered();
    void on_action_FPGAUpgrade_triggered();
    void on_action_MCUUpgrade_triggered();
    void on_action_Calibration_triggered();
    void on_action_MultiscreenManagement_triggered();
    void on_action_StoredImage_triggered();
    void on_actionIoDetail_triggered();
    void on_action_LedConfig_triggered();
    void on_pushButton_SystemConnect_clicked();
    void on_pushButton_DataManage_clicked();
    void on_pushButton_ScreenConfig_clicked();
    void on_pushButton_ScreenAdjust_clicked();
    void on_pushButton_ScreenCal_clicked();
    // The whole wall into a folder, or a folder back onto the wall (MainWindowWall.cpp).
    void on_pushButton_WallBackup_clicked();
    void on_pushButton_WallRestore_clicked();

signals:
    void SetWizardMode();
    void SetTabMode();
    void SetChildDlgMode(int TabIndex);
    void SetReConnectBtnEnable(bool enable);
    void TcpGetValue(QString ValType);
    void TcpSendBright(int value);
    void TcpSendGamma(int value);
    void ProdPar(QString data);
    void TcpOpenGammaAdjDlg(int value);
    void ReadFromHardware(QString SerialNumber, int Value);
    void ReadFromHardware(QString SerialNumber, QStringList DataList);
    void SetProdType(PROD_TYPE type);
    void SetDisplayMenu(int MainClickedIndex, int SubClickedIndex, int ChildClickedIndex);
    void setModuleChip(int ModuleChip);
    void closeDialog();
    void DisplayPara(QString serialNumber, QString Para);
    void ReadScrConnectFromHardware(int DesAddr, QString serialNumber, int Data);
    void ReadScrConnectFromHardwareForDevelopOpt(int DesAddr, QString serialNumber, long Data);
    void updateProdTypeUI();
    void CloseDebugMode();
    void SetBoxPara(int a, int b);
    void ResetPara();
    void updateMCUFirmware(QString path);
    void updateFPGAFirmware(QString path);
    void updateDisplayAdjust(int a, int b, int c, float d, int e);
    void updateCustomGamma(int a, int b, int c, int d, int e, int f, float g, QStringList list);
    void updateAdjustSwitch(bool a, bool b);
    void SetBoxID(int id);

    void GetCardCount();
    // A language change: the start-up sequence runs again with the other catalogues.
    void restartRequested();
    // The factory, debug or developer mode was entered after a correct password.
    void modeEntered(QString mode);

private:
    void setUpEngine();
    void setUpListOutcomes();
    ListOptions listOptionsFor(QObject *from);
    void startLinks();
    void readHardwareInfoFrom(int board, int count, std::function<void()> finished);
    void readHardwareInfoAll();
    bool wallConnected();
    void enumerateBoards();
    void showConnectionState();
    QString controllerPort() const;
    void reportReconnectFailure();
    void setUpUpgradePages();
    void setUpDisplayConfigPage();
    void setUpSmartSettingPage();
    void setUpDisplayAdjustPages();
    void setUpScreenConnectPage();
    void setUpCalibrationPage();
    void setUpSeamAdjustPage();
    void wireUpgradeDialog(UpgradeDialogBase *dialog);
    void buildMenus();
    void buildPages();
    void buildActions();
    QWidget *buildSystemPage();
    void addPage(Page p, QWidget *w);
    // Shows the page and names it in the title: the given text, or the page's own name.
    void showPage(Page p, const QString &title = QString());
    void rebuildScreenConnectChildren();
    void resetScrollAndGeometry();
    void startProgram(int program); // an ExternalPrograms::Program
    void reportProgramMissing(const QString &command, const QString &key);
    void openUserManual();
    void chooseLanguage(bool english);
    bool askPassword(const QString &title, bool *cancelled = nullptr);
    void enterFactoryMode();
    void enterDebugMode();
    void enterDeveloperMode();

    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<ProgramLauncher> m_launcher;
    MenuBar *m_menuBar = nullptr;
    MenuBarDialog *m_menuBarDialog = nullptr;
    StatusBarDialog *m_statusBar = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QScrollArea *m_scroll = nullptr;
    QStackedWidget *m_stack = nullptr;
    PageOutcomeLine *m_outcome = nullptr;
    QMap<Page, QWidget *> m_pages;
    QHash<QObject *, QString> m_nextStream; // per sender, for its next list only
    QWidget *m_debugInfo = nullptr;
    PROD_TYPE m_prodType = PROD_TYPE_HDMI;
    bool m_developerMode = false;
    bool m_factoryMode = false;

    StartOptions m_options;
    CommandEngine *m_engine = nullptr;
    SerialLink *m_serialLink = nullptr;
    NetworkLink *m_networkLink = nullptr;
    SystemDetector *m_detector = nullptr;
    ConnectionState *m_connection = nullptr;
    DemoSimulator *m_demo = nullptr;
    bool m_reconnectWhenDemoReady = false;
    QMap<QString, QString> m_programKeys; // executable started -> its setting
    std::unique_ptr<WindowPrompter> m_prompter;
    QSerialPort *m_auxPort = nullptr;
    SerialSetDialog *m_serialSetDialog = nullptr;
    SerialPortMonitor *m_monitor = nullptr;
    WaitDialog *m_wait = nullptr;
    CommandViewPage *m_commandView = nullptr;
    HardwareInfoPage *m_hardwareInfo = nullptr;
    QDateTime m_lastViewLine;
    FPGAUpgradeDlg *m_fpgaUpgrade = nullptr;
    MCUUpgradeDlg *m_mcuUpgrade = nullptr;
    UpgradeRunner *m_upgradeRunner = nullptr;
    XSPPZForm *m_displayConfig = nullptr;
    ZNSXForm *m_smartSetting = nullptr;
    ISetSettings *m_smartSettings = nullptr;
    XSPPZDialog *m_configDialog = nullptr;
    DisplayAdjustDialog *m_displayAdjust = nullptr;
    GammaAdjust *m_gammaAdjust = nullptr;
    ScreenConnect *m_screenConnect = nullptr;
    ScreenCalibration *m_screenCalibration = nullptr;
    LightDarkLineAdjustDialog *m_seamAdjust = nullptr;
    SerialLink *m_meterLink = nullptr;
    MeterSession *m_meter = nullptr;
    Page m_previousPage = Page::System;
};
