#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

#include "calibration/CoefficientDatabase.h"
#include "calibration/CorrectionChecks.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/CorrectionReadBack.h"
#include "calibration/GlobalCoefficients.h"
#include "calibration/TransferClock.h"
#include "cardconfig/CardFileChooser.h"
#include "cardconfig/DriverRegisters.h"
#include "common/SentLists.h"

class Dialogs;
class GrayCorrectionDialog;
class PosCalDialog;
class ModuleExchangeDialog;
class QSettings;
class QSpinBox;

namespace Ui {
class ScreenCalibration;
}

// The screen calibration page: per-pixel correction coefficients from a text file or a
// coefficient database to the cards and back, the global colour coefficients, the light-board
// flash and the calibration switch. A thin view: the core builds every frame list and parses
// every file; the page checks its controls, emits Send and puts replies back into controls.
// It also hosts the gray measurement dialog, created when first opened and kept for the run.
class ScreenCalibration : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCalStateReplyMs = 3000;
    enum DataSource { TextFile = 0, Database = 1 };

    explicit ScreenCalibration(QWidget *parent = nullptr);
    ~ScreenCalibration() override;

    // Null until the dialog is first opened.
    GrayCorrectionDialog *grayCorrectionDialog() const { return m_grayDialog; }
    ModuleExchangeDialog *moduleExchangeDialog() const { return m_moduleDialog; }
    PosCalDialog *posCalDialog() const { return m_posCalDialog; }
    // Where the position dialog's module page takes the driver registers from (the configuration).
    void setDriverRegistersSource(std::function<DriverRegisters()> source) { m_driverRegisters = std::move(source); }
    // The card the light-board flash read goes to; empty until one is located.
    QList<CorrectionFrames::CardLocation> locatedCards() const { return m_located; }
    void setDialogs(Dialogs *dialogs);
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // Multiplies the gray loop's step pause and the state check's reply time (tests run faster).
    void setTimeScale(double scale);
    // Meter port names offered besides the system's (the demo meter's pty).
    void setMeterPorts(const QStringList &names);
    // The engine's "busy": the gray loop refuses to start behind other lists.
    void setListBusyCheck(std::function<bool()> busy) { m_listBusy = std::move(busy); }
    // "CfgType/ProductName" of the loaded configuration: its first 8 characters head every transfer.
    void setProductName(const QString &name) { m_productName = name; }
    QString productName() const { return m_productName; }

    // The controls as the upload checks see them.
    CorrectionUpload upload() const;
    GlobalCoefficients globalCoefficients() const;
    const CorrectionReadBack &readBack() const { return m_readBack; }
    bool advancedMode() const { return m_advanced; }

public slots:
    // How a list the page (or one of its dialogs) handed out ended; the window calls it.
    void listEnded(const ListOutcome &outcome);
    void SlotSetBoxPara(int r, int c);
    void on_Btn_UploadCeoFromDB_clicked();
    void on_Btn_Browse_clicked();
    void on_Btn_Configure_clicked();
    void on_Btn_Upload_clicked();
    void on_comboBox_DataSource_currentIndexChanged(int index);
    void on_Btn_SaveCoef_clicked();
    void on_Btn_LightBoardFlashSwitch_clicked();
    void on_Btn_Save_clicked();
    void on_checkBox_FastSend_toggled(bool checked);
    void SlotUpdateAdjustSwitch(bool BrightAdjust, bool ColorAdjust);
    void SlotSetBoxID(int id);
    void on_Btn_LightBoardFlashDetect_clicked();
    void on_spinBox_PixelColumnAmount_valueChanged(int value);
    void on_spinBox_PixelRowAmount_valueChanged(int value);
    void on_Btn_ReadCoef_clicked();
    void on_Btn_SaveReadCoef_clicked();
    void on_pushButton_ScrCalMode_clicked();
    void on_Btn_Upload_AdvancedMode_clicked();
    void on_Btn_SaveCalCoef_clicked();
    void on_Btn_SetCalCoef_clicked();
    void on_Btn_ReadCalCoef_clicked();
    // The state query's reply time ran out.
    void SlotCheckCalState();
    void on_Btn_CheckCalState_clicked();
    void on_BtnModuleExchange_clicked();
    void on_BtnGrayCorrection_clicked();
    void on_Btn_SetGlobalCoeff_clicked();
    void on_Btn_ReadBackCoeff_clicked();
    void on_Btn_LightBoardOperation_clicked();
    // A receiving card chosen by its output port and number on it (the location chooser).
    void UpdateSelectResult(int BNCNum, int RecCardNum);
    void on_Btn_Locate_clicked();
    void on_Btn_ReadCeoOfBoard_clicked();
    void on_Btn_ResetCoord_clicked();
    void on_BtnPosCal_clicked();
    void on_BtnLightDarkLine_clicked();
    // Every read reply of the engine; the page takes the codes it asked for.
    void SlotDisplayPara(const QString &code, const QString &data);
    // The engine's progress while one of the page's lists runs, and its end (done or aborted).
    void SlotTransferProgress(int sent, int total);
    void SlotTransferEnded();

signals:
    void Send(const QStringList &frames);
    void SendForGrayCal(const QStringList &frames);
    void ConnectToCS2000(const QString &portName);
    void TabSelectionData(const QMap<int, int> &selection);
    void SheetSelectionData(const QVector<QString> &sheet);
    // True while the gray measurement dialog is open: only then does a gray frame the
    // controller took start a meter measurement.
    void grayCalActiveChanged(bool active);
    // The fast-send box: correction frames go out without waiting for each reply.
    void fastSendChanged(bool on);
    // The seam adjustment is a page of the window; the page asks the window to show it.
    void openSeamAdjust();

private:
    void uploadFromTextFile();
    void uploadFromDatabase();
    // Sends an upload list and keeps its blocks in the trace of sent blocks.
    void sendUpload(const QStringList &blocks);
    void showFile(const QString &path);
    bool openDatabase(const QString &path);
    void showCabinets();
    void cabinetChosen(int row);
    void showGlobalCoefficients(const QString &data);
    void showCalState(const QString &data);
    bool refuse(const QString &problem);
    void warn(const QString &text);
    void copyCoefficientFile(const QString &target);
    std::unique_ptr<QSettings> settings() const;
    // The remembered file ("FilePath"), or the folder it lies in.
    QString rememberedFile() const;
    QString rememberedDir() const;
    void remember(const QString &path);
    Dialogs *dialogs() const;
    QList<QSpinBox *> coefficientBoxes() const;

    Ui::ScreenCalibration *ui;
    GrayCorrectionDialog *m_grayDialog = nullptr;
    ModuleExchangeDialog *m_moduleDialog = nullptr;
    PosCalDialog *m_posCalDialog = nullptr;
    std::function<DriverRegisters()> m_driverRegisters;
    QList<CorrectionFrames::CardLocation> m_located;
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    // What the real file dialogs open on: the remembered file, or a suggested name.
    QString m_dialogStart;
    double m_timeScale = 1.0;
    QStringList m_meterPorts;
    std::function<bool()> m_listBusy;
    QString m_productName;
    QString m_filePath;
    std::unique_ptr<CoefficientDatabase> m_database;
    QList<CoefficientDatabase::Cabinet> m_cabinets;
    CorrectionReadBack m_readBack;
    TransferClock m_clock;
    int m_clockTotal = -1;
    bool m_flashOn = false;
    SentLists m_sent;
    bool m_advanced = false;
    QTimer *m_calStateTimer = nullptr;
};
