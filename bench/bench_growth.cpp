// Growth: the engine's cost per frame must not depend on the length of the list.
// Lists of N/100, N/10 and N frames (N = 100 000 by default) go through the engine to
// the simulated chain behind an in-process link, which answers at once.
#include <QCoreApplication>

#include "BenchSupport.h"
#include "SimLink.h"
#include "engine/CommandEngine.h"

namespace {

// Sends one list through the engine and returns the milliseconds from SendCommand until
// listFinished. listAborted also ends the wait, and a list that does not finish ends the program.
// Both connections are dropped afterwards, so the next list starts with none of them.
double runList(CommandEngine &engine, const QStringList &frames)
{
    bool done = false;
    QString aborted;
    auto c1 = QObject::connect(&engine, &CommandEngine::listFinished, [&] { done = true; Bench::wake(); });
    auto c2 = QObject::connect(&engine, &CommandEngine::listAborted, [&](const QString &why) {
        aborted = why.isEmpty() ? QStringLiteral("refused") : why;
        Bench::wake();
    });
    QElapsedTimer clock;
    clock.start();
    engine.SendCommand(frames);
    Bench::waitFor([&] { return done || !aborted.isEmpty(); }, 600000);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    if (!done)
        Bench::fail(QStringLiteral("list of %1 frames did not finish: %2").arg(frames.size()).arg(aborted));
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 100000);
    const int large = int(args.size);
    // Three list sizes, never below one frame: 100000 gives 1000, 10000 and 100000, and 50 gives
    // 1, 1 and 50.
    const QList<int> sizes = {qMax(1, large / 100), qMax(1, large / 10), large};

    SimLink link;
    link.open(QStringLiteral("sim"));
    Bench::CountingPrompter prompter;
    CommandEngine engine;
    engine.setPrompter(&prompter);
    engine.setSerialLink(&link);
    engine.setSystemConnected(true);
    engine.context().boardSelection = 1; // board 01 answers every frame

    // An untimed list goes first, so the first timed size is not also the first list the engine
    // sends.
    runList(engine, Bench::shortWrites(qMin(1000, large))); // warm-up
    QList<double> perFrameUs;
    for (int n : sizes) {
        const QStringList frames = Bench::shortWrites(n);
        double best = 0;
        for (int r = 0; r < args.repeat; ++r) {
            // Milliseconds times 1000 over n gives microseconds per frame: 250 ms for 100000
            // frames is 2.5 us.
            const double t = runList(engine, frames) * 1000.0 / n;
            best = r == 0 ? t : qMin(best, t);
        }
        perFrameUs << best;
        Bench::note(QStringLiteral("%1 frames: %2 us per frame").arg(n, 7).arg(best, 0, 'f', 2));
    }
    if (!prompter.messages.isEmpty())
        Bench::fail(QStringLiteral("the engine warned: ") + prompter.messages.first());
    // Per-frame cost of the largest list over the smallest: 3.0 us against 2.5 us gives 1.2,
    // within the 1.5 goal.
    const double ratio = perFrameUs.last() / perFrameUs.first();
    Bench::report(QStringLiteral("4 growth, cost per frame %1 : %2").arg(sizes.last()).arg(sizes.first()),
                  QStringLiteral("<= 1.5"), QString::number(ratio, 'f', 2), ratio <= 1.5);
    return 0;
}
