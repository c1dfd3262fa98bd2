#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "CardFileChooser.h"
#include "cardconfig/CardConfigModel.h"
#include "cardconfig/CardMessage.h"
#include "cardconfig/ReadBackSequence.h"
#include "cardconfig/ReceiveCardStore.h"
#include "model/ProdType.h"
#include "screen/ScreenLayout.h"

class CardConfigControls;
class DriverIcDialog;
class Dialogs;
class ISetSettings;
class FactoryTab;
class QComboBox;
class QLabel;
class QTabWidget;

// The display configuration page: the receiving-card parameters and, in factory mode, the
// factory tab. A thin view: it reads its controls into a CardConfigModel, asks the core for
// frames and figures, hands lists out through Send and puts read-back values into controls.
class XSPPZForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kProtectMs = 2000;

    explicit XSPPZForm(QWidget *parent = nullptr);
    ~XSPPZForm() override;

    // Message boxes go through here (tests script them); nullptr restores the real boxes.
    void setDialogs(Dialogs *dialogs);
    // The smart-setting record: its answers travel in the receiving-card record, the restored
    // record's answers go back into it, and its sendSettings() sends this page's configuration.
    void setSmartSettings(ISetSettings *settings);
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // Whether the engine is sending a list now; a configuration handed in meanwhile is
    // dropped by it and must not set the transfer state.
    void setListBusyCheck(std::function<bool()> busy) { m_listBusy = std::move(busy); }

    // What the controls show, with the product type and driver registers the page keeps.
    CardConfigModel model() const;
    // Fills every control without starting a recalculation.
    void setModel(const CardConfigModel &model);
    CardConfigControls *controls() const { return m_controls; }
    FactoryTab *factoryTab() const { return m_factory; }
    bool isReading() const { return m_reading; }
    bool isReadBackActive() const { return m_readState != ReadState::Idle; }
    // The outcome line of the page (what the last operation did, or what is going on).
    QString statusText() const;

    // The basic batch of the current controls (warnings shown, nothing sent).
    QStringList basicBatch();
    // Product names from "ProductCfg.ini"; the warning when it is missing.
    void reloadProductList(const QString &path);

    // The receiving-card record in the settings: written when a sent configuration has reached
    // the cards or a file was loaded, read back when the window starts.
    void saveReceiveCard(const CardConfigModel &model);
    void restoreReceiveCard();
    const ReceiveCardExtras &receiveCardExtras() const { return m_extras; }

    // One receiving card instead of all: the cards the window knows of are offered in a
    // chooser (the dialog by default; tests put their own).
    using CardChooser = std::function<bool(QWidget *parent, const QVector<ScreenCard> &cards, int *port, int *card)>;
    void setCardChooser(CardChooser chooser) { m_cardChooser = std::move(chooser); }
    void setCardSource(std::function<QVector<ScreenCard>()> source) { m_cardSource = std::move(source); }
    // The page's read back, and its send list, addressed to that card only.
    void readFromCard(int port, int card);
    void sendToCard(int port, int card);
    // The open extended-attributes editor, if any (XSPPZFormDriverIc.cpp).
    DriverIcDialog *driverIcDialog() const;

public slots:
    void SetProdType(PROD_TYPE type);
    void SetFactoryMode();
    void setConnectedCardCount(int count);

    // Read-back signals of the window.
    void ReadFromHardware(const QString &SerialNumber, int Value);
    void ReadFromHardware(const QString &SerialNumber, const QStringList &DataList);
    void SlotDisplayPara(const QString &serialNumber, const QString &Para);
    void SlotProdPar(const QString &data);

    // From the command engine.
    void setPageStatusText(const QString &text);
    void SlotSolidifyMarked();
    void SlotListFinished();
    void SlotListAborted(const QString &reason = QString());

    // The screen connection's frame builders, for whoever holds the port vectors.
    void SendScrConCfg(const QVector<int> &Cfg_Np1, const QVector<int> &Cfg_Np2, const QVector<int> &Cfg_Np3,
                       const QVector<int> &Cfg_Np4, const QVector<int> &Cfg_Other);
    void HDMISendScrConCfg(int CoordX, int CoordY, int Width, int Height, int ClmCount, int RowCount, int HideLine,
                           const QVector<int> &Cfg_BNC1);

    void SlotUpdateRefreshFreq();
    void SlotProtectTimer();

    void on_pushButton_clicked();
    void on_pushButton_ModuleConfig_clicked();
    void on_pushButton_SetSinglePar_clicked();
    void on_Btn_Save_clicked();
    void on_BtnReceiveCardInit_clicked();
    void on_BtnReadFromRecvCard_clicked();
    void on_BtnSaveToFile_clicked();
    void on_BtnLoadFromFile_clicked();
    void on_pushButton_TestCommunication_clicked();
    void on_BtnChoRecCard_clicked();
    void on_BtnSenToRecCard_clicked();
    // Opens the extended-attributes editor of the chip chosen in the extended chip list.
    void on_BtnExtAttributes_clicked();

