/*
 * Starts the GUI. Each pass of the loop builds a fresh application, translators, an optional demo
 * simulator and the main window, then runs the event loop. Exiting with Language::kRestartCode
 * repeats the pass, so a language switch takes effect with every widget rebuilt. The --smoke and
 * --demo options change what a pass does.
 */
#include "DemoSimulator.h"
#include "MainWindow.h"
#include "common/Dialogs.h"
#include "detect/SystemDetector.h"
#include "settings/AppSettings.h"
#include "settings/TranslatorSet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTextCodec>
#include <QTimer>

static void initResources()
{
    // The resources live in a static library; without this the linker drops them.
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
}

namespace {
// Ends the run once the window has painted itself for the first time (start-up measurement).
class FirstPaintQuit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The quit is queued so the current paint finishes first, and the filter removes
            // itself so only the first paint counts; returning false lets the paint go ahead.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    int code = 0;
    do {
        // Created inside the loop, so each restart destroys the previous application before
        // building the next; only one exists at a time.
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
        QCoreApplication::setApplicationName(QStringLiteral("TarvoKRM"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.13"));
        initResources();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        // Registers the type by name so PROD_TYPE values can travel in queued signals and
        // QVariants.
        qRegisterMetaType<PROD_TYPE>("PROD_TYPE");

        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("TarvoKRM LED controller configuration"));
        parser.addHelpOption();
        parser.addVersionOption();
        const QCommandLineOption smoke(QStringLiteral("smoke"),
                                       QStringLiteral("Build the window with every page, show it, exit after the first paint."));
        parser.addOption(smoke);
        const QCommandLineOption demo(QStringLiteral("demo"),
                                      QStringLiteral("Run on the built-in controller simulator (no hardware needed)."));
        parser.addOption(demo);
        parser.process(app);

        TranslatorSet translators;
        translators.load();
        // The translators are always loaded but installed only for English; the source texts are
        // Chinese and need none.
        const bool english = AppSettings::englishSelected();
        if (english)
            translators.install();
        Language::setEnglish(english);

        MainWindow::StartOptions options;
        DemoSimulator simulator;
        QString demoError;
        // The simulator is started only with --demo; if it fails, demoError keeps the reason.
        const bool demoRunning = parser.isSet(demo) && simulator.start(&demoError);
        if (demoRunning) {
            options.extraPorts << simulator.portPath();
            if (!simulator.meterPortPath().isEmpty())
                options.meterPorts << simulator.meterPortPath();
            // The value -1 disables the timed opening of ports.
            options.autoOpenDelayMs = -1; // the scan starts once the simulator is listening
        }
        MainWindow window(options);
        if (parser.isSet(demo) && !demoRunning)
            QTimer::singleShot(0, &window, [&window, demoError] {
                window.dialogs().warning(&window, MainWindow::tr("警告"), MainWindow::tr("无法启动模拟器：%1").arg(demoError));
            });
        if (demoRunning) {
            window.setDemoMode(simulator.usesNetwork());
            // The simulator is declared before the window, so it is destroyed after the window.
            window.setDemoSimulator(&simulator);
        }
        FirstPaintQuit firstPaint;
        if (parser.isSet(smoke))
            window.installEventFilter(&firstPaint);
        // Without a window manager (a bare X server) maximizing is a no-op; start at full size anyway.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
        code = app.exec();
    } while (code == Language::kRestartCode);
    return code;
}
