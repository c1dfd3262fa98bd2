/*
 * Parses fault rules from option text, decides per request which rules fire, and alters the reply
 * bytes to match. addRule() runs at setup and appends a Rule only when the whole text parses.
 * plan() is called once for each request, and each call advances the counters of every rule whose
 * code matches. apply() then changes the reply bytes, and split() cuts them for a split fault; the
 * caller handles drop, delay, close and silence. All rules share one random generator seeded in
 * the constructor, so the same seed and the same frame sequence repeat the same probability draws
 * and garbage bytes.
 */
#include "FaultInjector.h"

#include <QHash>
#include <QRegularExpression>

#include "protocol/FrameCodec.h"

namespace {

// Lower-case names for the kinds, built once on first use. addRule() looks names up here, and
// plan() uses the reverse lookup to name the rules it applied.
const QHash<QString, FaultInjector::Kind> &kinds()
{
    static const QHash<QString, FaultInjector::Kind> table{
        {QStringLiteral("drop"), FaultInjector::Kind::Drop},
        {QStringLiteral("checksum"), FaultInjector::Kind::Checksum},
        {QStringLiteral("status"), FaultInjector::Kind::Status},
        {QStringLiteral("direction"), FaultInjector::Kind::Direction},
        {QStringLiteral("split"), FaultInjector::Kind::Split},
        {QStringLiteral("garbage"), FaultInjector::Kind::Garbage},
        {QStringLiteral("delay"), FaultInjector::Kind::Delay},
        {QStringLiteral("close"), FaultInjector::Kind::Close},
        {QStringLiteral("silent"), FaultInjector::Kind::Silent},
    };
    return table;
}

// The key that carries each kind's amount, and its default.
QPair<QString, int> valueKey(FaultInjector::Kind k)
{
    // Drop, Checksum and Direction get an empty key, so any key other than the scope keys is an
    // error for them. For Status, -1 means ack was not given, which addRule() refuses later. A
    // Close value of 0 closes at the first matching frame.
    switch (k) {
    case FaultInjector::Kind::Status: return {QStringLiteral("ack"), -1};
    case FaultInjector::Kind::Split: return {QStringLiteral("pieces"), 2};
    case FaultInjector::Kind::Garbage: return {QStringLiteral("bytes"), 4};
    case FaultInjector::Kind::Delay: return {QStringLiteral("ms"), 1000};
    case FaultInjector::Kind::Silent: return {QStringLiteral("ms"), 0};
    case FaultInjector::Kind::Close: return {QStringLiteral("after"), 0};
    default: return {QString(), 0};
    }
}

// Takes decimal, or hex after a lower-case "0x" prefix, so "0x1F" gives 31. The range is
// inclusive, and *out is left unchanged on failure.
bool toInt(const QString &text, int min, int max, int *out)
{
    bool ok = false;
    const int v = text.startsWith(QLatin1String("0x")) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

// Recomputes the checksum after a header byte was changed, so only that fault shows.
QByteArray rechecksum(const QByteArray &reply)
{
    // The last three bytes are cut off and withChecksum() rebuilds the tail from what remains,
    // going through FrameCodec's text form.
    const QString text = FrameCodec::bytesToText(reply.left(reply.size() - 3));
    return FrameCodec::textToBytes(FrameCodec::withChecksum(text));
}

} // namespace

QString FaultInjector::syntaxHelp()
{
    return QStringLiteral(
        "KIND[:key=value,...]. Kinds: drop (no reply), checksum (bad reply checksum), status (reply status ack=N), "
        "direction (wrong direction byte), split (reply in pieces=N, gap=MS apart), garbage (bytes=N before the reply), "
        "delay (ms=N), close (after=N frames; the link comes back 1 s later), silent (no answers for ms=N, 0 = for good). "
        "Scope keys: code=XXXX or *, skip=N, count=N, prob=0..1. Example: drop:code=0303,count=1");
}

// A repeated key overwrites the earlier one. A pair without "=" gets an empty value, which fails
// every numeric check. "gap" is accepted only for split, and the kind's own amount key only where
// valueKey() names one.
bool FaultInjector::addRule(const QString &text, QString *error)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString name = (colon < 0 ? text : text.left(colon)).trimmed().toLower();
    if (!kinds().contains(name)) {
        *error = QStringLiteral("unknown fault kind \"%1\" in \"%2\"").arg(name, text);
        return false;
    }
    Rule rule;
    rule.kind = kinds().value(name);
    const auto [valueName, valueDefault] = valueKey(rule.kind);
    rule.value = valueDefault;
    // SkipEmptyParts lets "drop:" or a trailing comma pass.
    const QStringList pairs = colon < 0 ? QStringList() : text.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const int eq = pair.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? pair : pair.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("code")) {
            static const QRegularExpression hex4(QStringLiteral("^[0-9a-fA-F]{4}$"));
            // "*" means every frame, the same as leaving code out. The code is stored in lower
            // case and plan() compares it exactly, so the caller's codes must be lower case too.
            if (value == QLatin1String("*"))
                rule.code.clear();
            else if (hex4.match(value).hasMatch())
                rule.code = value.toLower();
            else
                ok = false;
        } else if (key == QLatin1String("skip")) {
            ok = toInt(value, 0, INT_MAX, &rule.skip);
        } else if (key == QLatin1String("count")) {
            ok = toInt(value, 0, INT_MAX, &rule.count);
        } else if (key == QLatin1String("prob")) {
            rule.probability = value.toDouble(&ok);
            ok = ok && rule.probability >= 0.0 && rule.probability <= 1.0;
        } else if (key == QLatin1String("gap") && rule.kind == Kind::Split) {
            ok = toInt(value, 0, 600000, &rule.gapMs);
        } else if (!valueName.isEmpty() && key == valueName) {
            // Ranges: ack 0..255, pieces 1..1000, and 0..600000 ms or bytes for the other kinds.
            const int max = rule.kind == Kind::Status ? 255 : rule.kind == Kind::Split ? 1000 : 600000;
            ok = toInt(value, rule.kind == Kind::Split ? 1 : 0, max, &rule.value);
        } else {
            *error = QStringLiteral("fault \"%1\" has no key \"%2\"").arg(name, key);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("bad value \"%1\" for %2 in fault \"%3\"").arg(value, key, text);
            return false;
        }
    }
    // "close after N frames": let N matching frames through, then close once.
    if (rule.kind == Kind::Close && rule.value > 0) {
        // Example: "close:after=3,skip=1" becomes skip 4 with count 1, so four matching frames
        // pass and the fifth closes the link. An explicit count is kept.
        rule.skip += rule.value;
        if (rule.count < 0)
            rule.count = 1;
    }
    // ack is still at its default of -1 only when no ack key was given.
    if (rule.kind == Kind::Status && rule.value < 0) {
        *error = QStringLiteral("fault \"status\" needs ack=N (0..255)");
        return false;
    }
    m_rules << rule;
    return true;
}

