/*
 * Runs the simulator over one transport. Incoming bytes pass through the in-pacer to onBytes, the
 * RequestFramer cuts them into frames, and onFrame hands each to the SimResponder and queues its
 * reply pieces by due time; sendDue hands due pieces to the out-pacer, which writes them to the
 * transport. The same chain feeds the state file, the firmware folder and, with a meter pty, the
 * colour meter. start builds the transport and wires the out-pacer to it, so nothing is sent
 * before it runs.
 */
#include "SimSession.h"

#include "BackupWall.h"
#include "BoardStateDump.h"

#include <QDir>
#include <QScopeGuard>
#include <QSaveFile>
#include <QTextStream>

#include "BytePacer.h"
#include "PtyTransport.h"
#include "SimMeterRunner.h"
#include "SimRequest.h"
#include "SimTransport.h"
#include "TcpTransport.h"
#include "protocol/FrameCodec.h"

namespace {
// A request that stops half-way is dropped after this long, as a UART's frame timer does,
// so one garbled length field cannot swallow the frames after it.
constexpr int kInterByteTimeoutMs = 1000;
}

SimSession::SimSession(const SimOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_responder(options.chain, options.seed)
{
    m_clock.start();
    m_responder.setLog(&m_log);
    for (const QString &rule : options.faults) {
        QString ignored; // already checked while parsing the options
        m_responder.faults().addRule(rule, &ignored);
    }
    // Both pacers use the same baud; the in-pacer feeds onBytes from here, while the out-pacer is
    // wired to the transport only in start.
    m_inPacer = new BytePacer(options.baud, this);
    m_outPacer = new BytePacer(options.baud, this);
    connect(m_inPacer, &BytePacer::released, this, &SimSession::onBytes);
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_sendTimer, &QTimer::timeout, this, &SimSession::sendDue);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kInterByteTimeoutMs);
    // Restarted by every batch in onBytes, so it fires only after a full second without bytes; a
    // request still open then is thrown away.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        if (m_framer.pendingBytes() > 0) {
            m_log.note(QStringLiteral("incomplete request of %1 bytes dropped").arg(m_framer.pendingBytes()));
            m_framer.reset();
        }
    });
}

SimSession::~SimSession()
{
    // Cuts the transports' signals to this session before the members are destroyed, so a signal
    // emitted during teardown does not reach a half-destroyed object.
    if (m_transport)
        m_transport->disconnect(this);
    if (m_meterTransport)
        m_meterTransport->disconnect(this);
}

bool SimSession::start(QString *error)
{
    if (!m_options.logPath.isEmpty() && !m_log.open(m_options.logPath, error))
        return false;
    if (!m_options.dumpDir.isEmpty() && !QDir().mkpath(m_options.dumpDir)) {
        *error = QStringLiteral("cannot create the firmware folder %1").arg(m_options.dumpDir);
        return false;
    }
    // The backup is loaded before the first state dump, so the state file starts from what the
    // backup holds.
    if (!m_options.fromBackup.isEmpty() && !BackupWall::load(m_options.fromBackup, m_responder.chain(), m_clock.elapsed(), error))
        return false;
    if (!m_options.stateFile.isEmpty())
        dumpState(false);
    // The meter's pty first, so it is there by the time the ready line is printed.
    if (!m_options.meterPtyPath.isEmpty() && !startMeter(error))
        return false;
    if (!m_options.ptyPath.isEmpty())
        m_transport = std::make_unique<PtyTransport>(m_options.ptyPath);
    else
        m_transport = std::make_unique<TcpTransport>(m_options.connectHost, m_options.connectPort);
    // The signals are connected before the transport starts, so any it emits from inside start is
    // still received.
    connect(m_transport.get(), &SimTransport::bytesReceived, m_inPacer, [this](const QByteArray &b) { m_inPacer->push(b); });
    connect(m_transport.get(), &SimTransport::ready, this, &SimSession::onReady);
    connect(m_transport.get(), &SimTransport::linkLost, this, &SimSession::onLinkLost);
    connect(m_outPacer, &BytePacer::released, m_transport.get(), &SimTransport::write);
    m_log.note(QStringLiteral("krmsim: %1 boards, product %2")
                   .arg(m_responder.chain().boardCount())
                   .arg(m_options.chain.product == SimChain::Product::Hdmi ? "hdmi" : "bnc"));
    return m_transport->start(error);
}

bool SimSession::startMeter(QString *error)
{
    m_meter = new SimMeterRunner(&m_responder.chain(), m_options.meter, this);
    for (const QString &rule : m_options.meterFaults) {
        QString ignored; // already checked while parsing the options
        m_meter->meter().addFault(rule, &ignored);
    }
    m_meter->meter().setLog(&m_log);
    m_meterTransport = std::make_unique<PtyTransport>(m_options.meterPtyPath);
    connect(m_meterTransport.get(), &SimTransport::bytesReceived, m_meter, &SimMeterRunner::take);
    connect(m_meter, &SimMeterRunner::replyReady, m_meterTransport.get(), [this](const QByteArray &bytes) {
        m_log.meterOut(bytes);
        m_meterTransport->write(bytes);
    });
    if (!m_meterTransport->start(error))
        return false;
    m_log.note(QStringLiteral("colour meter on %1, measuring board %2, %3 ms")
                   .arg(m_meterTransport->description())
                   .arg(m_options.meter.board)
                   .arg(m_meter->meter().measureMs()));
    return true;
}

