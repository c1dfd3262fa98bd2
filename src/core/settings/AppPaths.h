#pragma once

#include <QString>

// Every path the program uses. Files shipped with the program sit beside it; whatever the
// program writes goes to the writable data folder (never beside the program, never a fixed drive).
class AppPaths
{
public:
    static QString programDir();
    static QString serverCfgFile();   // "ServerCfg.ini"
    static QString productCfgFile();  // "ProductCfg.ini"
    static QString userManualFile();  // "TarvoKRM User Manual.pdf"
    static QString dataDir();         // created on demand
    static QString traceDir();        // setting "Paths/TraceDir", default <data>/trace
    static QString dataSubDir(const QString &name); // created on demand

    // Tests and the demo mode point the program folder elsewhere.
    static void setProgramDirOverride(const QString &dir);

private:
    static QString ensureDir(const QString &dir);
};