FaultInjector::Plan FaultInjector::plan(const QString &code)
{
    Plan p;
    // Rules are walked in order, and every rule that fires writes into the same plan. For two
    // delay or split rules the later one's value wins, while the boolean faults simply combine.
    for (Rule &rule : m_rules) {
        if (!rule.code.isEmpty() && rule.code != code)
            continue;
        // seen counts every frame that matches the code, even ones later held back by count or
        // probability. The test uses the value before the increment, so skip=2 lets the first two
        // frames pass and acts from the third.
        if (rule.seen++ < rule.skip)
            continue;
        if (rule.count >= 0 && rule.applied >= rule.count)
            continue;
        // A random number is drawn only for rules with probability below 1, so rules that always
        // fire take no draws from the shared sequence.
        if (rule.probability < 1.0 && m_random.generateDouble() >= rule.probability)
            continue;
        ++rule.applied;
        p.applied << kinds().key(rule.kind);
        switch (rule.kind) {
        case Kind::Drop: p.drop = true; break;
        case Kind::Checksum: p.corruptChecksum = true; break;
        case Kind::Status: p.status = rule.value; break;
        case Kind::Direction: p.wrongDirection = true; break;
        case Kind::Split: p.pieces = rule.value; p.gapMs = rule.gapMs; break;
        case Kind::Garbage: p.garbageBytes = rule.value; break;
        case Kind::Delay: p.delayMs = rule.value; break;
        case Kind::Close: p.closeLink = true; break;
        case Kind::Silent: p.silence = true; p.silenceMs = rule.value; break;
        }
    }
    return p;
}

// Replies shorter than 22 bytes come back unchanged. The status (byte 2) and direction (byte 11)
// edits get their checksum recomputed so they show on their own. The checksum corruption comes
// after that so it survives. The garbage is prepended last so the byte offsets above still point
// into the reply itself.
QByteArray FaultInjector::apply(const QByteArray &reply, const Plan &plan)
{
    if (reply.size() < 22)
        return reply;
    QByteArray out = reply;
    if (plan.status >= 0 || plan.wrongDirection) {
        if (plan.status >= 0)
            out[2] = char(plan.status);
        if (plan.wrongDirection)
            out[11] = char(out.at(11) == 0 ? 1 : 0);
        out = rechecksum(out);
    }
    if (plan.corruptChecksum)
        out[out.size() - 1] = char(out.at(out.size() - 1) ^ 0x5A);
    if (plan.garbageBytes > 0) {
        QByteArray junk(plan.garbageBytes, '\0');
        for (char &c : junk) {
            // Never 0xAA, so the garbage cannot start a false reply head.
            c = char(m_random.bounded(0xAA));
        }
        out.prepend(junk);
    }
    return out;
}

// Pieces are clamped to 1..size, so empty input gives one empty piece. Each piece takes the
// remaining bytes divided by the pieces left, which puts the larger pieces last. For example, 10
// bytes in 3 pieces gives 3, 3, 4.
QList<QByteArray> FaultInjector::split(const QByteArray &bytes, int pieces)
{
    pieces = qBound(1, pieces, qMax(1, bytes.size()));
    QList<QByteArray> out;
    int pos = 0;
    for (int i = 0; i < pieces; ++i) {
        const int len = (bytes.size() - pos) / (pieces - i);
        out << bytes.mid(pos, len);
        pos += len;
    }
    return out;
}
