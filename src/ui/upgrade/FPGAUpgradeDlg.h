#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QTimer>

#include "UpgradeDialogBase.h"

// Upgrade of the FPGA configuration of the sending card or the receiving cards.
//
// Automatic update: with checkBox_StartAutoUpdate set, the chosen file is watched; when it
// changes (rewritten in place or replaced by a new file of the same name, as build tools
// do) and has settled for a moment, the dialog asks "升级文件已更新，\n是否继续升级？" and
// upgrades on Yes. Changes during an upgrade are taken up once it has ended.
class FPGAUpgradeDlg : public UpgradeDialogBase
{
    Q_OBJECT
public:
    explicit FPGAUpgradeDlg(QWidget *parent = nullptr);

    // Quiet time after the last change before asking; a build writes a file in bursts.
    static constexpr int kSettleMs = 1000;
    void setSettleMs(int ms) { m_autoTimer.setInterval(ms); }
    bool isWatching() const { return !m_watcher.files().isEmpty(); }

public slots:
    void SlotUpdateFPGAFirmware(const QString &file_fullpath);
    void SlotAutoStartTimer();
    void on_checkBox_StartAutoUpdate_toggled(bool checked);

protected:
    void fileLoaded(const QString &path) override;

private:
    struct Signature
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Signature &o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };

    static Signature signatureOf(const QString &path);
    void watch(const QString &path);
    void onWatchedChange();

    QFileSystemWatcher m_watcher;
    QTimer m_autoTimer;
    Signature m_seen;
    bool m_asking = false;
};
