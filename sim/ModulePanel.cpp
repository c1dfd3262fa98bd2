/*
 * Models what an LED module with a hidden wiring shows while the setting wizard probes it.
 * observe() keeps the latest state byte, the list of lit stream addresses and the row, column and
 * chip tables from the wizard's write frames. pointOf() maps a stream address to a physical point
 * through the Wiring. tableAddress() runs the tables the other way, and tablesLightInOrder()
 * checks that the two agree for every point. toJson() reports all of it; nothing is kept beyond
 * the last write of each kind.
 */
#include "ModulePanel.h"

#include "SimRequest.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// Little-endian 16-bit values, with an odd trailing byte ignored: 05 00 10 00 gives 5, 16.
QVector<quint16> entries(const QByteArray &data)
{
    QVector<quint16> out;
    for (int i = 0; i + 1 < data.size(); i += 2)
        out << quint16(uchar(data.at(i)) | (uchar(data.at(i + 1)) << 8));
    return out;
}

// Reads the little-endian 32-bit address, so address bytes 4f 00 00 00 give 0x4F.
quint32 address(const SimRequest &r)
{
    return quint32(uchar(r.address.at(0))) | (quint32(uchar(r.address.at(1))) << 8)
        | (quint32(uchar(r.address.at(2))) << 16) | (quint32(uchar(r.address.at(3))) << 24);
}

} // namespace

bool ModulePanel::isPanelCode(const QString &code)
{
    static const QStringList kCodes{QStringLiteral("2300"), QStringLiteral("2700"), QStringLiteral("2000"),
                                    QStringLiteral("2100"), QStringLiteral("1000")};
    return kCodes.contains(code);
}

void ModulePanel::observe(const SimRequest &r)
{
    if (!r.isWrite())
        return;
    // State and lit points count only at their own addresses, and the tables only at address 0.
    // Any other write changes nothing.
    if (r.code == QLatin1String("2300") && address(r) == 0x4F && !r.data.isEmpty())
        m_state = uchar(r.data.at(0));
    else if (r.code == QLatin1String("2700") && address(r) == 0x66) {
        m_lit.clear();
        for (quint16 a : entries(r.data))
            m_lit << a;
    } else if (address(r) == 0 && r.code == QLatin1String("2000"))
        m_rows = entries(r.data);
    else if (address(r) == 0 && r.code == QLatin1String("2100"))
        m_columns = entries(r.data);
    else if (address(r) == 0 && r.code == QLatin1String("1000"))
        m_chips = entries(r.data);
}

QPoint ModulePanel::pointOf(int streamAddress) const
{
    const int chain = width();
    if (streamAddress < 0 || streamAddress >= chain * height())
        return {-1, -1};
    const int line = streamAddress / chain;
    const int chip = streamAddress % chain / kOutputsPerChip;
    const int output = streamAddress % kOutputsPerChip;
    const int x = chip * kOutputsPerChip + (m_wiring.outputsRightToLeft ? kOutputsPerChip - 1 - output : output);
    const int y = m_wiring.linesBottomUp ? height() - 1 - line : line;
    return {x, y};
}

QList<QPoint> ModulePanel::litPoints() const
{
    QList<QPoint> out;
    for (int a : m_lit)
        out << pointOf(a);
    return out;
}

int ModulePanel::stateColour() const
{
    // The state is a 1-based index into stateColours. State 0 or any index past the list shows 4,
    // dark; with the default list, state 3 is dark as well.
    return m_state >= 1 && m_state <= m_wiring.stateColours.size() ? m_wiring.stateColours.at(m_state - 1) : 4;
}

// The row table finds the scan line for p.y(). The point is then matched against each chip's base
// plus an output's column offset from output 0, and the first match wins. The column table must
// hold exactly 16 entries.
int ModulePanel::tableAddress(const QPoint &p) const
{
    // The rows table gives each scan line's row; the column table each output's place in its
    // chip relative to output 0, the chip table each chip's output 0.
    const int line = m_rows.indexOf(quint16(p.y()));
    if (line < 0 || m_columns.size() != kOutputsPerChip || m_chips.isEmpty())
        return -1;
    for (int chip = 0; chip < m_chips.size(); ++chip)
        for (int output = 0; output < kOutputsPerChip; ++output)
            if (int(m_chips.at(chip)) + int(m_columns.at(output)) - int(m_columns.at(0)) == p.x())
                return line * width() + chip * kOutputsPerChip + output;
    return -1;
}

// An uncovered point yields -1, which pointOf() maps to (-1, -1). That can never equal a real
// point, so any gap makes the result false.
bool ModulePanel::tablesLightInOrder() const
{
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (pointOf(tableAddress({x, y})) != QPoint(x, y))
                return false;
    return true;
}

QJsonObject ModulePanel::toJson() const
{
    QJsonArray lit;
    for (const QPoint &p : litPoints())
        lit.append(QJsonArray{p.x(), p.y()});
    const auto list = [](const QVector<quint16> &entries) {
        QJsonArray a;
        for (quint16 e : entries)
            a.append(int(e));
        return a;
    };
    const QJsonObject tables{{QStringLiteral("2000"), list(m_rows)},
                             {QStringLiteral("2100"), list(m_columns)},
                             {QStringLiteral("1000"), list(m_chips)}};
    return {{QStringLiteral("width"), width()}, {QStringLiteral("height"), height()},
            {QStringLiteral("colour"), stateColour()}, {QStringLiteral("lit"), lit},
            {QStringLiteral("tablesInOrder"), tablesLightInOrder()}, {QStringLiteral("tables"), tables}};
}
