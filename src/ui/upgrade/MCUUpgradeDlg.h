#pragma once

#include "UpgradeDialogBase.h"

// Upgrade of the microcontroller program of the sending card or the receiving cards.
class MCUUpgradeDlg : public UpgradeDialogBase
{
    Q_OBJECT
public:
    explicit MCUUpgradeDlg(QWidget *parent = nullptr);

public slots:
    // Takes the given file as if it had been chosen with Btn_Browse.
    void SlotUpdateMCUFirmware(const QString &file_fullpath);
};
