/*
 * Reads a wall part by part into a folder and builds its manifest as it goes. start queues one
 * step per part and board; next runs the steps one at a time. Each reader callback ends in
 * stepDone, which records the file with its hash and request frames, or a failure, and then
 * schedules next through the event loop. The engine's board selection changes per step and is
 * restored at the end. writePackages then adds a parameter package per board, and finished reports
 * whether nothing failed.
 */
#include "WallReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include "VersionInventory.h"
#include "WallBncScreen.h"
#include "WallParts.h"
#include "adjust/DisplayAdjustReader.h"
#include "cardconfig/CardConfigReader.h"
#include "cardconfig/ParameterPackage.h"
#include "cardconfig/RcfgFile.h"
#include "detect/VersionReader.h"
#include "engine/CommandEngine.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenConnectionReader.h"
#include "screen/ScreenFrames.h"

namespace {

// The frames as the manifest keeps them: as the builders return them, before the engine stamps
// the board byte and appends the checksum.
QStringList requestsOf(const QStringList &frames)
{
    return frames;
}

} // namespace

WallReader::WallReader(CommandEngine *engine, ControllerLink *versionLink, QObject *parent)
    : QObject(parent), m_engine(engine), m_versionLink(versionLink)
{
}

void WallReader::start(const QString &folder, int boardCount, const QStringList &parts, const QList<int> &boards)
{
    // The manifest is reset and takes its product from m_productType as it is at this call.
    m_folder = folder;
    m_manifest = WallManifest();
    m_manifest.boardCount = boardCount;
    m_manifest.product = WallManifest::productName(m_productType);
    m_steps.clear();
    m_fixedGamma.clear();
    // The selection is restored in next once no steps remain.
    m_savedSelection = m_engine->context().boardSelection;
    // Versions first: they are read straight from the link while the engine is idle.
    for (const QString &part : WallParts::all()) {
        if (!parts.contains(part))
            continue;
        if (!WallParts::perBoard(part)) {
            m_steps << Step{part, 0};
            continue;
        }
        // An empty `boards` means every board. The screen step ignores `boards`.
        for (int board = 1; board <= boardCount; ++board)
            if (boards.isEmpty() || boards.contains(board))
                m_steps << Step{part, board};
    }
    // The first step runs after start returns, from the event loop.
    QTimer::singleShot(0, this, &WallReader::next);
}

