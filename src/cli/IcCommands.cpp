// The driver-IC extended registers from the command line: show them (from a ".rcfg" or read
// from the cards) and set fields, sending the editor's frames.
#include <QFileInfo>
#include <QTimer>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "cardconfig/RcfgFile.h"
#include "driveric/DriverIcFrames.h"

namespace {

// Suffixes by channel index 0..2, in the same order as the "rgb" string that runSet uses to map
// --channel to an index.
const char *const kChannelNames[] = {"r", "g", "b"};

// Prints each register as NAME=text, then each field. A field that is not per channel is printed
// once, read at channel 0. A channel field is printed once per channel as NAME.r, NAME.g and
// NAME.b, with the gain text in mA added when its display is Gain.
void print(CliContext &ctx, const DriverIcRegisters &r)
{
    const DriverIcDescription &d = r.description();
    for (int i = 0; i < r.count(); ++i)
        ctx.out() << d.registerNames.at(i) << '=' << r.text(i) << '\n';
    for (const DriverIcField &f : d.fields) {
        if (f.scope != DriverIcField::Scope::Channel) {
            ctx.out() << f.name << '=' << r.field(f, 0) << '\n';
            continue;
        }
        for (int c = 0; c < DriverIcRegisters::kChannels; ++c) {
            const int v = r.field(f, c);
            ctx.out() << f.name << '.' << kChannelNames[c] << '=' << v;
            if (f.display == DriverIcField::Display::Gain)
                ctx.out() << " (" << d.gainText(v) << " mA)";
            ctx.out() << '\n';
        }
    }
    ctx.out().flush();
}

// The file's configuration, which must be set up for this chip (the file keeps only the
// registers of the chip it was saved with).
bool loadFile(CliContext &ctx, const QString &path, DriverIc ic, CardConfigModel *model, int *rc)
{
    // On a load failure only the first message is reported, with its newlines turned into spaces
    // so the error stays on one line. With no messages, only the path and ": " remain.
    const RcfgFile::LoadResult loaded = RcfgFile::load(path, *model);
    if (!loaded.ok) {
        *rc = ctx.fail(QStringLiteral("%1: %2").arg(path, loaded.messages.isEmpty() ? QString() : loaded.messages.first().text)
                           .replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return false;
    }
    // The chip check runs after the load, so the model can already hold the file's values when
    // false comes back. Callers only return *rc then.
    if (model->basic.moduleChip2 != DriverIcDescription::chipPosition(ic)) {
        *rc = ctx.fail(QStringLiteral("%1 holds no %2 registers (its chip is position %3 of the extended chip list)")
                           .arg(path, DriverIcDescription::of(ic).title)
                           .arg(model->basic.moduleChip2));
        return false;
    }
    return true;
}

// Sets *variant to 1 unless --variant is given. Only the exact texts "1" and "2" pass, so " 2" or
// "02" become a usage error whose status is stored in *rc.
bool parseVariant(CliContext &ctx, const CommandWords &w, int *variant, int *rc)
{
    *variant = 1;
    if (!w.has(QStringLiteral("variant")))
        return true;
    const QString v = w.value(QStringLiteral("variant"));
    if (v != QLatin1String("1") && v != QLatin1String("2")) {
        *rc = ctx.usageError(QStringLiteral("--variant must be 1 or 2, not '%1'").arg(v));
        return false;
    }
    *variant = v.toInt();
    return true;
}

// Reads the registers back from the cards and prints them.
class IcReader : public QObject
{
public:
    // Parented to the session, so the reader lives as long as the session does. Every DisplayPara
    // reply that takeReply accepts into m_regs raises m_taken.
    IcReader(CliContext &ctx, LinkSession *session, DriverIc ic, int variant)
        : QObject(session), m_ctx(ctx), m_session(session), m_regs(ic), m_variant(variant)
    {
        CommandEngine &engine = session->engine();
        connect(&engine, &CommandEngine::DisplayPara, this, [this](const QString &code, const QString &data) {
            if (DriverIcFrames::takeReply(m_regs, code, data, m_variant))
                ++m_taken;
        });
        connect(&engine, &CommandEngine::listFinished, this, [this] {
            // The last reply's value is handed on just after its list ends.
            QTimer::singleShot(0, this, [this] { done(); });
        });
        // An aborted list ends with exit 1 and prints no registers; done() is not reached.
        connect(&engine, &CommandEngine::listAborted, this, [this] { m_ctx.finish(kExitFailed); });
    }

    // Sends the read list for this chip and variant. The replies come back later through the
    // connections made in the constructor.
    void start() { m_session->engine().SendCommand(DriverIcFrames::readFrames(m_regs.ic(), m_variant)); }

private:
    void done()
    {
        // A short count fails before print is reached, so partial registers are never shown. For
        // example, 3 accepted replies out of 4 reads gives "answered 3 of 4".
        if (m_taken < DriverIcFrames::readFrames(m_regs.ic(), m_variant).size()) {
            m_ctx.finish(m_ctx.fail(QStringLiteral("the cards answered %1 of %2 register reads")
                                        .arg(m_taken)
                                        .arg(DriverIcFrames::readFrames(m_regs.ic(), m_variant).size())));
            return;
        }
        print(m_ctx, m_regs);
        m_ctx.finish(kExitOk);
    }

    CliContext &m_ctx;
    LinkSession *m_session;
    DriverIcRegisters m_regs;
    // Either 1 or 2, as parseVariant allows. It picks the read frames and how takeReply reads each
    // reply.
    int m_variant;
    // Counts the accepted replies; done() compares it with the size of the read list.
    int m_taken = 0;
};

// Accepts only --from and --variant, with no plain words. With --from, the file's registers are
// printed and nothing is sent. Otherwise --dry-run prints the read frames, or a session is opened
// and the reader starts.
int runShow(CliContext &ctx, DriverIc ic, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"from", "variant"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    int rc = kExitOk;
    int variant = 1;
    if (!parseVariant(ctx, w, &variant, &rc))
        return rc;
    if (w.has(QStringLiteral("from"))) {
        CardConfigModel model;
        if (!loadFile(ctx, w.value(QStringLiteral("from")), ic, &model, &rc))
            return rc;
        DriverIcRegisters r(ic);
        r.load(model.registers);
        print(ctx, r);
        return kExitOk;
    }
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, DriverIcFrames::readFrames(ic, variant));
    LinkSession *session = ListSend::newSession(ctx);
    auto *reader = new IcReader(ctx, session, ic, variant);
    // The reader is parented to the session, and start runs only from the whenConnected callback,
    // so no read goes out before the link is up.
    return ListSend::whenConnected(ctx, session, [reader] { reader->start(); });
}

int runSet(CliContext &ctx, DriverIc ic, const QStringList &args)
{
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"from", "save", "channel", "variant"}, {}, &w, &error))
        return ctx.usageError(error);
    int rc = kExitOk;
    int variant = 1;
    if (!parseVariant(ctx, w, &variant, &rc))
        return rc;
    // By default each assignment is written to all three channels. --channel r, g or b narrows it
    // to that letter's position in "rgb", so g gives index 1.
    QVector<int> channels{0, 1, 2};
    if (w.has(QStringLiteral("channel"))) {
        // The value is lower-cased first, so "G" and "ALL" are accepted as well.
        const QString c = w.value(QStringLiteral("channel")).toLower();
        if (c == QLatin1String("r") || c == QLatin1String("g") || c == QLatin1String("b"))
            channels = {QStringLiteral("rgb").indexOf(c)};
        else if (c != QLatin1String("all"))
            return ctx.usageError(QStringLiteral("--channel must be r, g, b or all, not '%1'").arg(c));
    }
    if (w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("set needs at least one FIELD=VALUE"));

    const DriverIcDescription &d = DriverIcDescription::of(ic);
    CardConfigModel model;
    // Without --from, the registers keep DriverIcRegisters' start values for the chip. The model's
    // chip position is set so that a --save file passes loadFile's chip check for this chip later.
    model.basic.moduleChip2 = DriverIcDescription::chipPosition(ic);
    DriverIcRegisters r(ic);
    if (w.has(QStringLiteral("from"))) {
        if (!loadFile(ctx, w.value(QStringLiteral("from")), ic, &model, &rc))
            return rc;
        r.load(model.registers);
    }
    // Assignments are applied in order, so a repeated field keeps its last value. The first bad
    // assignment stops the command before anything is saved or sent.
    for (const QString &assignment : qAsConst(w.plain)) {
        const int eq = assignment.indexOf(QLatin1Char('='));
        const QString name = assignment.left(eq);
        // eq is -1 when there is no '=' and 0 for text like "=5". Both skip the field lookup and
        // get the "is not FIELD=VALUE" message.
        const DriverIcField *f = eq > 0 ? d.field(name) : nullptr;
        if (!f)
            return ctx.usageError(eq > 0 ? QStringLiteral("unknown field '%1' of %2").arg(name, d.cliName)
                                         : QStringLiteral("'%1' is not FIELD=VALUE").arg(assignment));
        bool ok = false;
        const QString text = assignment.mid(eq + 1);
        // A 0x prefix in either case means hex, so "0x1F" gives 31. The text "0x" alone, or "1.5",
        // fails toInt and is refused.
        const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
        // The upper bound is the field's own maximum. For a field whose maximum is 7, "8" is
        // refused, and so is any negative value.
        if (!ok || value < 0 || value > f->maximum())
            return ctx.usageError(QStringLiteral("%1 must be 0..%2, not '%3'").arg(name).arg(f->maximum()).arg(text));
        for (int c : qAsConst(channels))
            r.setField(*f, c, value);
    }
    // The file is saved before any frame is sent, so a save failure exits with nothing sent.
    if (w.has(QStringLiteral("save"))) {
        r.store(model.registers);
        if (!RcfgFile::save(model, w.value(QStringLiteral("save")), &error))
            return ctx.fail(error);
    }
    // Sends the frames built from the edited registers for the chosen variant. The callback ends
    // the run with exit 0.
    return ListSend::send(ctx, DriverIcFrames::sendFrames(r, variant), [&ctx] { ctx.finish(kExitOk); });
}

