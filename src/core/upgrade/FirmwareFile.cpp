/*
 * Reports a chosen program file's size and times, and reads it whole after checks in a fixed
 * order: it must open, it must be within the size limits before any byte is read, it must not be
 * empty, and the read length must match the size taken beforehand. Each failure gives one of three
 * translatable messages.
 */
#include "FirmwareFile.h"

#include <QFile>
#include <QFileInfo>

#include "UpgradeLog.h"

FirmwareFile::Info FirmwareFile::inspect(const QString &path)
{
    Info info;
    info.path = path;
    const QFileInfo fi(path);
    // A directory or a missing path counts as absent, and size and times then keep their defaults.
    info.exists = fi.exists() && fi.isFile();
    if (!info.exists)
        return info;
    info.size = fi.size();
    info.created = fi.birthTime();
    info.modified = fi.lastModified();
    info.lastRead = fi.lastRead();
    return info;
}

QString FirmwareFile::openFailedText()
{
    return tr("升级文件打开失败，请重试！");
}

QString FirmwareFile::emptyText()
{
    return tr("当前选择的硬件升级程序文件未读出有效数据！");
}

QString FirmwareFile::tooLargeText()
{
    return tr("升级文件过大，无法升级！\n文件大小不能超过4GB（升级开始指令的32位文件大小），"
              "且一次升级的数据不能超过256MB。");
}

bool FirmwareFile::read(const QString &path, QByteArray *bytes, QString *error)
{
    bytes->clear();
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        qCInfo(lcUpgrade) << "cannot open" << path << file.errorString();
        *error = openFailedText();
        return false;
    }
    // Checked before reading: a huge file must not be pulled into memory first.
    const qint64 size = file.size();
    // kMaxBuildable (256 MB) is below kMaxSize, so in practice it is the limit that decides here.
    if (size > kMaxSize || size > kMaxBuildable) {
        qCInfo(lcUpgrade) << "file too large" << path << size;
        *error = tooLargeText();
        return false;
    }
    *bytes = file.readAll();
    qCDebug(lcUpgrade) << "upgradedataSum:" << bytes->size();
    if (bytes->isEmpty()) {
        *error = emptyText();
        return false;
    }
    // A file that grew or shrank after size() was taken is rejected with the open-failure text,
    // and the partial bytes are dropped.
    if (bytes->size() != size) {
        // A file that changes while it is read would go out half old, half new.
        qCInfo(lcUpgrade) << "short read" << bytes->size() << "of" << size;
        bytes->clear();
        *error = openFailedText();
        return false;
    }
    return true;
}
