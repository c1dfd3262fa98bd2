/*
 * Builds an editor for one driver IC from the IC's register description. fieldCell makes the
 * controls of each field, build lays them out with the hex byte pairs and buttons, and applyMode
 * hides or shows the widgets listed as advanced-only. Every edit runs through onFieldEdited or
 * onHexEdited into m_regs, and refresh then rewrites every control and hex edit from m_regs, with
 * m_refreshing and signal blockers set so those writes are not taken as edits. The constructor
 * must call build before refresh, because refresh walks the vectors that build fills. Subclasses
 * hook in through hexName, checkBeforeSend, fieldEdited and deadPixelRemoved, and reach the page
 * only through signals.
 */
#include "DriverIcDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/Dialogs.h"
#include "driveric/DriverIcFrames.h"

// At the default level QtWarningMsg, the qCDebug frame dumps below print nothing unless logging
// rules enable this category.
Q_LOGGING_CATEGORY(lcDriverIc, "krm.driveric", QtWarningMsg)

namespace {

// Indexed by channel 0 to 2; gives the suffix of the object names of channel controls and MBI5153
// hex edits.
const char *const kChannelSuffix[] = {"R", "G", "B"};

QPushButton *button(const char *name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

DriverIcDialog::DriverIcDialog(DriverIc ic, int variant, QWidget *parent)
    : QDialog(parent), m_regs(ic), m_variant(variant == 2 ? 2 : 1)
{
    setWindowTitle(tr("%1扩展属性").arg(m_regs.description().title));
    build();
    applyMode();
    refresh();
}

Dialogs *DriverIcDialog::dialogs() const
{
    // Used until setDialogs is called; one instance is shared by every dialog in the process.
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}

QString DriverIcDialog::hexName(int index, bool high) const
{
    const DriverIcDescription &d = m_regs.description();
    const QString hl = high ? QStringLiteral("H") : QStringLiteral("L");
    switch (d.ic) {
    case DriverIc::Mbi5153:
    case DriverIc::Mbi5252:
        // index / 3 picks the register number and index % 3 the channel; for example index 4 gives
        // register 2, channel G, high byte "lineEditReg2GH".
        return QStringLiteral("lineEditReg%1%2%3").arg(index / 3 + 1).arg(QLatin1String(kChannelSuffix[index % 3]), hl);
    case DriverIc::Mbi5353: {
        // Indices below kMbi5353Universal are universal registers, the index equal to kMbi5353Regs
        // gets the 1d04 name, and the rest count colours from kMbi5353Universal; for example
        // kMbi5353Universal + 4 gives "lineEdit_Green2_L" for the low byte.
        if (index < DriverRegisters::kMbi5353Universal)
            return QStringLiteral("lineEdit_Universal%1_%2").arg(index + 1).arg(hl);
        if (index == DriverRegisters::kMbi5353Regs)
            return QStringLiteral("lineEdit_1d04_%1").arg(hl);
        const int i = index - DriverRegisters::kMbi5353Universal;
        static const char *const kColours[] = {"Red", "Green", "Blue"};
        return QStringLiteral("lineEdit_%1%2_%3").arg(QLatin1String(kColours[i % 3])).arg(i / 3 + 1).arg(hl);
    }
    case DriverIc::Mbi5359:
        return QStringLiteral("lineEdit_%1_%2").arg(d.registerNames.at(index), hl);
    case DriverIc::Icnd2065:
        // The empty name makes build skip every ICND2065 register, so this chip gets no hex group
        // box.
        return QString(); // 141 registers: the group dialog shows the groups the fields live in
    }
    return QString();
}

QWidget *DriverIcDialog::fieldCell(int fieldIndex, int channel, bool normalField)
{
    const DriverIcDescription &d = m_regs.description();
    const DriverIcField &f = d.fields.at(fieldIndex);
    // A field that is not channel-scoped gets no suffix and only one set of controls, which build
    // places across all three channel columns.
    const QString suffix = f.scope == DriverIcField::Scope::Channel ? QLatin1String(kChannelSuffix[channel]) : QString();
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < f.controls.size(); ++i) {
        const QString name = f.controls.at(i) + suffix;
        QWidget *w = nullptr;
        // In a gain field the first control is the scroll bar; the later ones are spin boxes that
        // are not stretched and stay visible in normal mode.
        const bool spinOfGain = f.display == DriverIcField::Display::Gain && i > 0;
        if (f.display == DriverIcField::Display::Check) {
            auto *c = new QCheckBox;
            connect(c, &QCheckBox::toggled, this, [=](bool on) { onFieldEdited(fieldIndex, channel, on ? 1 : 0); });
            w = c;
        } else if (f.display == DriverIcField::Display::Combo) {
            auto *c = new QComboBox;
            // Item index equals value, from 0 up to the field's maximum; refresh relies on this
            // when it calls setCurrentIndex with the field value.
            for (int v = 0; v <= f.maximum(); ++v)
                c->addItem(QString::number(v));
            connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [=](int v) {
                // currentIndexChanged reports -1 when the combo has no current item; that is not
                // passed on as an edit.
                if (v >= 0)
                    onFieldEdited(fieldIndex, channel, v);
            });
            w = c;
        } else if (f.display == DriverIcField::Display::Gain && !spinOfGain) {
            auto *s = new QScrollBar(Qt::Horizontal);
            s->setRange(0, f.maximum());
            s->setMinimumWidth(90);
            connect(s, &QScrollBar::valueChanged, this, [=](int v) { onFieldEdited(fieldIndex, channel, v); });
            w = s;
        } else {
            auto *s = new QSpinBox;
            s->setRange(0, f.maximum());
            connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, [=](int v) { onFieldEdited(fieldIndex, channel, v); });
            w = s;
        }
        w->setObjectName(name);
        row->addWidget(w, spinOfGain ? 0 : 1);
        // Every control is listed, so a field with several controls has several entries with the
        // same field and channel, and refresh sets each of them to that value.
        m_controls << Control{fieldIndex, channel, w};
        // A field's further controls (the second first-scan box) are for advanced mode.
        if (normalField && i > 0 && !spinOfGain)
            m_advancedOnly << w;
    }
    if (f.display == DriverIcField::Display::Gain) {
        auto *ma = new QLabel;
        ma->setObjectName(QStringLiteral("label_Current") + suffix);
        ma->setMinimumWidth(52);
        row->addWidget(ma);
        // resize keeps the labels already set, so each channel's call fills its own slot; a gain
        // field that is not channel-scoped fills slot 0 only.
        m_gainLabels.resize(3);
        m_gainLabels[channel] = ma;
    }
    return cell;
}

