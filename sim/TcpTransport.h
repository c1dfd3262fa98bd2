#pragma once

#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "SimTransport.h"

// A TCP client of TarvoKRM's network server, as the controller connects. It keeps trying
// quietly until the server is there and reconnects whenever the connection goes away.
class TcpTransport : public SimTransport
{
    Q_OBJECT
public:
    TcpTransport(const QString &host, quint16 port, QObject *parent = nullptr);
    ~TcpTransport() override;

    bool start(QString *error) override;
    void write(const QByteArray &bytes) override;
    void dropLink() override;
    QString description() const override;

    static constexpr int kRetryMs = 500;

private:
    void tryConnect();
    void scheduleRetry(int ms);

    QString m_host;
    quint16 m_port;
    QTcpSocket m_socket;
    QTimer m_retry;
};
