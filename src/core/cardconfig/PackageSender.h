#pragma once

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include "CardConfigModel.h"
#include "ParameterPackage.h"
#include "upgrade/UpgradeModel.h"

// Turns a parameter package, or one component file, into frame lists with the builders each
// file's own page uses. The factory tab, the data package page and krmctl all come here, so
// a package is sent the same way from every front end.
class PackageSender
{
    Q_DECLARE_TR_FUNCTIONS(PackageSender)
public:
    struct Options
    {
        // What a ".rcfg" is read on top of: keys a file lacks keep these values, as when the
        // configuration page loads it.
        CardConfigModel baseModel;
        // Firmware in a package goes to the receiving cards, like the rest of the package.
        UpgradeTarget firmwareTarget = UpgradeTarget::ReceivingCards;
        int sectionSize = UpgradeModel::kDefaultSectionSize;
        quint8 upgradeCounter = 0;
        int systemType = 0;
        // Whether a display adjustment sends the gamma table it keeps; not when the package has
        // a custom gamma component, whose table and parameters belong together.
        bool adjustTable = true;
    };

    struct Part
    {
        ParameterPackage::Component component = ParameterPackage::Component::BoardCardCfg;
        QString path;          // resolved
        QString progressText;
        QStringList frames;
        QStringList warnings;  // taken, but the user should know (a frame left out, ...)
    };

    // One component file: false with its loader's message (as the file's own page shows it)
    // when it does not load, and no frames then.
    static bool buildPart(ParameterPackage::Component component, const QString &path, const Options &options,
                          Part *part, QString *error);

    // Every component in send order. All or nothing: one missing or unloadable component
    // names itself and no part is handed out.
    static bool build(const QString &packagePath, const Options &options, QList<Part> *parts, QString *error);

    // What a package holds, for a page or a listing: every component it names, in send
    // order, with its file and whether that file exists and loads.
    struct ComponentState
    {
        ParameterPackage::Component component = ParameterPackage::Component::BoardCardCfg;
        QString file;       // as written in the package
        QString path;       // resolved
        bool exists = false;
        bool loads = false;
        QString message;    // why it does not load
        int frameCount = 0;
    };
    // False with the message when the package itself does not read.
    static bool inspect(const QString &packagePath, const Options &options, QList<ComponentState> *states,
                        QString *error);
    // The packages among the ".ini" files of a folder (not its subfolders), by name.
    static QStringList packagesIn(const QString &folder);

    // Every frame of the parts, in order.
    static QStringList frames(const QList<Part> &parts);
    // The part that frame `index` (0 based) of frames(parts) belongs to, -1 past the end.
    static int partOfFrame(const QList<Part> &parts, int index);

    static QString missingText(const QString &key, const QString &path);
    static QString componentText(const QString &key, const QString &why);
};
