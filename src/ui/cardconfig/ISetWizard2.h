#pragma once

#include "WizardStepDialog.h"

class QComboBox;

// Step 2: what the lit module shows.
class ISetWizard2 : public WizardStepDialog
{
    Q_OBJECT
public:
    explicit ISetWizard2(QWidget *parent = nullptr);
    bool leave() override;

private:
    QComboBox *m_display;
};
