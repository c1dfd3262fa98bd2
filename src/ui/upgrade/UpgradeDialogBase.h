#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeCounter.h"
#include "upgrade/UpgradeModel.h"

class Dialogs;
namespace Ui {
class UpgradeDialogBase;
}

// What MCUUpgradeDlg and FPGAUpgradeDlg share: choosing the file, its details, target and
// section size, and handing the frame list out through Send. Never touches a link; the
// window tells it the connected-board count, the progress and the outcome.
class UpgradeDialogBase : public QDialog
{
    Q_OBJECT
public:
    using FileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &dir,
                                              const QString &filter)>;

    ~UpgradeDialogBase() override;

    // Message boxes go through here (tests script them); nullptr restores the real boxes.
    void setDialogs(Dialogs *dialogs);
    // The file dialog of Btn_Browse (tests replace it).
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    FirmwareKind kind() const { return m_kind; }
    UpgradeTarget target() const;
    int sectionSize() const;
    int connectedCardCount() const { return m_cardCount; }
    QString filePath() const { return m_info.path; }
    const FirmwareFile::Info &fileInfo() const { return m_info; }
    quint8 counterValue() const { return m_counter.value(); }
    bool isUpgrading() const { return m_upgrading; }

public slots:
    void setConnectedCardCount(int count) { m_cardCount = count; }
    // 0: end code "2002", otherwise "2005"; the setting Upgrade/SystemType until set here.
    void setSystemType(int type) { m_systemType = type; }
    // From the engine while the list runs: frames sent of the list, and its wait texts.
    void setProgress(int sent, int total);
    void setWaitText(const QString &text);
    // The outcome of the list this dialog handed out (UpgradeRunner::finished).
    void SlotUpgradeResult(bool ok, const QString &message);

    void on_Btn_Browse_clicked();
    void on_spinBox_SectionSize_valueChanged(int arg1);
    void on_Btn_SendUpgradeFile_clicked();
    void on_rdoBtn_SendCardFile_clicked();
    void on_rdoBtn_RecvCardFile_clicked();
    void on_checkBox_ZLSJ_clicked(bool checked);
    void on_Btn_Return_clicked();

signals:
    void Send(const QStringList &frames);
    // Right before Send: the window marks the engine for an upgrade (1 MCU, 2 FPGA).
    void Upgrade(int kind);
    void Return();

protected:
    UpgradeDialogBase(FirmwareKind kind, const QString &title, const QString &filter, QWidget *parent);

    // Shows the file's details and recomputes the sections; false when it is not there.
    bool loadFile(const QString &path);
    // Checks, builds and hands out the list; `direct` marks an automatic upgrade, `confirm`
    // asks the user first (an automatic upgrade has asked already).
    bool startUpgrade(bool direct, bool confirm = false);
    void updateSections();
    // The file dialog; false when cancelled.
    bool chooseFile();
    // The question before an upgrade, naming the file, the cards and the program.
    QString confirmText() const;
    // Called after loadFile shows a new file.
    virtual void fileLoaded(const QString &path) { Q_UNUSED(path) }
    Dialogs *dialogs() const;

    Ui::UpgradeDialogBase *ui;

private:
    void setStatus(const QString &text);

    FirmwareKind m_kind;
    QString m_filter;
    FirmwareFile::Info m_info;
    UpgradeCounter m_counter;
    Dialogs *m_dialogs = nullptr;
    FileChooser m_chooseFile;
    int m_cardCount = 0;
    int m_systemType = 0;
    bool m_upgrading = false;
};
