/*
 * Parses CR LF terminated command lines into a small state machine (remote mode, then configured,
 * then one measurement at a time) and turns each answer into timed reply writes, which fault rules
 * may withhold, refuse or cut in two. The measured light is computed when the end-of-measurement
 * reply is written, from the chosen board's adjustment state, and is perturbed by noise drawn when
 * the measurement began. Fault rules are parsed into a copy of the fault set, so a rejected rule
 * leaves the active set untouched.
 */
#include "SimMeter.h"

#include <QtMath>

#include "AdjustState.h"
#include "FrameLog.h"
#include "SimChain.h"

namespace {

const QByteArray kOk = QByteArrayLiteral("OK00\r\n");
const QByteArray kRefused = QByteArrayLiteral("ER00\r\n");
// Fault rules that name a command are checked against this list; answer() matches faults by the
// text before the first comma, so only these four names can ever carry a fault.
const QStringList kCommandNames = {QStringLiteral("RMTS"), QStringLiteral("SPMS"), QStringLiteral("MEAS"), QStringLiteral("MEDR")};
// A line that never ends is noise, not a command; the meter forgets it rather than grow.
constexpr int kMaxLineBytes = 256;

// The white point (D65) where the wall shows nothing to measure.
constexpr double kWhiteX = 0.3127;
constexpr double kWhiteY = 0.3290;

struct Colour
{
    const char *code;
    const char *level;   // AdjustState value holding the gray level
    const char *channel; // channel brightness; none for white (mean of the three)
    double share;        // part of white's luminance (Rec. 709 weights)
    double x;
    double y;
};

// Each row maps the code of a gray test frame to its chromaticity x, y; a last gray code not
// listed makes light() report the white point at zero luminance.
const Colour kColours[] = {
    {"1103", "grayWhite", nullptr, 1.0, kWhiteX, kWhiteY},
    {"0e03", "grayRed", "red", 0.2126, 0.6400, 0.3300},
    {"0f03", "grayGreen", "green", 0.7152, 0.3000, 0.6000},
    {"1003", "grayBlue", "blue", 0.0722, 0.1500, 0.0600},
};

// Returns null for any code that is not one of the four gray frames.
const Colour *colourOf(const QString &code)
{
    for (const Colour &c : kColours) {
        if (code == QLatin1String(c.code))
            return &c;
    }
    return nullptr;
}

// Accepts only a whole number from 0 to max; out is left untouched on failure.
bool toInt(const QString &text, int max, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > max)
        return false;
    *out = v;
    return true;
}

} // namespace

SimMeter::SimMeter(SimChain *chain, const Config &config) : m_chain(chain), m_config(config), m_random(config.seed)
{
}

QString SimMeter::faultHelp()
{
    return QStringLiteral("refuse=CMD (answer ER00), mute=CMD (never answer), split=CMD (reply in two writes %1 ms apart) "
                          "with CMD one of RMTS, SPMS, MEAS, MEDR; mute-after=N (answer N commands, then nothing); "
                          "slow=MS (measuring time)")
        .arg(kSplitGapMs);
}

bool SimMeter::parseFault(const QString &rule, Faults *faults, QString *error)
{
    // With no '=', eq is -1, so both key and value become the whole rule; the eq < 0 check then
    // rejects the rule before either is used.
    const int eq = rule.indexOf(QLatin1Char('='));
    const QString key = rule.left(eq).trimmed().toLower();
    const QString value = rule.mid(eq + 1).trimmed();
    if (eq < 0) {
        *error = QStringLiteral("meter fault \"%1\" is not KEY=VALUE; faults: %2").arg(rule, faultHelp());
        return false;
    }
    if (key == QLatin1String("refuse") || key == QLatin1String("mute") || key == QLatin1String("split")) {
        const QString command = value.toUpper();
        if (!kCommandNames.contains(command)) {
            *error = QStringLiteral("meter fault \"%1\": \"%2\" is not one of RMTS, SPMS, MEAS, MEDR").arg(rule, value);
            return false;
        }
        // Each kind of fault is a set, so repeating a rule for the same command adds nothing.
        QSet<QString> &set = key == QLatin1String("refuse") ? faults->refused : key == QLatin1String("mute") ? faults->muted : faults->split;
        set.insert(command);
        return true;
    }
    if (key == QLatin1String("mute-after") || key == QLatin1String("slow")) {
        const bool slow = key == QLatin1String("slow");
        // slow is capped at kMaxMeasureMs so the three-digit seconds field of the MEAS reply still
        // fits; mute-after=0 silences every command.
        const int max = slow ? kMaxMeasureMs : INT_MAX;
        if (!toInt(value, max, slow ? &faults->slowMs : &faults->muteAfter)) {
            *error = QStringLiteral("meter fault \"%1\": \"%2\" is not a number from 0 to %3").arg(rule, value).arg(max);
            return false;
        }
        return true;
    }
    *error = QStringLiteral("unknown meter fault \"%1\"; faults: %2").arg(rule, faultHelp());
    return false;
}

