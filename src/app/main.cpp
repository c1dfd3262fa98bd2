#include "MainWindow.h"
#include "settings/AppSettings.h"
#include "settings/TranslatorSet.h"

#include <QApplication>
#include <QScreen>
#include <QTextCodec>

static void initResources()
{
    // The resources live in a static library; without this the linker drops them.
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
}

int main(int argc, char *argv[])
{
    int code = 0;
    do {
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
        QCoreApplication::setApplicationName(QStringLiteral("TarvoKRM"));
        initResources();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        qRegisterMetaType<PROD_TYPE>("PROD_TYPE");

        TranslatorSet translators;
        translators.load();
        const bool english = AppSettings::englishSelected();
        if (english)
            translators.install();
        Language::setEnglish(english);

        MainWindow window;
        // Without a window manager (a bare X server) maximizing is a no-op; start at full size anyway.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
        code = app.exec();
    } while (code == Language::kRestartCode);
    return code;
}
