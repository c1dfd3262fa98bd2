/*
 * Supplies style sheets: the application skin read from the resource file, and the fixed styles of
 * a menu button in its normal and selected states.
 */
#include "QtGui.h"

#include <QFile>

QString QtGui::readSkin() const
{
    QFile f(QStringLiteral(":/skin/krm.qss"));
    // A resource that cannot be opened yields an empty skin rather than an error.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString QtGui::getMenuInitStyle() const
{
    return QStringLiteral("QToolButton { color: #dfe8f1; background: transparent; border: none;"
                          " padding: 6px 16px; font-size: 14px; }"
                          " QToolButton:hover { background: #2f4156; }");
}

QString QtGui::getMenuSelStyle() const
{
    return QStringLiteral("QToolButton { color: #ffffff; background: #1c7ed6; border: none;"
                          " padding: 6px 16px; font-size: 14px; }");
}
