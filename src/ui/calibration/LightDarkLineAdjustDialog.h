#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include "common/SentLists.h"

class Dialogs;
class QButtonGroup;
class TestImageWindow;
class TopologyMainDlg;
struct LightBoardGrid;

namespace Ui {
class LightDarkLineAdjustDialog;
}

// Light and dark seam adjustment: draws the wall as cabinets or light boards, lets the operator
// pick joints and give them a coefficient per colour, switches the adjustment on the cards and
// saves it there. Every frame comes from the core and leaves through Send.
class LightDarkLineAdjustDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LightDarkLineAdjustDialog(QWidget *parent = nullptr);
    ~LightDarkLineAdjustDialog() override;

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    // "CfgType/ProductName" of the loaded configuration: its first 8 characters head the save.
    void setProductName(const QString &name) { m_productName = name; }
    QString productName() const { return m_productName; }
    TopologyMainDlg *topologyView() const { return m_view; }
    bool isSaving() const { return m_saving; }
    bool testImageShown() const;

public slots:
    void on_spinBox_BoxRowCount_valueChanged(int arg1);
    void on_spinBox_BoxColumnCount_valueChanged(int arg1);
    void on_spinBox_LightBoardWidth_valueChanged(int arg1);
    void on_spinBox_LightBoardHeight_valueChanged(int arg1);
    void on_pushButton_Draw_clicked();
    void on_checkBox_LightBoardAdjust_toggled(bool checked);
    void on_toolButton_ZoomIn_clicked();
    void on_toolButton_ZoomOut_clicked();
    void on_toolButton_Clear_clicked();
    void on_spinBox_BoxWidth_valueChanged(int arg1);
    void on_spinBox_BoxHeight_valueChanged(int arg1);
    void on_horizontalScrollBar_AdjustCoef_valueChanged(int value);
    void pushButton_DefaultAdjCoef();
    void on_pushButton_ShowHDMIImage_clicked();
    void hideTestImage();
    void SlotBtnGroupAdjWaySel(int id);
    void SlotBtnGroupAdjColorSel(int id);
    void on_checkBox_RowDirectSel_toggled(bool checked);
    void on_checkBox_ColumnDirectSel_toggled(bool checked);
    void on_pushButton_DefaultAdjCoef_clicked();
    void on_pushButton_SaveToHardware_clicked();
    void on_comboBox_DisplayScreen_currentIndexChanged(int index);
    void on_pushButton_AdjustSwitch_clicked();
    void on_Btn_Save_clicked();
    void SlotSendCommandFinish();
    void on_radioButton_Select_toggled(bool checked);
    void on_radioButton_CancelSelect_toggled(bool checked);
    void on_checkBox_ShowBoxNum_toggled(bool checked);
    // A list that ended in failure: the engine has told the operator; the save is over.
    void SlotSendCommandAborted();
    void on_pushButton_SelectAll_clicked();
    // How a list this dialog handed out ended; the window calls it.
    void listEnded(const ListOutcome &outcome) { m_sent.ended(outcome); }

signals:
    void Send(const QStringList &frames);

private:
    bool currentGrid(LightBoardGrid *grid);
    void zoom(int scale);
    void showGridInfo();
    void fillScreens();
    void warn(const QString &text);

    Ui::LightDarkLineAdjustDialog *ui;
    TopologyMainDlg *m_view = nullptr;
    QButtonGroup *m_ways = nullptr;
    QButtonGroup *m_colours = nullptr;
    QPointer<TestImageWindow> m_testImage;
    Dialogs *m_dialogs = nullptr;
    QString m_productName;
    bool m_adjustOn = false;
    bool m_saving = false;
    SentLists m_sent;
};
