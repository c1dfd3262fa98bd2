#pragma once

#include <QDialog>
#include <QPointer>

class ISetSettings;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class XSPPZForm;

// The display configuration page lent to a dialog right after the smart setting put a board into
// it, so the user adjusts the performance parameters and sends without leaving the wizard's
// flow. The page goes back to the window when the dialog closes.
class XSPPZDialog : public QDialog
{
    Q_OBJECT
public:
    explicit XSPPZDialog(ISetSettings *settings, QWidget *parent = nullptr);
    ~XSPPZDialog() override;

    XSPPZForm *form() const;
    QString portText() const;
    QString brightnessText() const;

public slots:
    // Takes the page from its stack (its place is kept) and shows the dialog.
    void ShowXSPPZForm(XSPPZForm *form);
    // "下一步": the page sends what was set, goes back to the window and the window leaves
    // the wizard mode.
    void on_BtnNextStep_clicked();
    void receivePortName(const QString &portName);
    void BrightnessUpdate(int b, int rb, int gb, int bb);

    // Closing: the page goes back unsent.
    void reject() override;

signals:
    void SetTabMode();

private:
    void giveBack();

    ISetSettings *m_settings;
    QPointer<XSPPZForm> m_form;
    QPointer<QStackedWidget> m_home;
    int m_homeIndex = -1;
    QVBoxLayout *m_body;
    QLabel *m_port;
    QLabel *m_brightness;
    QPushButton *m_next;
};
