/*
 * Wizard step that shows the module size derived from the answers. enter first computes the size
 * and stores it in the record, then sends the layout frames so the module lights as the answers
 * describe it.
 */
#include "ISetWizard5.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cardconfig/ISetSettings.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/WizardFrames.h"

ISetWizard5::ISetWizard5(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导5"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard5"));
    body()->addWidget(new QLabel(tr("2、灯板亮了"), this));
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("label_interSize"));
    body()->addWidget(m_size);
    body()->addStretch(1);
}

void ISetWizard5::getInterSize()
{
    ISetSettings *s = settings();
    const WizardLayout l = WizardFrames::derive(s->answers());
    // The sizes are written to the record before the label is set, so the record and the text show
    // the same figures.
    s->setInterXSize(l.width);
    s->setInterYSize(l.height);
    m_size->setText(tr("模块宽度：%1，模块高度：%2，%3，数据组数：%4")
                        .arg(l.width)
                        .arg(l.height)
                        .arg(ParamChoices::label(ParamChoices::scans().value(l.scan)))
                        .arg(l.dataGroups));
}

void ISetWizard5::enter()
{
    // Runs before the frames are sent, so the stored sizes and the label are current when the
    // module lights.
    getInterSize();
    const WizardAnswers &a = settings()->answers();
    emit Send(WizardFrames::layoutFrames(a, WizardFrames::derive(a)));
}
