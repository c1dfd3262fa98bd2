/*
 * The ICND2065 editor: DriverIcDialog built for that chip with variant 1, with a register-group
 * button, a gamma spin box and a gamma-send button added to the base button row. It overrides the
 * base hooks: checkBeforeSend refuses to send while any channel's slow-start bits are
 * inconsistent, fieldEdited sends the registers as soon as the dead-pixel switch changes, and
 * deadPixelRemoved reports success. The group dialog works on a copy and hands its result back as
 * one string, which is applied only if it parses.
 */
#include "ICND2065Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "ICND2065AdvancedMode.h"
#include "common/Dialogs.h"
#include "driveric/DriverIcFrames.h"

ICND2065Dialog::ICND2065Dialog(QWidget *parent) : DriverIcDialog(DriverIc::Icnd2065, 1, parent)
{
    setObjectName(QStringLiteral("ICND2065Dialog"));
    auto *groups = new QPushButton(tr("寄存器组"));
    groups->setObjectName(QStringLiteral("BtnGroups"));
    connect(groups, &QPushButton::clicked, this, &ICND2065Dialog::on_BtnGroups_clicked);
    m_gamma = new QSpinBox;
    m_gamma->setObjectName(QStringLiteral("spinBox_Gamma"));
    m_gamma->setRange(10, 40); // gamma x 10, 1.0 to 4.0
    // 22 stands for a gamma of 2.2.
    m_gamma->setValue(22);
    auto *gamma = new QPushButton(tr("发送Gamma表"));
    gamma->setObjectName(QStringLiteral("BtnGamma"));
    connect(gamma, &QPushButton::clicked, this, &ICND2065Dialog::on_BtnGamma_clicked);
    // Positions 3 to 6 put the new widgets after the dead-pixel button and before the base row's
    // stretch, which sits at position 3 before the insert.
    buttonRow()->insertWidget(3, groups);
    buttonRow()->insertWidget(4, new QLabel(tr("Gamma×10")));
    buttonRow()->insertWidget(5, m_gamma);
    buttonRow()->insertWidget(6, gamma);
}

QString ICND2065Dialog::slowStartErrorText(int channel)
{
    const QString texts[] = {tr("寄存器值慢速开启红色通道错误！"), tr("寄存器值慢速开启绿色通道错误！"),
                             tr("寄存器值慢速开启蓝色通道错误！")};
    // A channel outside 0 to 2 is clamped to the nearest valid text.
    return texts[qBound(0, channel, 2)];
}

void ICND2065Dialog::SlotRecvICND2065AllRegStr(const QString &text)
{
    // The text is parsed into a copy, so a string that fails to parse leaves m_regs and the
    // controls as they were.
    DriverIcRegisters r = m_regs;
    if (DriverIcFrames::setIcnd2065AllRegisters(r, text))
        applyRegisters(r);
}

void ICND2065Dialog::on_BtnGroups_clicked()
{
    // Modal and on the stack: the connection is made before exec, so SendAllRegStr from OK reaches
    // the slot while the group dialog still exists.
    ICND2065AdvancedMode groups(m_regs, this);
    connect(&groups, &ICND2065AdvancedMode::SendAllRegStr, this, &ICND2065Dialog::SlotRecvICND2065AllRegStr);
    groups.exec();
}

void ICND2065Dialog::on_BtnGamma_clicked()
{
    QString error;
    const QStringList frames = DriverIcFrames::icnd2065GammaFrames(m_gamma->value(), &error);
    // An empty frame list means the gamma table failed, and error holds the reason shown.
    if (frames.isEmpty())
        dialogs()->warning(this, tr("Notice"), error);
    else
        emit Send(frames);
}

bool ICND2065Dialog::checkBeforeSend()
{
    // The two slow-start bits of a channel go together; one alone came from a bad file or card.
    for (int c = 0; c < DriverIcRegisters::kChannels; ++c)
        if (m_regs.field(QStringLiteral("lowSpeedEnable"), c) < 0) {
            dialogs()->warning(this, tr("Notice"), slowStartErrorText(c));
            return false;
        }
    return true;
}

void ICND2065Dialog::fieldEdited(const DriverIcField &field, int channel)
{
    Q_UNUSED(channel)
    if (field.name != QLatin1String("removeDeadPixel") || !checkBeforeSend())
        return;
    // The switch takes effect on the cards at once.
    emit RegistersApplied();
    emit Send(DriverIcFrames::sendFrames(m_regs));
    // The message follows the switch's value on channel 0: on or off.
    dialogs()->information(this, tr("Notice"), m_regs.field(field, 0) ? tr("开启去除坏点成功！") : tr("禁用去除坏点成功！"));
}

void ICND2065Dialog::deadPixelRemoved()
{
    dialogs()->information(this, tr("Notice"), tr("去除坏点成功！"));
}