int runIc(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    // value() gives an empty string past the end of the list, so a missing subcommand or chip is
    // reported as unknown ''.
    const QString sub = args.value(0);
    if (sub != QLatin1String("show") && sub != QLatin1String("set"))
        return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
    DriverIc ic;
    if (!DriverIcDescription::fromCliName(args.value(1), &ic))
        return ctx.usageError(QStringLiteral("unknown chip '%1' (mbi5153, mbi5252, mbi5353, mbi5359, icnd2065)").arg(args.value(1)));
    // Only the words after the subcommand and the chip are handed on.
    return sub == QLatin1String("show") ? runShow(ctx, ic, args.mid(2)) : runSet(ctx, ic, args.mid(2));
}

const CommandRegistrar kIc({
    QStringLiteral("ic"),
    QStringLiteral("show CHIP [--from FILE.rcfg] [--variant 1|2] | set CHIP FIELD=VALUE... [--channel r|g|b|all] "
                   "[--variant 1|2] [--from FILE.rcfg] [--save FILE.rcfg]"),
    QStringLiteral("Show or set the extended registers of a driver IC"),
    QStringLiteral("CHIP is mbi5153, mbi5252, mbi5353, mbi5359 or icnd2065; the fields and their bits are listed\n"
                   "in docs/DRIVER-IC.md.\n"
                   "show CHIP   every register as NAME=HEX, then every field as NAME=VALUE (a channel field\n"
                   "            as NAME.r, NAME.g, NAME.b); from --from FILE.rcfg, else read from the cards\n"
                   "            (--dry-run prints the reads).\n"
                   "set CHIP FIELD=VALUE...\n"
                   "            sets the fields (decimal or 0x hex) on --channel (default all) of the\n"
                   "            registers of --from FILE.rcfg, or of the editor's start values, saves them\n"
                   "            to --save FILE.rcfg and sends them as the editor's send button does;\n"
                   "            --variant picks the MBI5153 family's command codes (default 1)."),
    2,
    -1,
    runIc,
});

} // namespace
