#include "PtyTransport.h"

#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#if defined(Q_OS_LINUX)
#include <pty.h>
#else
#include <util.h>
#endif
#include <termios.h>
#include <unistd.h>
#endif

namespace {
// How long an "unplugged" pty stays away before a new one appears at the same path.
constexpr int kReplugMs = 1000;
}

PtyTransport::PtyTransport(const QString &linkPath, QObject *parent) : SimTransport(parent), m_linkPath(linkPath)
{
}

PtyTransport::~PtyTransport()
{
    closePty();
#ifdef Q_OS_UNIX
    if (!m_slaveName.isEmpty() && QFileInfo(m_linkPath).isSymLink())
        ::unlink(QFile::encodeName(m_linkPath).constData());
#endif
}

QString PtyTransport::description() const
{
    return QStringLiteral("%1 -> %2").arg(m_linkPath, m_slaveName);
}

bool PtyTransport::start(QString *error)
{
    const QFileInfo link(m_linkPath);
    if (link.exists() && !link.isSymLink()) {
        *error = QStringLiteral("%1 exists and is not a symlink; not replacing it").arg(m_linkPath);
        return false;
    }
    return openPty(error);
}

bool PtyTransport::openPty(QString *error)
{
#ifdef Q_OS_UNIX
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Raw, no echo: the line carries binary frames, or the meter's lines with CR LF untouched.
    // The slave stays open on our side too, so the master does not report a hang-up while the
    // program under test reopens the port.
    termios tio{};
    ::tcgetattr(m_slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slaveName = QString::fromLocal8Bit(name);
    const QByteArray linkName = QFile::encodeName(m_linkPath);
    ::unlink(linkName.constData());
    if (::symlink(name, linkName.constData()) != 0) {
        *error = QStringLiteral("cannot create the symlink %1: %2").arg(m_linkPath, QString::fromLocal8Bit(std::strerror(errno)));
        closePty();
        return false;
    }
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyTransport::readMaster);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyTransport::flushPending);
    emit ready(m_linkPath);
    return true;
#else
    *error = QStringLiteral("pseudo-terminals (--pty, --meter-pty) need a Unix system; use --connect for the controller");
    return false;
#endif
}

void PtyTransport::closePty()
{
    // Later, not now: we may be inside one of their activations (a close fault).
    if (m_readNotifier)
        m_readNotifier->deleteLater();
    m_readNotifier = nullptr;
    if (m_writeNotifier)
        m_writeNotifier->deleteLater();
    m_writeNotifier = nullptr;
    m_pending.clear();
#ifdef Q_OS_UNIX
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
#endif
    m_master = m_slave = -1;
}

void PtyTransport::readMaster()
{
#ifdef Q_OS_UNIX
    char buf[4096];
    // The master may be closed by what the received bytes set off (the close fault).
    while (m_master >= 0) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            emit bytesReceived(QByteArray(buf, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        // EIO or end of file: nobody holds the slave (we keep it open, so this should not
        // happen). Pause the notifier, or it would fire without end.
        if (m_readNotifier)
            m_readNotifier->setEnabled(false);
        QTimer::singleShot(100, this, [this] {
            if (m_readNotifier)
                m_readNotifier->setEnabled(true);
        });
        return;
    }
#endif
}

void PtyTransport::write(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    m_pending += bytes;
    flushPending();
}

void PtyTransport::flushPending()
{
#ifdef Q_OS_UNIX
    while (!m_pending.isEmpty() && m_master >= 0) {
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        if (n > 0) {
            m_pending.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: the line is full; wait for room
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_pending.isEmpty());
#endif
}

void PtyTransport::dropLink()
{
#ifdef Q_OS_UNIX
    closePty();
    ::unlink(QFile::encodeName(m_linkPath).constData());
    emit linkLost();
    QTimer::singleShot(kReplugMs, this, [this] {
        QString error;
        if (!openPty(&error))
            qWarning("krmsim: %s", qPrintable(error));
    });
#endif
}
