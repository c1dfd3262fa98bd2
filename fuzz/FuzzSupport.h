#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Shared by the targets: one application object, and input written to a file for the loaders.
namespace FuzzSupport {

inline void ensureApp()
{
    static int argc = 1;
    static char name[] = "krm_fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// QSettings caches parsed files by path and reads a file again only when its size or time
// stamp changed; every input gets its own time stamp, so the same path can be reused without
// the cache growing or serving the previous input.
inline QString writeInput(const uint8_t *data, size_t size, const QString &fileName)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/krm-fuzz-XXXXXX"));
    static qint64 counter = 0;
    const QString path = dir.filePath(fileName);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(reinterpret_cast<const char *>(data), qint64(size));
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++counter), QFileDevice::FileModificationTime);
    }
    return path;
}

} // namespace FuzzSupport
