#pragma once

#include <QByteArray>
#include <QCoreApplication>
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

// Every input gets a fresh name: QSettings caches parsed files by path and would otherwise
// serve the previous input when size and time stamp match.
inline QString writeInput(const uint8_t *data, size_t size, const QString &fileName)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/krm-fuzz-XXXXXX"));
    static quint64 counter = 0;
    const QString sub = dir.filePath(QString::number(++counter));
    QDir().mkpath(sub);
    const QString path = sub + QLatin1Char('/') + fileName;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

inline void removeInput(const QString &path)
{
    QFile::remove(path);
    QDir().rmdir(path.section(QLatin1Char('/'), 0, -2));
}

} // namespace FuzzSupport
