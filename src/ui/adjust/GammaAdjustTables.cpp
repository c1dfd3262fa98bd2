// The tables of the gamma page: building, showing, editing and reading them back, and the plot
// that follows every change at once.
#include "GammaAdjust.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

#include "GammaChart.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaLimits.h"
#include "adjust/HdrCurves.h"
#include "maker/Utility.h"

namespace {

// These are the reply codes for the red, green and blue read-back tables. A code's position in
// this list is the colour index used for m_red, m_green, m_blue and m_colourArrived.
const QStringList kColourCodes{QStringLiteral("0c03"), QStringLiteral("0c04"), QStringLiteral("0c05")};

QTableWidgetItem *indexItem(int row)
{
    auto *item = new QTableWidgetItem(QString::number(row));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Existing items are reused, and the editable flag is set in both directions because a column
// changes role. Column 1 holds the editable value in the two-column layout but the read-only red
// level in the five-column driver IC layout.
void setCell(QTableWidget *t, int row, int column, const QString &text, bool editable)
{
    QTableWidgetItem *item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, column, item);
    }
    item->setText(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

} // namespace

QTableWidget *GammaAdjust::currentTableWidget() const
{
    switch (m_table.depth()) {
    case GammaTable::Depth::Bits8: return m_table8;
    case GammaTable::Depth::Bits10: return m_table10;
    case GammaTable::Depth::Bits12: return m_table12;
    }
    // This is reached only for a depth outside the three cases.
    return m_table8;
}

GammaPlotModel GammaAdjust::plotModel() const
{
    GammaPlotModel m;
    m.table = m_table;
    m.hasColours = m_hasColours;
    m.red = m_red;
    m.green = m_green;
    m.blue = m_blue;
    // The comparison curve uses the driver IC gamma while its table is shown, and the custom gamma
    // value otherwise.
    m.comparisonGammaX10 = m_showChipone ? m_chiponeGamma->value() : m_gammaValue->value();
    // The generated HDR curve stays in view once cells are edited away from it.
    m.hasHdr = m_hasHdr && m_hdr.size() == m_table.size() && m_hdr != m_table;
    m.hdr = m_hdr;
    return m;
}

void GammaAdjust::updatePlot()
{
    if (m_chart)
        GammaChart::update(m_chart, plotModel());
}

void GammaAdjust::regenerate()
{
    // Programmatic control changes (loading, or filling guarded by m_filling) and driver IC mode
    // never rebuild the table. Rebuilding there would replace a loaded, read-back or driver IC
    // table.
    if (m_loading || m_filling || m_chiponeRadio->isChecked())
        return;
    const CustomGammaParams p = params();
    GammaTable t;
    QString error;
    // An 8-bit table uses every custom parameter. A 10-bit or 12-bit table is the common curve,
    // built from the gamma value alone.
    const bool ok = m_bits8->isChecked()
        ? GammaCurves::custom(p, &t, &error)
        : GammaCurves::commonTable(m_bits12->isChecked() ? GammaTable::Depth::Bits12 : GammaTable::Depth::Bits10,
                                   p.gammaX10, &t, &error);
    if (!ok) {
        // Typing passes through values such as Xmin = Xmax: say so, keep the last good curve.
        setStatus(error);
        return;
    }
    // A successful rebuild clears any earlier error and drops the colour, HDR and driver IC
    // extras, which described the previous table.
    setStatus(QString());
    m_hasColours = false;
    m_hasHdr = false;
    m_showChipone = false;
    setTable(t);
}

void GammaAdjust::setTable(const GammaTable &table)
{
    m_table = table;
    showTable();
    updatePlot();
}

void GammaAdjust::selectDepthRadio(GammaTable::Depth depth)
{
    // Checking the radio fires its toggled slot. m_filling makes the resulting regenerate return,
    // so showing a loaded table's depth does not overwrite that table.
    m_filling = true;
    (depth == GammaTable::Depth::Bits12 ? m_bits12 : depth == GammaTable::Depth::Bits10 ? m_bits10 : m_bits8)
        ->setChecked(true);
    m_filling = false;
}

void GammaAdjust::showTable()
{
    QTableWidget *t = currentTableWidget();
    // m_filling keeps the programmatic setText calls below from reaching itemChanged as if they
    // were user edits.
    m_filling = true;
    m_tables->setCurrentWidget(t);
    // Driver IC columns are shown only for an 8-bit table, and the value column is always the last
    // one, which itemChanged relies on.
    const bool chipone = m_showChipone && m_table.depth() == GammaTable::Depth::Bits8;
    const int n = m_table.size();
    t->setColumnCount(chipone ? 5 : 2);
    t->setHorizontalHeaderLabels(chipone ? QStringList{tr("序号"), tr("红"), tr("绿"), tr("蓝"), tr("Gamma值")}
                                         : QStringList{tr("序号"), tr("Gamma值")});
    t->setRowCount(n);
    for (int row = 0; row < n; ++row) {
        if (!t->item(row, 0))
            t->setItem(row, 0, indexItem(row));
        if (chipone) {
            for (int c = 0; c < 3; ++c)
                setCell(t, row, 1 + c, QString::number(m_chipone.at(c * Utility::kGammaLevels + row)), false);
        }
        setCell(t, row, chipone ? 4 : 1, QString::number(m_table.at(row)), true);
    }
    m_filling = false;
}

void GammaAdjust::OnItemChanged(QTableWidgetItem *item)
{
    itemChanged(m_table8, item);
}

void GammaAdjust::OnHDRItemChanged(QTableWidgetItem *item)
{
    itemChanged(m_table10, item);
}

void GammaAdjust::OnHDR12BitItemChanged(QTableWidgetItem *item)
{
    itemChanged(m_table12, item);
}

void GammaAdjust::OnItemClicked(QTableWidgetItem *item)
{
    m_currentRow = item ? item->row() : -1;
}

void GammaAdjust::itemChanged(QTableWidget *widget, QTableWidgetItem *item)
{
    // Only user edits to the value column of the visible widget count. All three widgets report
    // changes, but the two that are hidden are ignored.
    if (m_filling || widget != currentTableWidget() || item->column() != widget->columnCount() - 1)
        return;
    const int row = item->row();
    bool ok = false;
    const qint64 value = item->text().trimmed().toLongLong(&ok);
    // Text that is not a number, or is out of range, is replaced by the stored value under
    // m_filling. Without the guard, that setText would re-enter this handler. For example, typing
    // "70000" is put back before the warning appears.
    if (!ok || value < 0 || value > GammaLimits::kMaxEntry) {
        const QString typed = item->text();
        m_filling = true;
        item->setText(QString::number(m_table.at(row)));
        m_filling = false;
        warn(tr("Gamma表第%1行的值“%2”不是0~65535的整数，已恢复原值。").arg(row).arg(typed));
        return;
    }
    // A valid edit updates the table and the plot only; nothing is sent until Send is pressed.
    m_table.set(row, quint16(value));
    updatePlot();
}

void GammaAdjust::on_Button_GammaMoveUp_clicked()
{
    moveRow(-1);
}

void GammaAdjust::on_Button_GammaMoveDown_clicked()
{
    moveRow(1);
}

// Swaps the chosen row's value with its neighbour's; the chosen row follows its value.
void GammaAdjust::moveRow(int step)
{
    QTableWidget *t = currentTableWidget();
    // The widget's current row is preferred, with the last clicked row as the fallback. Moving row
    // 0 up gives other = -1, so nothing happens.
    const int row = t->currentRow() >= 0 ? t->currentRow() : m_currentRow;
    const int other = row + step;
    if (row < 0 || row >= m_table.size() || other < 0 || other >= m_table.size())
        return;
    const quint16 v = m_table.at(row);
    m_table.set(row, m_table.at(other));
    m_table.set(other, v);
    // The driver IC columns are swapped together with the value so each row's levels stay
    // together.
    if (m_showChipone) {
        for (int c = 0; c < 3; ++c)
            std::swap(m_chipone[c * Utility::kGammaLevels + row], m_chipone[c * Utility::kGammaLevels + other]);
    }
    showTable();
    // showTable rebuilds the cells first, and then the selection moves to the value cell that the
    // moved value now occupies.
    t->setCurrentCell(other, t->columnCount() - 1);
    m_currentRow = other;
    updatePlot();
}

void GammaAdjust::on_radioButton_8BitGamma_toggled(bool checked)
{
    if (checked)
        regenerate();
}

void GammaAdjust::on_radioButton_10BitGamma_toggled(bool checked)
{
    if (checked)
        regenerate();
}

void GammaAdjust::on_radioButton_12BitGamma_toggled(bool checked)
{
    if (checked)
        regenerate();
}

void GammaAdjust::on_radioButton_CommonGamma_toggled(bool checked)
{
    if (checked)
        regenerate();
}

void GammaAdjust::on_radioButton_ChiponeGamma_toggled(bool checked)
{
    m_chiponeGamma->setEnabled(checked);
    m_chiponeBits->setEnabled(checked);
    m_generateChipone->setEnabled(checked);
    // The driver IC's tables have 256 levels only.
    m_bits10->setEnabled(!checked);
    m_bits12->setEnabled(!checked);
}

void GammaAdjust::on_pushButton_GenerateChiponeGamma_clicked()
{
    QVector<int> columns(Utility::kGammaColumns * Utility::kGammaLevels);
    QString message;
    Utility utility;
    // The buffer holds kGammaColumns blocks of kGammaLevels values each. The page table comes from
    // block 3, which follows the red, green and blue blocks, so level 5 is read from index 3 *
    // kGammaLevels + 5.
    if (!utility.ChiponeGamma(columns.data(), m_chiponeGamma->value(), m_chiponeBits->value(), message)) {
        warn(message);
        return;
    }
    GammaTable t(GammaTable::Depth::Bits8);
    for (int level = 0; level < Utility::kGammaLevels; ++level)
        t.set(level, quint16(columns.at(3 * Utility::kGammaLevels + level)));
    // The whole buffer is kept so showTable can display the red, green and blue columns beside the
    // table.
    m_chipone = columns;
    m_showChipone = true;
    m_hasColours = false;
    m_hasHdr = false;
    selectDepthRadio(GammaTable::Depth::Bits8);
    setTable(t);
}

bool GammaAdjust::luminance(QLineEdit *edit, double *value)
{
    bool ok = false;
    *value = edit->text().trimmed().toDouble(&ok);
    return ok;
}

void GammaAdjust::on_pushButton_GenerateHDR_clicked()
{
    double peak = 0.0;
    double surround = 0.0;
    if (!luminance(m_peak, &peak) || !luminance(m_surround, &surround)) {
        warn(HdrCurves::emptyText());
        return;
    }
    // Zero peak or surround luminance is rejected before any curve is computed.
    if (peak == 0.0 || surround == 0.0) {
        warn(HdrCurves::zeroText());
        return;
    }
    // When 8-bit is chosen, the HDR table is still built at 10 bits.
    const GammaTable::Depth depth = m_bits12->isChecked() ? GammaTable::Depth::Bits12 : GammaTable::Depth::Bits10;
    GammaTable t;
    QString error;
    if (!HdrCurves::table(m_dolby->isChecked() ? HdrCurves::Standard::Pq : HdrCurves::Standard::Hlg, peak, surround,
                          depth, &t, &error)) {
        warn(error);
        return;
    }
    // The generated curve is kept in m_hdr so plotModel can keep showing it after cells are
    // edited.
    m_hdr = t;
    m_hasHdr = true;
    m_hasColours = false;
    m_showChipone = false;
    selectDepthRadio(depth);
    setTable(t);
}

void GammaAdjust::SlotReadFromHardware(const QString &SerialNumber, int Value)
{
    struct Field
    {
        const char *code;
        int CustomGammaParams::*member;
        qint64 lo, hi;
    };
    // Each value alone: Xmin and Xmax may pass through a wrong order while the replies arrive.
    static const Field fields[] = {{"0402", &CustomGammaParams::curveMode, 0, 2},
                                   {"0502", &CustomGammaParams::xmin, 0, GammaLimits::kMaxByte},
                                   {"0602", &CustomGammaParams::xmax, 0, GammaLimits::kMaxByte},
                                   {"0702", &CustomGammaParams::ymin, 0, GammaLimits::kMaxEntry},
                                   {"0802", &CustomGammaParams::ymax, 0, GammaLimits::kMaxEntry},
                                   {"0902", &CustomGammaParams::gammaX10, GammaLimits::kMinGammaX10,
                                    GammaLimits::kMaxGammaX10},
                                   {"0a02", &CustomGammaParams::pictureQuality, 1, 2}};
    // Unknown codes are ignored. Each value is checked only against its own range and then placed
    // onto the controls' current parameters.
    for (const Field &f : fields) {
        if (SerialNumber != QLatin1String(f.code))
            continue;
        QString error;
        if (!GammaLimits::inRange(Value, f.lo, f.hi, SerialNumber, &error)) {
            setStatus(error);
            return;
        }
        CustomGammaParams p = params();
        // The member pointer writes just the one field that this reply carries.
        p.*f.member = Value;
        // Loading is begun before the spin boxes change so their changes do not rebuild the table.
        beginLoading();
        applyParams(p);
        return;
    }
}

void GammaAdjust::SlotReadFromHardware(const QString &SerialNumber, const QStringList &DataList)
{
    const int colour = kColourCodes.indexOf(SerialNumber);
    // "0c02" carries the single table and the codes in kColourCodes carry the colour tables. Any
    // other code is ignored.
    if (SerialNumber != QLatin1String("0c02") && colour < 0)
        return;
    QVector<qint64> values;
    values.reserve(DataList.size());
    for (const QString &group : DataList) {
        bool ok = false;
        // Groups are hexadecimal, so "ff" becomes 255. One invalid group discards the whole reply.
        values << group.toLongLong(&ok, 16);
        if (!ok) {
            setStatus(tr("读回的Gamma表%1含无效数据“%2”").arg(SerialNumber, group));
            return;
        }
    }
    GammaTable t;
    QString error;
    if (!GammaTable::fromValues(values, &t, &error)) {
        setStatus(error);
        return;
    }
    beginLoading();
    if (colour < 0) {
        m_hasColours = false;
        m_hasHdr = false;
        m_showChipone = false;
        selectDepthRadio(t.depth());
        setTable(t);
        return;
    }
    // A colour table is stored as it arrives, but the plot updates only once all three are in, and
    // the flags then reset for the next round.
    GammaTable *targets[] = {&m_red, &m_green, &m_blue};
    *targets[colour] = t;
    m_colourArrived[colour] = true;
    if (m_colourArrived.contains(false))
        return;
    m_colourArrived.fill(false);
    // Colour tables are used only if all three match the current table's size. For example,
    // 256-entry colour tables beside a 1024-entry table are neither drawn nor sent.
    m_hasColours = m_red.size() == m_table.size() && m_green.size() == m_table.size()
        && m_blue.size() == m_table.size();
    updatePlot();
}
