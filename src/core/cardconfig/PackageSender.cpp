/*
 * Turns a parameter package into frame lists, one part per component, and reports on packages.
 * build reads the package's component file names, resolves each in ParameterPackage's send order,
 * and stops at the first missing or unloadable file. buildPart dispatches each component to its
 * file loader and frame builder. inspect runs the same path but records every component's state
 * instead of stopping. frames flattens the parts in order, and partOfFrame maps a flat index back
 * to its part.
 */
#include "PackageSender.h"

#include <QDir>
#include <QFileInfo>

#include "BasicBatch.h"
#include "RcfgFile.h"
#include "TransferBatches.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "calibration/AdjustSwitchFile.h"
#include "calibration/CorrectionFrames.h"
#include "calibration/PositionTable.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeFrames.h"

namespace {
using Component = ParameterPackage::Component;

// Keeps only the message texts, dropping the titles, for joining into errors or warnings.
QStringList texts(const CardMessages &messages)
{
    QStringList out;
    for (const CardMessage &m : messages)
        out << m.text;
    return out;
}

bool cardConfigFrames(Component c, const QString &path, const PackageSender::Options &o, PackageSender::Part *part,
                      QString *error)
{
    // The file is loaded over a copy of the base model, so fields the file does not set keep the
    // caller's values, such as the product type.
    CardConfigModel m = o.baseModel;
    const RcfgFile::LoadResult loaded = RcfgFile::load(path, m);
    // On failure every message text becomes the error, one per line; on success the texts are kept
    // as warnings.
    if (!loaded.ok) {
        *error = texts(loaded.messages).join(QLatin1Char('\n'));
        return false;
    }
    part->warnings += texts(loaded.messages);
    // The three card components share the ".rcfg" format; each sends its own share of it.
    const BatchResult r = c == Component::FPGABasicPara    ? BasicBatch::build(m)
        : c == Component::FPGAModulePara                    ? TransferBatches::moduleBatch(m)
                                                            : TransferBatches::sendBatch(m);
    part->frames = r.frames;
    part->warnings += texts(r.messages);
    return true;
}

bool firmwareFrames(Component c, const QString &path, const PackageSender::Options &o, PackageSender::Part *part,
                    QString *error)
{
    UpgradeModel model;
    // Only MCU and FPGA firmware reach here, so anything that is not MCU firmware is FPGA
    // firmware.
    model.kind = c == Component::MCUFirmware ? FirmwareKind::Mcu : FirmwareKind::Fpga;
    model.target = o.firmwareTarget;
    model.sectionSize = o.sectionSize;
    model.counter = o.upgradeCounter;
    model.systemType = o.systemType;
    if (!FirmwareFile::read(path, &model.image, error))
        return false;
    part->frames = UpgradeFrames::build(model, error);
    // An empty frame list is failure, with whatever error UpgradeFrames wrote.
    return !part->frames.isEmpty();
}
} // namespace

bool PackageSender::buildPart(Component component, const QString &path, const Options &options, Part *part,
                              QString *error)
{
    // Built in a local part, so *part is written only on success.
    Part p;
    p.component = component;
    p.path = path;
    p.progressText = ParameterPackage::progressText(component);
    QString why;
    bool ok = false;
    switch (component) {
    case Component::BoardCardCfg:
    case Component::FPGABasicPara:
    case Component::FPGAModulePara:
        ok = cardConfigFrames(component, path, options, &p, &why);
        break;
    case Component::FPGAPosCal: {
        QVector<quint16> entries;
        ok = PositionTable::load(path, &entries, &why);
        // The whole position table goes in one frame.
        if (ok)
            p.frames << PositionTable::frame(entries);
        break;
    }
    case Component::CustomGamma: {
        GammaFile::Content c;
        ok = GammaFile::load(path, &c, &why);
        if (ok) {
            p.frames = GammaFrames::customList(c.params, c.table, &why);
            ok = !p.frames.isEmpty();
            // Colour frames are added only after the custom list was built.
            if (ok && c.hasColours)
                p.frames += GammaFrames::colourList(c.red, c.green, c.blue);
        }
        break;
    }
    case Component::DisplayAdjust: {
        DisplayAdjustFile::Content c;
        ok = DisplayAdjustFile::load(path, &c, &why);
        if (ok) {
            // The table first, so the save triggers at the end of the list store it too.
            if (c.hasCustomTable && options.adjustTable)
                p.frames = GammaFrames::tableFrames(GammaFrames::kTableCode, c.customTable);
            const QStringList save = DisplayAdjustFrames::saveToHardwareList(c.model, &why);
            ok = !save.isEmpty();
            p.frames += save;
        }
        break;
    }
    case Component::AdjustSwitch: {
        AdjustSwitchFile::Content c;
        ok = AdjustSwitchFile::load(path, &c, &why);
        if (ok)
            p.frames = CorrectionFrames::calibrationSwitchFrames(c.brightness, c.chroma);
        break;
    }
    case Component::FPGAFirmware:
    case Component::MCUFirmware:
        ok = firmwareFrames(component, path, options, &p, &why);
        break;
    }
    // A loader that succeeds but yields no frames still fails here. With no reason given, the
    // error is the file path in native separators.
    if (!ok || p.frames.isEmpty()) {
        *error = why.isEmpty() ? QDir::toNativeSeparators(path) : why;
        return false;
    }
    *part = p;
    return true;
}

