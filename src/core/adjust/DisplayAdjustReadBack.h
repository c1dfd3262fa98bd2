#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "CustomGammaParams.h"
#include "DisplayAdjustModel.h"
#include "GammaTable.h"

// Applies the values of a read back, as (code, value) and (code, table groups) replies, to a
// copy of the page's model. Red, green and blue are held until all three have arrived; then
// the colour temperature is the row that equals them, or row 0 (4000 K) when none does.
class DisplayAdjustReadBack
{
public:
    void start(const DisplayAdjustModel &current);

    enum class Effect { Ignored, Changed, ColourTemperature, GammaParameter };
    Effect apply(const QString &code, int value);
    // A gamma table ("0c02".."0c05") as the engine hands it on: four hex digits per entry,
    // most significant first. Ignored (false) unless it is 256, 1024 or 4096 valid entries.
    bool applyTable(const QString &code, const QStringList &groups);

    const DisplayAdjustModel &model() const { return m_model; }
    // The custom gamma parameters read so far ("0402".."0a02"); the rest keep their defaults.
    const CustomGammaParams &gammaParams() const { return m_gamma; }
    // Which parameter codes have arrived since start().
    bool hasGammaParameter(const QString &code) const { return m_gammaCodes.contains(code); }
    bool hasTable(const QString &code) const { return m_tables.contains(code); }
    GammaTable table(const QString &code) const { return m_tables.value(code); }

    // A table as the cards hold it back to the one the gamma page computed: the cards got it
    // shifted left by Ymax's compensation bits. False, and `out` untouched, when an entry has
    // bits below the shift (the table was not sent that way).
    static bool pageTable(const GammaTable &sent, int ymax, GammaTable *out);

private:
    DisplayAdjustModel m_model;
    CustomGammaParams m_gamma;
    QStringList m_gammaCodes;
    QHash<QString, GammaTable> m_tables;
    int m_rgbArrived = 0; // bits 0, 1, 2: red, green, blue
};
