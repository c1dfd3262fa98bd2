/*
 * Implements the upgrade command. It parses the program kind, the firmware file and the options,
 * and reads the image into an UpgradeModel. It stamps the model with the next UpgradeCounter value
 * for that kind and builds the frame list with UpgradeFrames. With --dry-run the frames are
 * stamped for the chosen board and printed. Otherwise a LinkSession connects to the controller and
 * enumerates the boards, then an UpgradeRunner sends the frames while its progress and statusText
 * signals feed a ProgressPrinter on stderr. In that case runUpgrade returns kExitPending, and the
 * exit code arrives later through ctx.finish from whichever callback ends the run.
 */
#include <QCoreApplication>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "LinkSession.h"
#include "engine/BoardStamper.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeCounter.h"
#include "upgrade/UpgradeFrames.h"
#include "upgrade/UpgradeRunner.h"
#include "upgrade/UpgradeSettings.h"

namespace {

// Holds the parsed command line; parse fills it and runUpgrade copies its fields into the
// UpgradeModel.
struct UpgradeArgs
{
    // Set from the first positional word, so this default is always overwritten when parse
    // succeeds.
    FirmwareKind kind = FirmwareKind::Mcu;
    QString file;
    // As the dialog opens: receiving cards, 5120-byte sections.
    UpgradeTarget target = UpgradeTarget::ReceivingCards;
    int sectionSize = UpgradeModel::kDefaultSectionSize;
    // Records that --section-size appeared at all, so the sending-card check below can tell an
    // explicit 5120 from an explicit other size without relying on the default value alone.
    bool sectionSizeGiven = false;
    // Scales the engine's and the detector's timings; parse keeps it in the range above 0 and at
    // most 1.
    double timeScale = 1.0;
};

// Returns an empty string on success, or the message for ctx.usageError; out may be partly filled
// when a message is returned. Options may sit anywhere among the positional words, e.g. "mcu
// --target sending fw.bin" gives kind Mcu, target SendingCard and file fw.bin.
QString parse(const QStringList &args, UpgradeArgs *out)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Only these three options exist here, and each consumes the next argument as its value;
        // any other word starting with "--" is rejected just below.
        const bool takesValue = a == QLatin1String("--target") || a == QLatin1String("--section-size")
            || a == QLatin1String("--time-scale");
        if (!takesValue) {
            if (a.startsWith(QLatin1String("--")))
                return QStringLiteral("unknown option '%1'").arg(a);
            positional << a;
            continue;
        }
        // A value option given as the last argument has nothing to consume.
        if (i + 1 >= args.size())
            return QStringLiteral("option %1 needs a value").arg(a);
        // The pre-increment moves past the value, so the loop does not see it again as a
        // positional word.
        const QString v = args.at(++i);
        bool ok = false;
        if (a == QLatin1String("--target")) {
            if (v == QLatin1String("sending"))
                out->target = UpgradeTarget::SendingCard;
            else if (v == QLatin1String("receiving"))
                out->target = UpgradeTarget::ReceivingCards;
            else
                return QStringLiteral("--target expects sending or receiving, not '%1'").arg(v);
        } else if (a == QLatin1String("--section-size")) {
            // Base 10 means forms such as "0x100" fail instead of being read as hexadecimal.
            out->sectionSize = v.toInt(&ok, 10);
            if (!ok || out->sectionSize < 1 || out->sectionSize > UpgradeModel::kMaxSectionSize)
                return QStringLiteral("--section-size expects 1..%1 bytes, not '%2'").arg(UpgradeModel::kMaxSectionSize).arg(v);
            out->sectionSizeGiven = true;
        } else {
            out->timeScale = v.toDouble(&ok);
            // Written as !(x > 0) so that a NaN, which compares false with everything, is rejected
            // as well; an infinite value fails the upper bound.
            if (!ok || !(out->timeScale > 0) || out->timeScale > 1)
                return QStringLiteral("--time-scale expects a factor above 0 and at most 1, not '%1'").arg(v);
        }
    }
    // Exactly the kind and the file are required; a missing file or a third word both fail here.
    if (positional.size() != 2)
        return QStringLiteral("expected mcu|fpga and FILE");
    if (positional.at(0) == QLatin1String("mcu"))
        out->kind = FirmwareKind::Mcu;
    else if (positional.at(0) == QLatin1String("fpga"))
        out->kind = FirmwareKind::Fpga;
    else
        return QStringLiteral("the program kind is mcu or fpga, not '%1'").arg(positional.at(0));
    out->file = positional.at(1);
    // The dialog fixes the sending card's sections; a different size would be a silent surprise.
    if (out->target == UpgradeTarget::SendingCard && out->sectionSizeGiven
        && out->sectionSize != UpgradeModel::kDefaultSectionSize)
        return QStringLiteral("the sending card takes %1-byte sections").arg(UpgradeModel::kDefaultSectionSize);
    return QString();
}

