#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "link/ControllerLink.h"

// An in-process link: records what the engine writes and answers through a responder,
// always on a later event-loop pass like a real port. Replies can be cut into pieces.
class FakeLink : public ControllerLink
{
    Q_OBJECT
public:
    explicit FakeLink(bool network = false, QObject *parent = nullptr);

    bool open(const QString &target) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open && m_connected; }
    bool write(const QByteArray &bytes) override;
    bool isNetwork() const override { return m_network; }
    QString target() const override { return m_target; }
    QString errorString() const override { return QString(); }

    // Returns the pieces to deliver for a written frame text (lowercase hex); none = silence.
    std::function<QStringList(const QString &written)> responder;

    void setConnected(bool connected);
    // Delivers hex text as if it came from the device.
    void inject(const QString &hexText);
    QStringList written() const { return m_written; }
    void clearWritten() { m_written.clear(); }

private:
    bool m_network;
    bool m_open = true;
    bool m_connected = true;
    QString m_target = QStringLiteral("fake");
    QStringList m_written;
};