bool PackageSender::build(const QString &packagePath, const Options &options, QList<Part> *parts, QString *error)
{
    ParameterPackage::Files files;
    if (!ParameterPackage::read(packagePath, &files, error))
        return false;
    QList<Part> built;
    Options o = options;
    // When the package carries its own custom gamma, the display-adjust component does not send
    // its custom table.
    o.adjustTable = o.adjustTable && !files.contains(Component::CustomGamma);
    for (Component c : ParameterPackage::sendOrder()) {
        if (!files.contains(c))
            continue;
        const QString path = ParameterPackage::resolve(packagePath, files.value(c));
        // Checked before loading, so a missing file gets its own message naming the component key.
        if (!QFileInfo(path).isFile()) {
            *error = missingText(ParameterPackage::key(c), path);
            return false;
        }
        Part part;
        QString why;
        if (!buildPart(c, path, o, &part, &why)) {
            *error = componentText(ParameterPackage::key(c), why);
            return false;
        }
        built << part;
    }
    *parts = built;
    return true;
}

bool PackageSender::inspect(const QString &packagePath, const Options &options, QList<ComponentState> *states,
                            QString *error)
{
    ParameterPackage::Files files;
    if (!ParameterPackage::read(packagePath, &files, error))
        return false;
    QList<ComponentState> out;
    for (Component c : ParameterPackage::sendOrder()) {
        if (!files.contains(c))
            continue;
        ComponentState st;
        st.component = c;
        st.file = files.value(c);
        st.path = ParameterPackage::resolve(packagePath, st.file);
        st.exists = QFileInfo(st.path).isFile();
        if (st.exists) {
            Part part;
            // Unlike build, adjustTable is used as given, so a display-adjust frame count can
            // include the table even when the package has custom gamma.
            st.loads = buildPart(c, st.path, options, &part, &st.message);
            // On failure the part stays default, so frameCount is 0.
            st.frameCount = part.frames.size();
        } else {
            st.message = missingText(ParameterPackage::key(c), st.path);
        }
        out << st;
    }
    *states = out;
    return true;
}

QStringList PackageSender::packagesIn(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    // Only readable files matching *.ini, sorted by name; each is kept only if ParameterPackage
    // recognises it as a package.
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable, QDir::Name)) {
        if (ParameterPackage::isPackage(f.filePath()))
            out << f.filePath();
    }
    return out;
}

QStringList PackageSender::frames(const QList<Part> &parts)
{
    QStringList all;
    for (const Part &p : parts)
        all += p.frames;
    return all;
}

int PackageSender::partOfFrame(const QList<Part> &parts, int index)
{
    if (index < 0)
        return -1;
    // Parts with 3 and 5 frames: index 4 is not below 3 and becomes 1, which is below 5, so part
    // 1; index 8 runs past both and gives -1.
    for (int i = 0; i < parts.size(); ++i) {
        if (index < parts.at(i).frames.size())
            return i;
        index -= parts.at(i).frames.size();
    }
    return -1;
}

QString PackageSender::missingText(const QString &key, const QString &path)
{
    return tr("参数包组件 %1 的文件不存在：%2").arg(key, QDir::toNativeSeparators(path));
}

QString PackageSender::componentText(const QString &key, const QString &why)
{
    return tr("参数包组件 %1 无法载入：%2").arg(key, why);
}
