/*
 * Reads the device host INI file into a DeviceHostFile, first resetting it to its defaults. It
 * checks in turn that the file exists, is readable, is UTF-8 and parses. It then validates
 * Server/IPAddress and Server/PortNum independently, so both problems can be reported together.
 * Each failure adds a user message to errors().
 */
#include "DeviceHostFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "settings/TextFileCheck.h"

namespace {
// QSettings turns a value with commas into a list; join it back so it is reported as written.
QString valueText(const QVariant &v)
{
    // For example, an unquoted value 10,0,0,1 arrives as four list items and is joined back into
    // its original text.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString().trimmed();
}
} // namespace

QString DeviceHostFile::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName());
}

bool DeviceHostFile::load(const QString &path)
{
    *this = DeviceHostFile();
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_errors << tr("设备主机配置文件不存在！");
        return false;
    }
    // Set before the readability check, so found() tells a missing file apart from one that exists
    // but failed to load.
    m_found = true;
    if (!info.isReadable()) {
        m_errors << tr("无法读取设备主机配置文件：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!TextFileCheck::isUtf8(path)) {
        m_errors << tr("设备主机配置文件不是UTF-8编码：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError) {
        m_errors << tr("设备主机配置文件格式错误：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }

    const QString addressText = valueText(ini.value(QStringLiteral("Server/IPAddress")));
    QHostAddress address;
    if (addressText.isEmpty()) {
        m_errors << tr("设备主机配置文件缺少IP地址（Server/IPAddress）");
    } else if (!address.setAddress(addressText)) {
        m_errors << tr("设备主机配置文件中的IP地址无效：%1").arg(addressText);
    } else {
        m_address = address;
        m_addressValid = true;
    }

    const QString portText = valueText(ini.value(QStringLiteral("Server/PortNum")));
    bool ok = false;
    // Base 10 only, so 0x1F and -1 fail ok. A port of 0 or 70000 parses but is out of range and
    // leaves portState Invalid, while an empty value leaves it Missing.
    const uint port = portText.toUInt(&ok, 10);
    if (portText.isEmpty()) {
        m_errors << tr("设备主机配置文件缺少端口号（Server/PortNum）");
    } else if (!ok || port < 1 || port > 0xFFFF) {
        m_portState = PortState::Invalid;
        m_errors << tr("设备主机配置文件中的端口号无效：%1（应为1~65535）").arg(portText);
    } else {
        m_portState = PortState::Ok;
        m_port = quint16(port);
    }
    return m_errors.isEmpty();
}
