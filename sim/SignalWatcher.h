#pragma once

#include <QObject>

// Turns SIGTERM and SIGINT into a Qt signal, so the event loop ends normally and the
// destructors run (the pty symlink is removed), and SIGUSR1 into a request for the state
// dump. Does nothing where there are no such signals.
class SignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SignalWatcher(QObject *parent = nullptr);

signals:
    void terminationRequested();
    void stateDumpRequested();
};
