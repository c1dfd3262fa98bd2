#pragma once

#include <QByteArray>
#include <QString>

#include "SimTransport.h"

class QSocketNotifier;

// A pseudo-terminal whose slave end is published as a symlink at a chosen path, so the
// program under test opens it like a serial adapter. Unix only.
class PtyTransport : public SimTransport
{
    Q_OBJECT
public:
    explicit PtyTransport(const QString &linkPath, QObject *parent = nullptr);
    ~PtyTransport() override;

    bool start(QString *error) override;
    void write(const QByteArray &bytes) override;
    void dropLink() override;
    QString description() const override;

private:
    bool openPty(QString *error);
    void closePty();
    void readMaster();
    void flushPending();

    QString m_linkPath;
    QString m_slaveName;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_pending;
};
