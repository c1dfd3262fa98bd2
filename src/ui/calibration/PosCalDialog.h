#pragma once

#include <QDialog>
#include <QStringList>

#include "calibration/ModuleSetup.h"
#include "cardconfig/CardFileChooser.h"
#include "cardconfig/DriverRegisters.h"
#include "common/SentLists.h"

class Dialogs;
class QButtonGroup;

namespace Ui {
class PosCalDialog;
}

// Position calibration: the position-correction table from a ".dat" file, the light board's
// colour order found by showing three states and naming the colour of each, and the module
// page. Every frame comes from the core and leaves through Send.
class PosCalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PosCalDialog(QWidget *parent = nullptr);
    ~PosCalDialog() override;

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // The driver registers the module page's chip setup writes (the configuration's values).
    void setDriverRegisters(const DriverRegisters &registers) { m_registers = registers; }
    ModuleSetup moduleSetup() const;
    // True once, since the dialog was last shown, the cards took a table or a colour order.
    bool calibrated() const { return m_calibrated; }

public slots:
    // Esc, the close button and the window's close all end here.
    void reject() override;
    void setConfigScan(int moduleChip, int scan);
    void on_comboBox_moduleChip_activated(int index);
    void on_pushButton_ModuleConfig_clicked();
    void setConfig(int moduleChip);
    void slotStateChange(int id);
    void on_pushButton_ColorCal_clicked();
    void on_comboBox_1_activated(int index);
    void on_comboBox_2_activated(int index);
    void on_comboBox_3_activated(int index);
    void on_Btn_Browse_clicked();
    void on_Btn_SendPosCalFile_clicked();
    // How a list this dialog handed out ended (the page passes it on).
    void listEnded(const ListOutcome &outcome) { m_sent.ended(outcome); }

signals:
    void Send(const QStringList &frames);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void resetColourSteps();
    void warn(const QString &text);

    Ui::PosCalDialog *ui;
    QButtonGroup *m_states = nullptr;
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    DriverRegisters m_registers;
    bool m_calibrated = false;
    bool m_layoutTaken = false;
    SentLists m_sent;
};
