// The display adjustment pages: their frames go through the engine, read values come back to
// them, and remote brightness and gamma reach them.
#include "MainWindow.h"

#include "adjust/DisplayAdjust.h"
#include "adjust/DisplayAdjustDialog.h"
#include "engine/CommandEngine.h"

void MainWindow::setUpDisplayAdjustPages()
{
    DisplayAdjustDialog *dialog = m_displayAdjust;
    dialog->setDialogs(m_dialogs.get());
    connect(dialog, &DisplayAdjustDialog::Send, this, &MainWindow::SendCommand);
    connect(dialog, &DisplayAdjustDialog::pageCreated, this, [this](DisplayAdjust *page) {
        connect(this, qOverload<QString, int>(&MainWindow::ReadFromHardware), page,
                qOverload<const QString &, int>(&DisplayAdjust::SlotReadFromHardware));
        connect(this, qOverload<QString, QStringList>(&MainWindow::ReadFromHardware), page,
                qOverload<const QString &, const QStringList &>(&DisplayAdjust::SlotReadFromHardware));
        connect(this, &MainWindow::TcpSendBright, page, &DisplayAdjust::SlotTcpSendBright);
        connect(this, &MainWindow::TcpOpenGammaAdjDlg, page, &DisplayAdjust::SlotTcpOpenGammaAdjDlg);
    });
    // One wall per controller chain in this version: the screen connection page edits one screen.
    dialog->DsplAdjsUICreate(1);
}
