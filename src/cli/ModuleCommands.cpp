// The cabinet library from the command line: show one board file, list a library folder,
// send the module configuration a board file describes.
#include <QFileInfo>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ListSend.h"
#include "cardconfig/BoardInfo.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"

namespace {

QString summaryLine(const BoardInfo &b)
{
    // The two-argument arg fills %1 and %2 in one pass, so a name containing "%2" is not
    // substituted again. For example, P3, X, 64, 32, 16 gives "P3\tX\t64x32\t16".
    return QStringLiteral("%1\t%2\t%3x%4\t%5").arg(b.name, b.moduleChip).arg(b.width).arg(b.height).arg(b.scan);
}

int runShow(CliContext &ctx, const QString &path)
{
    BoardInfo info;
    QString why;
    if (!BoardInfoFile::load(path, &info, &why))
        return ctx.fail(why);
    for (const BoardInfoFile::Entry &e : BoardInfoFile::entries(info))
        ctx.out() << e.first.section(QLatin1Char('/'), 1) << '=' << e.second.toString() << '\n';
    ctx.out().flush();
    return kExitOk;
}

int runList(CliContext &ctx, const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return ctx.fail(QStringLiteral("%1 is not a folder").arg(folder));
    // Counts the files that failed to load. Good files go to stdout and bad ones go to stderr, so
    // a partial listing is still printed in full.
    int bad = 0;
    for (const BoardInfoFile::Listed &l : BoardInfoFile::list(folder)) {
        const QString file = QFileInfo(l.path).fileName();
        if (l.error.isEmpty()) {
            ctx.out() << file << '\t' << summaryLine(l.info) << '\n';
        } else {
            ctx.err() << file << ": " << l.error << '\n';
            ++bad;
        }
    }
    ctx.out().flush();
    ctx.err().flush();
    // Any unreadable file makes the exit code 1. An empty folder lists nothing and exits 0.
    return bad == 0 ? kExitOk : kExitFailed;
}

// The module configuration of the board file, for all cards or, with an address, one card.
int runApply(CliContext &ctx, const QString &path, int port = 0, int card = 0)
{
    BoardInfo info;
    QString why;
    if (!BoardInfoFile::load(path, &info, &why))
        return ctx.fail(why);
    CardConfigModel model;
    // A negative product type, meaning none was chosen, falls back to PROD_TYPE_HDMI.
    model.productType = ctx.options().prodType() < 0 ? PROD_TYPE_HDMI : ctx.options().prodType();
    info.applyTo(&model);
    const BatchResult batch = TransferBatches::moduleConfigBatch(model);
    // The batch's messages go to stderr before anything is sent, dry run included.
    for (const CardMessage &m : batch.messages)
        ctx.err() << m.title << ": " << m.text << '\n';
    ctx.err().flush();
    // Port 0, the default, keeps the frames as built for all cards. A port from 1 upward
    // readdresses them to that one card.
    const QStringList frames = port > 0 ? SingleCardFrames::readdress(batch.frames, port, card) : batch.frames;
    // The callback finishes with 0 once the list is through. An aborted list still ends with 1
    // through the handler that ListSend::send connects.
    return ListSend::send(ctx, frames, [&ctx] { ctx.finish(kExitOk); });
}

int number(const QString &text, int min, int max)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Returns -1 for text that is not a number or is out of range, so "5" checked against 1..4
    // gives -1. The caller tests the result for < 0.
    return ok && n >= min && n <= max ? n : -1;
}

int runModule(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    // send-card is checked before the two-argument rule because it takes four words: the
    // subcommand, the file, the port and the card.
    if (sub == QLatin1String("send-card")) {
        if (args.size() != 4)
            return ctx.usageError(QStringLiteral("send-card needs FILE.module PORT CARD"));
        const int port = number(args.at(2), SingleCardFrames::kMinPort, SingleCardFrames::kMaxPort);
        const int card = number(args.at(3), SingleCardFrames::kMinCard, SingleCardFrames::kMaxCard);
        if (port < 0 || card < 0)
            return ctx.usageError(QStringLiteral("PORT must be %1..%2 and CARD %3..%4")
                                      .arg(SingleCardFrames::kMinPort)
                                      .arg(SingleCardFrames::kMaxPort)
                                      .arg(SingleCardFrames::kMinCard)
                                      .arg(SingleCardFrames::kMaxCard));
        return runApply(ctx, args.at(1), port, card);
    }
    // An empty subcommand is named "module" in the message. "module show" with no file reports
    // "show needs one argument".
    if (args.size() != 2)
        return ctx.usageError(QStringLiteral("%1 needs one argument").arg(sub.isEmpty() ? QStringLiteral("module") : sub));
    if (sub == QLatin1String("show"))
        return runShow(ctx, args.at(1));
    if (sub == QLatin1String("list"))
        return runList(ctx, args.at(1));
    if (sub == QLatin1String("apply"))
        return runApply(ctx, args.at(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

const CommandRegistrar kModule({
    QStringLiteral("module"),
    QStringLiteral("show FILE.module | list DIR | apply FILE.module | send-card FILE.module PORT CARD"),
    QStringLiteral("Show, list or send the board files of the cabinet library"),
    QStringLiteral("show FILE.module  prints every key of the board file as KEY=VALUE, in file order.\n"
                   "list DIR          one line per \".module\" file of the folder, by file name:\n"
                   "                  FILE<TAB>NAME<TAB>CHIP<TAB>WIDTHxHEIGHT<TAB>SCAN; files that do\n"
                   "                  not load are named on stderr with the reason (exit 1).\n"
                   "apply FILE.module sends the module configuration the board describes (the module\n"
                   "                  registers and the basic batch, as the configuration page's\n"
                   "                  module button does); --dry-run prints the frames instead.\n"
                   "send-card FILE.module PORT CARD\n"
                   "                  the same for one receiving card only: output port 1..4, card\n"
                   "                  1..65535 (the frames name that card instead of all cards)."),
    2,
    4,
    runModule,
});

} // namespace
