/*
 * Builds the list of serial ports to try: the system's ports, then names from a setting and from
 * the caller. Each name is resolved to a device location and kept only once. samePort() compares
 * two names by the same resolution.
 */
#include "PortScanner.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QRegularExpression>
#include <QSet>

#include "LinkLog.h"
#include "settings/AppSettings.h"

namespace PortScanner {
namespace {

// A bare name such as "ttyS0" or "COM3" means the system's device of that name.
QString systemLocation(const QString &name)
{
    // A name containing a slash or backslash is already a path and is used as it stands.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    return QSerialPortInfo(name).systemLocation();
}

} // namespace

QStringList extraPortsSetting()
{
    const QVariant v = AppSettings::registry()->value(QLatin1String(kExtraPortsKey));
    QStringList names = v.toStringList();
    // A single string may hold several names separated by commas or semicolons.
    if (names.size() == 1)
        names = names.first().split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    for (QString &n : names)
        n = n.trimmed();
    names.removeAll(QString());
    return names;
}

bool samePort(const QString &a, const QString &b)
{
    // An empty name never matches, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString la = systemLocation(a);
    const QString lb = systemLocation(b);
#ifdef Q_OS_WIN
    return la.compare(lb, Qt::CaseInsensitive) == 0;
#else
    const QString ca = QFileInfo(la).canonicalFilePath();
    const QString cb = QFileInfo(lb).canonicalFilePath();
    // If either location cannot be resolved, for example because it does not exist, the two
    // locations are compared as plain text.
    return ca.isEmpty() || cb.isEmpty() ? la == lb : ca == cb;
#endif
}

QStringList mergePorts(const QStringList &systemPorts, const QStringList &extras)
{
    QStringList out;
    QSet<QString> seen;
    // System ports come first, so an extra that names the same device is dropped in favor of the
    // system's name; the output keeps each name as given, not its location.
    for (const QString &name : systemPorts + extras) {
        const QString location = systemLocation(name);
        QFileInfo info(location);
#ifdef Q_OS_WIN
        // COM ports are not files; trust the system's list and the user's names.
        const QString key = location.toUpper();
#else
        // Names whose device does not exist are dropped, and canonical paths make links to one
        // device count once.
        if (!info.exists())
            continue;
        const QString key = info.canonicalFilePath();
#endif
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << name;
    }
    return out;
}

QStringList candidatePorts(const QStringList &callerExtra)
{
    QStringList system;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        system << info.portName();
    // Extras from the setting come before the caller's, so on a duplicate the setting's name is
    // kept.
    const QStringList ports = mergePorts(system, extraPortsSetting() + callerExtra);
    qCDebug(lcLink) << "candidate ports" << ports;
    return ports;
}

} // namespace PortScanner
