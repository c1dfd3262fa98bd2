#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

// A write frame the cards answered with a status other than 00 (the list went on past it,
// as the ACK warning lets it).
struct ListRefusal
{
    int frame = 0; // 1-based position in the list
    QString code;
    QString status;
};

// How a list is handed to the engine.
struct ListOptions
{
    // What the user did, in the window's words: named when the list does not run.
    QString operation;
    // A control that streams values (a slider, a spin box, a sync follower): a newer list of the
    // same stream replaces one still waiting, so the last value is the one that reaches the wall.
    QString stream;
    // Waiting makes no sense for it (a second upgrade, upload or restore): refused while another
    // list is sent or waits, with the engine's "busy" message.
    bool exclusive = false;
    // Who handed it in; the window gives the outcome back to it.
    QPointer<QObject> origin;
};

// How one list handed to the engine ended. Every list handed in gets exactly one outcome,
// in the order the lists were handed in by the same sender.
struct ListOutcome
{
    enum class End {
        Done,     // every frame went out and was answered (refusals lists those the cards refused)
        Failed,   // it started (or was about to) and stopped: no reply, device lost, a fatal refusal
        NotSent,  // it waited in line behind a list that failed
        Replaced, // a newer list of the same stream took its place in line
        Refused   // not taken at all: busy for an exclusive list, the line full, a board selection rule
    };

    quint64 ticket = 0;
    End end = End::Done;
    QString reason;
    QList<ListRefusal> refusals;
    QString operation;
    QPointer<QObject> origin;

    // The cards took every frame of it.
    bool reachedWall() const { return end == End::Done && refusals.isEmpty(); }
    // Some of it went on the wire.
    bool started() const { return end == End::Done || end == End::Failed; }
    // Handed in by who, or by something inside it (a page's dialog).
    bool cameFrom(const QObject *who) const
    {
        for (const QObject *o = origin.data(); o; o = o->parent()) {
            if (o == who)
                return true;
        }
        return false;
    }
};

Q_DECLARE_METATYPE(ListOutcome)
