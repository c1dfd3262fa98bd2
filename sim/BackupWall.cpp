/*
 * Builds and fills a simulated wall from a wall backup folder. configure() runs first, on the
 * chain's config: it checks the folder against its manifest and sets board count, product and each
 * board's identity from that board's versions file. load() then plans the restore steps with
 * WallRestore, stamps each step's frames for its board through BoardStamper and feeds them to the
 * chain as bytes, so the simulated boards receive the frames a restore sends. Both stop at the
 * first problem and set *error.
 */
#include "BackupWall.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/BoardStamper.h"
#include "protocol/FrameCodec.h"
#include "wall/WallManifest.h"
#include "wall/WallParts.h"
#include "wall/WallRestore.h"

namespace BackupWall {

bool configure(const QString &folder, SimChain::Config *config, QString *error)
{
    WallManifest manifest;
    // A failed load or verification returns before config is changed.
    if (!WallManifest::load(folder, &manifest, error))
        return false;
    const QStringList problems = manifest.verify(folder);
    if (!problems.isEmpty()) {
        *error = QStringLiteral("%1 does not match its manifest: %2").arg(folder, problems.join(QStringLiteral("; ")));
        return false;
    }
    config->boards = manifest.boardCount;
    // Product type 1 means BNC; any other type becomes HDMI.
    config->product = manifest.productType() == 1 ? SimChain::Product::Bnc : SimChain::Product::Hdmi;
    // Identities already in config are kept; only missing boards get defaults, numbered from 1 as
    // cabinet id: two identities and four boards add ids "3" and "4".
    while (config->identities.size() < manifest.boardCount) {
        BoardIdentity id;
        id.product = manifest.productType() == 1 ? QStringLiteral("BNC") : QStringLiteral("HDMI");
        id.cabinetId = QString::number(config->identities.size() + 1);
        config->identities << id;
    }
    for (int board = 1; board <= manifest.boardCount; ++board) {
        const WallManifest::File *file = manifest.find(WallParts::kVersions, board);
        // A board without a versions file keeps the identity it has.
        if (!file)
            continue;
        QFile f(QDir(folder).filePath(file->path));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(f.fileName());
            return false;
        }
        // Text that is not a JSON object gives an empty object, so the version parses below refuse
        // it with a message.
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        BoardIdentity &id = config->identities[board - 1];
        if (!BoardIdentity::parseVersion(o.value(QStringLiteral("fpgaVersion")).toString(), &id.fpgaVersion, error)
            || !BoardIdentity::parseVersion(o.value(QStringLiteral("mcuVersion")).toString(), &id.mcuVersion, error)) {
            *error = QStringLiteral("%1: %2").arg(file->path, *error);
            return false;
        }
        const QJsonObject cabinet = o.value(QStringLiteral("cabinet")).toObject();
        // A key missing from "cabinet" keeps the current field; a present key that is not a string
        // gives empty text.
        auto text = [&cabinet](const char *key, const QString &fallback) {
            return cabinet.contains(QLatin1String(key)) ? cabinet.value(QLatin1String(key)).toString() : fallback;
        };
        id.product = text("product", id.product);
        id.cabinetType = text("cabinetType", id.cabinetType);
        id.cabinetId = text("cabinetId", id.cabinetId);
        // Pixel counts go through text and back; text that is not a number becomes 0.
        id.pixelColumns = text("pixelColumns", QString::number(id.pixelColumns)).toInt();
        id.pixelRows = text("pixelRows", QString::number(id.pixelRows)).toInt();
        id.description = text("description", id.description);
        // The identity is changed in place, so a refusal here leaves this and earlier boards
        // already updated in config.
        const QString problem = id.validate();
        if (!problem.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(file->path, problem);
            return false;
        }
    }
    return true;
}

bool load(const QString &folder, SimChain &chain, qint64 nowMs, QString *error)
{
    QList<WallRestore::Step> steps;
    WallManifest manifest;
    // 1 for BNC and 0 otherwise, the same numbering as the manifest's product type.
    const int product = chain.config().product == SimChain::Product::Bnc ? 1 : 0;
    if (!WallRestore::plan(folder, WallParts::writable(), product, &steps, &manifest, error))
        return false;
    for (const WallRestore::Step &step : steps) {
        // A refusal stops the load with the frames of earlier steps already handled by the chain.
        const BoardStamper::Result stamped = BoardStamper::stamp(step.frames, step.board);
        if (!stamped.refusal.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(WallParts::label(step.part, step.board), stamped.refusal);
            return false;
        }
        for (const QString &frame : stamped.frames)
            chain.handle(FrameCodec::textToBytes(frame), nowMs);
    }
    return true;
}

} // namespace BackupWall
