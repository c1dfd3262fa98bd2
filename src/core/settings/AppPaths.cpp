/*
 * Builds the program's paths from two roots: the program folder, which tests and the demo can
 * replace through a function-local static, and the writable data folder. Getters for shipped files
 * only append a file name to programDir. Getters for data and trace folders create the folder
 * before returning it, so callers can write into it at once.
 */
#include "AppPaths.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
// Empty means no override is in force.
QString &programDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

void AppPaths::setProgramDirOverride(const QString &dir)
{
    programDirOverride() = dir;
}

QString AppPaths::programDir()
{
    // Setting the override back to an empty text restores the real program folder.
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::serverCfgFile()
{
    return programDir() + QStringLiteral("/ServerCfg.ini");
}

QString AppPaths::productCfgFile()
{
    return programDir() + QStringLiteral("/ProductCfg.ini");
}

QString AppPaths::userManualFile()
{
    return programDir() + QStringLiteral("/TarvoKRM User Manual.pdf");
}

QString AppPaths::ensureDir(const QString &dir)
{
    // The path is returned whether or not mkpath succeeded.
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::dataDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Used only when Qt reports no writable application data location.
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/Tarvo/TarvoKRM");
    return ensureDir(dir);
}

QString AppPaths::dataSubDir(const QString &name)
{
    return ensureDir(dataDir() + QLatin1Char('/') + name);
}

QString AppPaths::traceDir()
{
    auto settings = AppSettings::registry();
    // Read on each call; an absent or blank value falls back to the trace folder under the data
    // folder.
    const QString configured = settings->value(QStringLiteral("Paths/TraceDir")).toString();
    return ensureDir(configured.isEmpty() ? dataDir() + QStringLiteral("/trace") : configured);
}
