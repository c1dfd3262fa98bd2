/*
 * Writes the entries through QSettings into a temporary file beside the target, reads that file
 * back and puts its bytes over the target through QSaveFile. Each failure returns false, with a
 * translated message in *error when error is given.
 */
#include "IniFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

namespace IniFileWriter {

bool write(const QList<Entry> &entries, const QString &path, QString *error)
{
    // Lets each failure case be a single return statement.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo target(path);
    // QSettings merges into an existing file, so the keys go to a fresh file beside the
    // target first; then the target is replaced whole.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".ini-XXXXXX")));
    if (!temp.open())
        return fail(QCoreApplication::translate("IniFileWriter", "无法写入文件%1：%2").arg(path, temp.errorString()));
    // Closed so QSettings can open it by name; the object still owns the file and deletes it on
    // return.
    temp.close();
    {
        // The scope ends the QSettings object before the file is read back.
        QSettings ini(temp.fileName(), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        for (const Entry &e : entries)
            ini.setValue(e.first, e.second);
        // sync writes the keys out; only then does status report a write error.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return fail(QCoreApplication::translate("IniFileWriter", "无法写入文件%1").arg(path));
    }
    QFile written(temp.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("IniFileWriter", "无法写入文件%1：%2").arg(path, written.errorString()));
    QSaveFile out(path);
    // commit replaces the target only when open and write both succeeded, so on any failure the
    // old file is left as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(written.readAll()) < 0 || !out.commit())
        return fail(QCoreApplication::translate("IniFileWriter", "无法写入文件%1：%2").arg(path, out.errorString()));
    return true;
}

} // namespace IniFileWriter
