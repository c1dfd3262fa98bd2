#pragma once

#include <QTimer>

#include "WizardStepDialog.h"

class ISetSettings;

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Step 3: the module goes through its four colour states, by a timer or by hand, and the user
// names the colour of each.
class ISetWizard3 : public WizardStepDialog
{
    Q_OBJECT
public:
    // Long enough to see and name a colour, short enough to watch all four go by.
    static constexpr int kAutoSwitchMs = 1500;

    ISetWizard3(ISetSettings *settings, QWidget *parent = nullptr);
    void enter() override;
    bool leave() override;
    int state() const { return m_state; }
    bool isSwitchingAutomatically() const { return m_timer.isActive(); }

public slots:
    void nextState();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showState(int state);
    void modeChanged();

    QRadioButton *m_auto, *m_manual;
    QPushButton *m_switch;
    QLabel *m_current;
    QComboBox *m_colours[4];
    QTimer m_timer;
    int m_state = 1;
};
