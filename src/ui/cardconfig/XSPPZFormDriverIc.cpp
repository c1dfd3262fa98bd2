// The configuration page's side of the driver-IC extended register editors: which editor
// the chosen chip gets, and the register bits the page computes for them.
#include "XSPPZForm.h"

#include <QComboBox>

#include "CardConfigControls.h"
#include "common/Dialogs.h"
#include "driveric/ICND2065Dialog.h"
#include "driveric/MBI5153ExtDialog.h"
#include "driveric/MBI5353ExtDialog.h"
#include "driveric/MBI5359ExtDialog.h"

// The combo's position is mapped to a driver IC; a position with no extended registers gets an
// information box and no editor opens.
void XSPPZForm::on_BtnExtAttributes_clicked()
{
    DriverIc ic;
    if (!DriverIcDescription::fromChipPosition(m_controls->moduleChip2->currentIndex(), &ic)) {
        dialogs()->information(this, tr("提示"), tr("当前模组芯片没有扩展属性。"));
        return;
    }
    // m_icDialog is a QPointer, so an editor that closed and deleted itself reads as null here and
    // is not reused; only an open editor for the same IC is brought to the front.
    if (m_icDialog && m_icDialog->registers().ic() == ic) {
        m_icDialog->raise();
        m_icDialog->activateWindow();
        return;
    }
    // An editor for a different chip is replaced; deleting a null QPointer does nothing.
    delete m_icDialog;
    DriverIcDialog *d = nullptr;
    switch (ic) {
    case DriverIc::Mbi5153:
    case DriverIc::Mbi5252:
        // The two parts differ in their firmware's command codes: variant 1 and 2.
        d = new MBI5153ExtDialog(ic == DriverIc::Mbi5252 ? 2 : 1, ic, this);
        break;
    case DriverIc::Mbi5353:
        d = new MBI5353ExtDialog(this);
        break;
    case DriverIc::Mbi5359: {
        auto *m = new MBI5359ExtDialog(this);
        // Only the MBI5359 editor takes the two global-register updates; the other editors get
        // just the Reg1 and double-refresh signals below.
        connect(this, &XSPPZForm::UpdateMBI5359Global1Reg1, m, &MBI5359ExtDialog::SlotUpdateMBI5359Global1Reg1);
        connect(this, &XSPPZForm::UpdateMBI5359Global2Reg3, m, &MBI5359ExtDialog::SlotUpdateMBI5359Global2Reg3);
        d = m;
        break;
    }
    case DriverIc::Icnd2065:
        d = new ICND2065Dialog(this);
        break;
    }
    m_icDialog = d;
    d->setDialogs(dialogs());
    // The new editor starts from the register values the page keeps, so edits made in an earlier
    // editor carry over.
    d->SlotLoadMBIReg(m_model.registers);
    connect(this, &XSPPZForm::UpdateMBIRegPar, d, &DriverIcDialog::SlotUpdateMBIRegPar);
    connect(this, &XSPPZForm::UpdateDoubleFreshRate, d, &DriverIcDialog::SlotUpdateDoubleFreshRate);
    // The editor's frames leave through the page's own Send signal, the same path as the page's
    // lists.
    connect(d, &DriverIcDialog::Send, this, &XSPPZForm::Send);
    connect(d, &DriverIcDialog::RegistersApplied, this, [this, d] {
        // Applied values are copied back into the page's model, which is where the next editor and
        // the page's send read them from.
        d->storeInto(m_model.registers);
        // The MBI5353's low-gray compensation values enter the refresh calculation.
        SlotUpdateRefreshFreq();
    });
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void XSPPZForm::onScanForDriverIc()
{
    // No bits are computed while a read back is filling the controls.
    if (m_reading)
        return;
    // Scan lines - 1 in bits 12..8 of Reg1 (up to 32 lines), bits 7..6 clear.
    const int lines = qBound(1, model().scanLines(), 32);
    // For 16 scan lines: (16 - 1) << 8 = 0x0F00; a scan of 0 is raised to 1 and gives 0.
    const int reg = (lines - 1) << 8;
    applyDriverBits(QStringLiteral("pageBits"), QStringLiteral("global1Reg1"), reg);
    emit UpdateMBIRegPar(reg);
    emit UpdateMBI5359Global1Reg1(reg);
}

void XSPPZForm::onDoubleRefreshForDriverIc(int reg)
{
    applyDriverBits(QStringLiteral("doubleRefresh"), QStringLiteral("global2Reg3"), reg);
    emit UpdateMBI5359Global2Reg3(reg);
}

void XSPPZForm::applyDriverBits(const QString &mbiField, const QString &mbi5359Field, int reg)
{
    DriverIc ic;
    if (!DriverIcDescription::fromChipPosition(m_controls->moduleChip2->currentIndex(), &ic))
        return;
    DriverIcRegisters r(ic);
    // The registers are worked on in a copy and written back only for the chips handled below.
    r.load(m_model.registers);
    if (ic == DriverIc::Mbi5153 || ic == DriverIc::Mbi5252) {
        // For the MBI5153 and MBI5252 only the bits under the field's first part mask change; the
        // other bits of that slot are kept.
        const DriverIcBits &bits = r.description().field(mbiField)->parts.first();
        r.applyMasked(bits.slot, bits.mask, quint16(reg));
    } else if (ic == DriverIc::Mbi5359) {
        r.setField(mbi5359Field, 0, reg & 0xFFFF);
    } else {
        // Any other chip leaves the kept registers untouched.
        return;
    }
    r.store(m_model.registers);
}

DriverIcDialog *XSPPZForm::driverIcDialog() const
{
    return m_icDialog;
}
