// The calibration page's card tools: the located receiving card and its light-board flash
// read, the coordinate reset, and the position and seam tools the page opens.
#include "ScreenCalibration.h"

#include "ui_ScreenCalibration.h"

#include <QLoggingCategory>
#include <QPointer>

#include "PosCalDialog.h"
#include "common/Dialogs.h"

// Same name as the page's other category, so one logging rule filters both.
Q_LOGGING_CATEGORY(lcCalTools, "krm.calibration.page", QtWarningMsg)

void ScreenCalibration::UpdateSelectResult(int BNCNum, int RecCardNum)
{
    const CorrectionFrames::CardLocation card{BNCNum, RecCardNum};
    // An invalid location clears both the stored card and the label, which stops the flash read.
    if (!card.isValid()) {
        m_located.clear();
        ui->label_Located->clear();
        return;
    }
    // Holds just the one card last located.
    m_located = {card};
    ui->label_Located->setText(tr("已定位：网口%1 接收卡%2").arg(BNCNum).arg(RecCardNum));
}

void ScreenCalibration::on_Btn_Locate_clicked()
{
    UpdateSelectResult(ui->spinBox_LocatePort->value(), ui->spinBox_LocateCard->value());
}

void ScreenCalibration::on_Btn_ReadCeoOfBoard_clicked()
{
    // Asks for confirmation first; the located-card check comes only after the user agrees.
    if (!dialogs()->question(this, tr("操作确认"), tr("确认读取灯板Flash系数？")))
        return;
    if (m_located.isEmpty()) {
        warn(tr("请先定位需要升级的接收卡！"));
        return;
    }
    const QStringList frames = CorrectionFrames::boardFlashReadFrames(m_located);
    qCDebug(lcCalTools).noquote() << "灯板Flash读取系数操作指令：" << frames;
    qCDebug(lcCalTools) << "灯板Flash读取系数操作指令条数：" << frames.size();
    emit Send(frames);
}

void ScreenCalibration::on_Btn_ResetCoord_clicked()
{
    emit Send(CorrectionFrames::resetCoordinateFrames());
}

void ScreenCalibration::on_BtnPosCal_clicked()
{
    if (!m_posCalDialog) {
        m_posCalDialog = new PosCalDialog(this);
        m_posCalDialog->setDialogs(m_dialogs);
        m_posCalDialog->setFileChooser(m_chooser);
        // The lambda outlives any single list, so it holds a guarded pointer; an outcome that
        // arrives after the dialog is gone is dropped.
        QPointer<PosCalDialog> dialog(m_posCalDialog);
        connect(m_posCalDialog, &PosCalDialog::Send, this, [this, dialog](const QStringList &frames) {
            // Its outcome goes back to the dialog, which says what the cards took.
            m_sent.next([dialog](const ListOutcome &outcome) {
                if (dialog)
                    dialog->listEnded(outcome);
            });
            emit Send(frames);
        });
    }
    // Refreshed on every open, not only at creation, so the module page sees the current
    // configuration.
    if (m_driverRegisters)
        m_posCalDialog->setDriverRegisters(m_driverRegisters());
    m_posCalDialog->show();
    m_posCalDialog->raise();
    m_posCalDialog->activateWindow();
}

void ScreenCalibration::on_BtnLightDarkLine_clicked()
{
    emit openSeamAdjust();
}
