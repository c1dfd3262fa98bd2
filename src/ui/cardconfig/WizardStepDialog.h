#pragma once

#include <QDialog>
#include <QStringList>

class Dialogs;
class ISetSettings;
class QPushButton;
class QVBoxLayout;

// One step of the smart setting wizard: its own controls above, "上一步" and "下一步" below.
// Steps read and write the smart-setting record they are given and hand their frames out through Send.
class WizardStepDialog : public QDialog
{
    Q_OBJECT
public:
    WizardStepDialog(const QString &title, ISetSettings *settings, QWidget *parent = nullptr);

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    // Called each time the step is shown: send what the module must show for it.
    virtual void enter() {}
    // The step's answers into ISetSettings; false keeps the wizard on this step.
    virtual bool leave() { return true; }

    QPushButton *nextButton() const { return m_next; }
    QPushButton *backButton() const { return m_back; }

signals:
    void Send(const QStringList &frames);
    void nextStep();
    void previousStep();
    // The user left the wizard.
    void quit();

protected:
    QVBoxLayout *body() const { return m_body; }
    Dialogs *dialogs() const;
    ISetSettings *settings() const { return m_settings; }
    void reject() override;

private:
    QVBoxLayout *m_body = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    Dialogs *m_dialogs = nullptr;
    ISetSettings *m_settings = nullptr;
};
