/*
 * Runs a program to its end, blocking, and returns its exit code and UTF-8 output. An isolated
 * root moves the XDG config and data homes below that folder, and any input goes to stdin, which
 * is then closed.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QProcess>

ProgramRun ProgramRun::run(const QString &program, const QStringList &args, const Options &options)
{
    QProcess p;
    if (!options.isolatedRoot.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(options.isolatedRoot).filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(options.isolatedRoot).filePath(QStringLiteral("data")));
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForStarted(10000))
        return r;
    if (!options.input.isEmpty())
        p.write(options.input);
    p.closeWriteChannel();
    // A hang is killed and reaped, and its output is dropped, so exitCode stays kNotFinished, as
    // it does when the start fails.
    if (!p.waitForFinished(options.timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : kCrashed;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
