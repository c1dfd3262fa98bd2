#pragma once

#include <QObject>

#include "engine/ListOutcome.h"

#include "DisplayAdjustReadBack.h"

class CommandEngine;

// Reads the display adjustment (or only the custom gamma) back through the engine and saves
// it as a display adjustment file (or a .gamdat); krmctl's adjust and gamma reads and the wall
// backup share it.
class DisplayAdjustReader : public QObject
{
    Q_OBJECT
public:
    enum class Kind { DisplayAdjust, Gamma };

    DisplayAdjustReader(CommandEngine *engine, Kind kind, QObject *parent = nullptr);

    // The read requests of each kind.
    static QStringList frames(Kind kind);
    Kind kind() const { return m_kind; }
    void start();
    // After a good finish: the values read.
    const DisplayAdjustModel &model() const { return m_readBack.model(); }
    // After a good finish: writes what was read (atomically). False with a message.
    bool save(const QString &path, QString *error) const;

    // The last finish came from the engine aborting the list (the prompter told why).
    bool aborted() const { return m_aborted; }

signals:
    void finished(bool ok, const QString &error);

private:
    void onValue(const QString &code, int value);
    void onGroups(const QString &code, const QStringList &groups);
    void onListFinished();
    void listEnded(const ListOutcome &outcome);
    void finish(bool ok, const QString &error);

    CommandEngine *m_engine;
    Kind m_kind;
    DisplayAdjustReadBack m_readBack;
    bool m_running = false;
    bool m_aborted = false;
};