void DriverIcDialog::build()
{
    const DriverIcDescription &d = m_regs.description();
    auto *fields = new QGridLayout;
    const QString channelNames[] = {tr("红"), tr("绿"), tr("蓝")};
    for (int c = 0; c < 3; ++c)
        fields->addWidget(new QLabel(channelNames[c]), 0, c + 1, Qt::AlignHCenter);
    int row = 1;
    for (int i = 0; i < d.fields.size(); ++i) {
        const DriverIcField &f = d.fields.at(i);
        // A fromPage field gets no row and no entry in m_controls, so refresh never writes a
        // control for it.
        if (f.fromPage)
            continue;
        auto *label = new QLabel(QCoreApplication::translate("DriverIc", f.label));
        label->setObjectName(QStringLiteral("label_") + f.name);
        fields->addWidget(label, row, 0);
        // Collected so that, for a field not marked normal, the label and every cell are hidden
        // together.
        QVector<QWidget *> rowWidgets{label};
        if (f.scope == DriverIcField::Scope::Channel) {
            for (int c = 0; c < 3; ++c) {
                QWidget *cell = fieldCell(i, c, f.normal);
                fields->addWidget(cell, row, c + 1);
                rowWidgets << cell;
            }
        } else {
            QWidget *cell = fieldCell(i, 0, f.normal);
            fields->addWidget(cell, row, 1, 1, 3);
            rowWidgets << cell;
        }
        if (!f.normal)
            m_advancedOnly << rowWidgets;
        if (f.display == DriverIcField::Display::Gain) {
            ++row;
            m_sync = new QCheckBox(tr("同步调节"));
            m_sync->setObjectName(QStringLiteral("checkBoxSync"));
            connect(m_sync, &QCheckBox::clicked, this, &DriverIcDialog::on_checkBoxSync_clicked);
            fields->addWidget(m_sync, row, 1, 1, 3);
        }
        ++row;
    }
    auto *fieldBox = new QGroupBox(tr("参数"));
    fieldBox->setObjectName(QStringLiteral("groupBox_Fields"));
    fieldBox->setLayout(fields);

    // The registers as hex byte pairs, three to a row.
    auto *hex = new QGridLayout;
    // One validator owned by the dialog serves every hex edit; it accepts exactly two hex digits.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-fA-F0-9][a-fA-F0-9]")), this);
    // Both vectors are indexed by register number; a register without a hex name keeps nullptr,
    // which refresh and onHexEdited depend on.
    m_hexHigh.fill(nullptr, m_regs.count());
    m_hexLow.fill(nullptr, m_regs.count());
    int shown = 0;
    // Nine registers make a row per register number and a column per channel; a longer list
    // takes two columns, so the dialog stays within a laptop screen both ways.
    int shownTotal = 0;
    for (int i = 0; i < m_regs.count(); ++i)
        shownTotal += hexName(i, true).isEmpty() ? 0 : 1;
    // For example 12 shown registers give 2 columns and 6 rows, while 9 give 3 columns and 3 rows.
    const int columns = shownTotal > 9 ? 2 : 3;
    for (int i = 0; i < m_regs.count(); ++i) {
        if (hexName(i, true).isEmpty())
            continue;
        auto *cell = new QHBoxLayout;
        cell->addWidget(new QLabel(d.registerNames.at(i)));
        for (bool high : {true, false}) {
            auto *e = new QLineEdit;
            e->setObjectName(hexName(i, high));
            e->setValidator(validator);
            e->setMaxLength(2);
            e->setFixedWidth(32);
            // editingFinished fires on Enter or on losing focus, so a register is written only
            // once its text is complete.
            connect(e, &QLineEdit::editingFinished, this, [this, i] { onHexEdited(i); });
            cell->addWidget(e);
            (high ? m_hexHigh : m_hexLow)[i] = e;
        }
        // Registers fill the grid row by row in register order, skipping the ones not shown.
        hex->addLayout(cell, shown / columns, shown % columns);
        ++shown;
    }
    auto *top = new QHBoxLayout;
    top->addWidget(fieldBox, 1);
    if (shown > 0) {
        auto *hexBox = new QGroupBox(tr("寄存器"));
        hexBox->setObjectName(QStringLiteral("groupBox_Registers"));
        auto *hexColumn = new QVBoxLayout(hexBox);
        hexColumn->addLayout(hex);
        hexColumn->addStretch(1);
        top->addWidget(hexBox);
        m_advancedOnly << hexBox;
    } else {
        delete hex; // a chip without hex fields: the grid was never placed
    }

    m_buttons = new QHBoxLayout;
    m_modeButton = button("BtnModeChange", QString());
    auto *init = button("BtnInit", tr("初始化"));
    auto *dead = button("BtnRemoveDeadPixel", tr("去除坏点"));
    auto *apply = button("BtnApplication", tr("应用"));
    auto *send = button("BtnSend", tr("发送"));
    auto *close = button("BtnClose", tr("关闭"));
    connect(m_modeButton, &QPushButton::clicked, this, &DriverIcDialog::on_BtnModeChange_clicked);
    connect(init, &QPushButton::clicked, this, &DriverIcDialog::on_BtnInit_clicked);
    connect(dead, &QPushButton::clicked, this, &DriverIcDialog::on_BtnRemoveDeadPixel_clicked);
    connect(apply, &QPushButton::clicked, this, &DriverIcDialog::on_BtnApplication_clicked);
    connect(send, &QPushButton::clicked, this, &DriverIcDialog::on_BtnSend_clicked);
    connect(close, &QPushButton::clicked, this, &DriverIcDialog::SlotCloseDialog);
    // Subclasses insert buttons by index into this row: mode, init and dead-pixel take positions 0
    // to 2 and the stretch 3.
    for (QPushButton *b : {m_modeButton, init, dead})
        m_buttons->addWidget(b);
    m_buttons->addStretch(1);
    for (QPushButton *b : {apply, send, close})
        m_buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_buttons);
}

