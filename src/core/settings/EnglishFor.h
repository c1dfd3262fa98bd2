#pragma once

#include <QSet>
#include <QTranslator>

// The English catalogue for some contexts only. krmctl and krmsim keep the other core messages
// in the program's own (Chinese) words, which their docs and scripts quote; the wall's texts
// are documented in English for them.
class EnglishFor : public QTranslator
{
public:
    explicit EnglishFor(const QSet<QString> &contexts, QObject *parent = nullptr);
    // Loads ":/TarvoKRM_EN.qm" (the program must have run Q_INIT_RESOURCE(krm_translations))
    // and installs itself; false when the catalogue is missing.
    bool install();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_contexts.isEmpty(); }

    // The contexts of the whole-wall backup, restore and diff.
    static QSet<QString> wallContexts();

private:
    QSet<QString> m_contexts;
    QTranslator m_english;
};
