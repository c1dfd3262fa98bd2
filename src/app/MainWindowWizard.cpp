// The smart setting page: its wizard's and its loaded boards' frames go through the engine,
// and what it finds lands in the display configuration page.
#include "MainWindow.h"

#include "cardconfig/XSPPZForm.h"
#include "cardconfig/ZNSXForm.h"

void MainWindow::setUpSmartSettingPage()
{
    m_smartSetting->setConfigPage(m_displayConfig);
    m_smartSetting->setDialogs(m_dialogs.get());
    connect(m_smartSetting, &ZNSXForm::Send, this, &MainWindow::SendCommand);
}