void SimSession::onReady(const QString &where)
{
    m_log.note(QStringLiteral("link ready: %1").arg(m_transport->description()));
    // Each reconnect is logged, but the ready line and the ready file come only from the first
    // link.
    if (m_announced)
        return;
    m_announced = true;
    QTextStream(stdout) << "krmsim: ready on " << where << Qt::endl;
    if (!m_options.readyFile.isEmpty()) {
        // QSaveFile writes elsewhere and renames on commit, so a watcher never reads half a line.
        QSaveFile f(m_options.readyFile);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(where.toUtf8() + '\n');
            if (!f.commit())
                qWarning("krmsim: cannot write %s", qPrintable(m_options.readyFile));
        }
    }
}

void SimSession::onLinkLost()
{
    m_log.note(QStringLiteral("link lost"));
    // Everything tied to the old link goes: a half-read request, paced bytes both ways and queued
    // replies, so none of it lands on the next connection.
    m_framer.reset();
    m_inPacer->clear();
    m_outPacer->clear();
    m_queue.clear();
    m_sendTimer.stop();
}

void SimSession::onBytes(const QByteArray &bytes)
{
    // Only with pacing (baud above 0) is there a line time to hint; the guard resets it on return,
    // so pieces sent later from the send timer go out without it.
    m_replyNotBeforeNs = m_options.baud > 0 ? m_inPacer->lastReleasedDoneNs() : -1;
    const auto clearHint = qScopeGuard([this] { m_replyNotBeforeNs = -1; });
    m_idleTimer.start();
    // The dropped count is compared with its value before this feed, so only this batch's loss is
    // logged.
    const qint64 before = m_framer.droppedBytes();
    const QList<QByteArray> frames = m_framer.feed(bytes);
    if (m_framer.droppedBytes() > before)
        m_log.note(QStringLiteral("%1 bytes outside any request dropped").arg(m_framer.droppedBytes() - before));
    for (const QByteArray &f : frames)
        onFrame(f);
}

void SimSession::onFrame(const QByteArray &frame)
{
    const qint64 now = m_clock.elapsed();
    const SimResponder::Outcome out = m_responder.respond(frame, now);
    if (!m_options.stateFile.isEmpty()) {
        // Look at the code first: the bulk data frames are many and large.
        const QString code = FrameCodec::bytesToText(frame.mid(3, 2));
        SimRequest request;
        // The state file is rewritten only after a parsed write whose code
        // BoardStateDump::rewriteAfterWrite accepts; reads and other codes leave it as it was.
        if (BoardStateDump::rewriteAfterWrite(code) && SimRequest::parse(frame, &request) && request.isWrite())
            dumpState(false);
    }
    // Completed images are saved even when the link is closed right after.
    for (const SimChain::CompletedImage &image : out.images)
        dumpImage(image);
    if (out.closeLink) {
        m_transport->dropLink();
        return;
    }
    // Each piece is due at the request time plus its delay; only the first carries the whole reply
    // for the log, so a split reply is logged once.
    for (int i = 0; i < out.pieces.size(); ++i)
        m_queue << Pending{now + out.pieces.at(i).delayMs, out.pieces.at(i).bytes,
                           i == 0 ? out.reply : QByteArray()};
    // Pieces with no delay go out here, still inside onBytes, while the line-time hint is set.
    sendDue();
}

void SimSession::sendDue()
{
    const qint64 now = m_clock.elapsed();
    // Stops at the first entry not yet due; the timer is then armed for it, so one due at 1200
    // with now at 1150 waits 50 ms.
    while (!m_queue.isEmpty() && m_queue.first().due <= now) {
        const Pending p = m_queue.takeFirst();
        if (!p.logged.isEmpty())
            m_log.out(p.logged);
        m_outPacer->push(p.bytes, m_replyNotBeforeNs);
    }
    if (!m_queue.isEmpty())
        m_sendTimer.start(int(qMax<qint64>(0, m_queue.first().due - now)));
}

QByteArray SimSession::stateJson()
{
    return BoardStateDump::chain(m_responder.chain());
}

void SimSession::dumpState(bool toStdout)
{
    const QByteArray json = stateJson();
    if (toStdout) {
        QTextStream out(stdout);
        out << json;
        out.flush();
    }
    // Without a state file only the standard output copy, when asked for, is written.
    if (m_options.stateFile.isEmpty())
        return;
    QSaveFile f(m_options.stateFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size() || !f.commit())
        qWarning("krmsim: cannot write %s: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
}

void SimSession::dumpImage(const SimChain::CompletedImage &image)
{
    // A board 3 MCU image for the sending card becomes board3-mcu-sending.bin; any kind other than
    // Mcu is named fpga, and a later image with the same name replaces the file.
    const QString name = QStringLiteral("board%1-%2-%3.bin")
                             .arg(image.board)
                             .arg(image.kind == FirmwareReceiver::Kind::Mcu ? "mcu" : "fpga")
                             .arg(image.card == FirmwareReceiver::Card::Sending ? "sending" : "receiving");
    if (m_options.dumpDir.isEmpty())
        return;
    QSaveFile f(QDir(m_options.dumpDir).filePath(name));
    // The file is replaced only on a successful commit; a failure is just warned about.
    if (!f.open(QIODevice::WriteOnly) || f.write(image.bytes) != image.bytes.size() || !f.commit())
        qWarning("krmsim: cannot write %s: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
}