// Progress on stderr: one line whenever the percentage moves.
class ProgressPrinter
{
public:
    // Keeps a reference to the stream, so the stream must outlive the printer.
    explicit ProgressPrinter(QTextStream &err) : m_err(err) {}
    // sent and total count frames including the start and end frames, so total - 2 of them are
    // sections.
    void frames(int sent, int total, qint64 elapsedMs)
    {
        // With two or fewer frames there are no section frames to report, and no line is printed.
        if (total <= 2)
            return;
        // Widened to qint64 before multiplying; e.g. sent 51 of total 102 gives 5100 / 102 = 50
        // percent.
        const int percent = int(qint64(qBound(0, sent, total)) * 100 / total);
        // Only a change in the percentage prints, so a run prints at most one line per percent
        // value.
        if (percent == m_percent)
            return;
        m_percent = percent;
        // After the start frame, sent - 1 sections have gone; the clamp keeps the start frame
        // alone at 0 and stops the end frame from pushing past the section count, e.g. total 102,
        // sent 102 gives min(101, 100) = 100 sections.
        const int sections = qBound(0, sent - 1, total - 2);
        m_err << QStringLiteral("upgrade: %1/%2 sections, %3%, %4 s\n")
                     .arg(sections)
                     .arg(total - 2)
                     .arg(percent)
                     .arg(double(elapsedMs) / 1000.0, 0, 'f', 1);
        m_err.flush();
    }
    void text(const QString &t)
    {
        // A status text equal to the previous one is not printed again.
        if (t == m_lastText)
            return;
        m_lastText = t;
        m_err << "upgrade: " << t << '\n';
        m_err.flush();
    }

private:
    QTextStream &m_err;
    // Starts at -1, a value the percentage never takes, so the first reported call always prints.
    int m_percent = -1;
    QString m_lastText;
};

