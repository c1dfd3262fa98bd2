#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>

#include "calibration/TransferClock.h"

class CliContext;
class LinkSession;

// One list of correction frames through the engine for krmctl: connects, sends, hands every
// read reply to the command, shows the progress of long lists on stderr and finishes the
// command. A list with a write the cards refused (status other than 00) fails, naming it.
class CorrectionRun : public QObject
{
public:
    struct Options
    {
        QString label;                    // "upload", "read": the progress lines start with it
        bool progress = false;            // one stderr line per percent, with the time left
        // Each read reply (code, data) as the engine delivers it.
        std::function<void(const QString &, const QString &)> onRead;
        // Runs after each list that went through: a non-empty list is sent next on the same
        // link (a read whose length comes from an earlier answer); an empty one ends the run.
        std::function<QStringList()> next;
        // Runs after the last list went through: returns the exit code (and prints what it has to).
        std::function<int()> onFinished;
    };

    // Sends the list (already checked for --board) and returns kExitPending.
    static int start(CliContext &ctx, const QStringList &frames, const Options &options);
    // Prints the frames under --dry-run, else sends them; either way --board is checked first.
    static int sendOrPrint(CliContext &ctx, const QStringList &frames, const Options &options);

private:
    CorrectionRun(CliContext &ctx, LinkSession *session, const QStringList &frames, const Options &options);
    void send(const QStringList &frames);
    void onProgress(int sent, int total);
    void onListFinished();
    void done(int exitCode);

    CliContext &m_ctx;
    LinkSession *m_session;
    QStringList m_frames;
    Options m_options;
    TransferClock m_clock;
    QElapsedTimer m_elapsed;
    int m_percent = -1;
    bool m_done = false;
};
