/*
 * Sends one board's version request and waits for a single framed answer. onBytes checks the
 * answer's head, code and checksum and passes its data to VersionRecord::parse; the single-shot
 * timer ends the wait with the no-data text instead. Every outcome goes through finish, which
 * stops the timer, drops the bytesReceived connection and empties the callback before calling it,
 * so each read reports once.
 */
#include "VersionReader.h"

#include <QCoreApplication>

#include "DetectLog.h"
#include "link/ControllerLink.h"
#include "protocol/FrameCodec.h"

VersionReader::VersionReader(ControllerLink *link, QObject *parent) : QObject(parent), m_link(link)
{
    m_timer.setSingleShot(true);
    // A timeout is a failed read; finish disconnects the link, so late bytes are ignored.
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(false, {}, tr("未接受到数据")); });
}

void VersionReader::read(int board, std::function<void(bool, const VersionRecord &, const QString &)> done)
{
    // A read started while another still waits fails the earlier one first, so its callback is not
    // lost.
    if (m_done)
        finish(false, {}, tr("未接受到数据"));
    m_done = std::move(done);
    // Clears any partial frame left by an earlier read so it cannot join the new answer.
    m_framer.reset();
    if (!m_link || !m_link->isOpen()) {
        // The failure for a closed link is posted to the event loop, so done never runs inside
        // read() itself.
        QTimer::singleShot(0, this, [this] { finish(false, {}, tr("未接受到数据")); });
        return;
    }
    m_connection = connect(m_link, &ControllerLink::bytesReceived, this, &VersionReader::onBytes);
    const QString frame = VersionRecord::requestFrame(board);
    qCDebug(lcDetect).noquote() << "获取版本指令：" << frame;
    m_link->write(FrameCodec::textToBytes(frame));
    // A time scale of 0.5 gives 1500 ms; qMax keeps a zero or tiny scale from giving a 0 ms timer.
    m_timer.start(qMax(1, qRound(kReplyMs * m_timeScale)));
}

void VersionReader::onBytes(const QByteArray &bytes)
{
    const QStringList replies = m_framer.feed(FrameCodec::bytesToText(bytes));
    if (replies.isEmpty())
        return;
    // Only the first complete reply counts; finish disconnects, so any further replies in the same
    // chunk are dropped.
    const QString &reply = replies.first();
    const ReplyFields f = ReplyFields::split(reply);
    if (f.head != QLatin1String("aa55") || f.code != QLatin1String("0303") || !FrameCodec::replyChecksumOk(reply)) {
        finish(false, {}, tr("返回软件版本数据不正确"));
        return;
    }
    // A text that does not decode ends only the cabinet entries: the versions before it were
    // read fine, so the record is delivered with its error for the caller to warn about.
    finish(true, VersionRecord::parse(f.data), QString());
}

void VersionReader::finish(bool ok, const VersionRecord &record, const QString &message)
{
    m_timer.stop();
    disconnect(m_connection);
    // The callback is taken out before it runs, so a done that starts a new read installs a fresh
    // m_done that is not then cleared.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(ok, record, message);
}
