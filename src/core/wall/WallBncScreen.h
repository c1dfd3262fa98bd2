#pragma once

#include <QString>
#include <QStringList>

// The screen part of a wall on a BNC product. Its layout lives in the per-port cutting tables,
// which the cards cannot report back, so the part is the connection file that was sent: a
// backup keeps that file, a restore sends its cutting tables again, and nothing compares it
// with the wall.
namespace WallBncScreen {

// The BNC cutting-table frames of a connection file, for every port that has cells (as the
// screen page's BNC send). Empty with a message naming the file when it does not load or puts
// no card on a BNC port.
QStringList frames(const QString &path, QString *error);

// Why the part is not read from the wall, for the failure of a backup without the file.
QString unreadableText();
// What a restore says of the part after writing it.
QString notVerifiedText();
// What a diff says once of the part.
QString notComparedText();

} // namespace WallBncScreen
