#include "PtyDevice.h"

#include <QSocketNotifier>

#include "protocol/FrameCodec.h"

#ifdef Q_OS_UNIX
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#endif

PtyDevice::PtyDevice(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Raw on both sides: no echo of our own requests, no line editing of binary data.
    termios t {};
    tcgetattr(m_slave, &t);
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    m_slaveName = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyDevice::onReadable);
#endif
}

PtyDevice::~PtyDevice()
{
    unplug();
#ifdef Q_OS_UNIX
    if (m_slave >= 0)
        ::close(m_slave);
#endif
}

void PtyDevice::unplug()
{
#ifdef Q_OS_UNIX
    if (m_notifier)
        m_notifier->setEnabled(false);
    // The slave stays open until the end so its name is not reused mid-test;
    // closing the master alone is what makes the port's reads fail.
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
#endif
}

void PtyDevice::onReadable()
{
#ifdef Q_OS_UNIX
    char buf[4096];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n <= 0) {
        m_notifier->setEnabled(false);
        return;
    }
    m_buffer += FrameCodec::bytesToText(QByteArray(buf, int(n)));
    for (const QString &request : ChainModel::takeRequests(m_buffer)) {
        ++m_requests;
        const QString reply = model.answer(request);
        if (reply.isEmpty())
            continue;
        const QByteArray bytes = FrameCodec::textToBytes(reply);
        if (::write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
            qWarning("pty device: short write");
    }
#endif
}
