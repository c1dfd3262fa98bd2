#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CommandEngine;

// Runs one upgrade list through the engine and tells how it ended. It marks the engine
// context for the upgrade (the reset wait and reconnect after "2002" run only inside a
// transfer, and the "2102" pause needs the per-board time) and puts it back afterwards.
// The window and krmctl use it alike, so both judge an upgrade the same way.
class UpgradeRunner : public QObject
{
    Q_OBJECT
public:
    explicit UpgradeRunner(CommandEngine *engine, QObject *parent = nullptr);

    void setMsPerBoard(int ms) { m_msPerBoard = ms; }
    int msPerBoard() const { return m_msPerBoard; }
    bool isRunning() const { return m_running; }
    // The cards answered the end frame, reset, and the system was found again.
    bool resetAndReconnected() const { return m_resetSeen && m_reconnected; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

    static QString busyText();
    static QString doneText();

public slots:
    // Hands the list to the engine; the outcome comes as finished(), also when refused.
    void start(const QStringList &frames);

signals:
    void progress(int sent, int total);
    void waitText(const QString &text);
    void statusText(const QString &text);
    void finished(bool ok, const QString &message);

private:
    void end(bool ok, const QString &message);

    QPointer<CommandEngine> m_engine;
    int m_msPerBoard = 0;
    bool m_running = false;
    bool m_resetSeen = false;
    bool m_reconnected = false;
    bool m_savedConfigSending = false;
    QList<QMetaObject::Connection> m_connections;
    QElapsedTimer m_clock;
};
