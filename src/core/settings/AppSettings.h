#pragma once

#include <QSettings>
#include <QString>

#include "model/ProdType.h"

#include <memory>

// The program's registry values (native settings, organisation "Tarvo").
class AppSettings
{
public:
    // The one way to the registry: on Windows every value sits under
    // HKEY_CURRENT_USER\Software\Tarvo, where the default QSettings constructors would
    // add a folder of the application's name.
    static std::unique_ptr<QSettings> registry();

    // Interface language: group "Translator", value "Translator", "true" for English.
    static bool englishSelected();
    static void setEnglishSelected(bool english);

    // The product type the user chose in the window ("System/ProdType", 0 HDMI, 1 BNC);
    // krmctl takes it when --product is not given. HDMI when absent or unreadable.
    static PROD_TYPE productType();
    static void setProductType(PROD_TYPE type);
};