bool SimMeter::checkFault(const QString &rule, QString *error)
{
    // Validates a rule against a scratch set, so options can be checked without any meter.
    Faults scratch;
    return parseFault(rule, &scratch, error);
}

bool SimMeter::addFault(const QString &rule, QString *error)
{
    // Parsing into a copy keeps the active faults unchanged when the rule is rejected.
    Faults next = m_faults;
    if (!parseFault(rule, &next, error))
        return false;
    m_faults = next;
    return true;
}

void SimMeter::note(const QString &text)
{
    if (m_log)
        m_log->note(QStringLiteral("meter: ") + text);
}

QList<SimMeter::Reply> SimMeter::feed(const QByteArray &bytes)
{
    QList<Reply> out;
    m_buffer += bytes;
    // Each complete line is removed from the buffer before it is answered, so a command split over
    // several feed calls is handled once its CR LF arrives, and several commands in one call are
    // answered in order.
    for (int end = m_buffer.indexOf("\r\n"); end >= 0; end = m_buffer.indexOf("\r\n")) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        if (m_log)
            m_log->meterIn(line + "\r\n");
        out += answer(QString::fromLatin1(line));
    }
    // Checked only after all complete lines are taken, so only an unterminated tail longer than
    // kMaxLineBytes is dropped; the rest of that line, when its CR LF comes, is answered as a
    // command of its own.
    if (m_buffer.size() > kMaxLineBytes) {
        note(QStringLiteral("%1 bytes without CR LF dropped").arg(m_buffer.size()));
        m_buffer.clear();
    }
    return out;
}

QList<SimMeter::Reply> SimMeter::answer(const QString &line)
{
    // Every line counts toward mute-after, including lines then muted or refused; with
    // mute-after=2 the third line onward gets no answer.
    ++m_commands;
    const QString name = line.section(QLatin1Char(','), 0, 0);
    if (m_faults.muteAfter >= 0 && m_commands > m_faults.muteAfter) {
        note(QStringLiteral("mute-after=%1: no answer").arg(m_faults.muteAfter));
        return {};
    }
    if (m_faults.muted.contains(name)) {
        note(QStringLiteral("mute=%1: no answer").arg(name));
        return {};
    }
    bool started = false;
    QByteArray reply;
    // A refused command is not executed, so it changes no state: a refused MEAS starts nothing.
    if (m_faults.refused.contains(name)) {
        note(QStringLiteral("refuse=%1").arg(name));
        reply = kRefused;
    } else {
        reply = execute(line, &started);
    }
    QList<Reply> out;
    int lastMs = 0;
    // The reply is cut at half its length, the second half kSplitGapMs later; for "OK00\r\n" (6
    // bytes) that is "OK0" then "0\r\n".
    if (m_faults.split.contains(name)) {
        note(QStringLiteral("split=%1").arg(name));
        const int half = reply.size() / 2;
        out << Reply{0, reply.left(half), false} << Reply{kSplitGapMs, reply.mid(half), false};
        lastMs = kSplitGapMs;
    } else {
        out << Reply{0, reply, false};
    }
    // The end reply comes after the measuring time but never closer than kMinEndGapMs behind the
    // last start piece: with slow=0 and split=MEAS it is due at max(0, 30 + 50) = 80 ms.
    if (started)
        out << Reply{qMax(measureMs(), lastMs + kMinEndGapMs), kOk, true};
    return out;
}

