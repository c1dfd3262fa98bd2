/*
 * Runs the simulator. It names the application, installs English texts for some contexts and
 * parses the options. It then ties the signal watcher to quitting and to state dumps, and starts
 * the session before entering the event loop.
 */
#include <QCoreApplication>
#include <QTextStream>

#include "SignalWatcher.h"
#include "SimOptions.h"
#include "SimSession.h"
#include "settings/EnglishFor.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("krmsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    // A backup folder it refuses is named in English, as krmctl names it.
    Q_INIT_RESOURCE(krm_translations);
    EnglishFor english(EnglishFor::wallContexts());
    english.install();

    SimOptions options;
    int exitCode = 0;
    // When parse returns false, the program ends with the exit code it set.
    if (!SimOptions::parse(app.arguments(), &options, &exitCode))
        return exitCode;

    SignalWatcher watcher;
    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &app, &QCoreApplication::quit);
    SimSession session(options);
    QObject::connect(&watcher, &SignalWatcher::stateDumpRequested, &session, [&session] { session.dumpState(true); });
    QString error;
    if (!session.start(&error)) {
        QTextStream(stderr) << "krmsim: " << error << '\n';
        // A session that cannot start is reported on stderr and ends with 1.
        return 1;
    }
    return app.exec();
}
