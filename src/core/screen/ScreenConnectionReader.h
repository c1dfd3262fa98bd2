#pragma once

#include <QObject>
#include <QPoint>
#include <QVector>

#include "engine/ListOutcome.h"

#include "ScreenReadBack.h"

class CommandEngine;

// Reads the HDMI layout of a number of cards back through the engine, the way the screen
// connection page does; krmctl's screen read and the wall backup share it.
class ScreenConnectionReader : public QObject
{
    Q_OBJECT
public:
    explicit ScreenConnectionReader(CommandEngine *engine, QObject *parent = nullptr);

    void start(int cards);
    // After a good finish: the standard screen read (cells[0] holds the HDMI cells) and the
    // cells in click order, as ConnectionFile::save takes them.
    const StandardScreen &screen() const { return m_screen; }
    const QVector<QPoint> &cells() const { return m_cells; }

    // The last finish came from the engine aborting the list (the prompter told why).
    bool aborted() const { return m_aborted; }

signals:
    void finished(bool ok, const QString &error);

private:
    void onValue(int desAddr, const QString &code, int data);
    void onListFinished();
    void listEnded(const ListOutcome &outcome);
    void finish(bool ok, const QString &error);

    CommandEngine *m_engine;
    ScreenReadBack m_readBack;
    StandardScreen m_screen;
    QVector<QPoint> m_cells;
    int m_cards = 0;
    bool m_running = false;
    bool m_aborted = false;
    bool m_pageWasShown = false;
};
