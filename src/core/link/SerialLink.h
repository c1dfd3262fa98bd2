#pragma once

#include <QSerialPort>

#include "ControllerLink.h"

// A serial port, 8N1, no flow control, read-write: the controller's at 115200 baud, the
// colour meter's at 9600.
class SerialLink : public ControllerLink
{
    Q_OBJECT
public:
    explicit SerialLink(QObject *parent = nullptr, qint32 baudRate = 115200);
    ~SerialLink() override;

    bool open(const QString &portName) override;
    void close() override;
    bool isOpen() const override;
    bool isConnected() const override { return isOpen(); }
    bool write(const QByteArray &bytes) override;
    // The name as opened (QSerialPort::portName() drops the /dev/ of a path).
    QString target() const override { return m_target; }
    QString errorString() const override { return m_error; }
    bool lastOpenBusy() const override { return m_busy; }

    QSerialPort *port() { return &m_port; }

public slots:
    void handleError(QSerialPort::SerialPortError error);

private:
    void onReadyRead();

    QSerialPort m_port;
    QString m_target;
    QString m_error;
    qint32 m_baudRate;
    bool m_busy = false;
    bool m_lostReported = false;
};
