#pragma once

#include <QObject>
#include <QString>

#include "ChainModel.h"

class QSocketNotifier;

// A controller chain behind a pseudo-terminal: the test opens slaveName() with the real
// SerialLink, the device answers on the master side. unplug() closes the master, which
// a port on the slave side sees as the device going away.
class PtyDevice : public QObject
{
    Q_OBJECT
public:
    explicit PtyDevice(QObject *parent = nullptr);
    ~PtyDevice() override;

    bool isValid() const { return m_master >= 0; }
    QString slaveName() const { return m_slaveName; }
    ChainModel model;
    int requestsSeen() const { return m_requests; }
    void unplug();

private:
    void onReadable();

    int m_master = -1;
    int m_slave = -1;
    QString m_slaveName;
    QString m_buffer;
    QSocketNotifier *m_notifier = nullptr;
    int m_requests = 0;
};
