#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

class FrameLog;
class SimChain;

// The spectroradiometer on its own serial line: ASCII commands ending in CR LF, one reply
// write per answer. No transport and no timers: feed() returns the replies with their delays,
// and whoever writes them calls finishMeasurement() when a reply marked endsMeasurement is
// due, so "measurement finished" happens exactly when its "OK00" goes out, whatever the clock.
//
//   RMTS,1      -> OK00                  remote mode on
//   SPMS,1,0    -> OK00                  only in remote mode
//   MEAS,1      -> OK00,TTT, later OK00  only after SPMS; TTT the measuring time in seconds
//   MEDR,2,0,2  -> OK00,x,y,Lv           the values of the last finished measurement
// Anything else, out of order, or MEAS/MEDR while a measurement runs: ER00.
//
// The light is what the chosen board of the chain shows (its AdjustState): the colour of the
// gray test frame written last, at its level through the board's "0c02" gamma table, scaled by
// brightness and channel brightness, with a little noise drawn from the seed.
class SimMeter
{
public:
    struct Config
    {
        int board = 1;
        double peak = 800.0;   // cd/m² of full white at full brightness
        int measureMs = 1000;
        quint32 seed = 1;
    };

    struct Reply
    {
        int delayMs = 0;               // from the moment the command was taken
        QByteArray bytes;              // one write
        bool endsMeasurement = false;  // call finishMeasurement() when it is written
    };

    struct Reading
    {
        double x = 0.0;
        double y = 0.0;
        double lv = 0.0;
    };

    static constexpr int kMaxMeasureMs = 999000; // the reply has three digits of seconds
    static constexpr int kSplitGapMs = 30;
    // The end of a measurement is never written right behind its start: two writes that close
    // together reach the reader as one block, and the program takes each block as one reply.
    static constexpr int kMinEndGapMs = 50;

    SimMeter(SimChain *chain, const Config &config);

    // Fault rules: refuse=CMD, mute=CMD, split=CMD (CMD one of RMTS, SPMS, MEAS, MEDR),
    // mute-after=N, slow=MS. False with a message when the rule does not parse.
    bool addFault(const QString &rule, QString *error);
    static bool checkFault(const QString &rule, QString *error);
    static QString faultHelp();

    // Bytes from the line, in any split; the replies to every command completed by them.
    QList<Reply> feed(const QByteArray &bytes);
    void finishMeasurement();

    bool isMeasuring() const { return m_measuring; }
    int measureMs() const { return m_faults.slowMs >= 0 ? m_faults.slowMs : m_config.measureMs; }
    // The light the meter sees now, without noise.
    Reading light() const;
    // Exactly six characters while the value fits: "0.0123", "12.345", "1234.5", "012345";
    // never negative, clamped at 999999.
    static QString sixChars(double value);

    void setLog(FrameLog *log) { m_log = log; }

private:
    struct Faults
    {
        QSet<QString> refused;
        QSet<QString> muted;
        QSet<QString> split;
        int muteAfter = -1; // -1: never
        int slowMs = -1;    // -1: not set
    };
    static bool parseFault(const QString &rule, Faults *faults, QString *error);

    QList<Reply> answer(const QString &line);
    QByteArray execute(const QString &line, bool *started);
    void note(const QString &text);

    SimChain *m_chain;
    Config m_config;
    Faults m_faults;
    QRandomGenerator m_random;
    FrameLog *m_log = nullptr;
    QByteArray m_buffer;
    int m_commands = 0;
    bool m_remote = false;
    bool m_configured = false;
    bool m_measuring = false;
    bool m_haveData = false;
    Reading m_noise;  // drawn when the measurement started, from -1 to 1
    Reading m_last;   // of the last finished measurement
};
