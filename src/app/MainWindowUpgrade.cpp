// The MCU and FPGA upgrade pages, run through one upgrade runner on the window's engine.
#include "MainWindow.h"

#include "common/Dialogs.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "upgrade/FPGAUpgradeDlg.h"
#include "upgrade/MCUUpgradeDlg.h"
#include "upgrade/UpgradeRunner.h"
#include "upgrade/UpgradeSettings.h"

// Creates one UpgradeRunner on the window's engine and detector and shares it between the MCU and
// FPGA pages. When a page emits Send, the runner's signals are pointed at that page before its
// frames start, so progress and the result reach only the sender. A Return from a page, or the
// engine's closeUpgradeDialog while an upgrade page is shown, goes back to m_previousPage. The
// window's updateMCUFirmware and updateFPGAFirmware signals loop back to its own slots, which show
// the matching page before passing the file path on.
void MainWindow::setUpUpgradePages()
{
    m_upgradeRunner = new UpgradeRunner(m_engine, this);
    m_upgradeRunner->setDetector(m_detector);
    wireUpgradeDialog(m_mcuUpgrade);
    wireUpgradeDialog(m_fpgaUpgrade);
    connect(this, &MainWindow::updateMCUFirmware, this, &MainWindow::SlotUpdateMCUFirmware);
    connect(this, &MainWindow::updateFPGAFirmware, this, &MainWindow::SlotUpdateFPGAFirmware);
    connect(m_engine, &CommandEngine::closeUpgradeDialog, this, [this] {
        // If the user has already left the upgrade pages, the close request leaves the current
        // page alone.
        if (currentPage() == Page::McuUpgrade || currentPage() == Page::FpgaUpgrade)
            showPage(m_previousPage);
    });
}

void MainWindow::wireUpgradeDialog(UpgradeDialogBase *dialog)
{
    // Only the dialog that started the upgrade hears its progress and outcome.
    connect(dialog, &UpgradeDialogBase::Send, this, [this, dialog](const QStringList &frames) {
        // Disconnecting by receiver drops every runner connection to both dialogs. This keeps
        // repeated sends from stacking duplicate connections and stops the other page from getting
        // this run's progress.
        m_upgradeRunner->disconnect(m_mcuUpgrade);
        m_upgradeRunner->disconnect(m_fpgaUpgrade);
        connect(m_upgradeRunner, &UpgradeRunner::progress, dialog, &UpgradeDialogBase::setProgress);
        connect(m_upgradeRunner, &UpgradeRunner::waitText, dialog, &UpgradeDialogBase::setWaitText);
        // Status texts and wait texts land in the same label of the dialog.
        connect(m_upgradeRunner, &UpgradeRunner::statusText, dialog, &UpgradeDialogBase::setWaitText);
        connect(m_upgradeRunner, &UpgradeRunner::finished, dialog, &UpgradeDialogBase::SlotUpgradeResult);
        m_upgradeRunner->start(frames);
    });
    connect(m_detector, &SystemDetector::boardCountChanged, dialog, &UpgradeDialogBase::setConnectedCardCount);
    connect(dialog, &UpgradeDialogBase::Return, this, [this] { showPage(m_previousPage); });
    dialog->setDialogs(m_dialogs.get());
}

void MainWindow::SlotFirmwareUpgrade(int type)
{
    // 0 MCU, 1 FPGA, as the hardware information page asks.
    showPage(type == 0 ? Page::McuUpgrade : Page::FpgaUpgrade);
}

void MainWindow::SlotUpdateMCUFirmware(const QString &path)
{
    // The page is shown before it receives the path.
    showPage(Page::McuUpgrade);
    m_mcuUpgrade->SlotUpdateMCUFirmware(path);
}

void MainWindow::SlotUpdateFPGAFirmware(const QString &path)
{
    showPage(Page::FpgaUpgrade);
    m_fpgaUpgrade->SlotUpdateFPGAFirmware(path);
}
