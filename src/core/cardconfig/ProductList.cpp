/*
 * Loads the product names from the "Product/ProductList" key of an INI file. It refuses, with a
 * warning, a missing file, a read error, a file without the key or one that is not valid UTF-8. On
 * any refusal the caller's names are left as they were.
 */
#include "ProductList.h"

#include <QFileInfo>
#include <QSettings>

#include "settings/TextFileCheck.h"

bool ProductList::load(const QString &path, QStringList &names, CardMessage *message)
{
    if (!QFileInfo(path).isFile()) {
        if (message)
            *message = CardMessage{CardMessageText::warningTitle(), missingText()};
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    const QString key = QStringLiteral("Product/ProductList");
    const QStringList list = ini.value(key).toStringList();
    // A file without the list (or unreadable, or not UTF-8) is not ours: keep the names shown.
    if (ini.status() != QSettings::NoError || !ini.contains(key) || !TextFileCheck::isUtf8(path)) {
        if (message)
            *message = CardMessage{CardMessageText::warningTitle(), QCoreApplication::translate("ProductList", "配置文件错误！\n%1").arg(path)};
        return false;
    }
    names = list;
    return true;
}
