#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program's registry values (native settings, organisation "Tarvo").
class AppSettings
{
public:
    static std::unique_ptr<QSettings> registry();

    // Interface language: group "Translator", value "Translator", "true" for English.
    static bool englishSelected();
    static void setEnglishSelected(bool english);
};
