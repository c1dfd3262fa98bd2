/*
 * Edits a copy of the ICND2065 registers in a 3x3 grid: one row per colour and one column per
 * group in kGroups, each cell a hex byte pair bound to channelRegister(colour, group). An edit is
 * written into the copy when editing finishes and the pair is rewritten from the stored value. OK
 * re-applies all nine pairs, emits the whole register set as one string and accepts; Cancel just
 * rejects, so the caller's registers change only through SendAllRegStr.
 */
#include "ICND2065AdvancedMode.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "driveric/DriverIcFrames.h"

// Gives the static array storage, which C++ before C++17 requires once the array is odr-used, as
// the indexing below does.
constexpr int ICND2065AdvancedMode::kGroups[];

ICND2065AdvancedMode::ICND2065AdvancedMode(const DriverIcRegisters &registers, QWidget *parent)
    : QDialog(parent), m_regs(registers)
{
    setObjectName(QStringLiteral("ICND2065AdvancedMode"));
    setWindowTitle(tr("ICND2065寄存器组"));
    const DriverIcDescription &d = m_regs.description();
    auto *validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-fA-F0-9][a-fA-F0-9]")), this);
    auto *grid = new QGridLayout;
    const char *const colours[] = {"Red", "Green", "Blue"};
    const QString colourTexts[] = {tr("红"), tr("绿"), tr("蓝")};
    for (int g = 0; g < 3; ++g)
        grid->addWidget(new QLabel(tr("组%1").arg(kGroups[g])), 0, g + 1, Qt::AlignHCenter);
    const DriverIcField *gain = d.field(QStringLiteral("currentGain"));
    for (int c = 0; c < 3; ++c) {
        // The gain shown is the one held when the dialog opened; it is not updated later.
        auto *label = new QLabel(tr("%1 (电流增益 %2mA)").arg(colourTexts[c], d.gainText(m_regs.field(*gain, c))));
        label->setObjectName(QStringLiteral("label_Gain%1").arg(QLatin1String(colours[c])));
        grid->addWidget(label, c + 1, 0);
        for (int g = 0; g < 3; ++g) {
            auto *cell = new QHBoxLayout;
            for (bool high : {true, false}) {
                auto *e = new QLineEdit;
                e->setObjectName(QStringLiteral("lineEdit_%1_%2_Group_%3")
                                     .arg(QLatin1String(colours[c]), high ? QStringLiteral("H") : QStringLiteral("L"))
                                     .arg(kGroups[g]));
                e->setValidator(validator);
                e->setMaxLength(2);
                e->setFixedWidth(32);
                const int reg = d.channelRegister(c, kGroups[g]);
                // Each edit starts with the current byte of its register.
                e->setText(high ? m_regs.highText(reg) : m_regs.lowText(reg));
                connect(e, &QLineEdit::editingFinished, this, [this, c, g] { onEdited(c, g); });
                cell->addWidget(e);
                (high ? m_high : m_low) << e;
            }
            grid->addLayout(cell, c + 1, g + 1);
        }
    }
    auto *info = new QLabel(tr("每色寄存器组数：%1").arg(DriverRegisters::kIcnd2065Groups));
    info->setObjectName(QStringLiteral("label_GroupCount"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ICND2065AdvancedMode::on_BtnOk_clicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(info);
    layout->addWidget(buttons);
}

void ICND2065AdvancedMode::onEdited(int channel, int group)
{
    // For example blue (2) at group position 1, which is group 9, gives slot 7.
    const int i = channel * 3 + group;
    const int reg = m_regs.description().channelRegister(channel, kGroups[group]);
    // Text that is not two hex digits leaves the register as it was; the two lines after it then
    // put the stored bytes back into both edits.
    m_regs.setBytes(reg, m_high.at(i)->text(), m_low.at(i)->text());
    m_high.at(i)->setText(m_regs.highText(reg));
    m_low.at(i)->setText(m_regs.lowText(reg));
}

void ICND2065AdvancedMode::on_BtnOk_clicked()
{
    // All nine pairs are read again, so the emitted string holds every value shown in the grid.
    for (int c = 0; c < 3; ++c)
        for (int g = 0; g < 3; ++g)
            onEdited(c, g);
    emit SendAllRegStr(DriverIcFrames::icnd2065AllRegisters(m_regs));
    accept();
}

ICND2065AdvancedMode::~ICND2065AdvancedMode()
{
    // Runs before the child edits are deleted, so an editingFinished they send then does not call
    // onEdited.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
}
