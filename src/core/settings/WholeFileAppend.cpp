/*
 * Appends by reading the whole existing file, adding the bytes and writing everything back through
 * QSaveFile, which replaces the file only on commit().
 */
#include "WholeFileAppend.h"

#include <QFile>
#include <QSaveFile>

namespace WholeFileAppend {

bool append(const QString &path, const QByteArray &bytes, QString *error)
{
    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            *error = old.errorString();
            return false;
        }
        content = old.readAll();
    }
    content += bytes;
    QSaveFile file(path);
    // On a failed open, a short write or a failed commit, commit() does not complete and the
    // original file is not replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace WholeFileAppend
