// Building lists: the upgrade list of a 16 MiB program file (the size in bytes is the
// argument), read as the dialogs read it, built, then board-stamped and checksummed as
// SendCommand does. Prints the time and the peak memory added, as a multiple of the file.
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "engine/BoardStamper.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeFrames.h"

namespace {

struct Run
{
    double ms = 0;
    qint64 peakAdded = 0;
    int frames = 0;
};

Run buildOnce(const QString &path)
{
    Run run;
    if (!Bench::resetPeak())
        Bench::note(QStringLiteral("note: cannot reset the peak; memory includes earlier runs"));
    const qint64 before = Bench::residentBytes();
    QElapsedTimer clock;
    clock.start();
    UpgradeModel model;
    model.kind = FirmwareKind::Fpga;
    model.target = UpgradeTarget::ReceivingCards;
    model.counter = 1;
    QString error;
    if (!FirmwareFile::read(path, &model.image, &error))
        Bench::fail(error);
    const QStringList frames = UpgradeFrames::build(model, &error);
    if (frames.isEmpty())
        Bench::fail(error);
    const BoardStamper::Result stamped = BoardStamper::stamp(frames, 0);
    run.ms = clock.nsecsElapsed() / 1e6;
    // Everything above is still alive here, as it is while SendCommand runs.
    run.peakAdded = Bench::peakResidentBytes() - before;
    run.frames = stamped.frames.size();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 16 * 1024 * 1024);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.rbf"));
    {
        QByteArray image(int(args.size), Qt::Uninitialized);
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32 *>(image.data()), image.size() / 4);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
            Bench::fail(QStringLiteral("cannot write ") + path);
    }
    Run best;
    for (int r = 0; r < args.repeat; ++r) {
        const Run run = buildOnce(path);
        Bench::note(QStringLiteral("%1 frames in %2, peak memory added %3 MiB")
                        .arg(run.frames)
                        .arg(Bench::ms(run.ms))
                        .arg(run.peakAdded / 1048576.0, 0, 'f', 1));
        if (r == 0 || run.ms < best.ms)
            best.ms = run.ms;
        // Memory freed by an earlier run may be reused by the next: keep the highest peak.
        best.peakAdded = qMax(best.peakAdded, run.peakAdded);
    }
    const double ratio = double(best.peakAdded) / args.size;
    const QString size = QStringLiteral("%1 KiB").arg(args.size / 1024);
    Bench::report(QStringLiteral("3 upgrade list of %1, time").arg(size), QStringLiteral("< 500 ms"),
                  Bench::ms(best.ms), best.ms < 500);
    Bench::report(QStringLiteral("3 upgrade list of %1, peak memory : file").arg(size), QStringLiteral("<= 10"),
                  QString::number(ratio, 'f', 2), ratio <= 10);
    return 0;
}
