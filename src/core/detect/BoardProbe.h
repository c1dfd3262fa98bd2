#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class SerialLink;

// Detection of one board: the connection-test frame for that board goes to every free
// port in turn; the first port whose answer passes every check stays open on the link.
// Asynchronous: the waits are timers, the result arrives through the callback.
class BoardProbe : public QObject
{
    Q_OBJECT
public:
    explicit BoardProbe(SerialLink *link, QObject *parent = nullptr);

    void setTimeScale(double scale) { m_timeScale = scale; }
    // Where the ports come from; by default the system's list plus the extra names.
    void setPortSource(std::function<QStringList()> source) { m_portSource = std::move(source); }

    // Starts detection of board 1..254; a running probe is cancelled (its callback gets false).
    void start(int board, std::function<void(bool)> done);
    void cancel();
    bool isRunning() const { return bool(m_done); }
    QString foundPort() const { return m_foundPort; }
    QStringList scannedPorts() const { return m_ports; }

    static QString probeFrame(int board);
    // The answer checks: head, status 00, code 0100, the board byte and the checksum.
    static bool acceptAnswer(const QString &text, int board);

signals:
    void frameSent(const QByteArray &bytes, bool tcp, const QDateTime &time);
    void frameReceived(const QByteArray &bytes, bool tcp, const QDateTime &time);

private:
    enum class Phase { Idle, WaitFirst, Collect };

    void tryNextPort();
    void onBytes(const QByteArray &bytes);
    void onTimer();
    void evaluate();
    void showAnswer();
    void finish(bool found);
    int scaled(int ms) const;

    QPointer<SerialLink> m_link;
    std::function<QStringList()> m_portSource;
    std::function<void(bool)> m_done;
    double m_timeScale = 1.0;
    QStringList m_ports;
    int m_portIndex = 0;
    quint64 m_run = 0;
    int m_board = 1;
    QByteArray m_frame;
    QByteArray m_received;
    bool m_gotMore = false;
    bool m_sentShown = false;     // the probe's OUT line is out (once, whatever ports it tries)
    QDateTime m_firstByteTime;    // when the answer being collected began
    Phase m_phase = Phase::Idle;
    QString m_foundPort;
    QTimer m_timer;
    QMetaObject::Connection m_bytesConnection;
};
