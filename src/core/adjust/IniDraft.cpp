/*
 * Implements the all-or-nothing INI save: QSettings writes a draft in a temporary directory, the
 * draft is read back as bytes, and QSaveFile writes them to `path` and commits. The directory and
 * draft are removed when `scratch` goes out of scope.
 */
#include "IniDraft.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace IniDraft {

bool save(const QString &path, const std::function<void(QSettings &)> &fill, QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(scratch.errorString());
    const QString draft = scratch.filePath(QStringLiteral("draft.ini"));
    {
        QSettings ini(draft, QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        fill(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return fail(QString());
    }
    QFile in(draft);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const QByteArray text = in.readAll();
    QSaveFile out(path);
    // Any failure before commit leaves `path` as it was; a short write is caught by comparing
    // counts.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace IniDraft
