#include "ScreenCalibration.h"

#include "GrayCorrectionDialog.h"
#include "ui_ScreenCalibration.h"

ScreenCalibration::ScreenCalibration(QWidget *parent) : QWidget(parent), ui(new Ui::ScreenCalibration)
{
    ui->setupUi(this);
}

ScreenCalibration::~ScreenCalibration()
{
    delete ui;
}

void ScreenCalibration::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
    if (m_grayDialog)
        m_grayDialog->setDialogs(dialogs);
}

void ScreenCalibration::setMeterPorts(const QStringList &names)
{
    m_meterPorts = names;
    if (m_grayDialog)
        m_grayDialog->setExtraPorts(names);
}

void ScreenCalibration::setTimeScale(double scale)
{
    m_timeScale = scale;
    if (m_grayDialog)
        m_grayDialog->setTimeScale(scale);
}

void ScreenCalibration::on_BtnGrayCorrection_clicked()
{
    if (!m_grayDialog) {
        m_grayDialog = new GrayCorrectionDialog(this);
        m_grayDialog->setDialogs(m_dialogs);
        m_grayDialog->setTimeScale(m_timeScale);
        if (!m_meterPorts.isEmpty())
            m_grayDialog->setExtraPorts(m_meterPorts);
        connect(m_grayDialog, &GrayCorrectionDialog::Send, this, &ScreenCalibration::Send);
        connect(m_grayDialog, &GrayCorrectionDialog::SendForGrayCal, this, &ScreenCalibration::SendForGrayCal);
        connect(m_grayDialog, &GrayCorrectionDialog::ConnectToCS2000, this, &ScreenCalibration::ConnectToCS2000);
        connect(m_grayDialog, &GrayCorrectionDialog::closed, this, [this] { emit grayCalActiveChanged(false); });
    }
    m_grayDialog->show();
    m_grayDialog->raise();
    m_grayDialog->activateWindow();
    emit grayCalActiveChanged(true);
}
