#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The parts of a wall backup and where each lives in the folder.
namespace WallParts {

inline const QString kVersions = QStringLiteral("versions");
inline const QString kRcfg = QStringLiteral("rcfg");
inline const QString kScreen = QStringLiteral("screen");
inline const QString kAdjust = QStringLiteral("adjust");
inline const QString kGamma = QStringLiteral("gamma");
// Not read from the wall: a parameter package per board naming that board's files, so the
// factory tab and the data package page send a backup as any package.
inline const QString kPackage = QStringLiteral("package");

// Every part, in reading order.
inline QStringList all() { return {kVersions, kRcfg, kAdjust, kGamma, kScreen}; }
// The parts a restore writes, in writing order.
inline QStringList writable() { return {kRcfg, kScreen, kGamma, kAdjust}; }
// Every part a manifest may list.
inline QStringList known() { return all() + QStringList{kPackage}; }
inline bool perBoard(const QString &part) { return part != kScreen; }

// The folder-relative path of a part's file; board is ignored for the screen.
inline QString path(const QString &part, int board)
{
    if (part == kScreen)
        return QStringLiteral("screen.ini");
    const QString dir = QStringLiteral("board%1/").arg(board);
    if (part == kVersions)
        return dir + QStringLiteral("versions.json");
    if (part == kRcfg)
        return dir + QStringLiteral("config.rcfg");
    if (part == kAdjust)
        return dir + QStringLiteral("adjust.ini");
    if (part == kPackage)
        return dir + QStringLiteral("package.ini");
    return dir + QStringLiteral("gamma.gamdat");
}

// How a part is named to the user, with its board.
inline QString label(const QString &part, int board)
{
    return perBoard(part) ? QCoreApplication::translate("WallParts", "板卡%1 %2").arg(board).arg(part) : part;
}

} // namespace WallParts
