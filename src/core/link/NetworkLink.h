#pragma once

#include <QHostAddress>

#include "ControllerLink.h"

class Server;

// The network link: our TCP server, which the controller connects to (port 5200 by
// default). Connected means a peer is there; replies arrive as stream pieces.
class NetworkLink : public ControllerLink
{
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 5200;

    explicit NetworkLink(QObject *parent = nullptr);
    ~NetworkLink() override;

    // target: the port as text; empty means the default, "0" an ephemeral port (tests).
    bool open(const QString &target) override;
    void close() override;
    bool isOpen() const override;
    bool isConnected() const override;
    bool write(const QByteArray &bytes) override;
    bool isNetwork() const override { return true; }
    QString target() const override;
    QString errorString() const override { return m_error; }

    quint16 serverPort() const;
    void setAllowedPeer(const QHostAddress &peer);
    Server *server() { return m_server; }

signals:
    // A controller at address tried to connect and was closed: it is not the device host
    // (allowedHost), or another controller is connected already (busy).
    void peerRefused(const QString &address, const QString &allowedHost, bool busy);

private:
    Server *m_server;
    QString m_error;
};