void WallReader::next()
{
    // finished(true) only when no step and no package write recorded a failure.
    if (m_steps.isEmpty()) {
        m_engine->context().boardSelection = m_savedSelection;
        writePackages();
        emit finished(m_manifest.failed.isEmpty());
        return;
    }
    // m_current must hold this step until stepDone. The reader callbacks use it, and next does not
    // run again before then.
    m_current = m_steps.takeFirst();
    const Step step = m_current;
    emit progress(tr("正在读取%1").arg(WallParts::label(step.part, step.board)));
    // Per-board parts go to that board alone; the screen read names each card's board itself.
    m_engine->context().boardSelection = step.board;

    if (step.part == WallParts::kVersions) {
        readVersions(step);
        return;
    }
    if (step.part == WallParts::kRcfg) {
        auto *reader = new CardConfigReader(m_engine, this);
        connect(reader, &CardConfigReader::finished, this, [this, reader](bool ok, const QString &error) {
            reader->deleteLater();
            QString saveError = error;
            const QString path = QDir(m_folder).filePath(WallParts::path(m_current.part, m_current.board));
            // mkpath creates the boardN folder. When it fails without a save error, the step fails
            // with the generic "not saved" text.
            if (ok && QDir().mkpath(QFileInfo(path).absolutePath()) && RcfgFile::save(reader->model(), path, &saveError))
                stepDone(QString(), requestsOf(CardConfigReader::requestFrames()));
            else
                stepDone(saveError.isEmpty() ? tr("未能保存") : saveError);
        });
        CardConfigModel model;
        model.productType = m_productType;
        reader->start(model);
        return;
    }
    // On a BNC product, the screen part is copied from a connection file and not read from the
    // cards.
    if (step.part == WallParts::kScreen && m_productType == 1) {
        keepBncScreen();
        return;
    }
    if (step.part == WallParts::kScreen) {
        auto *reader = new ScreenConnectionReader(m_engine, this);
        const int cards = m_manifest.boardCount;
        connect(reader, &ScreenConnectionReader::finished, this, [this, reader, cards](bool ok, const QString &error) {
            reader->deleteLater();
            QString saveError = error;
            const QString path = QDir(m_folder).filePath(WallParts::path(m_current.part, 0));
            // The recorded frames are ScreenFrames::readList for the card count. Its own error
            // text is ignored.
            if (ok && ConnectionFile::save(reader->screen(), reader->cells(), path, &saveError)) {
                QString unused;
                stepDone(QString(), requestsOf(ScreenFrames::readList(cards, &unused)));
            } else {
                stepDone(saveError.isEmpty() ? tr("未能保存") : saveError);
            }
        });
        reader->start(cards);
        return;
    }
    // m_fixedGamma is filled by this board's adjust read in the same run. If adjust is not among
    // the parts, the set is empty and gamma is read.
    if (step.part == WallParts::kGamma && m_fixedGamma.contains(step.board)) {
        // A fixed gamma leaves no custom table on the cards; the adjustment file holds the choice.
        emit progress(tr("%1：使用固定Gamma，无表可存").arg(WallParts::label(step.part, step.board)));
        // A stale gamma file is removed. The step records neither a file nor a failure and goes
        // straight to the next step.
        QFile::remove(QDir(m_folder).filePath(WallParts::path(step.part, step.board)));
        QTimer::singleShot(0, this, &WallReader::next);
        return;
    }
    const auto kind = step.part == WallParts::kGamma ? DisplayAdjustReader::Kind::Gamma
                                                     : DisplayAdjustReader::Kind::DisplayAdjust;
    auto *reader = new DisplayAdjustReader(m_engine, kind, this);
    connect(reader, &DisplayAdjustReader::finished, this, [this, reader, kind](bool ok, const QString &error) {
        reader->deleteLater();
        QString saveError = error;
        const QString path = QDir(m_folder).filePath(WallParts::path(m_current.part, m_current.board));
        // Any gammaMode other than 1 marks the board, so that its later gamma step skips the read.
        if (ok && kind == DisplayAdjustReader::Kind::DisplayAdjust && reader->model().gammaMode != 1)
            m_fixedGamma.insert(m_current.board);
        if (ok && QDir().mkpath(QFileInfo(path).absolutePath()) && reader->save(path, &saveError))
            stepDone(QString(), requestsOf(DisplayAdjustReader::frames(kind)));
        else
            stepDone(saveError.isEmpty() ? tr("未能保存") : saveError);
    });
    reader->start();
}

void WallReader::keepBncScreen()
{
    // With no file, the step fails with m_bncScreenMissing if that is set, else with the generic
    // unreadable text.
    if (m_bncScreenFile.isEmpty()) {
        stepDone(m_bncScreenMissing.isEmpty() ? WallBncScreen::unreadableText() : m_bncScreenMissing);
        return;
    }
    QString error;
    // The frames are built only to prove that the file loads and has cells on a BNC port; the list
    // itself is discarded.
    if (WallBncScreen::frames(m_bncScreenFile, &error).isEmpty()) {
        stepDone(error);
        return;
    }
    QFile f(m_bncScreenFile);
    if (!f.open(QIODevice::ReadOnly)) {
        stepDone(tr("不能读取%1：%2").arg(QDir::toNativeSeparators(m_bncScreenFile), f.errorString()));
        return;
    }
    // The file's bytes are copied unchanged as screen.ini, and stepDone gets no frames.
    emit progress(tr("screen：取自%1（%2）")
                      .arg(QDir::toNativeSeparators(m_bncScreenFile), WallBncScreen::unreadableText()));
    // No read request produced it: the manifest lists no frames for it.
    if (!write(WallParts::path(WallParts::kScreen, 0), f.readAll(), &error))
        stepDone(error);
    else
        stepDone(QString());
}

