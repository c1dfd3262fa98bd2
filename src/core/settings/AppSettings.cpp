/*
 * Each call opens a fresh QSettings owned by the caller, so every read sees the stored value of
 * that moment. Setters sync before their object goes out of scope. The language flag is kept as
 * the text "true" or "false", the product type as an integer.
 */
#include "AppSettings.h"

std::unique_ptr<QSettings> AppSettings::registry()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarvo"), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarvo"),
                                       QStringLiteral("TarvoKRM"));
#endif
}

bool AppSettings::englishSelected()
{
    auto s = registry();
    // Only the exact text "true" selects English; absent, "1" or "True" all read as the Chinese
    // interface.
    return s->value(QStringLiteral("Translator/Translator")).toString() == QLatin1String("true");
}

void AppSettings::setEnglishSelected(bool english)
{
    auto s = registry();
    s->setValue(QStringLiteral("Translator/Translator"), english ? QStringLiteral("true") : QStringLiteral("false"));
    s->sync();
}

PROD_TYPE AppSettings::productType()
{
    auto s = registry();
    bool ok = false;
    const int value = s->value(QStringLiteral("System/ProdType")).toInt(&ok);
    // Only a readable integer equal to PROD_TYPE_BNC gives BNC; for example "2" or "x" both give
    // HDMI.
    return ok && value == PROD_TYPE_BNC ? PROD_TYPE_BNC : PROD_TYPE_HDMI;
}

void AppSettings::setProductType(PROD_TYPE type)
{
    auto s = registry();
    s->setValue(QStringLiteral("System/ProdType"), int(type));
    s->sync();
}
