/*
 * Runs one read back through the engine and turns its replies into a file. start() connects to
 * both of the engine's reply signals, resets the read-back state and submits the read list;
 * replies reach DisplayAdjustReadBack only while the reader is running. The list's end, a refused
 * table and an abort all go through finish(), which disconnects and emits finished once per
 * start(). save() is meant for after a good finish and writes either a display adjustment file or
 * a gamma file from what was gathered.
 */
#include "DisplayAdjustReader.h"

#include <QTimer>

#include "DisplayAdjustFile.h"
#include "DisplayAdjustFrames.h"
#include "GammaFile.h"
#include "engine/CommandEngine.h"

namespace {

const QString kTableCode = QStringLiteral("0c02");
const QStringList kParameterCodes = {QStringLiteral("0402"), QStringLiteral("0502"), QStringLiteral("0602"),
                                     QStringLiteral("0702"), QStringLiteral("0802"), QStringLiteral("0902"),
                                     QStringLiteral("0a02")};

} // namespace

DisplayAdjustReader::DisplayAdjustReader(CommandEngine *engine, Kind kind, QObject *parent)
    : QObject(parent), m_engine(engine), m_kind(kind)
{
}

QStringList DisplayAdjustReader::frames(Kind kind)
{
    const QStringList all = DisplayAdjustFrames::readBackList();
    if (kind == Kind::DisplayAdjust)
        return all;
    // The custom gamma's own reads, taken from the page's list so no frame is built twice.
    QStringList gamma;
    for (const QString &f : all) {
        // The four characters from offset 6 are taken as the frame's code, so only the table read
        // "0c02" and the seven parameter reads survive for the gamma kind.
        const QString code = f.mid(6, 4);
        if (code == kTableCode || kParameterCodes.contains(code))
            gamma << f;
    }
    return gamma;
}

void DisplayAdjustReader::start()
{
    m_running = true;
    m_aborted = false;
    connect(m_engine, qOverload<const QString &, int>(&CommandEngine::ReadFromHardware), this,
            &DisplayAdjustReader::onValue);
    connect(m_engine, qOverload<const QString &, const QStringList &>(&CommandEngine::ReadFromHardware), this,
            &DisplayAdjustReader::onGroups);

    // The read starts from a default model, not the page's, so a field no reply answers keeps the
    // struct's default.
    m_readBack.start(DisplayAdjustModel());
    m_engine->submit(frames(m_kind), ListOptions(), this, [this](const ListOutcome &outcome) { listEnded(outcome); });
}

void DisplayAdjustReader::onValue(const QString &code, int value)
{
    if (m_running)
        m_readBack.apply(code, value);
}

void DisplayAdjustReader::onGroups(const QString &code, const QStringList &groups)
{
    // Tables of other codes are dropped. A refused table ends the read at once, and when the list
    // later ends, finish() finds the reader stopped and emits nothing more.
    if (m_running && code == kTableCode && !m_readBack.applyTable(code, groups))
        finish(false, QStringLiteral("the gamma table read back is not 256, 1024 or 4096 entries of 16 bits; "
                                     "nothing saved"));
}

void DisplayAdjustReader::onListFinished()
{
    // A value is handed on just before its list ends; look once it had its turn.
    QTimer::singleShot(0, this, [this] { finish(true, QString()); });
}

bool DisplayAdjustReader::save(const QString &path, QString *error) const
{
    // The table is needed for the gamma kind always, and for the display adjustment only when the
    // gamma mode read back is custom (1).
    const bool customGamma = m_kind == Kind::Gamma || m_readBack.model().gammaMode == 1;
    GammaTable table;
    if (customGamma) {
        for (const QString &code : kParameterCodes + QStringList{kTableCode}) {
            // The table code is never recorded as a parameter, so for it only a stored table
            // counts. error must point to a string on this path, because it is written directly.
            if (!m_readBack.hasGammaParameter(code) && !(code == kTableCode && m_readBack.hasTable(code))) {
                *error = QStringLiteral("no answer to the read of %1; nothing saved").arg(code);
                return false;
            }
        }
        // The cards hold the table shifted by Ymax's compensation bits; the files hold it as
        // the gamma page computed it.
        const CustomGammaParams &params = m_readBack.gammaParams();
        if (!DisplayAdjustReadBack::pageTable(m_readBack.table(kTableCode), params.ymax, &table)) {
            *error = QStringLiteral("the gamma table read back does not fit Ymax %1 (its low bits are not zero); "
                                    "nothing saved").arg(params.ymax);
            return false;
        }
    }
    if (m_kind == Kind::Gamma) {
        GammaFile::Content content;
        content.params = m_readBack.gammaParams();
        content.table = table;
        // The parameters are checked before GammaFile::save is called, so a failing check leaves
        // the file at path untouched.
        if (!content.params.validate(error))
            return false;
        return GammaFile::save(content, path, error);
    }
    // When the gamma mode is fixed, table stays default-constructed and hasCustomTable is false.
    DisplayAdjustFile::Content content;
    content.model = m_readBack.model();
    content.hasCustomTable = customGamma;
    content.customTable = table;
    return DisplayAdjustFile::save(content, path, error);
}

void DisplayAdjustReader::finish(bool ok, const QString &error)
{
    if (!m_running)
        return;
    m_running = false;
    // Every connection from the engine to this reader is removed, so a later start() connects
    // afresh rather than twice.
    disconnect(m_engine, nullptr, this, nullptr);
    emit finished(ok, error);
}

void DisplayAdjustReader::listEnded(const ListOutcome &outcome)
{
    // Only our own list's end counts: another sender's list may run before ours.
    if (outcome.end == ListOutcome::End::Done) {
        onListFinished();
        return;
    }
    // Any end other than Done counts as an abort and fails at once, without the deferral a good
    // end gets.
    m_aborted = true;
    finish(false, QStringLiteral("the display adjustment read was aborted"));
}
