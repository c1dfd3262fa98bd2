#pragma once

#include <QObject>

#include "CardConfigModel.h"
#include "CardMessage.h"
#include "ReadBackSequence.h"

class CommandEngine;

// One configuration read back through the engine: the chip first, then the list its reply
// chooses. The window's page, krmctl's config read and the wall backup all read this way.
class CardConfigReader : public QObject
{
    Q_OBJECT
public:
    explicit CardConfigReader(CommandEngine *engine, QObject *parent = nullptr);

    // `start` holds what the read does not fill (the product type).
    void start(const CardConfigModel &start);
    const CardConfigModel &model() const { return m_model; }
    // Every read request the read back may send, in order (the chip read and both lists).
    static QStringList requestFrames();

    // The last finish came from the engine aborting the list (the prompter told why).
    bool aborted() const { return m_aborted; }

signals:
    void messages(const CardMessages &messages);
    // ok: model() holds the read configuration. Emitted once; the reader then lets go of the engine.
    void finished(bool ok, const QString &error);

private:
    void onValue(const QString &code, const QString &data);
    void onListFinished();
    void send(const QStringList &frames);
    void finish(bool ok, const QString &error);

    CommandEngine *m_engine;
    CardConfigModel m_model;
    ReadBackSequence m_sequence;
    bool m_running = false;
    bool m_aborted = false;
    int m_outstanding = 0;
};
