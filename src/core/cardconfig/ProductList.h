#pragma once

#include <QStringList>

#include "CardMessage.h"

// The product names offered in comboBox_ProductType_2, from "ProductCfg.ini" beside the program.
class ProductList
{
public:
    static QString missingText() { return QCoreApplication::translate("ProductList", "产品配置文件不存在！"); }
    // False with the warning when the file is missing; names untouched then.
    static bool load(const QString &path, QStringList &names, CardMessage *message);
};
