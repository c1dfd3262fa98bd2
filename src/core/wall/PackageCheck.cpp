/*
 * Turns a parameter package into the files a wall read would write. Each readable component is
 * loaded and saved again once per board under folder at WallParts::path. Components that cannot be
 * read back are listed by key in unverified, and parts lists those that were written. A custom
 * gamma moves to unverified when the package's adjustment is not in gamma mode 1.
 */
#include "PackageCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "WallParts.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaFile.h"
#include "cardconfig/ParameterPackage.h"
#include "cardconfig/RcfgFile.h"

namespace {

// One component's file again, as the wall read writes that part.
bool rewrite(const QString &part, const QString &from, int productType, const QString &to, QString *error)
{
    // The target folder is created first, and a failure stops before anything is loaded.
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
        *error = PackageCheck::tr("不能创建%1").arg(QFileInfo(to).absolutePath());
        return false;
    }
    if (part == WallParts::kRcfg) {
        CardConfigModel model;
        model.productType = productType;
        const RcfgFile::LoadResult loaded = RcfgFile::load(from, model);
        if (!loaded.ok) {
            *error = loaded.reason();
            return false;
        }
        return RcfgFile::save(model, to, error);
    }
    if (part == WallParts::kGamma) {
        GammaFile::Content content;
        // && stops at a failed load, leaving the error that the load set.
        return GammaFile::load(from, &content, error) && GammaFile::save(content, to, error);
    }
    // Any part other than rcfg and gamma is handled as the display adjustment.
    DisplayAdjustFile::Content content;
    return DisplayAdjustFile::load(from, &content, error) && DisplayAdjustFile::save(content, to, error);
}

} // namespace

bool PackageCheck::writeExpected(const QString &packagePath, int productType, const QList<int> &boards,
                                 const QString &folder, QStringList *parts, QStringList *unverified, QString *error)
{
    using Component = ParameterPackage::Component;
    ParameterPackage::Files files;
    if (!ParameterPackage::read(packagePath, &files, error))
        return false;
    const QList<QPair<Component, QString>> readable{{Component::BoardCardCfg, WallParts::kRcfg},
                                                    {Component::DisplayAdjust, WallParts::kAdjust},
                                                    {Component::CustomGamma, WallParts::kGamma}};
    // Both lists are cleared first, so they describe only this package.
    parts->clear();
    unverified->clear();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QString part;
        for (const auto &r : readable)
            if (r.first == it.key())
                part = r.second;
        if (part.isEmpty()) {
            *unverified << ParameterPackage::key(it.key());
            continue;
        }
        const QString from = ParameterPackage::resolve(packagePath, it.value());
        // Every board gets its own copy. The first failure ends the whole call and names the
        // component, and files already written stay in place.
        for (int board : boards) {
            QString why;
            if (!rewrite(part, from, productType, QDir(folder).filePath(WallParts::path(part, board)), &why)) {
                *error = QStringLiteral("%1: %2").arg(ParameterPackage::key(it.key()), why);
                return false;
            }
        }
        *parts << part;
    }
    // With the package's adjustment on a fixed gamma the cards end on it and keep no custom
    // table to read back, as a wall read finds; the table was sent all the same.
    if (parts->contains(WallParts::kGamma) && files.contains(Component::DisplayAdjust)) {
        DisplayAdjustFile::Content adjust;
        QString unused; // it loaded above
        // If this reload fails, gamma stays in parts.
        if (DisplayAdjustFile::load(ParameterPackage::resolve(packagePath, files.value(Component::DisplayAdjust)), &adjust,
                                    &unused)
            && adjust.model.gammaMode != 1) {
            parts->removeAll(WallParts::kGamma);
            *unverified << ParameterPackage::key(Component::CustomGamma);
            for (int board : boards)
                QFile::remove(QDir(folder).filePath(WallParts::path(WallParts::kGamma, board)));
        }
    }
    return true;
}
