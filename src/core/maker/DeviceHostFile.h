#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QString>
#include <QStringList>

// The device host file "ServerCfg.ini" beside the program: the controller's address (the only
// peer the server accepts) and the port the client connects to.
class DeviceHostFile
{
    Q_DECLARE_TR_FUNCTIONS(DeviceHostFile)
public:
    enum class PortState { Missing, Invalid, Ok };

    static QString fileName() { return QStringLiteral("ServerCfg.ini"); }
    // "ServerCfg.ini" in the program's folder.
    static QString defaultPath();

    // True when the file exists and holds a valid address and port. Otherwise errors() says
    // why; address() stays 127.0.0.1 unless the file names a valid one.
    bool load(const QString &path);

    bool found() const { return m_found; }
    QHostAddress address() const { return m_address; }
    bool addressValid() const { return m_addressValid; }
    PortState portState() const { return m_portState; }
    quint16 port() const { return m_port; }
    QStringList errors() const { return m_errors; }
    QString errorString() const { return m_errors.join(QLatin1Char('\n')); }

private:
    bool m_found = false;
    QHostAddress m_address{QHostAddress::LocalHost};
    bool m_addressValid = false;
    PortState m_portState = PortState::Missing;
    quint16 m_port = 0;
    QStringList m_errors;
};
