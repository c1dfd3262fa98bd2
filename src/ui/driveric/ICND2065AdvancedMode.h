#pragma once

#include <QDialog>
#include <QVector>

#include "driveric/DriverIcRegisters.h"

class QLineEdit;

// The ICND2065 register groups 8, 9 and 29 of each colour as hex byte fields. OK hands the
// whole register set back to the editor as one string.
class ICND2065AdvancedMode : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kGroups[] = {8, 9, 29};

    ICND2065AdvancedMode(const DriverIcRegisters &registers, QWidget *parent = nullptr);
    // Line edits report a last edit when they lose focus while the dialog is torn down.
    ~ICND2065AdvancedMode() override;

signals:
    void SendAllRegStr(const QString &text);

public slots:
    void on_BtnOk_clicked();

private:
    void onEdited(int channel, int group);

    DriverIcRegisters m_regs;
    QVector<QLineEdit *> m_high; // channel * 3 + group position
    QVector<QLineEdit *> m_low;
};
