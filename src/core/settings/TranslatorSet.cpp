/*
 * Loads three English catalogues from resources and installs or removes them on the application
 * together. m_installed keeps repeated install() or remove() calls from acting twice, and the
 * language flag below is a separate process-wide bool.
 */
#include "TranslatorSet.h"

#include <QCoreApplication>

bool TranslatorSet::load()
{
    const bool a = m_program.load(QStringLiteral(":/TarvoKRM_EN.qm"));
    const bool b = m_qtGui.load(QStringLiteral(":/QtGui_EN.qm"));
    const bool c = m_utility.load(QStringLiteral(":/Utility_EN.qm"));
    // Every load runs before the results are combined, so one missing catalogue does not keep the
    // others from loading.
    return a && b && c;
}

void TranslatorSet::install()
{
    if (m_installed)
        return;
    QCoreApplication::installTranslator(&m_program);
    QCoreApplication::installTranslator(&m_qtGui);
    QCoreApplication::installTranslator(&m_utility);
    m_installed = true;
}

void TranslatorSet::remove()
{
    if (!m_installed)
        return;
    QCoreApplication::removeTranslator(&m_program);
    QCoreApplication::removeTranslator(&m_qtGui);
    QCoreApplication::removeTranslator(&m_utility);
    m_installed = false;
}

namespace Language {
namespace {
bool g_english = false;
}
bool isEnglish()
{
    return g_english;
}
void setEnglish(bool english)
{
    g_english = english;
}
} // namespace Language
