#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "VersionRecord.h"
#include "protocol/ReplyFramer.h"

class ControllerLink;

// Reads the version and cabinet record of one board straight from the link, as done
// right after detection (the engine is idle then).
class VersionReader : public QObject
{
    Q_OBJECT
public:
    explicit VersionReader(ControllerLink *link, QObject *parent = nullptr);

    void setTimeScale(double scale) { m_timeScale = scale; }
    // done(ok, record, message): message is the system's text when ok is false. An answer
    // whose cabinet text would not decode is ok, with record.error set.
    void read(int board, std::function<void(bool, const VersionRecord &, const QString &)> done);

    static constexpr int kReplyMs = 3000;

private:
    void onBytes(const QByteArray &bytes);
    void finish(bool ok, const VersionRecord &record, const QString &message);

    QPointer<ControllerLink> m_link;
    ReplyFramer m_framer;
    QTimer m_timer;
    double m_timeScale = 1.0;
    std::function<void(bool, const VersionRecord &, const QString &)> m_done;
    QMetaObject::Connection m_connection;
};
