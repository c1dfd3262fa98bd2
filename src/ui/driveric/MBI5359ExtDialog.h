#pragma once

#include "DriverIcDialog.h"

// The MBI5359 editor. Two of its global registers are computed by the configuration page.
class MBI5359ExtDialog : public DriverIcDialog
{
    Q_OBJECT
public:
    explicit MBI5359ExtDialog(QWidget *parent = nullptr) : DriverIcDialog(DriverIc::Mbi5359, 1, parent)
    {
        setObjectName(QStringLiteral("MBI5359ExtDialog"));
    }

public slots:
    void SlotUpdateMBI5359Global1Reg1(int Reg) { setGlobal(QStringLiteral("global1Reg1"), Reg); }
    void SlotUpdateMBI5359Global2Reg3(int Reg) { setGlobal(QStringLiteral("global2Reg3"), Reg); }

private:
    void setGlobal(const QString &field, int value)
    {
        m_regs.setField(field, 0, value & 0xFFFF);
        refresh();
    }
};