QByteArray SimMeter::execute(const QString &line, bool *started)
{
    if (line == QLatin1String("RMTS,1")) {
        m_remote = true;
        return kOk;
    }
    if (line == QLatin1String("SPMS,1,0")) {
        if (!m_remote)
            return kRefused;
        m_configured = true;
        return kOk;
    }
    if (line == QLatin1String("MEAS,1")) {
        // MEAS is refused until SPMS has succeeded once; nothing here clears m_configured, so
        // later measurements need no new SPMS.
        if (!m_configured || m_measuring)
            return kRefused;
        // Drawn for every measurement, black or not, so a seed gives the same numbers for
        // the same commands.
        m_noise.lv = m_random.generateDouble() * 2.0 - 1.0;
        m_noise.x = m_random.generateDouble() * 2.0 - 1.0;
        m_noise.y = m_random.generateDouble() * 2.0 - 1.0;
        m_measuring = true;
        *started = true;
        // Rounds the measuring time up to whole seconds: 1000 ms gives "OK00,001", 1500 ms gives
        // "OK00,002", 0 ms gives "OK00,000".
        const int seconds = (measureMs() + 999) / 1000;
        return QStringLiteral("OK00,%1\r\n").arg(seconds, 3, 10, QLatin1Char('0')).toLatin1();
    }
    if (line == QLatin1String("MEDR,2,0,2")) {
        // MEDR is refused while a second measurement runs, even though values of an earlier one
        // exist.
        if (!m_haveData || m_measuring)
            return kRefused;
        return (QStringLiteral("OK00,") + sixChars(m_last.x) + QLatin1Char(',') + sixChars(m_last.y) + QLatin1Char(',')
                + sixChars(m_last.lv) + QStringLiteral("\r\n"))
            .toLatin1();
    }
    return kRefused;
}

void SimMeter::finishMeasurement()
{
    // A repeated call, or one with no measurement running, changes nothing.
    if (!m_measuring)
        return;
    m_measuring = false;
    // The light is taken as the measurement ends, as a meter integrates over its measuring
    // time: a frame to all boards that reaches the wall just after the MEAS still counts.
    const Reading now = light();
    // Noise moves x and y by at most 0.0005 either way and scales luminance by at most 0.2 %
    // either way; each result is clamped at zero.
    m_last = {qMax(0.0, now.x + 0.0005 * m_noise.x), qMax(0.0, now.y + 0.0005 * m_noise.y),
              qMax(0.0, now.lv * (1.0 + 0.002 * m_noise.lv))};
    m_haveData = true;
}

SimMeter::Reading SimMeter::light() const
{
    Reading r{kWhiteX, kWhiteY, 0.0};
    // An unset chain or a board number outside 1 to boardCount reads as the white point with zero
    // luminance.
    if (!m_chain || m_config.board < 1 || m_config.board > m_chain->boardCount())
        return r;
    const AdjustState &s = m_chain->board(m_config.board).adjustState();
    const Colour *c = colourOf(s.lastGrayCode());
    if (!c)
        return r;
    r.x = c->x;
    r.y = c->y;
    const QVector<quint16> table = s.table(QStringLiteral("0c02"));
    const int level = s.value(QLatin1String(c->level));
    // The gray level indexes the 0c02 table, clamped to its last entry, and the entry is taken as
    // a fraction of 65535; with no table written the luminance is zero.
    const double fraction = table.isEmpty() ? 0.0 : table.at(qMin(level, table.size() - 1)) / 65535.0;
    // White uses the mean of the three channel brightnesses; a single colour uses its own channel
    // only.
    const double channel = c->channel
        ? s.value(QLatin1String(c->channel)) / 255.0
        : (s.value(QStringLiteral("red")) + s.value(QStringLiteral("green")) + s.value(QStringLiteral("blue"))) / (3.0 * 255.0);
    // Example: peak 800, brightness 255, red 255 and a table entry of 32768 for red give 800 × 1 ×
    // 1 × 0.5 × 0.2126 ≈ 85.0 cd/m².
    r.lv = m_config.peak * (s.value(QStringLiteral("brightness")) / 255.0) * channel * fraction * c->share;
    return r;
}

QString SimMeter::sixChars(double value)
{
    if (!(value > 0.0)) // negative noise, and NaN
        return QStringLiteral("0.0000");
    if (value >= 999999.5)
        return QStringLiteral("999999");
    // Takes the most decimals that still fit six characters: 0.01234 gives "0.0123", 12.3456 gives
    // "12.346", 1234.56 gives "1234.6".
    for (int decimals = 4; decimals >= 1; --decimals) {
        const QString text = QString::number(value, 'f', decimals);
        if (text.size() <= 6)
            return text;
    }
    // 10000 to 999999: no room for a decimal point; a leading zero keeps the width.
    return QString::number(qRound64(value)).rightJustified(6, QLatin1Char('0'));
}
