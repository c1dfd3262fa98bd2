// The display adjustment pages and the gamma page: their frames go through the engine, read
// values come back to them, the gamma page hands its parameters and colour tables to the
// display page, and remote brightness and gamma reach them.
#include "MainWindow.h"

#include "cardconfig/XSPPZDialog.h"

#include "adjust/DisplayAdjust.h"
#include "adjust/DisplayAdjustDialog.h"
#include "adjust/GammaAdjust.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"

void MainWindow::setUpDisplayAdjustPages()
{
    // The gamma page is a window of its own beside the display page, opened from it.
    m_gammaAdjust = new GammaAdjust(this);
    m_gammaAdjust->setWindowFlag(Qt::Window);
    m_gammaAdjust->setWindowTitle(tr("Gamma调节"));
    m_gammaAdjust->setDialogs(m_dialogs.get());
    GammaAdjust *gamma = m_gammaAdjust;
    connect(gamma, &GammaAdjust::Send, this, &MainWindow::SendCommand);
    connect(gamma, &GammaAdjust::nextSendStreams, this, &MainWindow::nextSendStreams);
    connect(m_detector, &SystemDetector::boardCountChanged, gamma, &GammaAdjust::setConnectedCardCount);
    gamma->setConnectedCardCount(m_detector->connectedBoardCount());

    DisplayAdjustDialog *dialog = m_displayAdjust;
    dialog->setDialogs(m_dialogs.get());
    connect(dialog, &DisplayAdjustDialog::Send, this, &MainWindow::SendCommand);
    connect(dialog, &DisplayAdjustDialog::nextSendStreams, this, &MainWindow::nextSendStreams);
    connect(dialog, &DisplayAdjustDialog::pageCreated, this, [this, gamma](DisplayAdjust *page) {
        connect(this, qOverload<QString, int>(&MainWindow::ReadFromHardware), page,
                qOverload<const QString &, int>(&DisplayAdjust::SlotReadFromHardware));
        connect(this, qOverload<QString, QStringList>(&MainWindow::ReadFromHardware), page,
                qOverload<const QString &, const QStringList &>(&DisplayAdjust::SlotReadFromHardware));
        connect(this, &MainWindow::TcpSendBright, page, &DisplayAdjust::SlotTcpSendBright);
        connect(page, &DisplayAdjust::UpdateBrightness, this, [this](int b, int r, int g, int bl) {
            if (m_configDialog)
                m_configDialog->BrightnessUpdate(b, r, g, bl);
        });
        connect(this, &MainWindow::TcpOpenGammaAdjDlg, page, &DisplayAdjust::SlotTcpOpenGammaAdjDlg);
        connect(page, &DisplayAdjust::openGammaAdjust, gamma, [gamma] {
            gamma->show();
            gamma->raise();
            gamma->activateWindow();
        });
        connect(gamma, &GammaAdjust::SendCusGam, page, &DisplayAdjust::SendCusGamCon);
        connect(gamma, &GammaAdjust::SendHDRGammaList, page, &DisplayAdjust::SlotSendHDRGammaList);
        connect(page, qOverload<QString, int>(&DisplayAdjust::ReadFromHardware), gamma,
                qOverload<const QString &, int>(&GammaAdjust::SlotReadFromHardware));
        connect(page, qOverload<QString, QStringList>(&DisplayAdjust::ReadFromHardware), gamma,
                qOverload<const QString &, const QStringList &>(&GammaAdjust::SlotReadFromHardware));
        connect(page, &DisplayAdjust::TcpSetGamma, gamma, &GammaAdjust::SlotTcpSetGamma);
        connect(page, &DisplayAdjust::updateCustomGamma, gamma,
                [gamma](int xmin, int xmax, int ymin, int ymax, int mode, int picQua, float value,
                        const QStringList &list) {
                    gamma->SlotUpdateCustomGamma(xmin, xmax, ymin, ymax, mode, picQua, qRound(value * 10), list);
                });
    });
    // One wall per controller chain in this version: the screen connection page edits one screen.
    dialog->DsplAdjsUICreate(1);
}