// Returns a final exit code at once for argument, file and build errors and for a dry run;
// otherwise it returns kExitPending and finishes through ctx.finish.
int runUpgrade(CliContext &ctx)
{
    UpgradeArgs args;
    const QString problem = parse(ctx.arguments(), &args);
    if (!problem.isEmpty())
        return ctx.usageError(problem);

    UpgradeModel model;
    QString error;
    if (!FirmwareFile::read(args.file, &model.image, &error))
        return ctx.fail(error);
    model.kind = args.kind;
    model.target = args.target;
    model.sectionSize = args.sectionSize;
    model.systemType = UpgradeSettings::systemType();
    UpgradeCounter counter(args.kind);
    // The counter is taken for this firmware kind before the frames are built, on dry runs as
    // well.
    model.counter = counter.next();
    const QStringList frames = UpgradeFrames::build(model, &error);
    // build reports failure by returning an empty list with error set.
    if (frames.isEmpty())
        return ctx.fail(error);

    if (ctx.options().dryRun) {
        // Passes board 0 when all boards are selected, otherwise the --board value; a nonempty
        // refusal prints nothing.
        const BoardStamper::Result r = BoardStamper::stamp(frames, ctx.options().allBoards ? 0 : ctx.options().board);
        if (!r.refusal.isEmpty())
            return ctx.fail(r.refusal);
        for (const QString &f : r.frames)
            ctx.out() << f << '\n';
        return kExitOk;
    }
    // The session is parented to the application object so that it outlives this function while
    // the event loop runs the upgrade.
    auto *session = new LinkSession(ctx.options(), ctx.err());
    session->setParent(QCoreApplication::instance());
    session->engine().setTimeScale(args.timeScale);
    session->detector().setTimeScale(args.timeScale);
    // The printer is not a QObject, so it is deleted when the session is destroyed.
    auto *printer = new ProgressPrinter(ctx.err());
    QObject::connect(session, &QObject::destroyed, [printer] { delete printer; });
    // The runner is a child of the session, and the connections below use the session as their
    // context, so all of them end together.
    auto *runner = new UpgradeRunner(&session->engine(), session);
    runner->setMsPerBoard(UpgradeSettings::msPerBoard());
    QObject::connect(runner, &UpgradeRunner::progress, session,
                     [printer, runner](int sent, int total) { printer->frames(sent, total, runner->elapsedMs()); });
    QObject::connect(runner, &UpgradeRunner::statusText, session, [printer](const QString &t) { printer->text(t); });
    runner->setDetector(&session->detector());
    // Success needs both an accepted run and resetAndReconnected, so frames accepted without the
    // system answering again after the reset still fail. ctx is captured by reference and must
    // outlive the session.
    QObject::connect(runner, &UpgradeRunner::finished, session, [&ctx, runner](bool ok, const QString &message) {
        if (ok && runner->resetAndReconnected()) {
            ctx.finish(kExitOk);
            return;
        }
        // The engine's prompter may have printed the reason already; the last line says it again.
        ctx.finish(ctx.fail(message.isEmpty() ? QStringLiteral("upgrade refused") : message));
    });

    // The steps run in a fixed order: connect to the controller, then enumerate the boards, then
    // mark the system connected and start the runner. Each step runs only after the previous one
    // succeeded.
    session->connectController([&ctx, session, runner, frames](bool ok, const QString &message) {
        if (!ok) {
            ctx.finish(ctx.fail(message));
            return;
        }
        session->detector().enumerate([&ctx, session, runner, frames](int count) {
            // With no boards found the run is refused, using the dialog's own message from the
            // UpgradeDialogBase translation context.
            if (count == 0) {
                ctx.finish(ctx.fail(QCoreApplication::translate("UpgradeDialogBase",
                                                                "请先重新连接系统获取板卡数量再进行程序升级!")));
                return;
            }
            // The engine is marked connected only after a nonzero board count, just before the
            // frames start.
            session->engine().setSystemConnected(true);
            runner->start(frames);
        });
    });
    return kExitPending;
}

// Registers the command with its name, usage line, summary, help text and runUpgrade as its
// handler.
const CommandRegistrar kUpgrade({
    QStringLiteral("upgrade"),
    QStringLiteral("mcu|fpga FILE [--target sending|receiving] [--section-size N] [--time-scale F]"),
    QStringLiteral("Upgrade the MCU or FPGA program of the sending card or the receiving cards"),
    QStringLiteral(
        "Builds the frame list as the upgrade dialogs do (start frame, one frame per section, end\n"
        "frame), counts the boards, sends the list through the command engine and shows the\n"
        "progress on stderr (sections sent, percent, elapsed seconds). After the end frame the\n"
        "cards reset: krmctl waits as the window does (MCU 60 s, FPGA 30 s) and finds the system\n"
        "again. Exit 0 only when every frame was accepted and the system answered again.\n"
        "  --target           sending card or receiving cards (default receiving)\n"
        "  --section-size N   bytes per section for the receiving cards, 1..65535 (default 5120;\n"
        "                     512 for cards without direct upgrade); the sending card takes 5120\n"
        "  --time-scale F     multiply the engine's reply times, pauses and reset waits by F\n"
        "                     (0 < F <= 1; for simulators that reboot faster than real cards)\n"
        "The pause after each section sent to all boards is the setting Upgrade/MsPerBoard per\n"
        "board (default 100 ms) plus 1 s; Upgrade/SystemType other than 0 ends with code 2005.\n"
        "Serial link (--port or a scan) or network link (--listen: after the reset the controller\n"
        "connects again and answers the connection test). An upgrade with any frame the cards\n"
        "refused (a status other than 00) fails with exit 1 and names how many frames and which\n"
        "status; a refused start frame stops the upgrade there. --dry-run prints the frames with\n"
        "the board byte of --board stamped and the checksum appended, and sends nothing."),
    2,
    -1,
    runUpgrade,
});

} // namespace
