#pragma once

#include <QSettings>
#include <QString>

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
};
