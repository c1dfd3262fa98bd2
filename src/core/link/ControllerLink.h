#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The one interface the command engine and detection write to. Links are asynchronous:
// bytes arrive through bytesReceived, never through blocking reads.
class ControllerLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Serial: a port name or path. Network: the listening port as text (empty = default).
    virtual bool open(const QString &target) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Open and able to reach a controller (for the network link: a peer is connected).
    virtual bool isConnected() const = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    virtual bool isNetwork() const { return false; }
    virtual QString target() const = 0;
    virtual QString errorString() const = 0;
    // After a failed open: the port exists but another program holds it.
    virtual bool lastOpenBusy() const { return false; }

signals:
    void bytesReceived(const QByteArray &bytes);
    void errorOccurred(const QString &message);
    // The device vanished (adapter unplugged, pty peer closed); reported once, link closed.
    void deviceLost();
    void connectedChanged(bool connected);
};
