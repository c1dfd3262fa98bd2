// Line-rate efficiency: krmsim on a pty paced as a 115200-baud line (11 520 bytes per
// second), product type 1 so every frame awaits its reply. A configuration batch of 40
// frames and the FPGA upgrade of a 256 KiB file to the receiving cards (the argument is
// the file size in bytes; the batch shrinks with it, at least 2 frames) go through the
// engine. Per list: the engine's own gaps (from each reply to the write of the next frame) as
// a share of the wire time of all its frames and replies, the figure with a goal; and, for
// context, the time from SendCommand to the list's end divided by that wire time, which also
// holds the simulator's pacing and the pseudo-terminal hops and so depends on the machine.
// The engine pauses nowhere in these lists (product type 1); the reset wait after the
// upgrade's end frame follows the list and is not timed.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "cardconfig/TransferBatches.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"
#include "upgrade/UpgradeFrames.h"

namespace {

constexpr double kLineBytesPerSecond = 11520.0;
constexpr int kResetMs = 200;

struct Outcome
{
    double ms = 0;
    qint64 wireBytes = 0;
    int frames = 0;
    // From each reply to the write of the next frame: the engine's own share of the time.
    double engineGapMs = 0;
    // The longest time an exchange (frame out, reply in) took beyond its own wire time.
    double worstExcessMs = 0;
    double wireMs() const { return wireBytes * 1000.0 / kLineBytesPerSecond; }
    double ratio() const { return ms / wireMs(); }
    double gapPercent() const { return engineGapMs * 100.0 / wireMs(); }
};

Outcome runList(CommandEngine &engine, const QStringList &frames)
{
    Outcome out;
    bool done = false;
    QString aborted;
    QList<QMetaObject::Connection> cs;
    cs << QObject::connect(&engine, &CommandEngine::listFinished, [&] { done = true; Bench::wake(); });
    cs << QObject::connect(&engine, &CommandEngine::listAborted, [&](const QString &why) {
        aborted = why.isEmpty() ? QStringLiteral("refused") : why;
        Bench::wake();
    });
    QElapsedTimer clock;
    qint64 lastReplyNs = -1;
    qint64 sentNs = 0;
    int sentBytes = 0;
    cs << QObject::connect(&engine, &CommandEngine::frameSent, [&](const QByteArray &b) {
        sentNs = clock.nsecsElapsed();
        sentBytes = b.size();
        out.wireBytes += b.size();
        ++out.frames;
        if (lastReplyNs >= 0)
            out.engineGapMs += (sentNs - lastReplyNs) / 1e6;
    });
    cs << QObject::connect(&engine, &CommandEngine::frameReceived, [&](const QByteArray &b) {
        out.wireBytes += b.size();
        lastReplyNs = clock.nsecsElapsed();
        const double exchangeMs = (lastReplyNs - sentNs) / 1e6;
        out.worstExcessMs = qMax(out.worstExcessMs, exchangeMs - (sentBytes + b.size()) * 1000.0 / kLineBytesPerSecond);
    });
    clock.start();
    engine.SendCommand(frames);
    Bench::waitFor([&] { return done || !aborted.isEmpty(); }, 600000);
    out.ms = clock.nsecsElapsed() / 1e6;
    for (const auto &c : cs)
        QObject::disconnect(c);
    if (!done)
        Bench::fail(QStringLiteral("list of %1 frames did not finish: %2").arg(frames.size()).arg(aborted));
    return out;
}

QStringList configBatch(int n)
{
    CardConfigModel model;
    model.productType = PROD_TYPE_BNC;
    const QStringList batch = TransferBatches::moduleConfigBatch(model).frames + TransferBatches::sendBatch(model).frames;
    QStringList frames;
    for (int i = 0; i < n; ++i)
        frames << batch.at(i % batch.size());
    return frames;
}

QStringList upgradeList(int size)
{
    UpgradeModel model;
    model.kind = FirmwareKind::Fpga;
    model.target = UpgradeTarget::ReceivingCards;
    model.counter = 1;
    model.image.resize(size);
    QRandomGenerator rng(11);
    for (char &c : model.image)
        c = char(rng.bounded(256));
    QString error;
    const QStringList frames = UpgradeFrames::build(model, &error);
    if (frames.isEmpty())
        Bench::fail(error);
    return frames;
}

// The best of the repeats for each figure on its own: both suffer from load, never gain.
struct Best
{
    double ratio = 0;
    double gapPercent = 0;
    void take(const Outcome &o, bool first)
    {
        ratio = first ? o.ratio() : qMin(ratio, o.ratio());
        gapPercent = first ? o.gapPercent() : qMin(gapPercent, o.gapPercent());
    }
};

constexpr double kGapGoalPercent = 0.5;

void report(const QString &what, const Best &best)
{
    Bench::report(QStringLiteral("2 line rate at 115200 baud, %1, engine gaps : wire").arg(what),
                  QStringLiteral("<= %1 %").arg(kGapGoalPercent), QString::number(best.gapPercent, 'f', 3) + QStringLiteral(" %"),
                  best.gapPercent <= kGapGoalPercent);
    Bench::reportInfo(QStringLiteral("2 line rate at 115200 baud, %1, end to end : wire").arg(what),
                      QString::number(best.ratio, 'f', 3));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 256 * 1024);
    const int batchFrames = qMax(2, int(args.size * 40 / (256 * 1024)));

