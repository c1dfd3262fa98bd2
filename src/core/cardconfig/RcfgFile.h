#pragma once

#include <QList>
#include <QPair>
#include <QVariant>

#include "CardConfigModel.h"
#include "CardMessage.h"

// Receiving-card configuration files (".rcfg"): INI, "UTF-8", group/key.
class RcfgFile
{
public:
    using Entry = QPair<QString, QVariant>;

    struct LoadResult
    {
        bool ok = false;          // false: the model was not touched
        CardMessages messages;    // the reason on failure; warnings on success
        // Why a failed load failed, in one text.
        QString reason() const { return messages.isEmpty() ? fileErrorText() : messages.first().text; }
    };

    static QString fileFilter() { return QCoreApplication::translate("RcfgFile", "接收卡配置文件(*.rcfg)"); }
    static QString fileErrorText() { return QCoreApplication::translate("RcfgFile", "配置文件错误！"); }
    static QString noRValueText() { return QCoreApplication::translate("RcfgFile", "没有匹配的R值！"); }

    // Every key with its value, in the order the file is written.
    static QList<Entry> entries(const CardConfigModel &model);

    // Writes a fresh file (no key of an earlier file survives) and replaces the target in one
    // step. False with a message when it cannot be written; the old file then stays as it was.
    static bool save(const CardConfigModel &model, const QString &path, QString *error = nullptr);

    // Reads the file into a copy of the model and hands it over only when all of it is valid.
    static LoadResult load(const QString &path, CardConfigModel &model);

private:
    static void driverEntries(const CardConfigModel &model, QList<Entry> &out);
};
