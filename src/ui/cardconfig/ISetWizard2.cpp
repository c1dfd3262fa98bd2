/*
 * Second wizard step: a single combo of WizardFrames::displayAnswers, preset from the saved
 * display answer. leave stores the chosen index and always lets the wizard move on.
 */
#include "ISetWizard2.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/WizardFrames.h"

ISetWizard2::ISetWizard2(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导2"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard2"));
    body()->addWidget(new QLabel(tr("观察当前显示模块，其显示为："), this));
    m_display = new QComboBox(this);
    m_display->setObjectName(QStringLiteral("comboBox_display"));
    m_display->addItems(WizardFrames::displayAnswers());
    m_display->setCurrentIndex(settings()->getDisplay());
    body()->addWidget(m_display);
    body()->addStretch(1);
}

bool ISetWizard2::leave()
{
    settings()->setDisplay(m_display->currentIndex());
    return true;
}