    QTemporaryDir dir;
    const QString pty = dir.filePath(QStringLiteral("ttyKRM"));
    const QString ready = dir.filePath(QStringLiteral("ready"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.setStandardOutputFile(QProcess::nullDevice());
    sim.start(Bench::siblingProgram(QStringLiteral("krmsim"), "KRMSIM"),
              {QStringLiteral("--pty"), pty, QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--product"),
               QStringLiteral("bnc"), QStringLiteral("--boards"), QStringLiteral("1"), QStringLiteral("--reset-ms"),
               QString::number(kResetMs), QStringLiteral("--ready-file"), ready});
    if (!sim.waitForStarted())
        Bench::fail(QStringLiteral("cannot start krmsim: ") + sim.errorString());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] { Bench::wake(); });
    poll.start(20);
    if (!Bench::waitFor([&] { return QFile::exists(ready); }, 10000))
        Bench::fail(QStringLiteral("krmsim did not get ready"));
    poll.stop();

    SerialLink link;
    if (!link.open(pty))
        Bench::fail(QStringLiteral("cannot open %1: %2").arg(pty, link.errorString()));
    Bench::CountingPrompter prompter;
    CommandEngine engine;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setSystemConnected(true);
    engine.context().productType = 1;
    engine.context().connectedBoardCount = 1;

    const QStringList batch = configBatch(batchFrames);
    const QStringList upgrade = upgradeList(int(args.size));
    Best bestBatch, bestUpgrade;
    for (int r = 0; r < args.repeat; ++r) {
        const Outcome b = runList(engine, batch);
        const Outcome u = runList(engine, upgrade);
        for (const Outcome *o : {&b, &u})
            Bench::note(QStringLiteral("%1: %2 frames, %3 bytes, %4 (wire %5), engine gaps %6, worst exchange %7 over its wire time")
                            .arg(o == &b ? "batch" : "upgrade")
                            .arg(o->frames)
                            .arg(o->wireBytes)
                            .arg(Bench::ms(o->ms))
                            .arg(Bench::ms(o->wireMs()))
                            .arg(Bench::ms(o->engineGapMs))
                            .arg(Bench::ms(o->worstExcessMs)));
        bestBatch.take(b, r == 0);
        bestUpgrade.take(u, r == 0);
        // The cards reboot after the end frame; the next round waits for them.
        bool slept = false;
        QTimer::singleShot(kResetMs * 2, [&] {
            slept = true;
            Bench::wake();
        });
        Bench::waitFor([&] { return slept; }, kResetMs * 4);
    }
    if (!prompter.messages.isEmpty())
        Bench::fail(QStringLiteral("the engine warned: ") + prompter.messages.first());
    link.close();
    sim.terminate();
    sim.waitForFinished(3000);

    Bench::note(QStringLiteral("pauses the engine must make in these lists: none (product type 1)"));
    report(QStringLiteral("%1-frame configuration batch").arg(batchFrames), bestBatch);
    report(QStringLiteral("%1 KiB FPGA upgrade to the receiving cards").arg(args.size / 1024), bestUpgrade);
    return 0;
}
