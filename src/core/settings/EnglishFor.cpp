/*
 * A translator that answers only for a chosen set of contexts, passing those to an inner
 * translator that holds the English catalogue. install must succeed before any of it takes effect.
 */
#include "EnglishFor.h"

#include <QCoreApplication>

EnglishFor::EnglishFor(const QSet<QString> &contexts, QObject *parent) : QTranslator(parent), m_contexts(contexts)
{
}

bool EnglishFor::install()
{
    // When loading fails, the translator is not installed and every message stays in its source
    // words.
    if (!m_english.load(QStringLiteral(":/TarvoKRM_EN.qm")))
        return false;
    QCoreApplication::installTranslator(this);
    return true;
}

QString EnglishFor::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    // An empty result means "no translation here", so Qt goes on to other installed translators or
    // to the source text.
    if (!m_contexts.contains(QLatin1String(context)))
        return QString();
    return m_english.translate(context, sourceText, disambiguation, n);
}

QSet<QString> EnglishFor::wallContexts()
{
    return {QStringLiteral("WallReader"), QStringLiteral("WallRestore"), QStringLiteral("WallDiff"),
            QStringLiteral("WallManifest"), QStringLiteral("WallParts"), QStringLiteral("PackageCheck"), QStringLiteral("WallBncScreen")};
}
