/*
 * Implements the measure command: it parses the options, then either prints the gray frames under
 * dry run or runs the gray loop with a colour meter on its own serial port. MeasureRun wires the
 * meter session, the gray loop and the session's engine together through signals. The controller
 * link opens first, then the meter, and the meter's connection starts the loop. Each recorded step
 * is kept. The first failure, abort or loop end calls end, which closes the meter, checks the step
 * count, draws the optional chart and finishes the command.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QSize>
#include <QVector>

#include "BoardChoice.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "GrayMeasureChart.h"
#include "calibration/GrayLoop.h"
#include "calibration/MeterSession.h"

namespace {

// from is the high level and to is the low one. colours keeps the order in which the colours are
// measured.
struct MeasureArgs
{
    QString meter;
    int from = 0;
    int to = 0;
    QList<int> colours;
    QString out;
    QString plot;
    double timeScale = 1.0;
};

QString parse(const QStringList &args, MeasureArgs *a)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"meter", "from", "to", "colours", "out", "plot", "time-scale"}, {}, &w, &error))
        return error;
    if (!w.plain.isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(w.plain.first());
    for (const char *needed : {"meter", "from", "to"}) {
        if (!w.has(QLatin1String(needed)))
            return QStringLiteral("measure needs --%1").arg(QLatin1String(needed));
    }
    a->meter = w.value(QStringLiteral("meter"));
    // Parses in base 10 only, so '0x10' is refused. Accepts 0..65535, so '65536' is refused.
    const auto level = [&w](const char *name, int *out) {
        bool ok = false;
        *out = w.value(QLatin1String(name)).toInt(&ok, 10);
        return ok && *out >= 0 && *out <= 0xFFFF;
    };
    if (!level("from", &a->from))
        return QStringLiteral("--from expects a gray level 0..65535, not '%1'").arg(w.value(QStringLiteral("from")));
    if (!level("to", &a->to))
        return QStringLiteral("--to expects a gray level 0..65535, not '%1'").arg(w.value(QStringLiteral("to")));
    // The loop counts down from --from to --to, so --from 100 --to 200 is refused. Equal levels
    // give one step per colour.
    if (a->to > a->from)
        return QStringLiteral("the loop runs down: --to %1 is above --from %2").arg(a->to).arg(a->from);
    const QString colours = w.has(QStringLiteral("colours")) ? w.value(QStringLiteral("colours"))
                                                            : QStringLiteral("white,red,green,blue");
    for (const QString &name : colours.split(QLatin1Char(','))) {
        const int c = GrayRecord::colourOfName(name);
        if (c < 0)
            return QStringLiteral("--colours takes white, red, green and blue, not '%1'").arg(name);
        // A colour named twice is refused rather than measured twice.
        if (a->colours.contains(c))
            return QStringLiteral("--colours names %1 twice").arg(name.trimmed());
        a->colours << c;
    }
    a->out = w.has(QStringLiteral("out")) ? w.value(QStringLiteral("out")) : GrayRecord::defaultPath();
    a->plot = w.value(QStringLiteral("plot"));
    if (w.has(QStringLiteral("time-scale"))) {
        bool ok = false;
        a->timeScale = w.value(QStringLiteral("time-scale")).toDouble(&ok);
        // !(x > 0) also rejects NaN. The accepted range is above 0 and up to 1, so 0.5 halves
        // every wait.
        if (!ok || !(a->timeScale > 0) || a->timeScale > 1)
            return QStringLiteral("--time-scale expects a factor above 0 and at most 1, not '%1'")
                .arg(w.value(QStringLiteral("time-scale")));
    }
    return QString();
}

// The gray loop from a terminal: the controller through the engine, the meter on its own port.
class MeasureRun : public QObject
{
public:
    MeasureRun(CliContext &ctx, const MeasureArgs &args, LinkSession *session)
        : m_ctx(ctx), m_args(args), m_session(session), m_prompter(ctx.err(), false), m_meterLink(this, 9600)
    {
        // Parented to the application so that it outlives runMeasure, which returns right after
        // start.
        setParent(QCoreApplication::instance());
        // One record is expected per colour and level: 4 colours from 255 down to 0 expect 4 × 256
        // = 1024 records.
        m_expected = args.colours.size() * (args.from - args.to + 1);
        m_session->engine().setTimeScale(args.timeScale);
        m_meter.setLink(&m_meterLink);
        // This prompter was built with yes off, so any question the meter asks is answered No.
        m_meter.setPrompter(&m_prompter);
        m_meter.setTimeScale(args.timeScale);
        m_meter.setRecordPath(args.out);
        m_meter.setGrayCalActive(true);
        m_loop.setPrompter(&m_silent); // the end of the colours is reported by the exit status
        m_loop.setTimeScale(args.timeScale);
        m_loop.setOrder(args.colours);
        m_loop.setColour(args.colours.first());
        m_loop.setLow(args.to);
        m_loop.setUp(args.from);

        auto say = [this](const QString &line) {
            if (!line.isEmpty())
                m_ctx.err() << line << '\n';
            m_ctx.err().flush();
        };
        connect(&m_meter, &MeterSession::logLine, this, say);
        connect(&m_loop, &GrayLoop::logLine, this, say);
        // The meter measures a step only after the controller has accepted that step's frame.
        connect(&m_session->engine(), &CommandEngine::writeAccepted, &m_meter, &MeterSession::controllerAccepted);
        connect(&m_loop, &GrayLoop::Send, &m_session->engine(), &CommandEngine::SendCommand);
        // The loop starts only once the meter is connected, and the meter itself is opened only
        // after the controller link in start.
        connect(&m_meter, &MeterSession::meterConnected, this, [this] {
            m_loop.setMeterConnected(true);
            m_loop.start();
        });
        connect(&m_meter, &MeterSession::recorded, this, [this](const GrayRecord &r) { m_records << r; });
        connect(&m_meter, &MeterSession::measurementDone, &m_loop, &GrayLoop::measurementDone);
        connect(&m_meter, &MeterSession::failed, this, [this](const QString &why) { end(why); });
        connect(&m_session->engine(), &CommandEngine::listAborted, this,
                [this](const QString &why) { end(QStringLiteral("the controller did not take a gray frame: ") + why); });
        connect(&m_loop, &GrayLoop::finished, this, [this] { end(QString()); });
    }

    void start()
    {
        // The controller link opens before the meter. If it fails, the run ends with its message
        // and the meter port is never opened.
        m_session->connectController([this](bool ok, const QString &message) {
            if (!ok) {
                end(message);
                return;
            }
            m_meter.SlotConnectToCS2000(m_args.meter);
        });
    }

private:
    void end(const QString &why)
    {
        // Several signals can call end (meter failure, list abort, loop end). Only the first call
        // counts, which keeps finish to one call.
        if (m_ended)
            return;
        m_ended = true;
        m_loop.stop();
        m_meterLink.close();
        int code = kExitOk;
        // A reason takes precedence. With no reason, a short count still fails, for example with
        // "1000 of 1024 steps were measured".
        if (!why.isEmpty())
            code = m_ctx.fail(why);
        else if (m_records.size() != m_expected)
            code = m_ctx.fail(QStringLiteral("%1 of %2 steps were measured").arg(m_records.size()).arg(m_expected));
        // The chart is drawn from whatever was recorded, even after a failure. A chart error
        // replaces the exit code.
        if (!m_args.plot.isEmpty()) {
            QString error;
            if (!GrayMeasureChart::savePng(m_records, m_args.plot, QSize(900, 600), &error))
                code = m_ctx.fail(error);
        }
        m_ctx.finish(code);
    }

    CliContext &m_ctx;
    MeasureArgs m_args;
    LinkSession *m_session;
    StderrPrompter m_prompter;
    SilentPrompter m_silent;
    SerialLink m_meterLink;
    MeterSession m_meter;
    GrayLoop m_loop;
    QVector<GrayRecord> m_records;
    int m_expected = 0;
    bool m_ended = false;
};

int runMeasure(CliContext &ctx)
{
    MeasureArgs args;
    const QString error = parse(ctx.arguments(), &args);
    if (!error.isEmpty())
        return ctx.usageError(error);
    if (ctx.options().dryRun) {
        QStringList frames;
        // Colour is the outer loop and levels run from high to low: white and red from 2 to 1 give
        // white 2, white 1, red 2, red 1.
        for (const int colour : args.colours) {
            for (int level = args.from; level >= args.to; --level)
                frames << GrayLoop::stepFrame(colour, level);
        }
        return ListSend::printDryRun(ctx, frames);
    }
    (new MeasureRun(ctx, args, ListSend::newSession(ctx)))->start();
    return kExitPending;
}

const CommandRegistrar kMeasure({
    QStringLiteral("measure"),
    QStringLiteral("--meter PORT --from HIGH --to LOW [--colours white,red,green,blue] [--out FILE.txt] [--plot FILE.png]"),
    QStringLiteral("Runs the gray measurement loop with the colour meter; records each step"),
    QStringLiteral(
        "Connects the colour meter on PORT (9600 8N1), then shows each colour at every gray level\n"
        "from HIGH down to LOW (frames 1103 white, 0e03 red, 0f03 green, 1003 blue) and measures\n"
        "each step once the controller has taken its frame. Each measurement is appended to the\n"
        "record file (--out, default GrayCal.txt in the trace folder) as\n"
        "    yyyy-MM-dd hh:mm:ss COLOUR,LEVEL,x,y,Lv\n"
        "with COLOUR 0 red, 1 blue, 2 green, 3 white; progress goes to stderr. --plot draws\n"
        "luminance against gray level, one line per colour (PNG; JPG or BMP by the suffix).\n"
        "Exit 0 when every step was measured, 1 with the reason otherwise (the\n"
        "meter refused or stopped answering, a reply could not be read, the controller did not\n"
        "take a frame). --time-scale F multiplies every wait (tests). --dry-run prints the gray\n"
        "frames and needs no meter."),
    0,
    -1,
    runMeasure,
    {},
    {},
    [](const QStringList &args) { return args.contains(QStringLiteral("--plot")); },
});

} // namespace