void WallReader::readVersions(const Step &step)
{
    // This failure does not trigger a reconnect, because stepDone skips reconnecting for the
    // versions part.
    if (!m_versionLink) {
        stepDone(tr("版本记录只能通过串口读取"));
        return;
    }
    // One VersionReader is created on first use and reused for every board, with the time scale
    // applied once.
    if (!m_versions) {
        m_versions = new VersionReader(m_versionLink, this);
        m_versions->setTimeScale(m_versionTimeScale);
    }
    m_versions->read(step.board, [this, step](bool ok, const VersionRecord &record, const QString &message) {
        if (!ok) {
            stepDone(message.isEmpty() ? tr("没有版本记录") : message);
            return;
        }
        QString error;
        // The record is stored in VersionInventory's JSON form, which WallDiff later flattens
        // field by field.
        if (!write(WallParts::path(step.part, step.board), QJsonDocument(VersionInventory::json(step.board, record)).toJson(QJsonDocument::Indented), &error)) {
            stepDone(error);
            return;
        }
        // The only request recorded is the version request frame for this board.
        QString request = VersionRecord::requestFrame(step.board);
        stepDone(QString(), {request});
    });
}

void WallReader::writePackages()
{
    using Component = ParameterPackage::Component;
    // Packages name only these three parts; versions and screen are never part of one.
    const QList<QPair<QString, Component>> components{{WallParts::kRcfg, Component::BoardCardCfg},
                                                      {WallParts::kGamma, Component::CustomGamma},
                                                      {WallParts::kAdjust, Component::DisplayAdjust}};
    for (int board = 1; board <= m_manifest.boardCount; ++board) {
        const QString rel = WallParts::path(WallParts::kPackage, board);
        const QString path = QDir(m_folder).filePath(rel);
        ParameterPackage::Files files;
        // The package sits in the same boardN folder as the files it names, so it stores just
        // their file names, such as "config.rcfg".
        for (const auto &c : components)
            for (const WallManifest::File &f : qAsConst(m_manifest.files))
                if (f.part == c.first && f.board == board)
                    files.insert(c.second, QFileInfo(f.path).fileName());
        // A board of which nothing was read has no package; one from an earlier run must go.
        QString error;
        if (files.isEmpty()) {
            QFile::remove(path);
            continue;
        }
        // A failed package write counts as a failure, so finished reports false even when every
        // read succeeded.
        if (!ParameterPackage::save(files, path, &error)) {
            m_manifest.failed << WallManifest::Failure{WallParts::kPackage, board, error};
            emit progress(tr("%1未能写入：%2").arg(WallParts::label(WallParts::kPackage, board), error));
            continue;
        }
        WallManifest::File f;
        f.path = rel;
        f.part = WallParts::kPackage;
        f.board = board;
        // The package is added to the manifest with its hash but without frames, since no request
        // produced it.
        f.sha256 = WallManifest::sha256OfFile(path);
        m_manifest.files << f;
    }
}

bool WallReader::write(const QString &rel, const QByteArray &bytes, QString *error)
{
    const QString path = QDir(m_folder).filePath(rel);
    // The mkpath result is not checked; a missing folder shows up as the open failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves no half-written file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commit()) {
        *error = tr("不能写入%1：%2").arg(path, f.errorString());
        return false;
    }
    return true;
}

void WallReader::stepDone(const QString &error, const QStringList &frames)
{
    const Step step = m_current;
    const QString rel = WallParts::path(step.part, step.board);
    // The hash is taken now, from the file this step just wrote. Frames stay empty for steps that
    // sent no request.
    if (error.isEmpty()) {
        WallManifest::File f;
        f.path = rel;
        f.part = step.part;
        f.board = step.board;
        f.sha256 = WallManifest::sha256OfFile(QDir(m_folder).filePath(rel));
        f.frames = frames;
        m_manifest.files << f;
    } else {
        // What an earlier run left there must not pass for this run's read.
        QFile::remove(QDir(m_folder).filePath(rel));
        m_manifest.failed << WallManifest::Failure{step.part, step.board, error};
        emit progress(tr("%1未能读取：%2").arg(WallParts::label(step.part, step.board), error));
        // Nothing was sent for a BNC screen part: the link is as it was.
        const bool sentNothing = step.part == WallParts::kScreen && m_productType == 1;
        // After a failure, the link is reconnected before the next step, except after versions
        // (read directly from its own link) or a BNC screen. Reading goes on even if the reconnect
        // fails, and the remaining steps then fail one by one.
        if (m_reconnect && step.part != WallParts::kVersions && !sentNothing) {
            m_reconnect([this](bool ok) {
                if (!ok)
                    emit progress(tr("系统没有再次应答，其余部分将无法读取"));
                QTimer::singleShot(0, this, &WallReader::next);
            });
            return;
        }
    }
    // Each read gets the event loop back before the next starts: the engine ends its list first.
    QTimer::singleShot(0, this, &WallReader::next);
}
