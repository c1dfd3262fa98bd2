/*
 * MCU variant of the upgrade dialog: takes .bin or .rbf files, hides automatic update, and loads
 * files passed in by slot.
 */
#include "MCUUpgradeDlg.h"

#include "ui_UpgradeDialogBase.h"

MCUUpgradeDlg::MCUUpgradeDlg(QWidget *parent)
    : UpgradeDialogBase(FirmwareKind::Mcu, tr("MCU程序升级"), QStringLiteral("(*.bin);;(*.rbf)"), parent)
{
    ui->checkBox_StartAutoUpdate->hide();
}

void MCUUpgradeDlg::SlotUpdateMCUFirmware(const QString &file_fullpath)
{
    loadFile(file_fullpath);
}