void DriverIcDialog::applyMode()
{
    // This list holds the hex group box, whole rows of fields not marked normal, and the extra
    // controls of normal fields.
    for (QWidget *w : qAsConst(m_advancedOnly))
        w->setVisible(m_advanced);
    // The caption names the mode the button switches to.
    m_modeButton->setText(m_advanced ? tr("普通模式") : tr("高级模式"));
    // adjustSize lets the dialog shrink again after advanced mode is switched off.
    adjustSize();
    // Grown in place, the advanced form would reach past the screen's edge.
    if (isVisible() && screen()) {
        const QRect screenArea = screen()->availableGeometry();
        const QRect frame = frameGeometry();
        // qBound keeps the frame inside the available area; qMax keeps the upper bound from
        // dropping below the lower one when the frame is larger than the screen, which pins the
        // frame to the left or top edge.
        move(qBound(screenArea.left(), frame.left(), qMax(screenArea.left(), screenArea.right() - frame.width())),
             qBound(screenArea.top(), frame.top(), qMax(screenArea.top(), screenArea.bottom() - frame.height())));
    }
}

void DriverIcDialog::refresh()
{
    // The flag stops onFieldEdited and onHexEdited; the QSignalBlocker below also keeps each
    // control quiet while it is set.
    m_refreshing = true;
    const DriverIcDescription &d = m_regs.description();
    for (const Control &c : qAsConst(m_controls)) {
        const DriverIcField &f = d.fields.at(c.field);
        const int v = m_regs.field(f, c.channel);
        const QSignalBlocker block(c.widget);
        if (auto *check = qobject_cast<QCheckBox *>(c.widget))
            check->setChecked(v == 1);
        else if (auto *combo = qobject_cast<QComboBox *>(c.widget))
            combo->setCurrentIndex(v);
        else if (auto *bar = qobject_cast<QScrollBar *>(c.widget))
            bar->setValue(v);
        else if (auto *spin = qobject_cast<QSpinBox *>(c.widget))
            spin->setValue(v);
        if (f.display == DriverIcField::Display::Gain && m_gainLabels.value(c.channel))
            m_gainLabels[c.channel]->setText(d.gainText(v) + QStringLiteral("mA"));
    }
    for (int i = 0; i < m_regs.count(); ++i) {
        if (m_hexHigh.at(i))
            m_hexHigh.at(i)->setText(m_regs.highText(i));
        if (m_hexLow.at(i))
            m_hexLow.at(i)->setText(m_regs.lowText(i));
    }
    m_refreshing = false;
}

