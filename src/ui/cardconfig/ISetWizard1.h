#pragma once

#include "WizardStepDialog.h"

class ISetSettings;
#include "cardconfig/DriverRegisters.h"

class QComboBox;
class QSpinBox;

// Step 1: what the user knows of the module; "下一步" lights it with the start list.
class ISetWizard1 : public WizardStepDialog
{
    Q_OBJECT
public:
    ISetWizard1(ISetSettings *settings, QWidget *parent = nullptr);

    // The driver registers the configuration page keeps, for the chip's setup frames.
    void setDriverRegisters(const DriverRegisters &registers) { m_registers = registers; }
    bool leave() override;

public slots:
    // The configuration page's current chip and scan, as starting answers.
    void setConfigScan(int moduleChip, int scan);

signals:
    // The chip chosen, for whoever sets the driver up with it.
    void setConfig(int moduleChip);

private:
    void load();

    QComboBox *m_chip, *m_dataType, *m_oe, *m_boardType, *m_decoding, *m_scan, *m_direction, *m_hub, *m_afterGlow;
    QSpinBox *m_chipsPerGroup, *m_points, *m_rows, *m_columns;
    DriverRegisters m_registers;
};
