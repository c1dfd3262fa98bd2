/*
 * Third wizard step: each state shown sends its state frame, advancing by timer in auto mode or by
 * the switch button in manual mode. Four combos record the colour seen in states 1 to 4. The timer
 * runs only while auto is chosen and the dialog is visible; enter, modeChanged, leave and
 * hideEvent keep it that way.
 */
#include "ISetWizard3.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/WizardFrames.h"

ISetWizard3::ISetWizard3(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导3"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard3"));
    auto *modes = new QHBoxLayout;
    m_auto = new QRadioButton(tr("自动切换状态"), this);
    m_auto->setObjectName(QStringLiteral("radioButton_auto"));
    m_manual = new QRadioButton(tr("手动切换状态"), this);
    m_manual->setObjectName(QStringLiteral("radioButton_manual"));
    m_switch = new QPushButton(tr("切换状态"), this);
    m_switch->setObjectName(QStringLiteral("pushButton_switchState"));
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("label_state"));
    modes->addWidget(m_auto);
    modes->addWidget(m_manual);
    modes->addWidget(m_switch);
    modes->addWidget(m_current);
    modes->addStretch(1);
    body()->addLayout(modes);
    body()->addWidget(new QLabel(tr("请选择每种状态下的灯板颜色："), this));
    auto *form = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        m_colours[i] = new QComboBox(this);
        m_colours[i]->setObjectName(QStringLiteral("comboBox_state%1").arg(i + 1));
        m_colours[i]->addItems(WizardFrames::stateColours());
        // A negative saved colour shows the first item.
        m_colours[i]->setCurrentIndex(qMax(0, settings()->getStateColour(i + 1)));
        form->addRow(tr("状态%1：").arg(i + 1), m_colours[i]);
    }
    body()->addLayout(form);
    body()->addStretch(1);
    // Manual is the starting mode. One toggle signal from m_auto covers both buttons, since
    // checking either unchecks the other.
    m_manual->setChecked(true);
    m_timer.setInterval(kAutoSwitchMs);
    connect(&m_timer, &QTimer::timeout, this, &ISetWizard3::nextState);
    connect(m_switch, &QPushButton::clicked, this, &ISetWizard3::nextState);
    connect(m_auto, &QRadioButton::toggled, this, &ISetWizard3::modeChanged);
}

void ISetWizard3::enter()
{
    // Each entry restarts at state 1 and sends its frame.
    showState(1);
    modeChanged();
}

void ISetWizard3::modeChanged()
{
    m_switch->setEnabled(m_manual->isChecked());
    if (m_auto->isChecked() && isVisible())
        m_timer.start();
    else
        m_timer.stop();
}

void ISetWizard3::nextState()
{
    // Cycles through 1 to 4: from state 4, 4 % 4 + 1 gives 1, and from state 2 it gives 3.
    showState(m_state % 4 + 1);
}

void ISetWizard3::showState(int state)
{
    m_state = state;
    m_current->setText(tr("当前状态：%1").arg(state));
    emit Send({WizardFrames::stateFrame(state)});
}

bool ISetWizard3::leave()
{
    // Stopped first, so no further state frame goes out while the colours are saved.
    m_timer.stop();
    for (int i = 0; i < 4; ++i)
        settings()->setStateColour(i + 1, m_colours[i]->currentIndex());
    return true;
}

void ISetWizard3::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    WizardStepDialog::hideEvent(event);
}
