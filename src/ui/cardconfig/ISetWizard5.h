#pragma once

#include "WizardStepDialog.h"

class ISetSettings;

class QLabel;

// Step 5: the module as the answers describe it is set up and lights; its inner size is shown.
class ISetWizard5 : public WizardStepDialog
{
    Q_OBJECT
public:
    ISetWizard5(ISetSettings *settings, QWidget *parent = nullptr);
    void enter() override;

    // interXSize and interYSize from the answers, kept in ISetSettings.
    void getInterSize();

private:
    QLabel *m_size;
};
