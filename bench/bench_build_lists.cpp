// Building lists: the upgrade list of a 16 MiB program file (the size in bytes is the
// argument), read as the dialogs read it and built, then board-stamped and checksummed as
// SendCommand does. The build is timed against a plain loop in the same run that reads the
// same file and hex-encodes it into one string per section: the least any list of that file
// costs, on whatever machine runs it. Also prints the peak memory added while the stamped
// list exists beside the built one, as a multiple of the file.
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "engine/BoardStamper.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeFrames.h"

namespace {

constexpr double kRatioGoal = 1.5;
constexpr double kMemoryGoal = 10;

struct Run
{
    double buildMs = 0;   // read and build
    double stampMs = 0;   // board byte and checksum of every frame
    qint64 peakAdded = 0;
    int frames = 0;
};

UpgradeModel upgradeModel()
{
    UpgradeModel model;
    model.kind = FirmwareKind::Fpga;
    model.target = UpgradeTarget::ReceivingCards;
    model.counter = 1;
    return model;
}

void freshMemory()
{
    // Memory freed by the previous measurement goes back to the system, so each one pays for
    // the pages it uses and the peak shows this run alone.
    if (!Bench::resetPeak())
        Bench::note(QStringLiteral("note: cannot reset the peak; memory includes earlier runs"));
}

Run buildOnce(const QString &path)
{
    Run run;
    freshMemory();
    const qint64 before = Bench::residentBytes();
    QElapsedTimer clock;
    clock.start();
    UpgradeModel model = upgradeModel();
    QString error;
    if (!FirmwareFile::read(path, &model.image, &error))
        Bench::fail(error);
    const QStringList frames = UpgradeFrames::build(model, &error);
    if (frames.isEmpty())
        Bench::fail(error);
    run.buildMs = clock.nsecsElapsed() / 1e6;
    const BoardStamper::Result stamped = BoardStamper::stamp(frames, 0);
    run.stampMs = clock.nsecsElapsed() / 1e6 - run.buildMs;
    // Everything above is still alive here, as it is while SendCommand runs.
    run.peakAdded = Bench::peakResidentBytes() - before;
    run.frames = stamped.frames.size();
    return run;
}

// The plain way to the same text: read the file whole, cut it into sections, hex each one.
double plainOnce(const QString &path, int sectionSize, int *sectionCount)
{
    freshMemory();
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Bench::fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringList sections;
    sections.reserve(int((bytes.size() + sectionSize - 1) / sectionSize));
    for (int offset = 0; offset < bytes.size(); offset += sectionSize)
        sections << QString::fromLatin1(bytes.mid(offset, sectionSize).toHex());
    const double ms = clock.nsecsElapsed() / 1e6;
    *sectionCount = sections.size();
    return ms;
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
    const int sectionSize = upgradeModel().sectionSize;
    double bestBuildMs = 0;
    double bestTotalMs = 0;
    double bestPlainMs = 0;
    qint64 peakAdded = 0;
    for (int r = 0; r < args.repeat; ++r) {
        // Side by side in each round, so both see the same load and the same file cache.
        int sections = 0;
        const double plainMs = plainOnce(path, sectionSize, &sections);
        const Run run = buildOnce(path);
        Bench::note(QStringLiteral("%1 frames built in %2, stamped in %3, peak memory added %4 MiB; "
                                   "plain loop: %5 sections in %6")
                        .arg(run.frames)
                        .arg(Bench::ms(run.buildMs), Bench::ms(run.stampMs))
                        .arg(run.peakAdded / 1048576.0, 0, 'f', 1)
                        .arg(sections)
                        .arg(Bench::ms(plainMs)));
        // Each time the best of the rounds: load only ever adds to it.
        bestBuildMs = r == 0 ? run.buildMs : qMin(bestBuildMs, run.buildMs);
        bestTotalMs = r == 0 ? run.buildMs + run.stampMs : qMin(bestTotalMs, run.buildMs + run.stampMs);
        bestPlainMs = r == 0 ? plainMs : qMin(bestPlainMs, plainMs);
        // Memory: the highest peak, since a run that reused memory of an earlier one shows less.
        peakAdded = qMax(peakAdded, run.peakAdded);
    }
    const double buildRatio = bestBuildMs / bestPlainMs;
    const double withStampRatio = bestTotalMs / bestPlainMs;
    const double memoryRatio = double(peakAdded) / args.size;
    const QString size = QStringLiteral("%1 KiB").arg(args.size / 1024);
    Bench::note(QStringLiteral("best: built in %1, built and stamped in %2, plain loop %3")
                    .arg(Bench::ms(bestBuildMs), Bench::ms(bestTotalMs), Bench::ms(bestPlainMs)));
    Bench::report(QStringLiteral("3 upgrade list of %1, build time : plain read and hex loop").arg(size),
                  QStringLiteral("<= %1").arg(kRatioGoal), QString::number(buildRatio, 'f', 2), buildRatio <= kRatioGoal);
    Bench::reportInfo(QStringLiteral("3 upgrade list of %1, build and stamp time : plain read and hex loop").arg(size),
                      QString::number(withStampRatio, 'f', 2));
    Bench::report(QStringLiteral("3 upgrade list of %1, peak memory : file").arg(size),
                  QStringLiteral("<= %1").arg(kMemoryGoal), QString::number(memoryRatio, 'f', 2), memoryRatio <= kMemoryGoal);
    return 0;
}
