/*
 * Base dialog for the wizard steps. Subclasses add their controls to body(). The next button calls
 * leave() and emits nextStep only when it returns true, while the back button emits previousStep
 * without calling leave. Closing asks for confirmation before emitting quit.
 */
#include "WizardStepDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dialogs.h"

WizardStepDialog::WizardStepDialog(const QString &title, ISetSettings *settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_back = new QPushButton(tr("上一步"), this);
    m_back->setObjectName(QStringLiteral("pushButton_Back"));
    m_next = new QPushButton(tr("下一步"), this);
    m_next->setObjectName(QStringLiteral("pushButton_Next"));
    m_next->setDefault(true); // Enter goes on, as in any wizard
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    layout->addLayout(buttons);
    // Going back skips leave, so the current step's answers are not stored.
    connect(m_back, &QPushButton::clicked, this, &WizardStepDialog::previousStep);
    connect(m_next, &QPushButton::clicked, this, [this] {
        // A step whose leave returns false stays on screen, and nextStep is not emitted.
        if (leave())
            emit nextStep();
    });
}

Dialogs *WizardStepDialog::dialogs() const
{
    // A function-local static shared by every step that has no Dialogs set.
    static Dialogs boxes;
    return m_dialogs ? m_dialogs : &boxes;
}

void WizardStepDialog::reject()
{
    // Escape and closing the window both end up here in QDialog. A "no" answer keeps the step
    // open.
    if (!dialogs()->question(this, tr("提示"), tr("是否确认退出智能设置")))
        return;
    QDialog::reject();
    // quit follows the dialog's own rejection, so the dialog is already closed when listeners
    // react.
    emit quit();
}
