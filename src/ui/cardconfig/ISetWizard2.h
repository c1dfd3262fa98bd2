#pragma once

#include "WizardStepDialog.h"

class ISetSettings;

class QComboBox;

// Step 2: what the lit module shows.
class ISetWizard2 : public WizardStepDialog
{
    Q_OBJECT
public:
    ISetWizard2(ISetSettings *settings, QWidget *parent = nullptr);
    bool leave() override;

private:
    QComboBox *m_display;
};
