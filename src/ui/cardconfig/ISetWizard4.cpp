/*
 * Wizard step asking how many rows (or columns) one lit scan line covers. enter fills in the spin
 * box and lights that scan line's addresses through Send. leave stores the count in the
 * smart-setting record.
 */
#include "ISetWizard4.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/WizardFrames.h"

ISetWizard4::ISetWizard4(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导4"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard4"));
    auto *form = new QFormLayout;
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("spinBox_litRows"));
    m_rows->setRange(1, 255);
    form->addRow(tr("灯板亮的行数（或列数）："), m_rows);
    body()->addLayout(form);
    body()->addStretch(1);
}

void ISetWizard4::enter()
{
    const WizardAnswers &a = settings()->answers();
    // A stored count of zero or less means the question is not answered yet, so the data group
    // count derived from the earlier answers is offered instead.
    m_rows->setValue(a.litRows > 0 ? a.litRows : WizardFrames::derive(a).dataGroups);
    emit Send({WizardFrames::pointAddressFrame(WizardFrames::scanLineAddresses(a))});
}

bool ISetWizard4::leave()
{
    // Always returns true, because the spin box's range of 1 to 255 already keeps the value valid.
    settings()->setLitRows(m_rows->value());
    return true;
}
