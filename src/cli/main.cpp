#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

#include "CliContext.h"
#include "CommandRegistry.h"
#include "HelpText.h"
#include "settings/AppSettings.h"
#include "settings/EnglishFor.h"

namespace {

ParsedCommandLine parse(const QStringList &args)
{
    return ParsedCommandLine::parse(args, [](const QString &name) {
        const CliCommand *c = CommandRegistry::find(name);
        return c ? c->ownOptions : QStringList();
    });
}

// Decided before any application object exists, from the raw arguments; the real parse
// follows on the application's decoded ones.
enum class Drawing { None, Paints, Widgets };

Drawing drawing(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine line = parse(args);
    const CliCommand *command = CommandRegistry::find(line.command);
    if (!line.error.isEmpty() || line.help || !command)
        return Drawing::None;
    if (command->widgets && command->widgets(line.arguments))
        return Drawing::Widgets;
    if (command->paints && command->paints(line.arguments))
        return Drawing::Paints;
    return Drawing::None;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> application;
    const Drawing draws = drawing(argc, argv);
    if (draws != Drawing::None) {
        // A picture needs fonts, not a display: scripts on site run without one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (draws == Drawing::Widgets)
            application = std::make_unique<QApplication>(argc, argv);
        else
            application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    Q_INIT_RESOURCE(krm_translations);
    EnglishFor english(EnglishFor::wallContexts());
    english.install();
    // The window's names, so both read the same settings (e.g. Link/ExtraPorts) and data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("TarvoKRM"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Messages carry Chinese texts; the console locale must not turn them into '?'.
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");

    ParsedCommandLine line = parse(app.arguments().mid(1));
    if (!line.error.isEmpty())
        return HelpText::usageError(err, line.error);
    // The product type the window was last told, so both treat the system alike.
    if (line.options.product == GlobalOptions::Product::Unset)
        line.options.product = AppSettings::productType() == PROD_TYPE_BNC ? GlobalOptions::Product::Bnc
                                                                          : GlobalOptions::Product::Hdmi;
    if (line.command.isEmpty()) {
        if (line.help) {
            out << HelpText::general();
            return kExitOk;
        }
        return HelpText::usageError(err, QStringLiteral("no command given"));
    }
    const CliCommand *command = CommandRegistry::find(line.command);
    if (!command)
        return HelpText::usageError(err, QStringLiteral("unknown command '%1'").arg(line.command));
    if (line.help) {
        out << HelpText::forCommand(*command);
        return kExitOk;
    }

    CliContext context(line.options, line.arguments, *command, out, err);
    const int count = line.arguments.size();
    if (count < command->minArgs)
        return context.usageError(QStringLiteral("missing arguments"));
    if (command->maxArgs >= 0 && count > command->maxArgs)
        return context.usageError(QStringLiteral("too many arguments"));

    int status = command->run(context);
    if (status == kExitPending)
        status = app.exec();
    out.flush();
    err.flush();
    return status;
}
