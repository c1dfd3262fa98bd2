#include "SerialLink.h"

#include "LinkLog.h"

SerialLink::SerialLink(QObject *parent, qint32 baudRate) : ControllerLink(parent), m_baudRate(baudRate)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::handleError);
}

SerialLink::~SerialLink()
{
    // Closing during destruction must not reach listeners that are already gone.
    m_port.disconnect(this);
    if (m_port.isOpen())
        m_port.close();
}

bool SerialLink::open(const QString &portName)
{
    if (m_port.isOpen())
        close();
    m_error.clear();
    m_busy = false;
    m_lostReported = false;
    m_target = portName;
    m_port.setPortName(portName);
    if (!m_port.open(QIODevice::ReadWrite)) {
        switch (m_port.error()) {
        case QSerialPort::PermissionError:
            // Also what a port locked or held exclusively by another program reports.
            m_busy = true;
            m_error = tr("%1: permission denied (on Linux, add the user to the dialout group), or the port is held by another program")
                          .arg(portName);
            break;
        case QSerialPort::DeviceNotFoundError:
            m_error = tr("%1: no such port").arg(portName);
            break;
        default:
            m_error = portName + QStringLiteral(": ") + m_port.errorString();
        }
        qCDebug(lcLink) << "open failed" << m_error;
        m_port.clearError();
        return false;
    }
    // A pty ignores the rate but accepts it; a real adapter needs every setting.
    const bool ok = m_port.setBaudRate(m_baudRate, QSerialPort::AllDirections)
        && m_port.setDataBits(QSerialPort::Data8) && m_port.setParity(QSerialPort::NoParity)
        && m_port.setStopBits(QSerialPort::OneStop) && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        m_error = portName + QStringLiteral(": ") + m_port.errorString();
        m_port.close();
        return false;
    }
    qCDebug(lcLink) << "opened" << portName;
    emit connectedChanged(true);
    return true;
}

void SerialLink::close()
{
    if (!m_port.isOpen())
        return;
    m_port.close();
    qCDebug(lcLink) << "closed" << m_port.portName();
    emit connectedChanged(false);
}

bool SerialLink::isOpen() const
{
    return m_port.isOpen();
}

bool SerialLink::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return false;
    return m_port.write(bytes) == bytes.size();
}

void SerialLink::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
}

void SerialLink::handleError(QSerialPort::SerialPortError error)
{
    // On Linux a vanished adapter or pty peer reports ReadError, over and over until
    // the port is closed; elsewhere it is ResourceError. Both mean the device is gone.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_lostReported || !m_port.isOpen())
        return;
    m_lostReported = true;
    m_error = m_port.errorString();
    qCDebug(lcLink) << "device lost" << m_port.portName() << m_error;
    close();
    emit errorOccurred(m_error);
    emit deviceLost();
}
