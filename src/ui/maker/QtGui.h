#pragma once

#include <QString>

// Skin of the whole application and of the menu buttons.
class QtGui
{
public:
    QtGui() = default;
    QString readSkin() const;
    QString getMenuInitStyle() const;
    QString getMenuSelStyle() const;
};
