#pragma once

#include "DriverIcDialog.h"

class QSpinBox;

// The ICND2065 editor: its fields over the 47 register groups per colour, the group dialog
// for the hex values of groups 8, 9 and 29, and the gamma-table button.
class ICND2065Dialog : public DriverIcDialog
{
    Q_OBJECT
public:
    explicit ICND2065Dialog(QWidget *parent = nullptr);

    static QString slowStartErrorText(int channel);

public slots:
    // The whole register set as one string, as the group dialog hands it back.
    void SlotRecvICND2065AllRegStr(const QString &text);
    void on_BtnGroups_clicked();
    void on_BtnGamma_clicked();

protected:
    bool checkBeforeSend() override;
    void fieldEdited(const DriverIcField &field, int channel) override;
    void deadPixelRemoved() override;

private:
    QSpinBox *m_gamma = nullptr;
};
