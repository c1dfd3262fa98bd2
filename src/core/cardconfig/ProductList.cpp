#include "ProductList.h"

#include <QFileInfo>
#include <QSettings>

bool ProductList::load(const QString &path, QStringList &names, CardMessage *message)
{
    if (!QFileInfo(path).isFile()) {
        if (message)
            *message = CardMessage{CardMessageText::warningTitle(), missingText()};
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    const QStringList list = ini.value(QStringLiteral("Product/ProductList")).toStringList();
    if (ini.status() != QSettings::NoError) {
        if (message)
            *message = CardMessage{CardMessageText::warningTitle(), QStringLiteral("配置文件错误！\n%1").arg(path)};
        return false;
    }
    names = list;
    return true;
}
