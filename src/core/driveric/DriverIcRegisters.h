#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "DriverIcDescription.h"
#include "cardconfig/DriverRegisters.h"

// The register values of one driver IC and the editing of their bit fields: what the dialog,
// krmctl and the page's ".rcfg" and read-back values meet in.
class DriverIcRegisters
{
public:
    static constexpr int kChannels = 3; // red, green, blue

    explicit DriverIcRegisters(DriverIc ic = DriverIc::Mbi5153);

    const DriverIcDescription &description() const { return *m_description; }
    DriverIc ic() const { return m_description->ic; }

    int count() const { return m_values.size(); }
    quint16 value(int index) const { return m_values.value(index); }
    void setValue(int index, quint16 value);
    const QVector<quint16> &values() const { return m_values; }

    // Four uppercase hex digits, high byte first ("872B"), and its two byte fields.
    QString text(int index) const { return hex(value(index)); }
    QString highText(int index) const { return text(index).left(2); }
    QString lowText(int index) const { return text(index).mid(2); }
    // Takes a register from its two byte fields; false (nothing changed) unless each is two hex digits.
    bool setBytes(int index, const QString &high, const QString &low);

    // A field of a channel (0 red, 1 green, 2 blue; ignored for global fields). A level field
    // whose bits match no level reads -1.
    int field(const DriverIcField &f, int channel = 0) const;
    // Writes only the field's bits; all channels for a field of all channels. Clamps to 0..max.
    void setField(const DriverIcField &f, int channel, int value);
    bool setField(const QString &name, int channel, int value);
    int field(const QString &name, int channel = 0) const;

    // The bits computed by the configuration page, in place (not shifted), into every channel.
    void applyMasked(int slot, quint16 mask, quint16 bits);

    // The documented start values of the editor's init button.
    void loadDefaults();
    static QVector<quint16> defaults(DriverIc ic);

    // The values the page keeps (and ".rcfg" stores) for this IC, and back.
    void load(const DriverRegisters &registers);
    void store(DriverRegisters &registers) const;

    static QString hex(quint16 value);
    static bool isByteText(const QString &text);

private:
    int registerOf(const DriverIcBits &part, const DriverIcField &f, int channel) const;

    const DriverIcDescription *m_description;
    QVector<quint16> m_values;
};
