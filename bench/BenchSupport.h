#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/Prompter.h"

class QObject;

// What every benchmark program shares: its arguments, its result lines, memory readings
// and waiting on the event loop for a condition.
namespace Bench {

struct Args
{
    qint64 size = 0;   // the first positional argument, or the program's default
    int repeat = 1;    // --repeat N: measure N times, report the best
};
Args parseArgs(int argc, char **argv, qint64 defaultSize, int defaultRepeat = 2);

// One result row for bench/run: a tab-separated line starting with RESULT on stdout.
void report(const QString &figure, const QString &goal, const QString &measured, bool pass);
// A row shown for context, with no goal: it depends on the machine more than on the program.
void reportInfo(const QString &figure, const QString &measured);
// Progress and details go to stderr, so the RESULT lines stay easy to pick out.
void note(const QString &text);
// Prints the message and ends the program with status 1: the benchmark could not run.
[[noreturn]] void fail(const QString &text);

// Resident and peak resident memory of this process, in bytes (Linux /proc; 0 elsewhere).
qint64 residentBytes();
qint64 peakResidentBytes();
// Sets the peak back to the current resident size (Linux: /proc/self/clear_refs).
bool resetPeak();

// A program built beside this one (krmsim, TarvoKRM); the environment variable wins.
QString siblingProgram(const QString &name, const char *envName);

// Runs the event loop until cond() holds after one of the signals fired, or the time is up.
// Blocks in the event dispatcher (no spinning), so the other process gets the CPU.
bool waitFor(const std::function<bool()> &cond, int timeoutMs);
// Wakes waitFor when sender emits signal (a member function pointer).
template<typename Sender, typename Signal>
void wakeOn(Sender *sender, Signal signal);
void wake();

QString ms(double value);

// n short write frames (the module configuration batch, repeated), without checksum.
QStringList shortWrites(int n);

// Counts the engine's warnings; a benchmark list that draws one did not measure sending.
class CountingPrompter : public Prompter
{
public:
    void warning(const QString &title, const QString &text) override { record(title, text); }
    void critical(const QString &title, const QString &text) override { record(title, text); }
    void information(const QString &title, const QString &text) override { record(title, text); }
    bool question(const QString &title, const QString &text) override
    {
        record(title, text);
        return false;
    }
    QStringList messages;

private:
    void record(const QString &title, const QString &text) { messages << title + QStringLiteral(": ") + text; }
};

} // namespace Bench

#include <QObject>

template<typename Sender, typename Signal>
void Bench::wakeOn(Sender *sender, Signal signal)
{
    QObject::connect(sender, signal, [] { Bench::wake(); });
}
