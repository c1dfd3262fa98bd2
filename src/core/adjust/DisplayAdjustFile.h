#pragma once

#include <QCoreApplication>

#include "DisplayAdjustModel.h"
#include "GammaTable.h"

// The display adjustment file: INI, "UTF-8". CfgType/CfgType is "DisplayAdjust"; it holds the
// brightness, the colour temperature in kelvin, the gamma type, mode and value, and the custom
// table when there is one. The channel brightness, current gains and flags live in the
// hardware only: the file neither writes nor reads them.
class DisplayAdjustFile
{
    Q_DECLARE_TR_FUNCTIONS(DisplayAdjustFile)
public:
    struct Content
    {
        QString productName;
        DisplayAdjustModel model;
        GammaTable customTable;
        bool hasCustomTable = false;

        // The values the file holds; the model's other members are not compared.
        bool operator==(const Content &o) const;
        bool operator!=(const Content &o) const { return !(*this == o); }
    };

    static QString saveFilter() { return tr("显示屏配置文件(*.ini)"); }
    static QString loadFilter() { return tr("显示屏调节配置文件(*.ini)"); }

    // Refuses values no file should hold (as the frame builders do); written whole or not at
    // all, so an earlier file stays as it was.
    static bool save(const Content &content, const QString &path, QString *error);
    // Refuses the whole file with a message naming the key and value at fault; `out` is only
    // written on success, and then only the file's values: the model's other members (channel
    // brightness, gains, flags) keep what the caller put there.
    static bool load(const QString &path, Content *out, QString *error);

    static QString notNumberText(const QString &key, const QString &value);
    static QString missingText(const QString &key);
    static QString wrongTypeText(const QString &value);
    static QString valueText(const QString &key, const QString &value, const QString &allowed);
    static QString notTextText(const QString &key, const QString &value);
};
