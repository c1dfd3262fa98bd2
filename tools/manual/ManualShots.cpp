// Takes the user manual's pictures from the real window: TarvoKRM in English on the demo
// simulator, offscreen, one grab per page reached from the menu bar. Also writes the menu's
// entries ("Menu / Entry" per line) so the manual's check knows which chapters must exist.
#include "DemoSimulator.h"
#include "MainWindow.h"
#include "common/Dialogs.h"
#include "detect/ConnectionState.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "maker/MenuBar.h"
#include "settings/AppPaths.h"
#include "settings/TranslatorSet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// A box would wait for a click nobody gives; say it on stderr instead.
class LoggingDialogs : public Dialogs
{
public:
    void warning(QWidget *, const QString &title, const QString &text) override { log(title, text); }
    void critical(QWidget *, const QString &title, const QString &text) override { log(title, text); }
    void information(QWidget *, const QString &title, const QString &text) override { log(title, text); }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        log(title, text);
        return false;
    }
    QString password(QWidget *, const QString &title, const QString &, bool *ok) override
    {
        log(title, QString());
        *ok = false;
        return QString();
    }

private:
    static void log(const QString &title, const QString &text)
    {
        std::fprintf(stderr, "manualshots: message box \"%s\": %s\n", qPrintable(title), qPrintable(text));
    }
};

// Runs the event loop until the condition holds; false when the limit passes first. The
// condition is looked at every 20 ms, so waiting costs no processor time.
bool waitFor(const std::function<bool()> &condition, int limitMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    const QDeadlineTimer deadline(limitMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    return condition();
}

// The offscreen platform says for every window that it cannot hint sizes or raise; in a build
// log that hides what matters.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool saveImage(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "manualshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveText(const QString &text, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "manualshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // Settings, data folder and the simulator's pty live in a scratch home, so taking the
    // pictures neither reads nor changes the user's own settings.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "manualshots: no temporary folder\n");
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    qInstallMessageHandler(dropPlatformNoise);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("TarvoKRM"));
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Grabs every page of TarvoKRM on the demo simulator."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                                       QStringLiteral("dir"));
    const QCommandLineOption simOption(QStringLiteral("krmsim"), QStringLiteral("The simulator program."),
                                       QStringLiteral("path"));
    const QCommandLineOption programDirOption(QStringLiteral("program-dir"),
                                              QStringLiteral("Folder of the files shipped beside the program."),
                                              QStringLiteral("dir"));
    parser.addOptions({outOption, simOption, programDirOption});
    parser.process(app);
    if (!parser.isSet(outOption) || !parser.isSet(simOption)) {
        std::fprintf(stderr, "manualshots: --out and --krmsim are required\n");
        return 2;
    }
    const QDir out(parser.value(outOption));
    QDir().mkpath(out.path());
    if (parser.isSet(programDirOption))
        AppPaths::setProgramDirOverride(parser.value(programDirOption));

    TranslatorSet translators;
    if (!translators.load()) {
        std::fprintf(stderr, "manualshots: the English catalogues are missing\n");
        return 1;
    }
    translators.install();
    Language::setEnglish(true);

    DemoSimulator simulator;
    simulator.setProgram(parser.value(simOption));
    QString error;
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "manualshots: %s\n", qPrintable(error));
        return 1;
    }
    MainWindow::StartOptions options;
    options.serverPort = 0; // a build beside a running TarvoKRM must not fight over 5200
    options.extraPorts << simulator.portPath();
    if (!simulator.meterPortPath().isEmpty())
        options.meterPorts << simulator.meterPortPath();
    options.autoOpenDelayMs = -1;
    auto window = std::make_unique<MainWindow>(options);
    window->setDialogs(std::make_unique<LoggingDialogs>());
    window->setDemoMode(false);
    window->detector()->setPortSource([&simulator] { return QStringList{simulator.portPath()}; });
    window->setDemoSimulator(&simulator);
    window->setGeometry(0, 0, 1366, 768);
    window->show();

    // Detection, the board count and the board records all finish before the first picture.
    const auto quiet = [&window] {
        return !window->detector()->isRunning() && !window->engine()->isBusy()
            && !window->engine()->isWaitingForLink();
    };
    if (!waitFor([&] { return window->connectionState()->state() == ConnectionState::State::Connected && quiet(); },
                 120000)) {
        std::fprintf(stderr, "manualshots: the demo controller was not found within two minutes\n");
        return 1;
    }

    // The menu as the window shows it, for the manual's chapter check.
    QString entries;
    MenuBar *menu = window->menuBar();
    for (int m = 0; m < menu->mainCount(); ++m) {
        const QString mainText = menu->itemText(m, -1, 0);
        const QStringList subs = menu->subTexts(m);
        if (subs.isEmpty())
            entries += mainText + QLatin1Char('\n');
        for (const QString &sub : subs)
            entries += mainText + QStringLiteral(" / ") + sub + QLatin1Char('\n');
    }
    if (!saveText(entries, out.filePath(QStringLiteral("menu-entries.txt"))))
        return 1;

    struct Shot
    {
        const char *file;
        int main;
        int sub;
    };
    // Menu entries that show a page; the others start programs, ask a password or quit.
    const Shot shots[] = {
        {"system", 0, -1},           {"screen-connect", 1, 0}, {"display-config", 1, 1},
        {"display-adjust", 1, 2},    {"seam-adjust", 1, 3},    {"calibration", 1, 4},
        {"smart-setting", 1, 5},     {"stored-images", 2, 0},  {"hardware-info", 2, 1},
        {"fpga-upgrade", 2, 2},      {"mcu-upgrade", 2, 3},    {"command-view", 6, 1},
    };
    bool ok = true;
    for (const Shot &shot : shots) {
        window->SlotClickedMenu(shot.main, shot.sub, 0);
        // What the page asks the cards for on showing is answered before it is taken.
        if (!waitFor(quiet, 30000))
            std::fprintf(stderr, "manualshots: %s: the link did not go quiet\n", shot.file);
        QCoreApplication::processEvents();
        ok = saveImage(window->grab().toImage(), out.filePath(QString::fromLatin1(shot.file) + QStringLiteral(".png")))
            && ok;
    }

    // The auxiliary serial port's dialog opens over the system page.
    window->SlotClickedMenu(0, 1, 0);
    QCoreApplication::processEvents();
    QDialog *serialDialog = nullptr;
    for (QDialog *d : window->findChildren<QDialog *>()) {
        if (d->isVisible())
            serialDialog = d;
    }
    if (serialDialog) {
        // Wide enough for the controller's port path, which lives in the scratch home.
        serialDialog->resize(qMax(serialDialog->width(), 820), serialDialog->height());
        QCoreApplication::processEvents();
        ok = saveImage(serialDialog->grab().toImage(), out.filePath(QStringLiteral("serial-settings.png"))) && ok;
        serialDialog->close();
    } else {
        std::fprintf(stderr, "manualshots: the serial settings dialog did not open\n");
        ok = false;
    }

    window.reset();
    simulator.stop();
    return ok ? 0 : 1;
}
