#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProgramRun.h"

// krmsim in a process of its own for end-to-end tests: started on a pty in a folder (its own
// temporary one unless given), ready once it says so on stdout, stopped when this goes.
// krmctl runs from here with its settings and data folders in the same folder.
class KrmsimProcess
{
public:
    static constexpr int kReadyTimeoutMs = 10000;

    explicit KrmsimProcess(const QString &folder = QString());
    ~KrmsimProcess();
    KrmsimProcess(const KrmsimProcess &) = delete;
    KrmsimProcess &operator=(const KrmsimProcess &) = delete;

    // KRMSIM and KRMCTL as ctest sets them; empty when the test runs outside ctest.
    static QString simProgram();
    static QString ctlProgram();
    static bool programsKnown() { return !simProgram().isEmpty() && !ctlProgram().isEmpty(); }

    QString folder() const { return m_folder; }
    QString path(const QString &name) const;

    // Starts krmsim with --pty path(ptyName) before args, and waits (running the event loop)
    // until it announces its link; false with errorString() when it fails, ends or stays silent.
    bool start(const QStringList &args, const QString &ptyName = QStringLiteral("tty"));
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The link it announced: the pty path, or the address it connected to.
    QString port() const { return m_port; }
    QString errorString() const { return m_error; }
    QByteArray output() const { return m_stdout; }
    QByteArray errorOutput() const { return m_stderr; }
    QProcess &process() { return m_process; }

    // krmctl with args as given, isolated in folder(); a hang is killed after timeoutMs.
    ProgramRun krmctl(const QStringList &args, int timeoutMs = 60000) const;

private:
    QTemporaryDir m_ownDir;
    QString m_folder;
    QProcess m_process;
    QByteArray m_stdout;
    QByteArray m_stderr;
    QString m_port;
    QString m_error;
};
