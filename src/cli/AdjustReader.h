#pragma once

#include <QObject>

#include "adjust/DisplayAdjustReadBack.h"

class CliContext;
class LinkSession;

// Reads the display adjustment (or the custom gamma) back through the engine and saves it
// as a display adjustment file (or a .gamdat); finishes the command.
class AdjustReader : public QObject
{
public:
    enum class Kind { DisplayAdjust, Gamma };

    AdjustReader(CliContext &ctx, LinkSession *session, Kind kind, const QString &out);

    // "read --out FILE": reads and saves, or prints the read requests under --dry-run.
    static int command(CliContext &ctx, const QStringList &args, Kind kind);
    // The read requests of each kind.
    static QStringList frames(Kind kind);
    void start();

private:
    void onValue(const QString &code, int value);
    void onGroups(const QString &code, const QStringList &groups);
    void onListFinished();
    bool save(QString *error);
    void done(int exitCode);

    CliContext &m_ctx;
    LinkSession *m_session;
    Kind m_kind;
    QString m_out;
    DisplayAdjustReadBack m_readBack;
    bool m_done = false;
};
