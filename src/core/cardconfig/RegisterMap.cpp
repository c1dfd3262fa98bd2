/*
 * Appends a register value to its request prefix as zero-padded hex, rejecting values the width
 * cannot hold.
 */
#include "RegisterMap.h"

namespace RegisterMap {

QString frame(const char *prefix, qint64 value, int bytes)
{
    if (value < 0 || value >= (qint64(1) << (8 * bytes)))
        return QString();
    return QLatin1String(prefix) + QStringLiteral("%1").arg(value, 2 * bytes, 16, QLatin1Char('0'));
}

} // namespace RegisterMap
