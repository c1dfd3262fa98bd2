/*
 * Collects the replies of a read back into a working copy of the model, a set of custom gamma
 * parameters and one table per code. start() resets all of it, apply() takes each single-value
 * reply and reports what it touched, and applyTable() takes a table reply. pageTable() undoes the
 * shift the cards hold a table with. A value outside its code's range is dropped as Ignored rather
 * than stored.
 */
#include "DisplayAdjustReadBack.h"

#include "ColourTemperature.h"

namespace {

// Two-byte values are written low byte first and handed on as the bytes arrived.
int twoBytes(int value)
{
    // Swaps the two bytes: 0x1234 becomes 0x3412.
    return ((value & 0xFF) << 8) | ((value >> 8) & 0xFF);
}

} // namespace

void DisplayAdjustReadBack::start(const DisplayAdjustModel &current)
{
    // The copy keeps the given values for every field no reply overwrites. Clearing the red, green
    // and blue bits drops a half-finished triple left from an earlier read.
    m_model = current;
    m_gamma = CustomGammaParams();
    m_gammaCodes.clear();
    m_tables.clear();
    m_rgbArrived = 0;
}

DisplayAdjustReadBack::Effect DisplayAdjustReadBack::apply(const QString &code, int value)
{
    // One range test serves every single-byte code. A code that fails its test falls through to
    // the end and comes back Ignored, so 0x100 for brightness changes nothing.
    const bool isByte = value >= 0 && value <= 0xFF;
    if (code == QLatin1String("0002") && isByte) {
        m_model.brightness = value;
        return Effect::Changed;
    }
    if (code == QLatin1String("0102") && (value == 0 || value == 1)) {
        m_model.gammaMode = value;
        return Effect::Changed;
    }
    if (code == QLatin1String("0202") && (value == 0 || value == 1)) {
        m_model.fixedGammaMode = value;
        return Effect::Changed;
    }
    if (code == QLatin1String("0302") && isByte) {
        m_model.fixedGamma = value;
        return Effect::Changed;
    }
    static const QString kChannels[3] = {QStringLiteral("0e02"), QStringLiteral("0f02"), QStringLiteral("1002")};
    for (int c = 0; c < 3; ++c) {
        if (code != kChannels[c] || !isByte)
            continue;
        (c == 0 ? m_model.red : c == 1 ? m_model.green : m_model.blue) = value;
        // The bits only accumulate, so red, red, green still leaves blue outstanding. The colour
        // temperature is looked up once all three are set, and then the mask starts over.
        m_rgbArrived |= 1 << c;
        if (m_rgbArrived != 0b111)
            return Effect::Changed;
        m_rgbArrived = 0;
        // A negative lookup result, meaning no matching row, becomes row 0.
        m_model.colourTempIndex = qMax(0, ColourTemperature::indexOf(m_model.red, m_model.green, m_model.blue));
        return Effect::ColourTemperature;
    }
    // Ymin and Ymax are the two wide parameters and are taken byte-swapped; the others keep only
    // their low byte. "0d02" reports a gamma parameter without storing or recording anything.
    int *param = nullptr;
    bool wide = false;
    if (code == QLatin1String("0402"))
        param = &m_gamma.curveMode;
    else if (code == QLatin1String("0502"))
        param = &m_gamma.xmin;
    else if (code == QLatin1String("0602"))
        param = &m_gamma.xmax;
    else if (code == QLatin1String("0702") || code == QLatin1String("0802")) {
        param = code == QLatin1String("0702") ? &m_gamma.ymin : &m_gamma.ymax;
        wide = true;
    }
    else if (code == QLatin1String("0902"))
        param = &m_gamma.gammaX10;
    else if (code == QLatin1String("0a02"))
        param = &m_gamma.pictureQuality;
    else if (code == QLatin1String("0d02"))
        return Effect::GammaParameter;
    if (!param)
        return Effect::Ignored;
    *param = wide ? twoBytes(value) : value & 0xFF;
    // Each code is recorded once, however often it arrives; save() relies on these records.
    if (!m_gammaCodes.contains(code))
        m_gammaCodes << code;
    return Effect::GammaParameter;
}

bool DisplayAdjustReadBack::applyTable(const QString &code, const QStringList &groups)
{
    if (code.size() != 4 || !code.startsWith(QLatin1String("0c")))
        return false;
    // A group that is not exactly four hex digits rejects the whole table, and fromValues refuses
    // a wrong length. On refusal the stored tables stay as they were; on success a later table
    // replaces an earlier one of the same code.
    QVector<qint64> values(groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        bool ok = false;
        values[i] = groups[i].toLongLong(&ok, 16);
        if (!ok || groups[i].size() != 4)
            return false;
    }
    GammaTable table;
    if (!GammaTable::fromValues(values, &table, nullptr))
        return false;
    m_tables.insert(code, table);
    return true;
}

bool DisplayAdjustReadBack::pageTable(const GammaTable &sent, int ymax, GammaTable *out)
{
    // With a shift of 2, 0x0104 comes back as 0x0041, while 0x0105 refuses the table. A shift of
    // 16 or more is refused outright, and out is written only after every entry has passed.
    const int shift = GammaTable::compensationShift(quint16(ymax));
    if (shift >= 16)
        return false;
    GammaTable table = sent;
    for (int i = 0; i < sent.size(); ++i) {
        if (sent.at(i) & ((1u << shift) - 1))
            return false;
        table.set(i, quint16(sent.at(i) >> shift));
    }
    *out = table;
    return true;
}