void DriverIcDialog::applyRegisters(const DriverIcRegisters &registers)
{
    m_regs = registers;
    refresh();
}

void DriverIcDialog::onFieldEdited(int fieldIndex, int channel, int value)
{
    if (m_refreshing)
        return;
    const DriverIcField &f = m_regs.description().fields.at(fieldIndex);
    m_regs.setField(f, channel, value);
    // With sync on, the edited value goes to all three channels, so moving one gain moves all of
    // them.
    if (f.display == DriverIcField::Display::Gain && m_sync && m_sync->isChecked())
        for (int c = 0; c < 3; ++c)
            m_regs.setField(f, c, value);
    // Refresh runs before the hook so that other controls sharing these bits, and the hex edits,
    // already show the new value when fieldEdited runs.
    refresh();
    fieldEdited(f, channel);
}

void DriverIcDialog::onHexEdited(int index)
{
    if (m_refreshing)
        return;
    const DriverIcDescription &d = m_regs.description();
    // MBI5252 registers are handled here just like MBI5153 ones.
    const bool mbi5153 = d.ic == DriverIc::Mbi5153 || d.ic == DriverIc::Mbi5252;
    // The value before and after the edit are compared so that the page hears only when its own
    // bits change.
    const quint16 before = m_regs.value(index);
    // A field that does not hold two hex digits is put back as it was.
    m_regs.setBytes(index, m_hexHigh.at(index)->text(), m_hexLow.at(index)->text());
    const quint16 after = m_regs.value(index);
    refresh();
    // For example, going from 0x0040 to 0x0080 gives XOR 0x00C0, which overlaps 0x1FC0, so 0x0080
    // is emitted; a change outside bits 6 to 12 emits nothing.
    if (mbi5153 && index == d.channelRegister(0, 0) && ((before ^ after) & 0x1FC0))
        emit UpdateMBIRegPar(after & 0x1FC0);
    if (mbi5153 && index == d.channelRegister(0, 1) && ((before ^ after) & 0x0400))
        emit UpdateDoubleFreshRate(after & 0x0400);
}

