#pragma once

#include <QTranslator>

// The three English catalogues: the program's own texts and those of the two maker libraries.
class TranslatorSet
{
public:
    // Loads ":/TarvoKRM_EN.qm", ":/QtGui_EN.qm" and ":/Utility_EN.qm"; false if one is missing.
    bool load();
    void install();
    void remove();

private:
    QTranslator m_program;
    QTranslator m_qtGui;
    QTranslator m_utility;
    bool m_installed = false;
};

// The program-wide language flag: true while the English catalogues are in use.
namespace Language {
bool isEnglish();
void setEnglish(bool english);
// Exit code that makes the start-up sequence run again inside the same process.
constexpr int kRestartCode = -0x75BCD15;
} // namespace Language
