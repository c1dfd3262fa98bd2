// The calibration page and the colour meter: the meter's port and protocol belong to the
// window (they outlive the dialog), the gray loop to the dialog; a gray frame the controller
// took starts a measurement, and each record goes back to the dialog's log and plot.
#include "MainWindow.h"

#include "calibration/GrayCorrectionDialog.h"
#include "calibration/LightDarkLineAdjustDialog.h"
#include "calibration/MeterSession.h"
#include "calibration/ScreenCalibration.h"
#include "cardconfig/CardConfigModel.h"
#include "cardconfig/XSPPZForm.h"
#include "common/WindowPrompter.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"
#include "link/SerialPortMonitor.h"

void MainWindow::setUpCalibrationPage()
{
    m_meterLink = new SerialLink(this, 9600);
    m_meter = new MeterSession(this);
    m_meter->setLink(m_meterLink);
    m_meter->setPrompter(m_prompter.get());
    connect(m_engine, &CommandEngine::writeAccepted, m_meter, &MeterSession::controllerAccepted);
    connect(m_meter, &MeterSession::monitorText, this, [this](const QString &text) {
        if (m_monitor)
            m_monitor->appendText(text);
    });

    ScreenCalibration *page = m_screenCalibration;
    page->setDialogs(m_dialogs.get());
    page->setMeterPorts(m_options.meterPorts);
    page->setListBusyCheck([this] { return m_engine->isBusy(); });
    connect(page, &ScreenCalibration::Send, this, &MainWindow::SendCommand);
    connect(page, &ScreenCalibration::SendForGrayCal, this, &MainWindow::SendCommand);
    connect(page, &ScreenCalibration::ConnectToCS2000, this, &MainWindow::SlotConnectToCS2000);
    connect(page, &ScreenCalibration::grayCalActiveChanged, m_meter, &MeterSession::setGrayCalActive);
    // The position dialog's module page writes the driver registers the configuration holds.
    page->setDriverRegistersSource([this] { return m_displayConfig->model().registers; });
    connect(page, &ScreenCalibration::openSeamAdjust, this, [this] { SlotClickedMenu(1, 3, 0); });

    // Correction data: read replies, fast send, and the progress of the page's own lists.
    connect(m_engine, &CommandEngine::DisplayPara, page, &ScreenCalibration::SlotDisplayPara);
    connect(page, &ScreenCalibration::fastSendChanged, this,
            [this](bool on) { m_engine->context().calibUnackTransfer = on; });
    connect(m_engine, &CommandEngine::progressChanged, page, [this, page](int sent, int total) {
        if (m_engine->currentOrigin() == page)
            page->SlotTransferProgress(sent, total);
    });

    // The dialog is made when first shown; until then nobody listens to the meter.
    auto dialog = [page]() { return page->grayCorrectionDialog(); };
    connect(m_meter, &MeterSession::stateText, this, [dialog](const QString &text) {
        if (GrayCorrectionDialog *d = dialog())
            d->setConnectStateText(text);
    });
    connect(m_meter, &MeterSession::logLine, this, [dialog](const QString &line) {
        if (GrayCorrectionDialog *d = dialog())
            d->appendLog(line);
    });
    connect(m_meter, &MeterSession::meterConnected, this, [dialog] {
        if (GrayCorrectionDialog *d = dialog())
            d->setMeterConnected(true);
    });
    connect(m_meter, &MeterSession::recorded, this, [dialog](const GrayRecord &record) {
        if (GrayCorrectionDialog *d = dialog())
            d->addMeasurement(record);
    });
    connect(m_meter, &MeterSession::measurementDone, this, [dialog] {
        if (GrayCorrectionDialog *d = dialog())
            d->measurementDone();
    });
}

// Seam adjustment: the outcome of its save-to-hardware list ends the save state.
void MainWindow::setUpSeamAdjustPage()
{
    LightDarkLineAdjustDialog *page = m_seamAdjust;
    page->setDialogs(m_dialogs.get());
    // Its lists wait in line like any other; each one's outcome comes back to its listEnded.
    connect(page, &LightDarkLineAdjustDialog::Send, this, &MainWindow::SendCommand);
}

void MainWindow::SlotConnectToCS2000(const QString &portName)
{
    m_meter->SlotConnectToCS2000(portName);
}

QString MainWindow::productName() const
{
    // "CfgType/ProductName" of the configuration on the configuration page.
    return m_displayConfig->model().productHdmi[size_t(ProductField::ProductType)];
}
