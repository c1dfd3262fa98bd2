#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "calibration/GrayLoop.h"
#include "calibration/GrayRecord.h"

class Dialogs;
class WindowPrompter;

namespace Ui {
class GrayCorrectionDialog;
}

// The gray measurement dialog: the meter's port and connection state, the gray range and
// colour, the loop's start and stop, its progress, the work log and a live plot of the
// measured luminance. The loop itself is the core's GrayLoop; the dialog never touches a
// port: it asks for the meter connection and sends its frames through signals, and the
// window reports the meter's answers back through the public operations.
class GrayCorrectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GrayCorrectionDialog(QWidget *parent = nullptr);
    ~GrayCorrectionDialog() override;

    GrayLoop *loop() { return &m_loop; }
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    // Multiplies the loop's step pause (tests run faster).
    void setTimeScale(double scale) { m_loop.setTimeScale(scale); }
    // Port names offered besides the system's and the setting's (the demo meter's pty).
    void setExtraPorts(const QStringList &names);

    // What the window reports about the meter.
    void setConnectStateText(const QString &text);
    void appendLog(const QString &line);
    void setMeterConnected(bool connected);
    void measurementDone();
    void addMeasurement(const GrayRecord &record);

public slots:
    void on_pushButton_ConnectToCS2000_clicked();
    void on_pushButton_DefaultColor_clicked();
    void on_pushButton_ClearMessage_clicked();
    void on_radioButton_Red_clicked(bool checked);
    void on_radioButton_Blue_toggled(bool checked);
    void on_radioButton_Green_toggled(bool checked);
    void on_radioButton_White_toggled(bool checked);
    void SlotCollectData();
    void on_pushButton_AutoStart_clicked();
    void on_spinBox_GrayUp_valueChanged(int arg1);
    void on_pushButton_AutoStop_clicked();
    void on_pushButton_RefreshCOMPort_clicked();
    void on_spinBox_GrayLow_valueChanged(int value);

signals:
    void Send(const QStringList &frames);
    // Kept for the window's wiring; the loop's frames go out through Send.
    void SendForGrayCal(const QStringList &frames);
    void ConnectToCS2000(const QString &portName);
    // The user closed the dialog: gray frames no longer start measurements.
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QStringList m_extraPorts;
    void colourChecked(int colour, bool checked);
    void checkColour(int colour);
    Dialogs *dialogs() const;

    Ui::GrayCorrectionDialog *ui;
    GrayLoop m_loop;
    std::unique_ptr<WindowPrompter> m_prompter;
    Dialogs *m_dialogs = nullptr;
    // Between an accepted start and the loop's end.
    bool m_running = false;
};
