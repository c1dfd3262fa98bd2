// Correction data of one square cabinet of PIXELS x PIXELS (the argument, default 512: 512
// lines of 9216 bytes, 18 bytes per pixel column).
// 6: reading its coefficient text file and building the upload list, as an upload does
//    before the first frame goes out, on memory handed back to the system first. Goal under
//    200 ms.
// 7: sending that list through the engine and SerialLink to krmsim on a pty paced as a serial
//    line (--baud, default 921600), to board 1 with product type 0, each frame awaiting its
//    reply as the calibration page sends it: the frames' bytes per second from SendCommand to
//    the list's end, against the line's bytes per second (baud / 10). Goal at least 0.95. The
//    default rate is eight times the controller's 115200 baud, so a 512-pixel cabinet takes
//    a minute instead of seven and each frame's fixed cost (reply, turnaround, the engine)
//    weighs eight times more than on the real line.
//    Shown for context: the same with the page's fast-send option (the engine goes on 200 ms
//    after each frame without waiting for its reply), on the first 32 rows.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"
#include "engine/BoardStamper.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"

namespace {

constexpr double kBuildGoalMs = 200;
constexpr double kRateGoal = 0.95;
constexpr int kFastSendRows = 32;

void writeCoefficientFile(const QString &path, int pixels)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        Bench::fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
    QRandomGenerator rng(5);
    QByteArray row(pixels * CorrectionFrames::kBytesPerColumn, '\0');
    for (int r = 0; r < pixels; ++r) {
        for (char &c : row)
            c = char(rng.bounded(256));
        f.write(row.toHex() + "\r\n");
    }
}

struct Build
{
    double loadMs = 0;    // read and check the file
    double buildMs = 0;   // load and the list
    double stampMs = 0;
    QStringList frames;
};

Build buildOnce(const QString &path)
{
    Build b;
    // Memory freed by the previous round goes back to the system: each round pays for the
    // pages it touches, as the first upload after the program started does.
    Bench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    QStringList blocks;
    QString error;
    if (!CoefficientFile::load(path, &blocks, &error))
        Bench::fail(error);
    b.loadMs = clock.nsecsElapsed() / 1e6;
    b.frames = CorrectionFrames::uploadList(blocks, QStringLiteral("P3.9"));
    b.buildMs = clock.nsecsElapsed() / 1e6;
    const BoardStamper::Result stamped = BoardStamper::stamp(b.frames, 1);
    b.stampMs = clock.nsecsElapsed() / 1e6 - b.buildMs;
    if (stamped.frames.size() != b.frames.size())
        Bench::fail(QStringLiteral("stamping refused the list: ") + stamped.refusal);
    return b;
}

struct Send
{
    double ms = 0;
    qint64 bytes = 0;
    int frames = 0;
    // From each reply to the write of the next frame: the engine's own share of the time.
    double engineGapMs = 0;
    double rate(int baud) const { return bytes * 1000.0 / ms / (baud / 10.0); }
};

Send sendOnce(CommandEngine &engine, const QStringList &frames)
{
    Send s;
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
    cs << QObject::connect(&engine, &CommandEngine::frameSent, [&](const QByteArray &b) {
        s.bytes += b.size();
        ++s.frames;
        if (lastReplyNs >= 0)
            s.engineGapMs += (clock.nsecsElapsed() - lastReplyNs) / 1e6;
        lastReplyNs = -1;
    });
    cs << QObject::connect(&engine, &CommandEngine::frameReceived, [&] { lastReplyNs = clock.nsecsElapsed(); });
    clock.start();
    engine.SendCommand(frames);
    Bench::waitFor([&] { return done || !aborted.isEmpty(); }, 3600 * 1000);
    s.ms = clock.nsecsElapsed() / 1e6;
    for (const auto &c : cs)
        QObject::disconnect(c);
    if (!done)
        Bench::fail(QStringLiteral("the upload of %1 frames did not finish: %2").arg(frames.size()).arg(aborted));
    if (!engine.refusals().isEmpty())
        Bench::fail(QStringLiteral("the simulator refused %1 frames").arg(engine.refusals().size()));
    return s;
}

