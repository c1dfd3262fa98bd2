#pragma once

#include <QDialog>
#include <QSerialPort>

class QComboBox;
class QLabel;
class QPushButton;

// Settings of the auxiliary serial port, and the button that opens or closes it.
class SerialSetDialog : public QDialog
{
    Q_OBJECT
public:
    struct Settings
    {
        QString name;
        qint32 baudRate = 4800;
        QString stringBaudRate;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QString stringDataBits;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QString stringParity;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
        QString stringStopBits;
        QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
        QString stringFlowControl;
    };

    explicit SerialSetDialog(QWidget *parent = nullptr);

    Settings settings() const;
    // False (with the reason) when the custom baud rate is not a usable number.
    bool validate(QString *error) const;
    // The main window reports whether the port is open; the button follows.
    void setPortOpen(bool open);
    // Names listed besides the system's ports and the setting's (the demo's pty).
    void setExtraPorts(const QStringList &ports);
    // The port the controller link is on (empty: not connected over a serial port).
    void setControllerPort(const QString &port);
    QString controllerNote() const;
    bool portOpen() const { return m_open; }

public slots:
    void showPortInfo(int idx);
    void openserial();
    void checkCustomBaudRatePolicy(int idx);
    void on_refreshBtn_clicked();

signals:
    void openCOM();
    void closeCOM();
    void sendPortName(QString name);

private:
    void fillParameters();
    void showControllerNote();

    QComboBox *m_port;
    QComboBox *m_baud;
    QComboBox *m_dataBits;
    QComboBox *m_parity;
    QComboBox *m_stopBits;
    QComboBox *m_flow;
    QLabel *m_info[6];
    QPushButton *m_openButton;
    QPushButton *m_refreshButton;
    QLabel *m_controller;
    QLabel *m_takeover;
    QStringList m_extraPorts;
    QString m_controllerPort;
    bool m_open = false;
};
