/*
 * Turns a backup folder into frame lists and writes them back to the wall, then checks the result
 * by reading it back. plan loads the folder's manifest, refuses a product clash or any changed
 * file, and builds one Step per part and board through framesOf with the pages' own builders;
 * nothing is sent until the caller passes those steps to start. sendNext submits the steps one by
 * one through the engine, setting the engine's shared board selection for each and putting the
 * saved selection back at the end. verify then runs a WallReader into a temporary folder and
 * compares it with the backup through WallDiff.
 */
#include "WallRestore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "WallBncScreen.h"
#include "WallParts.h"
#include "WallReader.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "engine/CommandEngine.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"

namespace {

// The frames of one part's file, built as its page builds them.
bool framesOf(const QString &part, const QString &path, int productType, QStringList *frames, QStringList *warnings,
              QString *error)
{
    // The model gets the product type before loading, so the batch is built for this product; each
    // message of the batch becomes a warning for the question shown before writing.
    if (part == WallParts::kRcfg) {
        CardConfigModel model;
        model.productType = productType;
        const RcfgFile::LoadResult loaded = RcfgFile::load(path, model);
        if (!loaded.ok) {
            *error = loaded.reason();
            return false;
        }
        const BatchResult batch = TransferBatches::sendBatch(model);
        for (const CardMessage &m : batch.messages)
            *warnings << m.text;
        // Saved to the cards' flash, as the configuration page's solidify does after a send.
        *frames = batch.frames + TransferBatches::solidifyBatch();
        return true;
    }
    // Product type 1 is the case that start leaves out of the read back; an empty frame list
    // counts as failure, with the builder's reason in `error`.
    if (part == WallParts::kScreen && productType == 1) {
        *frames = WallBncScreen::frames(path, error);
        return !frames->isEmpty();
    }
    // Any other product's screen part is laid out from the connection file and turned into HDMI
    // frames; again an empty list means failure.
    if (part == WallParts::kScreen) {
        ConnectionFile::Content content;
        if (!ConnectionFile::load(path, &content, error))
            return false;
        *frames = ScreenFrames::hdmi(ConnectionFile::layoutOn(content, true, 0), error);
        return !frames->isEmpty();
    }
    // The custom table list must not be empty; the colour list is appended only when the file
    // carries separate colours.
    if (part == WallParts::kGamma) {
        GammaFile::Content content;
        if (!GammaFile::load(path, &content, error))
            return false;
        *frames = GammaFrames::customList(content.params, content.table, error);
        if (frames->isEmpty())
            return false;
        if (content.hasColours)
            *frames += GammaFrames::colourList(content.red, content.green, content.blue);
        return true;
    }
    // Every part not matched above, whatever its name, ends here and is loaded as a display
    // adjustment file.
    DisplayAdjustFile::Content content;
    if (!DisplayAdjustFile::load(path, &content, error))
        return false;
    // "保存到硬件": the adjustment page's own list, which stores it on the cards.
    *frames = DisplayAdjustFrames::saveToHardwareList(content.model, error);
    // An empty string in the list marks a frame the builder could not make, so one bad frame fails
    // the whole part.
    if (frames->isEmpty() || frames->contains(QString()))
        return false;
    if (content.model.gammaMode != 0) {
        // With a custom gamma that list leaves the fixed choice out, yet the file keeps it and a
        // read back needs it; it goes first, so the gamma mode frame after it has the last word.
        const QStringList fixed{DisplayAdjustFrames::fixedGammaModeFrame(content.model.fixedGammaMode, error),
                                DisplayAdjustFrames::fixedGammaValueFrame(content.model.fixedGamma, error)};
        if (fixed.contains(QString()))
            return false;
        *frames = fixed + *frames;
    }
    return true;
}

} // namespace

// All or nothing: `steps` and `manifest` are written only once every requested file has built, so
// on false the caller's lists are untouched.
bool WallRestore::plan(const QString &folder, const QStringList &parts, int productType, QList<Step> *steps,
                       WallManifest *manifest, QString *error)
{
    WallManifest m;
    if (!WallManifest::load(folder, &m, error))
        return false;
    const QString clash = m.productClash(productType);
    if (!clash.isEmpty()) {
        *error = tr("%1；未写入任何内容").arg(clash);
        return false;
    }
    // Each entry names a file that changed or went missing since the manifest was written; one is
    // enough to refuse.
    const QStringList problems = m.verify(folder);
    if (!problems.isEmpty()) {
        *error = tr("文件夹与其清单不符，未写入任何内容：\n  ") + problems.join(QStringLiteral("\n  "));
        return false;
    }
    QList<Step> out;
    // Steps follow the order of WallParts::writable(), not the order in `parts`, so parts are
    // always written in that order.
    for (const QString &part : WallParts::writable()) {
        if (!parts.contains(part))
            continue;
        // A per-board part gives one step per board, boards 1 to boardCount (3 boards: 1, 2, 3);
        // any other part gives a single step with board 0.
        const int first = WallParts::perBoard(part) ? 1 : 0;
        const int last = WallParts::perBoard(part) ? m.boardCount : 0;
        for (int board = first; board <= last; ++board) {
            const WallManifest::File *file = m.find(part, board);
            if (!file)
                continue; // not in the backup (it failed to read then): nothing to write
            Step step;
            step.part = part;
            step.board = board;
            QString why;
            if (!framesOf(part, QDir(folder).filePath(file->path), productType, &step.frames, &step.warnings, &why)) {
                *error = tr("%1（%2）：%3；未写入任何内容").arg(WallParts::label(part, board), file->path, why);
                return false;
            }
            out << step;
        }
    }
    // Reached when every requested part was absent from the manifest.
    if (out.isEmpty()) {
        *error = tr("备份中没有所要求的部分，未写入任何内容");
        return false;
    }
    *steps = out;
    *manifest = m;
    return true;
}

