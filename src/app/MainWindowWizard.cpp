// The smart setting page: its wizard's and its loaded boards' frames go through the engine,
// and what it finds lands in the display configuration page, lent to a dialog for adjusting.
#include "MainWindow.h"

#include <QCoreApplication>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/XSPPZDialog.h"
#include "cardconfig/XSPPZForm.h"
#include "cardconfig/ZNSXForm.h"

void MainWindow::setUpSmartSettingPage()
{
    // Owned by the application, not the window: pages and dialogs may still read it while the
    // window closes them.
    m_smartSettings = new ISetSettings(QCoreApplication::instance());
    m_smartSetting->setSmartSettings(m_smartSettings);
    m_displayConfig->setSmartSettings(m_smartSettings);
    m_smartSetting->setConfigPage(m_displayConfig);
    m_smartSetting->setDialogs(m_dialogs.get());
    connect(m_smartSetting, &ZNSXForm::Send, this, &MainWindow::SendCommand);

    m_configDialog = new XSPPZDialog(m_smartSettings, this);
    connect(m_smartSetting, &ZNSXForm::boardLoaded, this, [this] {
        emit SetWizardMode();
        m_configDialog->receivePortName(controllerPort());
        m_configDialog->ShowXSPPZForm(m_displayConfig);
    });
    connect(m_configDialog, &XSPPZDialog::SetTabMode, this, &MainWindow::SetTabMode);
}
