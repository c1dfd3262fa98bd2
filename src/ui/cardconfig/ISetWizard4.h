#pragma once

#include "WizardStepDialog.h"

class ISetSettings;

class QSpinBox;

// Step 4: one scan line is lit; the user counts the rows (or columns) it lights.
class ISetWizard4 : public WizardStepDialog
{
    Q_OBJECT
public:
    ISetWizard4(ISetSettings *settings, QWidget *parent = nullptr);
    void enter() override;
    bool leave() override;

private:
    QSpinBox *m_rows;
};
