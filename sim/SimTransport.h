#pragma once

#include <QByteArray>
#include <QObject>

// The simulator's end of a link: a pseudo-terminal or a TCP connection to TarvoKRM.
class SimTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SimTransport() override = default;

    virtual bool start(QString *error) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    // Drops the link as an unplugged cable would; it comes back by itself later.
    virtual void dropLink() = 0;
    virtual QString description() const = 0;

signals:
    void bytesReceived(const QByteArray &bytes);
    void ready(const QString &where);
    void linkLost();
};
