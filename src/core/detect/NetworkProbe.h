#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "protocol/ReplyFramer.h"

class ControllerLink;

// The connection test over the network link: the controller connects to our server, so
// finding it means waiting for it to connect, then asking the board whether it answers.
class NetworkProbe : public QObject
{
    Q_OBJECT
public:
    explicit NetworkProbe(QObject *parent = nullptr);

    void setLink(ControllerLink *link) { m_link = link; }
    void setTimeScale(double scale) { m_timeScale = scale; }
    void start(int board, std::function<void(bool)> done);
    bool isRunning() const { return bool(m_done); }
    void cancel() { finish(false); }

    // How long a missing controller is waited for before the attempt counts as failed.
    static constexpr int kConnectWaitMs = 3000;
    static constexpr int kAnswerMs = 500;

signals:
    void frameSent(const QByteArray &bytes, bool tcp, const QDateTime &time);
    void frameReceived(const QByteArray &bytes, bool tcp, const QDateTime &time);

private:
    void sendProbe();
    void onBytes(const QByteArray &bytes);
    void finish(bool found);
    int scaled(int ms) const;

    QPointer<ControllerLink> m_link;
    std::function<void(bool)> m_done;
    ReplyFramer m_framer;
    QTimer m_timer;
    double m_timeScale = 1.0;
    bool m_sent = false;
    int m_board = 1;
    QList<QMetaObject::Connection> m_connections;
};
