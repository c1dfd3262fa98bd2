#pragma once

#include <QStringList>
#include <QWidget>

class Dialogs;
class GrayCorrectionDialog;

namespace Ui {
class ScreenCalibration;
}

// The screen calibration page. It hosts the gray measurement dialog, created when first
// opened and kept for the rest of the run, and passes its requests on to the window.
class ScreenCalibration : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenCalibration(QWidget *parent = nullptr);
    ~ScreenCalibration() override;

    // Null until the dialog is first opened.
    GrayCorrectionDialog *grayCorrectionDialog() const { return m_grayDialog; }
    void setDialogs(Dialogs *dialogs);
    // Multiplies the gray loop's step pause (tests run faster).
    void setTimeScale(double scale);
    // Meter port names offered besides the system's (the demo meter's pty).
    void setMeterPorts(const QStringList &names);

public slots:
    void on_BtnGrayCorrection_clicked();

signals:
    void Send(const QStringList &frames);
    void SendForGrayCal(const QStringList &frames);
    void ConnectToCS2000(const QString &portName);
    // True while the gray measurement dialog is open: only then does a gray frame the
    // controller took start a meter measurement.
    void grayCalActiveChanged(bool active);

private:
    Ui::ScreenCalibration *ui;
    GrayCorrectionDialog *m_grayDialog = nullptr;
    Dialogs *m_dialogs = nullptr;
    double m_timeScale = 1.0;
    QStringList m_meterPorts;
};
