/*
 * Implements the package command, which shows, sends or makes a parameter package, plus the two
 * package functions that other commands call. show and make only read component files and return
 * their exit code at once. send goes through sendParameterPackage, which builds every part, lists
 * the parts on stderr, asks confirm and only then hands all the frames to ListSend::send as one
 * list. If any component fails to build, nothing is sent.
 */
#include <QDir>
#include <QFileInfo>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ListSend.h"
#include "PackageSend.h"
#include "cardconfig/PackageSender.h"

namespace {

PackageSender::Options packageOptions(const CliContext &ctx)
{
    PackageSender::Options o;
    // A negative product type, meaning none was chosen, falls back to PROD_TYPE_HDMI.
    o.baseModel.productType = ctx.options().prodType() < 0 ? PROD_TYPE_HDMI : ctx.options().prodType();
    return o;
}

// One line per component: KEY<TAB>FILE<TAB>ok N frames | missing | error REASON.
int runShow(CliContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return ctx.usageError(QStringLiteral("show takes one package file"));
    QList<PackageSender::ComponentState> states;
    QString error;
    if (!PackageSender::inspect(args.first(), packageOptions(ctx), &states, &error))
        return ctx.fail(error);
    bool allLoad = true;
    for (const PackageSender::ComponentState &st : states) {
        // Paths are printed with native separators, so they appear the way the platform writes
        // them.
        ctx.out() << ParameterPackage::key(st.component) << '\t' << QDir::toNativeSeparators(st.path) << '\t';
        if (st.loads)
            ctx.out() << "ok " << st.frameCount << " frames";
        else if (!st.exists)
            ctx.out() << "missing";
        else
            ctx.out() << "error " << QString(st.message).replace(QLatin1Char('\n'), QLatin1Char(' '));
        ctx.out() << '\n';
        // Every component is printed first. The exit code is 1 if any component is missing or
        // fails to load.
        allLoad = allLoad && st.loads;
    }
    ctx.out().flush();
    return allLoad ? kExitOk : kExitFailed;
}

int runSend(CliContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return ctx.usageError(QStringLiteral("send takes one package file"));
    // confirm always answers yes, so this command asks nothing before sending.
    return sendParameterPackage(ctx, args.first(), [] { return true; });
}

int runMake(CliContext &ctx, const QStringList &args)
{
    if (args.size() < 2)
        return ctx.usageError(QStringLiteral("make takes the package file and at least one KEY=FILE"));
    const QString target = args.first();
    ParameterPackage::Files files;
    for (const QString &arg : args.mid(1)) {
        const int eq = arg.indexOf(QLatin1Char('='));
        ParameterPackage::Component c;
        // eq is -1 when there is no '=' and 0 when the key is empty, and both are refused:
        // "MCUFirmware" and "=x.bin" both fail here.
        if (eq <= 0 || !ParameterPackage::componentOfKey(arg.left(eq), &c))
            return ctx.usageError(QStringLiteral("'%1' is not KEY=FILE with KEY one of %2")
                                      .arg(arg, [] {
                                          QStringList keys;
                                          for (ParameterPackage::Component k : ParameterPackage::sendOrder())
                                              keys << ParameterPackage::key(k);
                                          return keys.join(QLatin1Char(' '));
                                      }()));
        // Each component may appear only once in a package.
        if (files.contains(c))
            return ctx.usageError(QStringLiteral("%1 given twice").arg(arg.left(eq)));
        const QString path = arg.mid(eq + 1);
        // Only files that load go into a package, so it never fails on site.
        if (!QFileInfo(path).isFile())
            return ctx.fail(PackageSender::missingText(arg.left(eq), path));
        PackageSender::Part part;
        QString why;
        // The part is built only to prove that the file loads. Only success or the reason matters
        // here.
        if (!PackageSender::buildPart(c, path, packageOptions(ctx), &part, &why))
            return ctx.fail(PackageSender::componentText(arg.left(eq), why));
        files.insert(c, ParameterPackage::nameFor(target, path));
    }
    QString error;
    // Any bad argument returns before this point, so the package file is written only when every
    // KEY=FILE passed.
    if (!ParameterPackage::save(files, target, &error))
        return ctx.fail(error);
    ctx.out() << QDir::toNativeSeparators(target) << '\n';
    ctx.out().flush();
    return kExitOk;
}

int runPackage(CliContext &ctx)
{
    const QStringList args = ctx.arguments();
    const QString sub = args.value(0);
    if (sub == QLatin1String("show"))
        return runShow(ctx, args.mid(1));
    if (sub == QLatin1String("send"))
        return runSend(ctx, args.mid(1));
    if (sub == QLatin1String("make"))
        return runMake(ctx, args.mid(1));
    return ctx.usageError(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

const CommandRegistrar kPackage({
    QStringLiteral("package"),
    QStringLiteral("show FILE.ini | send FILE.ini | make OUT.ini KEY=FILE..."),
    QStringLiteral("Parameter packages: what one holds, sending it, making one (docs/PARAMETER-PACKAGE.md)"),
    QStringLiteral(
        "show FILE.ini\n"
        "    one line per component in send order: KEY<TAB>FILE<TAB>ok N frames | missing |\n"
        "    error REASON. Exit 1 when a component is missing or does not load.\n"
        "send FILE.ini\n"
        "    sends every component in send order (card configuration, basic and module\n"
        "    parameters, position table, custom gamma, display adjustment, correction switches,\n"
        "    FPGA then MCU firmware) as one list, each with its own page's frames; the components\n"
        "    and their frame counts on stderr. A missing or unloadable component is named, exit 1,\n"
        "    nothing sent. --product picks the product type card files are read for.\n"
        "make OUT.ini KEY=FILE...\n"
        "    writes a package naming the files (KEY one of BoardCardCfg FPGABasicPara\n"
        "    FPGAModulePara FPGAPosCal CustomGamma DisplayAdjust AdjustSwitch FPGAFirmware\n"
        "    MCUFirmware); each file must load. Files in OUT's folder are named relative to it.\n"
        "--dry-run prints the frames of send as they would go out, and sends nothing."),
    1,
    -1,
    runPackage,
});

} // namespace

// When building fails, the error goes through ctx.fail and false tells the caller to stop.
// Otherwise each part's frame count, progress text and warnings go to stderr, one warning per
// line.
bool listParameterPackage(CliContext &ctx, const QString &path, QList<PackageSender::Part> *parts)
{
    QString error;
    if (!PackageSender::build(path, packageOptions(ctx), parts, &error)) {
        ctx.fail(error);
        return false;
    }
    for (const PackageSender::Part &p : qAsConst(*parts)) {
        ctx.err() << ParameterPackage::key(p.component) << ": " << p.frames.size() << " frames, "
                  << p.progressText << '\n';
        for (const QString &w : p.warnings)
            ctx.err() << "  " << QString(w).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    }
    ctx.err().flush();
    return true;
}

int sendParameterPackage(CliContext &ctx, const QString &path, const std::function<bool()> &confirm)
{
    QList<PackageSender::Part> parts;
    // listParameterPackage has already reported the reason, so only the exit code is returned
    // here.
    if (!listParameterPackage(ctx, path, &parts))
        return kExitFailed;
    // Under dry run confirm is not asked, since nothing will be written. A refusal ends the
    // command with "not written".
    if (!ctx.options().dryRun && !confirm())
        return ctx.fail(QStringLiteral("not written"));
    // The frames of all parts go out as a single list, in the order PackageSender::frames returns
    // them.
    return ListSend::send(ctx, PackageSender::frames(parts));
}
