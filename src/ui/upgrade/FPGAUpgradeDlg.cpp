/*
 * Upgrades the FPGA from a .rbf or .bin file and can restart an upgrade when that file changes on
 * disk. With automatic update checked, watch follows the loaded file and its folder; each change
 * event restarts a single-shot timer, and the timeout compares the file's existence, size and
 * modification time with m_seen. A new signature, with no upgrade running and no question open,
 * asks the user and may call startUpgrade.
 */
#include "FPGAUpgradeDlg.h"

#include <QFileInfo>

#include "common/Dialogs.h"
#include "ui_UpgradeDialogBase.h"
#include "upgrade/UpgradeLog.h"

FPGAUpgradeDlg::FPGAUpgradeDlg(QWidget *parent)
    : UpgradeDialogBase(FirmwareKind::Fpga, tr("FPGA程序升级"), QStringLiteral("(*.rbf);;(*.bin)"), parent)
{
    // Each change restarts the timer, so a burst of writes gives one check kSettleMs after the
    // last.
    m_autoTimer.setSingleShot(true);
    m_autoTimer.setInterval(kSettleMs);
    connect(&m_autoTimer, &QTimer::timeout, this, &FPGAUpgradeDlg::SlotAutoStartTimer);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FPGAUpgradeDlg::onWatchedChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FPGAUpgradeDlg::onWatchedChange);
    // The base's setupUi connected its own slots by name before this class existed.
    connect(ui->checkBox_StartAutoUpdate, &QCheckBox::toggled, this, &FPGAUpgradeDlg::on_checkBox_StartAutoUpdate_toggled);
}

void FPGAUpgradeDlg::SlotUpdateFPGAFirmware(const QString &file_fullpath)
{
    loadFile(file_fullpath);
}

void FPGAUpgradeDlg::fileLoaded(const QString &path)
{
    // A newly chosen file (or the one just read for an upgrade) is the new reference.
    if (ui->checkBox_StartAutoUpdate->isChecked())
        watch(path);
}

FPGAUpgradeDlg::Signature FPGAUpgradeDlg::signatureOf(const QString &path)
{
    Signature s;
    const QFileInfo fi(path);
    s.exists = fi.isFile();
    if (s.exists) {
        s.size = fi.size();
        s.modified = fi.lastModified();
    }
    return s;
}

void FPGAUpgradeDlg::watch(const QString &path)
{
    // Old paths are cleared first, so only one file and its folder are ever watched.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_autoTimer.stop();
    if (path.isEmpty())
        return;
    m_seen = signatureOf(path);
    // The folder too: a file replaced by rename drops out of the file watch.
    m_watcher.addPath(QFileInfo(path).absolutePath());
    if (m_seen.exists)
        m_watcher.addPath(path);
}

void FPGAUpgradeDlg::on_checkBox_StartAutoUpdate_toggled(bool checked)
{
    qCDebug(lcUpgrade) << "FPGA automatic update" << checked;
    watch(checked ? filePath() : QString());
}

void FPGAUpgradeDlg::onWatchedChange()
{
    const QString path = filePath();
    // A file replaced by rename drops out of the watch; re-adding it here keeps later writes seen.
    if (!m_watcher.files().contains(path) && QFileInfo(path).isFile())
        m_watcher.addPath(path);
    m_autoTimer.start();
}

void FPGAUpgradeDlg::SlotAutoStartTimer()
{
    if (!ui->checkBox_StartAutoUpdate->isChecked())
        return;
    // While the question is open, the check is put off instead of stacking a second question.
    if (m_asking) {
        m_autoTimer.start();
        return;
    }
    const Signature now = signatureOf(filePath());
    if (!now.exists || now == m_seen)
        return;
    if (isUpgrading()) {
        m_autoTimer.start();
        return;
    }
    // Recorded before asking, so answering no does not ask again about the same file.
    m_seen = now;
    m_asking = true;
    const bool yes = dialogs()->question(this, tr("提示"), tr("升级文件已更新，\n是否继续升级？"));
    m_asking = false;
    // Checked again because the user may have unticked automatic update while the question was
    // open.
    if (yes && ui->checkBox_StartAutoUpdate->isChecked())
        startUpgrade(true);
}