QStringList WallRestore::describe(const QList<Step> &steps)
{
    QStringList lines;
    for (const Step &s : steps) {
        // One line per step with its frame count; each warning's line breaks become spaces so a
        // warning stays on one line of the question.
        lines << tr("%1：%2条指令").arg(WallParts::label(s.part, s.board)).arg(s.frames.size());
        for (const QString &w : s.warnings)
            lines << tr("  未包含：%1").arg(QString(w).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    return lines;
}

WallRestore::WallRestore(CommandEngine *engine, ControllerLink *versionLink, QObject *parent)
    : QObject(parent), m_engine(engine), m_versionLink(versionLink)
{
}

WallRestore::~WallRestore()
{
    // Deleting the temporary folder also removes it from disk, as QTemporaryDir does by default.
    delete m_readDir;
}

// The steps are copied in; sendNext consumes the copy, so the caller's list is left as it was.
void WallRestore::start(const QString &folder, const QList<Step> &steps, int boardCount)
{
    m_folder = folder;
    m_steps = steps;
    m_boardCount = boardCount;
    m_parts.clear();
    m_unverified.clear();
    for (const Step &s : steps) {
        // The BNC cutting tables cannot be read back: written, then left out of the comparison.
        if (s.part == WallParts::kScreen && m_productType == 1) {
            if (!m_unverified.contains(s.part))
                m_unverified << s.part;
            continue;
        }
        // Per-board steps repeat a part name, so it is kept once; m_parts is the list the read
        // back and the comparison cover.
        if (!m_parts.contains(s.part))
            m_parts << s.part;
    }
    // Saved because sendNext overwrites the selection for each step; it is put back both on an
    // abort and before the read back.
    m_savedSelection = m_engine->context().boardSelection;
    m_first = true;
    // Deferred to the event loop, so start returns before the first list is sent.
    QTimer::singleShot(0, this, &WallRestore::sendNext);
}

void WallRestore::sendNext()
{
    if (m_steps.isEmpty()) {
        verify();
        return;
    }
    const Step step = m_steps.takeFirst();
    emit progress(tr("正在写入%1（%2条指令）").arg(WallParts::label(step.part, step.board)).arg(step.frames.size()));
    m_engine->context().boardSelection = step.board;
    ListOptions options;
    options.operation = tr("恢复整屏");
    // A second restore is refused rather than interleaved with the first.
    options.exclusive = m_first;
    m_first = false;
    // Only a Done outcome goes on, through the event loop rather than by recursion; any other end
    // stops the restore with the remaining steps unsent.
    m_engine->submit(step.frames, options, this, [this](const ListOutcome &outcome) {
        if (outcome.end == ListOutcome::End::Done) {
            QTimer::singleShot(0, this, &WallRestore::sendNext);
            return;
        }
        m_engine->context().boardSelection = m_savedSelection;
        emit finished(false, tr("写入已中止：%1").arg(outcome.reason));
    });
}

void WallRestore::verify()
{
    m_engine->context().boardSelection = m_savedSelection;
    // A repeated start drops the previous read-back folder before making a new one.
    delete m_readDir;
    m_readDir = new QTemporaryDir;
    if (!m_readDir->isValid()) {
        emit finished(false, tr("无法创建读回用的临时文件夹"));
        return;
    }
    emit progress(tr("正在读回已写入的内容"));
    // The reader is given only the product type and reads only m_parts, so the unverified parts
    // are never read.
    m_reader = new WallReader(m_engine, m_versionLink, this);
    m_reader->setProductType(m_productType);
    connect(m_reader, &WallReader::progress, this, &WallRestore::progress);
    connect(m_reader, &WallReader::finished, this, [this](bool allRead) {
        // The comparison runs even when the read failed, so differences() holds a result either
        // way; the outcome below still reports the failure.
        m_differences = WallDiff::compare(m_folder, m_readDir->path(), m_parts, m_boardCount);
        m_reader->deleteLater();
        if (!allRead) {
            emit finished(false, tr("写入后的读回失败"));
            return;
        }
        // Success needs both a complete read and an empty list of differences.
        emit finished(m_differences.isEmpty(),
                      m_differences.isEmpty() ? QString() : tr("读回与备份不一致"));
    });
    m_reader->start(m_readDir->path(), m_boardCount, m_parts);
}
