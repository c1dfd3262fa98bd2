#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

// The parameter package: an INI file ("UTF-8") whose group ParaCfg names one file per
// component, each path relative to the package's own folder (or absolute). It bundles what a
// wall needs, so one file carries a whole configuration from the office to the site.
//
// Recognition: an ".ini" is a package when it has the group ParaCfg, whatever else it holds
// (CfgType/CfgType is written as "ParaCfg" but not required, so packages made by hand load).
class ParameterPackage
{
    Q_DECLARE_TR_FUNCTIONS(ParameterPackage)
public:
    // In send order (see sendOrder()).
    enum class Component { BoardCardCfg, FPGABasicPara, FPGAModulePara, FPGAPosCal, CustomGamma, DisplayAdjust,
                           AdjustSwitch, FPGAFirmware, MCUFirmware };

    // Card parameters first, then the tables and switches, the display adjustment last of the
    // data because its save triggers store what came before it in the cards' flash; firmware
    // at the very end, because an upgrade ends with the cards restarting and anything sent
    // after it would reach cards that are not listening. MCU after FPGA: its restart is the
    // one that resets the sending chain.
    static QList<Component> sendOrder();

    static QString key(Component c);                          // "MCUFirmware", ... as in ParaCfg
    static bool componentOfKey(const QString &key, Component *c);
    static QString progressText(Component c);                 // shown while it is sent
    static QString displayName(Component c);                  // what the page lists
    static QString fileFilter(Component c);                   // for choosing its file

    // Component -> file as written in the package (relative or absolute).
    using Files = QMap<Component, QString>;

    static bool isPackage(const QString &path);
    // Refuses, with a message naming the key or the file, a file that is not a readable UTF-8
    // INI, has no ParaCfg group, names an unknown component or an empty file. `files` is only
    // written on success. Whether the named files exist is PackageSender's to check.
    static bool read(const QString &path, Files *files, QString *error);
    // Written whole or not at all; the paths are written as given.
    static bool save(const Files &files, const QString &path, QString *error);

    // Where a component's file is: relative names against the package's folder.
    static QString resolve(const QString &packagePath, const QString &file);
    // The name to write for `file` in a package at `packagePath`: relative when it is in the
    // package's folder or below, absolute otherwise.
    static QString nameFor(const QString &packagePath, const QString &file);

    static QString unknownKeyText(const QString &key);
    static QString emptyKeyText(const QString &key);
    static QString noGroupText(const QString &path);
    static QString emptyPackageText();
};
