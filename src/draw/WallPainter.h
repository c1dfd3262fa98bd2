#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "screen/ScreenLayout.h"
#include "screen/WallPicture.h"

// Paints the wiring picture into an image and writes the picture files. Drawing text needs a
// QGuiApplication (the offscreen platform will do).
class WallPainter
{
    Q_DECLARE_TR_FUNCTIONS(WallPainter)
public:
    // A null image when the picture does not fit in memory.
    static QImage paint(const WallPicture &picture);

    // PNG or SVG by the file's suffix, written atomically: on failure (unknown suffix, a folder
    // that cannot be written) false with a message, and a file already there stays as it was.
    static bool savePicture(const ScreenLayout &layout, const QString &path, QString *error);

    static QString unknownSuffixText(const QString &path);
    static QString unwritableText(const QString &path, const QString &reason);
    static QString tooBigText(const QSize &size);
};
