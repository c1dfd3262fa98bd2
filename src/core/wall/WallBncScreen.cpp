/*
 * Builds the BNC cutting-table frames from a saved connection file. It also supplies the fixed
 * texts that backup, restore and diff show for a screen part the cards cannot report.
 */
#include "WallBncScreen.h"

#include <QCoreApplication>
#include <QDir>

#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"

namespace WallBncScreen {

QStringList frames(const QString &path, QString *error)
{
    ConnectionFile::Content content;
    QString why;
    // A load failure returns an empty list, with the loader's reason behind the file's native
    // path.
    if (!ConnectionFile::load(path, &content, &why)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return {};
    }
    // Port 0: each port's own list when the file has them, else its cells on port 1.
    const ScreenLayout layout = ConnectionFile::layoutOn(content, false, 0);
    if (layout.cards.isEmpty()) {
        *error = QCoreApplication::translate("WallBncScreen", "%1中没有BNC口上的单元格").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QStringList list = ScreenFrames::bnc(layout, &why);
    // ScreenFrames::bnc signals failure with an empty list. Its reason goes into `error` with the
    // path, and the empty list is passed on as it is.
    if (list.isEmpty())
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return list;
}

QString unreadableText()
{
    return QCoreApplication::translate("WallBncScreen", "BNC口切割表不能从屏体读回");
}

QString notVerifiedText()
{
    return QCoreApplication::translate("WallBncScreen", "已写入，未校验：BNC口切割表不能读回");
}

QString notComparedText()
{
    return QCoreApplication::translate("WallBncScreen", "未比较：BNC口切割表不能读回");
}

} // namespace WallBncScreen