void DriverIcDialog::SlotLoadMBIReg(const DriverRegisters &registers)
{
    m_regs.load(registers);
    refresh();
}

void DriverIcDialog::SlotUpdateMBIRegPar(int Reg)
{
    // Chips whose description has no pageBits field ignore the call; otherwise Reg goes under the
    // mask of the field's first part.
    const DriverIcField *f = m_regs.description().field(QStringLiteral("pageBits"));
    if (!f)
        return;
    m_regs.applyMasked(f->parts.first().slot, f->parts.first().mask, quint16(Reg));
    refresh();
}

void DriverIcDialog::SlotUpdateDoubleFreshRate(int Reg)
{
    // Same as the page-bits slot, for the doubleRefresh field.
    const DriverIcField *f = m_regs.description().field(QStringLiteral("doubleRefresh"));
    if (!f)
        return;
    m_regs.applyMasked(f->parts.first().slot, f->parts.first().mask, quint16(Reg));
    refresh();
}

void DriverIcDialog::SlotCloseDialog()
{
    close();
}

void DriverIcDialog::on_BtnModeChange_clicked()
{
    m_advanced = !m_advanced;
    applyMode();
}

void DriverIcDialog::on_BtnSend_clicked()
{
    // If the subclass check fails, nothing is emitted.
    if (!checkBeforeSend())
        return;
    // Emitted before Send, so receivers of RegistersApplied are handled before the frames go out.
    emit RegistersApplied();
    const QStringList frames = DriverIcFrames::sendFrames(m_regs, m_variant);
    if (m_regs.ic() == DriverIc::Mbi5353)
        qCDebug(lcDriverIc) << "Write MBI5353 reg:" << frames;
    else if (m_regs.ic() == DriverIc::Icnd2065)
        qCDebug(lcDriverIc) << "Write ICND2065 reg:" << frames;
    emit Send(frames);
}

void DriverIcDialog::on_BtnInit_clicked()
{
    // Only the dialog's registers are reset; the page learns of it only at the next apply or send.
    m_regs.loadDefaults();
    refresh();
}

void DriverIcDialog::on_BtnApplication_clicked()
{
    emit RegistersApplied();
}

void DriverIcDialog::on_BtnRemoveDeadPixel_clicked()
{
    emit Send({DriverIcFrames::deadPixelFrame()});
    // The subclass hook runs only after the dead-pixel frame has been emitted.
    deadPixelRemoved();
}

void DriverIcDialog::on_checkBoxSync_clicked(bool checked)
{
    // Switching sync on brings green and blue to red's gain at once.
    const DriverIcField *f = m_regs.description().field(QStringLiteral("currentGain"));
    // Unchecking leaves green and blue as they are; a chip without a currentGain field ignores the
    // box.
    if (!checked || !f)
        return;
    const int red = m_regs.field(*f, 0);
    for (int c = 1; c < 3; ++c)
        m_regs.setField(*f, c, red);
    refresh();
}

DriverIcDialog::~DriverIcDialog()
{
    // Runs before QObject deletes the child widgets, so an editingFinished sent during that
    // teardown no longer reaches onHexEdited.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
}
