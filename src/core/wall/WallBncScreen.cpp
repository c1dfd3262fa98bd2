#include "WallBncScreen.h"

#include <QDir>

#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"

namespace WallBncScreen {

QStringList frames(const QString &path, QString *error)
{
    ConnectionFile::Content content;
    QString why;
    if (!ConnectionFile::load(path, &content, &why)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return {};
    }
    // Port 0: each port's own list when the file has them, else its cells on port 1.
    const ScreenLayout layout = ConnectionFile::layoutOn(content, false, 0);
    if (layout.cards.isEmpty()) {
        *error = QStringLiteral("%1 has no cells on a BNC port").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QStringList list = ScreenFrames::bnc(layout, &why);
    if (list.isEmpty())
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return list;
}

QString unreadableText()
{
    return QStringLiteral("the BNC cutting tables cannot be read back from the wall");
}

QString notVerifiedText()
{
    return QStringLiteral("written, not verified: the BNC cutting tables cannot be read back");
}

QString notComparedText()
{
    return QStringLiteral("not compared: the BNC cutting tables cannot be read back");
}

} // namespace WallBncScreen
