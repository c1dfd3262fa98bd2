// Start-up: wall time of "TarvoKRM --smoke" (build the window with every page, show it,
// exit after the first paint) on the offscreen platform, from start to exit. The argument
// is the number of runs (3 by default); the best is reported.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Args args = Bench::parseArgs(argc, argv, 3, 1);
    const int runs = int(args.size * args.repeat);
    const QString program = Bench::siblingProgram(QStringLiteral("TarvoKRM"), "TARVOKRM");

    // Settings and data of the runs stay out of the user's folders.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    double best = 0;
    for (int r = 0; r < runs; ++r) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        p.start(program, {QStringLiteral("--smoke")});
        if (!p.waitForStarted(10000))
            Bench::fail(QStringLiteral("cannot start %1: %2").arg(program, p.errorString()));
        if (!p.waitForFinished(60000)) {
            p.kill();
            Bench::fail(QStringLiteral("TarvoKRM --smoke did not exit within 60 s"));
        }
        const double t = clock.nsecsElapsed() / 1e6;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            Bench::fail(QStringLiteral("TarvoKRM --smoke ended with status %1").arg(p.exitCode()));
        Bench::note(QStringLiteral("run %1: %2").arg(r + 1).arg(Bench::ms(t)));
        best = r == 0 ? t : qMin(best, t);
    }
    Bench::report(QStringLiteral("5 start-up, TarvoKRM --smoke offscreen"), QStringLiteral("< 1000 ms"),
                  Bench::ms(best), best < 1000);
    return 0;
}
