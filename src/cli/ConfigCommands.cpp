/*
 * Registers the config command, which dispatches on its first word to send, solidify, init or
 * read. Send loads a .rcfg into a model, builds its batch and hands the frames to ListSend. Read
 * opens a link session and gives the card read to a ConfigReader owned by that session, which
 * saves the result as a .rcfg and ends the command through finish.
 */
#include <QCoreApplication>
#include <QFileInfo>

#include "BoardChoice.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "JsonOutput.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "cardconfig/BasicBatch.h"
#include "cardconfig/BasicTrace.h"
#include "cardconfig/CardConfigReader.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "wall/WallParts.h"

namespace {

// Each message becomes one stderr line: newlines in its text turn into spaces.
void printMessages(CliContext &ctx, const CardMessages &messages)
{
    for (const CardMessage &m : messages)
        ctx.err() << m.title << ": " << QString(m.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed() << '\n';
    ctx.err().flush();
}

CardConfigModel startModel(const CliContext &ctx)
{
    CardConfigModel model;
    // A negative product type falls back to PROD_TYPE_HDMI.
    model.productType = ctx.options().prodType() < 0 ? PROD_TYPE_HDMI : ctx.options().prodType();
    return model;
}

int runSend(CliContext &ctx, const QString &path)
{
    CardConfigModel model = startModel(ctx);
    const RcfgFile::LoadResult loaded = RcfgFile::load(path, model);
    // Load messages are printed before ok is checked, so they appear whether or not the load
    // succeeded.
    printMessages(ctx, loaded.messages);
    if (!loaded.ok)
        return ctx.fail(QStringLiteral("%1 not loaded").arg(path));
    const BatchResult batch = TransferBatches::sendBatch(model);
    printMessages(ctx, batch.messages);
    // The trace gets the basic batch built from the model, not the batch that is sent. A dry run
    // writes no trace, and a failed append is only printed, never fatal.
    if (!ctx.options().dryRun) {
        CardMessage traceMessage;
        if (!BasicTrace::append(BasicBatch::build(model).frames, BasicTrace::defaultPath(), &traceMessage))
            printMessages(ctx, {traceMessage});
    }
    // ctx is captured by reference, so it must outlive the send; the callback ends the command
    // with exit 0.
    return ListSend::send(ctx, batch.frames, [&ctx] { ctx.finish(kExitOk); });
}

// Chip read first; its reply picks the read list; what comes back is saved as a .rcfg.
class ConfigReader : public QObject
{
public:
    // Parented to the session, so it is deleted with it; m_reader works on that session's engine.
    ConfigReader(CliContext &ctx, LinkSession *session, const QString &out)
        : QObject(session), m_ctx(ctx), m_reader(&session->engine(), this), m_out(out)
    {
        connect(&m_reader, &CardConfigReader::messages, this,
                [this](const CardMessages &messages) { printMessages(m_ctx, messages); });
        connect(&m_reader, &CardConfigReader::finished, this, &ConfigReader::onFinished);
    }

    void start() { m_reader.start(startModel(m_ctx)); }

private:
    // Both branches end with kExitFailed; fail also prints the error.
    void onFinished(bool ok, const QString &error)
    {
        if (!ok) {
            // An aborted list was already explained by the prompter.
            m_ctx.finish(m_reader.aborted() ? kExitFailed : m_ctx.fail(error));
            return;
        }
        QString saveError;
        // A save failure ends with exit 1 and prints no saved path.
        if (!RcfgFile::save(m_reader.model(), m_out, &saveError)) {
            m_ctx.finish(m_ctx.fail(saveError));
            return;
        }
        JsonOutput::printSaved(m_ctx, m_out, WallParts::kRcfg);
        m_ctx.finish(kExitOk);
    }

    CliContext &m_ctx;
    CardConfigReader m_reader;
    QString m_out;
};

int runRead(CliContext &ctx, const QStringList &args)
{
    // args still holds "read" at index 0, so only the exact form read --out FILE passes;
    // --out=FILE does not.
    if (args.size() != 3 || args.at(1) != QLatin1String("--out"))
        return ctx.usageError(QStringLiteral("read needs --out FILE.rcfg"));
    const QString out = args.at(2);
    // A dry run prints all three lists, since which read list follows depends on the chip's reply;
    // the exit code is the highest of the three.
    if (ctx.options().dryRun) {
        ctx.out() << "# the chip read; chip 0-5 then the normal list, 6 (ICND2065) the ICND2065 list, 7 ends\n";
        int rc = ListSend::printDryRun(ctx, TransferBatches::readChipBatch());
        ctx.out() << "# normal list\n";
        rc = qMax(rc, ListSend::printDryRun(ctx, TransferBatches::normalReadList()));
        ctx.out() << "# ICND2065 list\n";
        return qMax(rc, ListSend::printDryRun(ctx, TransferBatches::icnd2065ReadList()));
    }
    // The folder is checked before any session is opened, so a bad path fails without touching the
    // link.
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return ctx.fail(QStringLiteral("no such folder: %1").arg(QFileInfo(out).absolutePath()));
    LinkSession *session = ListSend::newSession(ctx);
    auto *reader = new ConfigReader(ctx, session, out);
    // The reader starts only once the session is connected.
    return ListSend::whenConnected(ctx, session, [reader] { reader->start(); });
}

int runConfig(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    if (sub == QLatin1String("send")) {
        if (args.size() != 2)
            return ctx.usageError(QStringLiteral("send needs one FILE.rcfg"));
        return runSend(ctx, args.at(1));
    }
    // solidify and init differ only in the batch they send; both take nothing after their name.
    if (sub == QLatin1String("solidify") || sub == QLatin1String("init")) {
        if (args.size() != 1)
            return ctx.usageError(QStringLiteral("%1 takes no argument").arg(sub));
        const QStringList frames = sub == QLatin1String("init") ? TransferBatches::cardInitBatch()
                                                                 : TransferBatches::solidifyBatch();
        return ListSend::send(ctx, frames, [&ctx] { ctx.finish(kExitOk); });
    }
    if (sub == QLatin1String("read"))
        return runRead(ctx, args);
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// At most 3 arguments fits read --out FILE, the longest form.
const CommandRegistrar kConfig({
    QStringLiteral("config"),
    QStringLiteral("send FILE.rcfg | solidify | init | read --out FILE.rcfg"),
    QStringLiteral("Send, solidify, initialise or read back the receiving-card configuration"),
    QStringLiteral("send FILE.rcfg   loads the file and sends the product parameter record and the\n"
                   "                 basic batch, as the configuration page's send button does;\n"
                   "                 --product hdmi|bnc chooses the product type (default: the\n"
                   "                 window's choice, else hdmi).\n"
                   "                 Warnings of the batch go to stderr; their frames are left out.\n"
                   "solidify         writes the configuration into the cards' flash (4 frames).\n"
                   "init             initialises the receiving cards (code 8000).\n"
                   "read --out FILE  reads the chip, then the parameters the chip has, and saves\n"
                   "                 them as a .rcfg that config send accepts.\n"
                   "--dry-run prints the frames as they would go out (board byte stamped, checksum\n"
                   "appended) and sends nothing."),
    1,
    3,
    runConfig,
});

} // namespace
