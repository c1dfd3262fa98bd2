/*
 * Holds one driver IC's register values as 16-bit words and maps named bit fields onto them
 * through the IC's DriverIcDescription. A field is a list of parts (register slot, mask, shift):
 * field() joins the parts' bits at rising offsets, and setField splits a value the same way. A
 * level field instead stores the index of a bit pattern in its level list. Channel fields find
 * their register per colour through channelRegister, while global fields use the slot directly.
 * load and store translate between the flat value vector and the per-IC string lists of
 * DriverRegisters, and defaults supplies the init-button values.
 */
#include "DriverIcRegisters.h"

#include <QRegularExpression>

namespace {

// The result always has count entries. Missing or malformed texts stay 0, and texts beyond count
// are ignored.
QVector<quint16> parse(const QStringList &texts, int count)
{
    QVector<quint16> out(count, 0);
    for (int i = 0; i < count && i < texts.size(); ++i)
        if (DriverRegisters::isRegisterText(texts.at(i)))
            out[i] = quint16(texts.at(i).toUInt(nullptr, 16));
    return out;
}

// Replaces the first entries and keeps any further ones a file brought along.
void write(QStringList &texts, const QVector<quint16> &values, int from, int count)
{
    while (texts.size() < count)
        texts << QStringLiteral("0000");
    for (int i = 0; i < count; ++i)
        texts[i] = DriverIcRegisters::hex(values.at(from + i));
}

} // namespace

// The vector is sized from the description first, then overwritten by loadDefaults with the IC's
// documented start values.
DriverIcRegisters::DriverIcRegisters(DriverIc ic)
    : m_description(&DriverIcDescription::of(ic)), m_values(m_description->registerCount(), 0)
{
    loadDefaults();
}

void DriverIcRegisters::setValue(int index, quint16 value)
{
    // Out-of-range indexes are ignored silently. Every setter below goes through this, so a bad
    // slot never grows the vector.
    if (index >= 0 && index < m_values.size())
        m_values[index] = value;
}

