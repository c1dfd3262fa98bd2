#pragma once

#include <QObject>

#include "adjust/DisplayAdjustReader.h"

class CliContext;
class LinkSession;

// Reads the display adjustment (or the custom gamma) back through the engine and saves it
// as a display adjustment file (or a .gamdat); finishes the command.
class AdjustReader : public QObject
{
public:
    using Kind = DisplayAdjustReader::Kind;

    AdjustReader(CliContext &ctx, LinkSession *session, Kind kind, const QString &out);

    // "read --out FILE": reads and saves, or prints the read requests under --dry-run.
    static int command(CliContext &ctx, const QStringList &args, Kind kind);
    static QStringList frames(Kind kind) { return DisplayAdjustReader::frames(kind); }
    void start();

private:
    void onFinished(bool ok, const QString &error);

    CliContext &m_ctx;
    DisplayAdjustReader m_reader;
    QString m_out;
};
