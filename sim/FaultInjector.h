#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

// Faults on demand. Each --fault option is one rule:
//
//   KIND[:key=value[,key=value...]]
//
// Kinds: drop (no reply), checksum (reply checksum corrupted), status (reply status set
// to ack=N, checksum kept right), direction (reply direction byte inverted, checksum kept
// right), split (reply sent in pieces=N with gap=MS between them), garbage (bytes=N random
// bytes before the reply), delay (reply held back ms=N), close (the link is closed at the
// matching frame, or once after=N matching frames; the pty or TCP connection comes back a
// moment later), silent (no
// reply to any frame for ms=N after the matching one; 0 or absent means for good).
// Scope keys, for every kind: code=XXXX (only frames with this command code; "*" or absent
// means every frame), skip=N (let the first N matching frames pass), count=N (apply to at
// most N frames), prob=P (apply with probability P, 0..1, drawn from --seed).
class FaultInjector
{
public:
    enum class Kind { Drop, Checksum, Status, Direction, Split, Garbage, Delay, Close, Silent };

    struct Rule
    {
        Kind kind = Kind::Drop;
        QString code;          // empty: every frame
        int skip = 0;
        int count = -1;        // -1: no limit
        double probability = 1.0;
        int value = 0;         // ack, pieces, bytes, ms, per kind
        int gapMs = 50;        // split only
        int seen = 0;
        int applied = 0;
    };

    // What to do with the reply to one request.
    struct Plan
    {
        bool drop = false;
        bool corruptChecksum = false;
        int status = -1;
        bool wrongDirection = false;
        int pieces = 1;
        int gapMs = 0;
        int garbageBytes = 0;
        int delayMs = 0;
        bool closeLink = false;
        bool silence = false;
        int silenceMs = 0;     // 0: for good
        QStringList applied;   // rule names, for the log
    };

    explicit FaultInjector(quint32 seed = 1) : m_random(seed) {}

    // False with a message for a rule that does not parse; nothing is added then.
    bool addRule(const QString &rule, QString *error);
    const QList<Rule> &rules() const { return m_rules; }

    // Decides the faults for the reply to a request with this code (counts it).
    Plan plan(const QString &code);
    // The reply bytes with the byte-level faults of the plan applied (not split/delay).
    QByteArray apply(const QByteArray &reply, const Plan &plan);
    // Splits bytes into `pieces` nearly equal, non-empty parts.
    static QList<QByteArray> split(const QByteArray &bytes, int pieces);

    static QString syntaxHelp();

private:
    QList<Rule> m_rules;
    QRandomGenerator m_random;
};
