#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include "driveric/DriverIcRegisters.h"

class Dialogs;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The extended-attributes editor of one driver IC. Its controls are generated from the IC's
// register description: one row per field with a control per colour channel, and the
// registers as two hex byte fields each. Every control writes its bits at once, so the
// registers are always current (normal mode sends the same values as advanced mode).
//
// Normal mode shows the fields an installer tunes on site (current gains and the few marked
// normal in the description); advanced mode adds every other field and the hex registers,
// which need the chip's data sheet.
class DriverIcDialog : public QDialog
{
    Q_OBJECT
public:
    DriverIcDialog(DriverIc ic, int variant, QWidget *parent = nullptr);
    // Line edits report a last edit when they lose focus while the widget is torn down.
    ~DriverIcDialog() override;

    const DriverIcRegisters &registers() const { return m_regs; }
    void storeInto(DriverRegisters &registers) const { m_regs.store(registers); }
    int variant() const { return m_variant; }
    bool isAdvancedMode() const { return m_advanced; }
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

public slots:
    // Loads the registers the page keeps into the dialog.
    void SlotLoadMBIReg(const DriverRegisters &registers);
    // Bits computed by the configuration page: Reg1 bits 12..6 and Reg2 bit 10 of all channels.
    void SlotUpdateMBIRegPar(int Reg);
    void SlotUpdateDoubleFreshRate(int Reg);
    void SlotCloseDialog();
    void on_BtnModeChange_clicked();
    void on_BtnSend_clicked();
    void on_BtnInit_clicked();
    void on_BtnApplication_clicked();
    void on_BtnRemoveDeadPixel_clicked();
    void on_checkBoxSync_clicked(bool checked);

signals:
    void Send(const QStringList &frames);
    // Apply or send: the page takes registers() into the values it sends and saves.
    void RegistersApplied();
    // A hex edit changed the page's bits: Reg1 R & 0x1FC0, Reg2 R & 0x400.
    void UpdateMBIRegPar(int Reg);
    void UpdateDoubleFreshRate(int Reg);

protected:
    Dialogs *dialogs() const;
    // Object name of a register's hex byte field; empty when the register is not shown as hex.
    virtual QString hexName(int index, bool high) const;
    // Whether the registers may go out; a subclass names what is wrong first.
    virtual bool checkBeforeSend() { return true; }
    virtual void fieldEdited(const DriverIcField &field, int channel) { Q_UNUSED(field) Q_UNUSED(channel) }
    virtual void deadPixelRemoved() {}
    void refresh();
    void applyRegisters(const DriverIcRegisters &registers);
    QHBoxLayout *buttonRow() const { return m_buttons; }

    DriverIcRegisters m_regs;

private:
    struct Control
    {
        int field = 0;
        int channel = 0;
        QWidget *widget = nullptr;
    };

    void build();
    QWidget *fieldCell(int fieldIndex, int channel, bool normalField);
    void onFieldEdited(int fieldIndex, int channel, int value);
    void onHexEdited(int index);
    void applyMode();

    int m_variant;
    bool m_advanced = false;
    bool m_refreshing = false;
    Dialogs *m_dialogs = nullptr;
    QVector<Control> m_controls;
    QVector<QLabel *> m_gainLabels; // per channel, current in mA
    QVector<QWidget *> m_advancedOnly;
    QVector<QLineEdit *> m_hexHigh;
    QVector<QLineEdit *> m_hexLow;
    QCheckBox *m_sync = nullptr;
    QPushButton *m_modeButton = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};
