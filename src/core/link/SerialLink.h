#pragma once

#include <QSerialPort>

#include "ControllerLink.h"

// The controller serial port: 115200 8N1, no flow control, read-write.
class SerialLink : public ControllerLink
{
    Q_OBJECT
public:
    explicit SerialLink(QObject *parent = nullptr);
    ~SerialLink() override;

    bool open(const QString &portName) override;
    void close() override;
    bool isOpen() const override;
    bool isConnected() const override { return isOpen(); }
    bool write(const QByteArray &bytes) override;
    // The name as opened (QSerialPort::portName() drops the /dev/ of a path).
    QString target() const override { return m_target; }
    QString errorString() const override { return m_error; }

    QSerialPort *port() { return &m_port; }

public slots:
    void handleError(QSerialPort::SerialPortError error);

private:
    void onReadyRead();

    QSerialPort m_port;
    QString m_target;
    QString m_error;
    bool m_lostReported = false;
};