signals:
    void Send(const QStringList &frames);
    // 0 receiving card, 1 factory settings.
    void setTitle(int type);
    // The engine's context: configSending, configFastSend, configTransferStep.
    void transferStateChanged(bool sending, bool fastSend, int step);
    // The engine's configPageShown.
    void pageShownChanged(bool shown);
    // The communication test: the window runs detection and shows the result.
    void TestCommunication();
    void ResetMBIReg();
    void UpdateDoubleFreshRate(int Reg);
    // Driver-IC register bits the page computes: Reg1 bits 12..6 of the MBI5153 family
    // (scan lines - 1 in bits 12..8), and the MBI5359's two global registers.
    void UpdateMBIRegPar(int Reg);
    void UpdateMBI5359Global1Reg1(int Reg);
    void UpdateMBI5359Global2Reg3(int Reg);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void extrasToSmartSettings();
    enum class ReadState { Idle, AwaitChip, Reading };
    // The operation whose list the page handed out last and waits to see end.
    enum class Operation { None, Send, ModuleConfig, SingleParameter, Solidify, CardInit, Read, FileSend };
    enum class CardTask { None, Read, Send };

    QWidget *buildCardTab();
    QWidget *buildProductTab();
    void connectTriggers();
    void onRefreshMultiplier(int position);
    void onDclkFreqChanged(const QString &text);
    void onChipChanged(int position);
    // Driver-IC bits from the scan and the refresh multiplier, into the registers the page
    // keeps and any open editor.
    void onScanForDriverIc();
    void onDoubleRefreshForDriverIc(int reg);
    void applyDriverBits(const QString &mbiField, const QString &mbi5359Field, int reg);
    void fillControls(CardConfigModel model);
    void showMessages(const CardMessages &messages);
    void sendConfiguration(const QStringList &frames, int step, Operation op,
                           std::optional<CardConfigModel> sent = std::nullopt);
    void traceBasicBatch(const CardConfigModel &model);
    bool loadFile(const QString &path);
    void sendFile(const QString &path);
    Dialogs *dialogs() const;
    // Operations and their outcome texts (XSPPZFormOutcomes.cpp).
    bool engineBusy() const { return m_listBusy && m_listBusy(); }
    // Notes `op` as running and says so; when another list runs, says that instead.
    void beginOperation(Operation op);
    void endOperation(bool ok, const QString &reason = QString());
    void showStatus(const QString &text);
    // Operations that change what the cards hold ask first, naming the cards.
    bool confirmCardChange(Operation op);
    QString cardsText() const;
    static QString runningText(Operation op);
    static QString doneText(Operation op);
    static QString failedText(Operation op);
    // The frames as they go out: for the chosen card while a one-card task runs.
    QStringList addressed(const QStringList &frames) const;
    bool chooseCard(int *port, int *card, bool sending);

    CardConfigControls *m_controls = nullptr;
    FactoryTab *m_factory = nullptr;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_parType = nullptr;
    QLabel *m_status = nullptr;
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    std::function<bool()> m_listBusy;
    // Product type and driver registers: the fields no control of this page holds.
    CardConfigModel m_model;
    ReadBackSequence m_sequence;
    ReadState m_readState = ReadState::Idle;
    QTimer m_protectTimer;
    bool m_reading = false;
    bool m_sending = false;
    bool m_productListLoaded = false;
    Operation m_operation = Operation::None;
    // The line shows a text of the engine's (another page's list), cleared when that list ends.
    bool m_statusFromEngine = false;
    // What the running send list carries, recorded once the list ends.
    std::optional<CardConfigModel> m_sentModel;
    ReceiveCardExtras m_extras;
    ISetSettings *m_smartSettings = nullptr;
    CardTask m_cardTask = CardTask::None;
    int m_cardPort = 0;
    int m_cardNumber = 0;
    CardChooser m_cardChooser;
    std::function<QVector<ScreenCard>()> m_cardSource;
    QPointer<DriverIcDialog> m_icDialog;
};
