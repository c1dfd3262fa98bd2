#include "AdjustReader.h"

#include <QFileInfo>
#include <QTimer>

#include "CliContext.h"
#include "CommandWords.h"
#include "LinkSession.h"
#include "ListSend.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"

namespace {

const QString kTableCode = QStringLiteral("0c02");
const QStringList kParameterCodes = {QStringLiteral("0402"), QStringLiteral("0502"), QStringLiteral("0602"),
                                     QStringLiteral("0702"), QStringLiteral("0802"), QStringLiteral("0902"),
                                     QStringLiteral("0a02")};

} // namespace

AdjustReader::AdjustReader(CliContext &ctx, LinkSession *session, Kind kind, const QString &out)
    : QObject(session), m_ctx(ctx), m_session(session), m_kind(kind), m_out(out)
{
    CommandEngine &engine = session->engine();
    connect(&engine, qOverload<const QString &, int>(&CommandEngine::ReadFromHardware), this, &AdjustReader::onValue);
    connect(&engine, qOverload<const QString &, const QStringList &>(&CommandEngine::ReadFromHardware), this,
            &AdjustReader::onGroups);
    connect(&engine, &CommandEngine::listFinished, this, &AdjustReader::onListFinished);
    connect(&engine, &CommandEngine::listAborted, this, [this] { done(kExitFailed); });
}

QStringList AdjustReader::frames(Kind kind)
{
    const QStringList all = DisplayAdjustFrames::readBackList();
    if (kind == Kind::DisplayAdjust)
        return all;
    // The custom gamma's own reads, taken from the page's list so no frame is built twice.
    QStringList gamma;
    for (const QString &f : all) {
        const QString code = f.mid(6, 4);
        if (code == kTableCode || kParameterCodes.contains(code))
            gamma << f;
    }
    return gamma;
}

int AdjustReader::command(CliContext &ctx, const QStringList &args, Kind kind)
{
    const QString file = kind == Kind::Gamma ? QStringLiteral("FILE.gamdat") : QStringLiteral("FILE.ini");
    CommandWords w;
    QString error;
    if (!CommandWords::split(args, {"out"}, {}, &w, &error))
        return ctx.usageError(error);
    if (!w.plain.isEmpty())
        return ctx.usageError(QStringLiteral("unexpected argument '%1'").arg(w.plain.first()));
    if (!w.has(QStringLiteral("out")))
        return ctx.usageError(QStringLiteral("read needs --out %1").arg(file));
    if (ctx.options().dryRun)
        return ListSend::printDryRun(ctx, AdjustReader::frames(kind));
    const QString out = w.value(QStringLiteral("out"));
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return ctx.fail(QStringLiteral("no such folder: %1").arg(QFileInfo(out).absolutePath()));
    LinkSession *session = ListSend::newSession(ctx);
    auto *reader = new AdjustReader(ctx, session, kind, out);
    session->connectController([&ctx, reader](bool ok, const QString &message) {
        if (!ok)
            ctx.finish(ctx.fail(message));
        else
            reader->start();
    });
    return kExitPending;
}

void AdjustReader::start()
{
    m_readBack.start(DisplayAdjustModel());
    m_session->engine().SendCommand(frames(m_kind));
}

void AdjustReader::onValue(const QString &code, int value)
{
    if (!m_done)
        m_readBack.apply(code, value);
}

void AdjustReader::onGroups(const QString &code, const QStringList &groups)
{
    if (!m_done && code == kTableCode && !m_readBack.applyTable(code, groups))
        done(m_ctx.fail(QStringLiteral("the gamma table read back is not 256, 1024 or 4096 entries of 16 bits; "
                                       "nothing saved")));
}

void AdjustReader::onListFinished()
{
    // A value is handed on just before its list ends; look once it had its turn.
    QTimer::singleShot(0, this, [this] {
        if (m_done)
            return;
        QString error;
        if (!save(&error)) {
            done(m_ctx.fail(error));
            return;
        }
        m_ctx.out() << m_out << '\n';
        done(kExitOk);
    });
}

bool AdjustReader::save(QString *error)
{
    const bool customGamma = m_kind == Kind::Gamma || m_readBack.model().gammaMode == 1;
    GammaTable table;
    if (customGamma) {
        for (const QString &code : kParameterCodes + QStringList{kTableCode}) {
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
        if (!content.params.validate(error))
            return false;
        return GammaFile::save(content, m_out, error);
    }
    DisplayAdjustFile::Content content;
    content.model = m_readBack.model();
    content.hasCustomTable = customGamma;
    content.customTable = table;
    return DisplayAdjustFile::save(content, m_out, error);
}

void AdjustReader::done(int exitCode)
{
    if (m_done)
        return;
    m_done = true;
    m_ctx.finish(exitCode);
}