// "--baud N" is this program's own; the rest goes to Bench::parseArgs.
int takeBaud(int &argc, char **argv)
{
    int baud = 921600;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--baud") != 0 || i + 1 >= argc)
            continue;
        bool ok = false;
        baud = QByteArray(argv[i + 1]).toInt(&ok);
        if (!ok || baud < 1200)
            Bench::fail(QStringLiteral("--baud expects a rate of at least 1200"));
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    return baud;
}

} // namespace

int main(int argc, char **argv)
{
    const int baud = takeBaud(argc, argv);
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 512);
    const int pixels = int(args.size);
    if (pixels > 3640)
        Bench::fail(QStringLiteral("a row of more than 3640 columns does not fit one frame"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cabinet.txt"));
    writeCoefficientFile(file, pixels);
    Build best;
    for (int r = 0; r < args.repeat; ++r) {
        Build b = buildOnce(file);
        Bench::note(QStringLiteral("build: %1 frames, read and build %2 (of which reading and checking the file %3), stamp %4")
                        .arg(b.frames.size()).arg(Bench::ms(b.buildMs)).arg(Bench::ms(b.loadMs)).arg(Bench::ms(b.stampMs)));
        if (r == 0 || b.buildMs < best.buildMs)
            best = b;
    }
    const QString cabinet = QStringLiteral("%1 x %1 cabinet").arg(pixels);
    Bench::report(QStringLiteral("6 correction upload list of a %1, read and build").arg(cabinet),
                  QStringLiteral("< %1 ms").arg(kBuildGoalMs), Bench::ms(best.buildMs), best.buildMs < kBuildGoalMs);
    Bench::reportInfo(QStringLiteral("6 correction upload list of a %1, board stamp and checksums").arg(cabinet),
                      Bench::ms(best.stampMs));

    const QString pty = dir.filePath(QStringLiteral("ttyKRM"));
    const QString ready = dir.filePath(QStringLiteral("ready"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.setStandardOutputFile(QProcess::nullDevice());
    sim.start(Bench::siblingProgram(QStringLiteral("krmsim"), "KRMSIM"),
              {QStringLiteral("--pty"), pty, QStringLiteral("--baud"), QString::number(baud), QStringLiteral("--boards"),
               QStringLiteral("1"), QStringLiteral("--ready-file"), ready});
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
    engine.context().productType = 0;
    engine.context().boardSelection = 1;
    engine.context().connectedBoardCount = 1;

    double bestRate = 0;
    for (int r = 0; r < args.repeat; ++r) {
        const Send s = sendOnce(engine, best.frames);
        Bench::note(QStringLiteral("send: %1 frames, %2 bytes in %3 (wire %4), %5 of the line rate, engine gaps %6")
                        .arg(s.frames).arg(s.bytes).arg(Bench::ms(s.ms))
                        .arg(Bench::ms(s.bytes * 1000.0 / (baud / 10.0)))
                        .arg(s.rate(baud), 0, 'f', 4)
                        .arg(Bench::ms(s.engineGapMs)));
        bestRate = qMax(bestRate, s.rate(baud));
    }
    Bench::report(QStringLiteral("7 correction upload of a %1 at %2 baud, effective rate : line rate").arg(cabinet).arg(baud),
                  QStringLiteral(">= %1").arg(kRateGoal), QString::number(bestRate, 'f', 3), bestRate >= kRateGoal);

    // The fast-send option last: its replies arrive after the engine has gone on.
    const QStringList firstRows = best.frames.mid(0, 2 + qMin(pixels, kFastSendRows)) << best.frames.last();
    engine.context().calibUnackTransfer = true;
    const Send fast = sendOnce(engine, firstRows);
    Bench::note(QStringLiteral("fast send: %1 frames, %2 bytes in %3").arg(fast.frames).arg(fast.bytes).arg(Bench::ms(fast.ms)));
    Bench::reportInfo(QStringLiteral("7 the same with fast send (200 ms a frame, no reply awaited), %1 rows, rate : line rate")
                          .arg(firstRows.size() - 3),
                      QString::number(fast.rate(baud), 'f', 3));
    if (!prompter.messages.isEmpty())
        Bench::fail(QStringLiteral("the engine warned: ") + prompter.messages.first());
    link.close();
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}
