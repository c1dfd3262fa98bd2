/*
 * Starts programs as child QProcess objects without waiting, turns a name or path into an
 * executable, and opens documents with the desktop handler. start returns at once. The only
 * problem it reports is a failure to start, through failedToStart. Each process object deletes
 * itself when it finishes or fails to start.
 */
#include "ProgramLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QUrl>

void ProgramLauncher::start(const QString &program)
{
    // Kept as our child so its read-write channels stay open; deleted once it ends.
    auto *process = new QProcess(this);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, this, [this, process, program](QProcess::ProcessError e) {
        // Other errors are ignored here; after a crash, finished is still emitted and cleans up.
        if (e != QProcess::FailedToStart)
            return;
        emit failedToStart(program, process->errorString());
        process->deleteLater();
    });
    process->start(program, QStringList(), QIODevice::ReadWrite);
}

QString ProgramLauncher::locate(const QString &program) const
{
    const QFileInfo file(program);
    // A slash or backslash makes the text a path, which is accepted only as an existing executable
    // file and returned as an absolute path; otherwise the name is searched for on the PATH, and
    // the result is empty when nothing is found.
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')))
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

bool ProgramLauncher::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