QString DriverIcRegisters::hex(quint16 value)
{
    // Zero-padded to four digits and uppercased, e.g. 0x2b gives "002B".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

bool DriverIcRegisters::isByteText(const QString &text)
{
    // Exactly two hex digits, either case, and nothing else.
    static const QRegularExpression re(QStringLiteral("^[a-fA-F0-9][a-fA-F0-9]$"));
    return re.match(text).hasMatch();
}

bool DriverIcRegisters::setBytes(int index, const QString &high, const QString &low)
{
    if (index < 0 || index >= m_values.size() || !isByteText(high) || !isByteText(low))
        return false;
    // High byte shifted above the low one, e.g. "87" and "2B" give 0x872B.
    m_values[index] = quint16((high.toUInt(nullptr, 16) << 8) | low.toUInt(nullptr, 16));
    return true;
}

int DriverIcRegisters::registerOf(const DriverIcBits &part, const DriverIcField &f, int channel) const
{
    // For channel fields the channel is clamped to 0..2 before the description maps (channel,
    // slot) to a register; otherwise the slot is the register index and the channel plays no part.
    return f.isChannel() ? m_description->channelRegister(qBound(0, channel, kChannels - 1), part.slot) : part.slot;
}

int DriverIcRegisters::field(const DriverIcField &f, int channel) const
{
    // A level field uses only its first part. The masked bits are looked up in levels, and indexOf
    // yields -1 when no level matches.
    if (!f.levels.isEmpty()) {
        const DriverIcBits &p = f.parts.first();
        return f.levels.indexOf(quint16(value(registerOf(p, f, channel)) & p.mask));
    }
    int result = 0;
    int offset = 0;
    for (const DriverIcBits &p : f.parts) {
        // Parts fill the result from bit 0 upward. E.g. part 1 with mask 0x00F0, shift 4 and part
        // 2 with mask 0x0003, shift 0, over registers 0x00A0 and 0x0002, give 0xA | (2 << 4) =
        // 0x2A.
        result |= ((value(registerOf(p, f, channel)) & p.mask) >> p.shift) << offset;
        offset += qPopulationCount(p.mask);
    }
    return result;
}

void DriverIcRegisters::setField(const DriverIcField &f, int channel, int v)
{
    // Clamped first, so for a level field v is always a valid index into levels.
    v = qBound(0, v, f.maximum());
    // AllChannels writes the same value into every colour's register; any other scope writes only
    // the given channel.
    const int first = f.scope == DriverIcField::Scope::AllChannels ? 0 : channel;
    const int last = f.scope == DriverIcField::Scope::AllChannels ? kChannels - 1 : channel;
    for (int c = first; c <= last; ++c) {
        if (!f.levels.isEmpty()) {
            const DriverIcBits &p = f.parts.first();
            const int r = registerOf(p, f, c);
            // Clears the part's mask, then ORs in the chosen level's bit pattern; other bits of
            // the register are kept.
            setValue(r, quint16((value(r) & ~p.mask) | f.levels.at(v)));
            continue;
        }
        int offset = 0;
        for (const DriverIcBits &p : f.parts) {
            const int r = registerOf(p, f, c);
            // The reverse of field(): with v = 0x2A and the parts above, part 1 gets (0x2A << 4) &
            // 0xF0 = 0xA0, then offset 4 gives part 2 (0x2A >> 4) & 0x3 = 2.
            const quint16 bits = quint16(((v >> offset) << p.shift) & p.mask);
            setValue(r, quint16((value(r) & ~p.mask) | bits));
            offset += qPopulationCount(p.mask);
        }
    }
}

bool DriverIcRegisters::setField(const QString &name, int channel, int v)
{
    const DriverIcField *f = m_description->field(name);
    // Unlike the overload it calls, this version refuses an out-of-range value instead of clamping
    // it, and refuses an unknown name.
    if (!f || v < 0 || v > f->maximum())
        return false;
    setField(*f, channel, v);
    return true;
}

int DriverIcRegisters::field(const QString &name, int channel) const
{
    const DriverIcField *f = m_description->field(name);
    // -1 for an unknown name, the same value an unmatched level field reads.
    return f ? field(*f, channel) : -1;
}

void DriverIcRegisters::applyMasked(int slot, quint16 mask, quint16 bits)
{
    // The same masked bits go into the slot's register of all three colours.
    for (int c = 0; c < kChannels; ++c) {
        const int r = m_description->channelRegister(c, slot);
        setValue(r, quint16((value(r) & ~mask) | (bits & mask)));
    }
}

QVector<quint16> DriverIcRegisters::defaults(DriverIc ic)
{
    // Current gain 43 (140.5 mA on the MBI parts), everything else off; the MBI5153 family
    // starts at low ghost elimination level 1, the ICND2065 at gain 31 (16 mA).
    const DriverIcDescription &d = DriverIcDescription::of(ic);
    // Everything starts at zero, and only the per-channel registers named below are set.
    QVector<quint16> v(d.registerCount(), 0);
    for (int c = 0; c < kChannels; ++c) {
        switch (ic) {
        case DriverIc::Mbi5153:
        case DriverIc::Mbi5252:
            v[d.channelRegister(c, 0)] = 0x002B;
            v[d.channelRegister(c, 1)] = 0x3010;
            break;
        case DriverIc::Mbi5353:
        case DriverIc::Mbi5359:
            v[d.channelRegister(c, 0)] = 0x002B;
            break;
        case DriverIc::Icnd2065:
            v[d.channelRegister(c, 8)] = 0x001F;
            break;
        }
    }
    return v;
}

void DriverIcRegisters::loadDefaults()
{
    m_values = defaults(ic());
}

void DriverIcRegisters::load(const DriverRegisters &r)
{
    switch (ic()) {
    case DriverIc::Mbi5153:
        m_values = parse(r.mbi5153, count());
        break;
    case DriverIc::Mbi5252:
        m_values = parse(r.mbi5252, count());
        break;
    case DriverIc::Mbi5353:
        // MBI5353 order is the universal registers, then the channel registers, then the extra one
        // as the last value. store writes them back in the same split.
        m_values = parse(r.mbi5353Universal + r.mbi5353 + QStringList{r.mbi5353Extra}, count());
        break;
    case DriverIc::Mbi5359:
        m_values = parse(r.mbi5359, count());
        break;
    case DriverIc::Icnd2065: {
        const int g = DriverRegisters::kIcnd2065Groups;
        // Each colour is parsed to exactly g values, so a missing colour list leaves its groups at
        // zero.
        m_values = QVector<quint16>(count(), 0);
        // Each colour on its own, so a short list cannot shift the next colour's groups.
        const QStringList *lists[] = {&r.icndRed, &r.icndGreen, &r.icndBlue};
        for (int c = 0; c < kChannels; ++c) {
            const QVector<quint16> one = parse(*lists[c], g);
            for (int i = 0; i < g; ++i)
                m_values[c * g + i] = one.at(i);
        }
        break;
    }
    }
}

void DriverIcRegisters::store(DriverRegisters &r) const
{
    switch (ic()) {
    case DriverIc::Mbi5153:
        write(r.mbi5153, m_values, 0, count());
        break;
    case DriverIc::Mbi5252:
        write(r.mbi5252, m_values, 0, count());
        break;
    case DriverIc::Mbi5353:
        write(r.mbi5353Universal, m_values, 0, DriverRegisters::kMbi5353Universal);
        write(r.mbi5353, m_values, DriverRegisters::kMbi5353Universal, DriverRegisters::kChannelRegs);
        // The extra register is the value right after the block's kMbi5353Regs registers.
        r.mbi5353Extra = hex(m_values.at(DriverRegisters::kMbi5353Regs));
        // The refresh calculation's low-gray compensation times A and B are the global fields.
        r.lowGrayCompA = field(QStringLiteral("lowGrayComp1Global"));
        r.lowGrayCompB = field(QStringLiteral("lowGrayComp2Global"));
        break;
    case DriverIc::Mbi5359:
        write(r.mbi5359, m_values, 0, count());
        break;
    case DriverIc::Icnd2065: {
        const int g = DriverRegisters::kIcnd2065Groups;
        // Red is held at 0..g-1, green at g..2g-1 and blue at 2g..3g-1.
        write(r.icndRed, m_values, 0, g);
        write(r.icndGreen, m_values, g, g);
        write(r.icndBlue, m_values, 2 * g, g);
        break;
    }
    }
}
