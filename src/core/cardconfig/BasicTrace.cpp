/*
 * Appends a batch's frames to a text trace file, one per line, under a fixed name in the trace
 * folder by default. On failure it returns false and, when a message pointer is given, fills in a
 * notice.
 */
#include "BasicTrace.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "settings/AppPaths.h"

QString BasicTrace::defaultPath()
{
    return QDir(AppPaths::traceDir()).filePath(fileName());
}

bool BasicTrace::append(const QStringList &frames, const QString &path, CardMessage *message)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (message)
            *message = CardMessage{CardMessageText::noticeTitle(), QCoreApplication::translate("BasicTrace", "不能打开")};
        return false;
    }
    QTextStream out(&file);
    for (const QString &f : frames)
        out << f << '\n';
    // Flushing first makes a failed write show up in error() before the check.
    out.flush();
    if (file.error() != QFileDevice::NoError) {
        if (message)
            *message = CardMessage{CardMessageText::noticeTitle(), QCoreApplication::translate("BasicTrace", "写入失败：%1").arg(path)};
        return false;
    }
    return true;
}
