#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QVector>

#include "StandardScreen.h"

// The standard-screen connection file: INI, "UTF-8", group StdScreen. The grid and the list
// of clicked cells as start X / start Y pairs; after them keys of ours for what that list
// cannot say (HDMI start number, each BNC port's cells and start number). A file without our
// keys loads as before: its cells are replayed on the output the caller is editing.
class ConnectionFile
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionFile)
public:
    struct Content
    {
        StandardScreen screen;     // grid, HDMI start number, and BNC ports when the file has them
        QVector<QPoint> cells;     // CoordXList / CoordYList as cells, in file order
        bool hasPortKeys = false;  // screen.cells[1..4] and their start numbers come from the file
    };

    static QString fileFilter() { return tr("显示屏连接配置文件(*.ini)"); }

    // `cells` is the click order the page keeps over all outputs. False with a message when the
    // file cannot be written; an earlier file then stays as it was.
    static bool save(const StandardScreen &screen, const QVector<QPoint> &cells, const QString &path, QString *error);
    // Refuses the whole file with a message naming the key and value at fault; `content` is
    // only written on success.
    static bool load(const QString &path, Content *content, QString *error);
    // The cards a loaded file puts on one output, selected as the page does on loading. HDMI:
    // the file's cells that no per-port list holds. BNC: each port's own list when the file
    // has them (only `port` when it is 1..4, every port with cells when it is 0); otherwise
    // the file's cells replayed on `port` (port 1 when 0). May be empty.
    static ScreenLayout layoutOn(const Content &content, bool hdmi, int port);

    static QString notNumberText(const QString &key, const QString &value);
    static QString missingText(const QString &key);
    static QString lengthsDifferText(const QString &keyX, const QString &keyY);
    static QString outsideGridText(const QString &key, int index, qint64 x, qint64 y);
    static QString unreadableText(const QString &path);
    static QString unwritableText(const QString &path);
};
