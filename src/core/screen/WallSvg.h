#pragma once

#include <QByteArray>

#include "WallPicture.h"

// The wiring picture as an SVG document (UTF-8), written as plain text so the core needs no
// graphics module. Texts are XML-escaped.
class WallSvg
{
public:
    static QByteArray write(const WallPicture &picture);
};
