/*
 * Declares the screen connection page widget, which holds three layout pages in one stack, each
 * built by its own build function and chosen with three radio buttons. The simple and complex
 * layouts live only in their controls plus a few members (level, areas, arrangement). simpleModel
 * and complexRows read them back into core models on demand. The standard layout's cell state
 * lives in m_grid, and the page exposes it through grid(), hdmiMode() and connectedCardCount().
 * Frames leave the page only through the signals, above all Send, so the widget itself talks to no
 * hardware.
 */
#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>
#include <array>

#include "cardconfig/CardFileChooser.h"
#include "model/ProdType.h"
#include "screen/ConnectionGrid.h"
#include "screen/ScreenReadBack.h"
#include "screen/SimpleScreen.h"

class ChangeStartNumDlg;
class CplxScrnRecvCardSet;
class Dialogs;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class ScrConnectTable;

// The screen connection page: where each receiving card sits in the sending card's picture,
// as a simple rectangle, a standard grid or a free list. A thin view: it reads its controls
// into the core's models, asks the core for frames and hands them out through Send; every
// rule of the grid lives in ConnectionGrid.
class ScreenConnect : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenConnect(QWidget *parent = nullptr);
    ~ScreenConnect() override;

    // Message boxes and file dialogs go through here (tests script them).
    void setDialogs(Dialogs *dialogs);
    // Stores the chooser by assignment into m_chooser.
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }

    // The three layouts as the controls hold them. A value that does not fit its field gives
    // an empty optional-like result: false with a message naming it.
    bool simpleModel(SimpleScreen *out, QString *error) const;
    // Same contract as simpleModel: false with a message in error when a field does not fit.
    bool standardGeometry(StandardScreen *out, QString *error) const;
    // Rows whose seven cell texts do not all parse as integers are left out, so the result can be
    // shorter than the table.
    QVector<ScreenCard> complexRows() const;
    const ConnectionGrid &grid() const { return m_grid; }
    ScreenKind screenKind() const { return m_kind; }
    // Both queries forward to m_grid, so they report the grid's state and not the standard page's
    // edit fields.
    bool hdmiMode() const { return m_grid.hdmiMode(); }
    int connectedCardCount() const { return m_grid.connectedCardCount(); }
    // (row, column) of each cell of the last HDMI send, in connection order.
    const QVector<QPoint> &connectedCells() const { return m_connectedCells; }
    // The layout the picture draws: the current page's cards.
    bool currentLayout(ScreenLayout *out, QString *error) const;

    // These accessors hand out child widgets without giving up ownership; the card dialog, for
    // one, is created with this page as its Qt parent.
    ScrConnectTable *table() const { return m_table; }
    QTableWidget *complexTable() const { return m_complexTable; }
    CplxScrnRecvCardSet *cardDialog() const { return m_cardDialog; }
    ChangeStartNumDlg *startNumDialog() const { return m_startNumDialog; }
    QMenu *cellMenu() const { return m_cellMenu; }

    void setScreenIndex(int index) { m_screenIndex = index; }

public slots:
    void ScrConSetSend();
    void HDMIScrConSetSend();
    void SlotReadFromHardware();
    void SlotReadScrConnectFromHardware(int DesAddr, const QString &serialNumber, int Data);
    void SlotLoadFromFile();
    void SlotSavaToFile();
    void SLOTSetProdType(PROD_TYPE ProdType);
    void setConnectedCardCount(int count);

    // The frame builders, shared with the display configuration page.
    void SendScrConCfg(const QVector<int> &Cfg_Np1, const QVector<int> &Cfg_Np2, const QVector<int> &Cfg_Np3,
                       const QVector<int> &Cfg_Np4, const QVector<int> &Cfg_Other);
    void HDMISendScrConCfg(int CoordX, int CoordY, int Width, int Height, int ClmCount, int RowCount, int HideLine,
                           const QVector<int> &Cfg_BNC1);

    void on_radioButton_SimpleScreen_toggled(bool checked);
    void on_radioButton_StandardScreen_toggled(bool checked);
    void on_radioButton_ComplexScreen_toggled(bool checked);
    void on_pushButton_AdvancedSet_clicked();
    // Each ConnectWayChanged slot stores its combo index as that area's pattern. Each
    // BNCNumChanged slot turns the combo index into a 1-based port through areaPortChosen.
    void ConnectWayChanged_Area1(int index);
    void ConnectWayChanged_Area2(int index);
    void ConnectWayChanged_Area3(int index);
    void ConnectWayChanged_Area4(int index);
    void BNCNumChanged_Area1(int index);
    void BNCNumChanged_Area2(int index);
    void BNCNumChanged_Area3(int index);
    void BNCNumChanged_Area4(int index);
    // Mode is 0, 1 or 2, one per arrangement button on the advanced setting.
    void setArrangement(int mode);

    void On_Item_LeftClicked(QTableWidgetItem *item);
    void On_Item_RightClicked(const QPoint &pos);
    void On_action_changeSN_triggered();
    void On_ChangeStartNum(int n);
    void On_action_clear_triggered();
    void On_TableRow_selected();
    void on_pushButton_Fallback_clicked();
    void on_pushButton_UndoCurrentBNC_clicked();
    void on_pushButton_ResetAll_clicked();
    void on_comboBox_BNCNum_currentIndexChanged(int index);
    void on_pushButton_UpdateRecCardSize_clicked();
    void on_checkBox_HideLine_toggled(bool checked);

    // Add and Edit are two-step: the button slot opens the card dialog, and the dialog's Add or
    // Edit signal carries the seven field texts back to On_Add_Clicked or On_Edit_Clicked.
    void on_pushButton_Add_clicked();
    void On_Add_Clicked(const QString &sendcardnum, const QString &netportnum, const QString &receivecardnum,
                        const QString &startcoordx, const QString &startcoordy, const QString &receivewidth,
                        const QString &receiveheight);
    void on_pushButton_Edit_clicked();
    void On_Edit_Clicked(const QString &sendcardnum, const QString &netportnum, const QString &receivecardnum,
                         const QString &startcoordx, const QString &startcoordy, const QString &receivewidth,
                         const QString &receiveheight);
    void on_pushButton_Delete_clicked();
    void on_pushButton_Clear_clicked();

    void on_pushButton_Send_clicked();
    void on_pushButton_SavePicture_clicked();
    void showVirtualModeNote();

signals:
    void ScrConCfgSend(QVector<int> Cfg_Np1, QVector<int> Cfg_Np2, QVector<int> Cfg_Np3, QVector<int> Cfg_Np4,
                       QVector<int> Cfg_Other);
    void Send(const QStringList &frames);
    void HDMIScrConCfgSend(int CoordX, int CoordY, int Width, int Height, int ClmCount, int RowCount, int HideLine,
                           QVector<int> Cfg_BNC1);
    void UpdateWH(int width, int height);
    void LoadFromFile();
    void SavaToFile();
    void ReadFromHardware();
    void ResetConnectCardCount();
    void SetBoxPara(int rows, int columns);
    // The engine hands screen-connection values on only while a configuration page is shown.
    void pageShownChanged(bool shown);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // One row of the advanced-setting area table. The spin boxes run from 0 to kMaxByte, the
    // pattern combo lists CablingPattern::texts(), and the port combo lists ports 1 to 4.
    struct AreaRow
    {
        QSpinBox *columns = nullptr;
        QSpinBox *rows = nullptr;
        QComboBox *pattern = nullptr;
        QComboBox *port = nullptr;
    };

    static QLineEdit *numberEdit(QWidget *parent, const char *name, int lo, int hi, const QString &text);
    static QSpinBox *spinBox(QWidget *parent, const QByteArray &name, int lo, int hi, int value);
    static QComboBox *sendingCardCombo(QWidget *parent, const char *name);
    // A field's number, or false with a message naming the field and what it holds.
    static bool fieldNumber(const QLineEdit *edit, const QString &name, qint64 *out, QString *error);

    QWidget *buildSimplePage();
    QWidget *buildStandardPage();
    QWidget *buildComplexPage();
    QWidget *buildButtons();
    void setKind(ScreenKind kind);
    void showSimple(const SimpleScreen &s);
    void showStandardFields(const StandardScreen &s);
    void showSimpleLevel();
    // Area is 0 to 3 and index is the port combo index. The chosen port is applied to all areas
    // through SimpleScreen::choosePort, then every port combo is resynchronised.
    void areaPortChosen(int area, int index);
    void showAreaPorts();
    // Rebuilds the grid from the standard fields: every list is emptied.
    void rebuildGrid();
    void applyCardSize();
    void refreshTable();
    void applyOutcome(const ConnectionGrid::Outcome &outcome);
    void replayCells(const QVector<QPoint> &cells);
    // Parses seven texts into a card and returns false without touching the card's remaining
    // fields on the first text that is not a number. It modifies no member, and complexRows relies
    // on that when it casts away const to call it.
    bool complexRow(const QStringList &texts, ScreenCard *card);
    void setComplexRow(int row, const QStringList &texts);
    void warn(const QString &text);
    Dialogs *dialogs() const;
    void relabel();

    // Used through dialogs() for every message box on the page.
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    // Product type, HDMI until SLOTSetProdType says otherwise.
    PROD_TYPE m_prodType = PROD_TYPE_HDMI;
    ScreenKind m_kind = ScreenKind::Simple;
    int m_screenIndex = 0;
    ConnectionGrid m_grid;
    ScreenReadBack m_readBack;
    // Filled by the HDMI send path and returned by connectedCells().
    QVector<QPoint> m_connectedCells;
    // Flipped by the advanced button; selects which page of m_levelStack shows and whether the
    // main pattern combo is enabled.
    SimpleScreen::Level m_level = SimpleScreen::Level::Simple;
    // Holds each area's pattern and port as chosen in the advanced table. simpleModel overwrites
    // the columns and rows of its copy from the area spin boxes, so only pattern and port are read
    // from here.
    std::array<SimpleScreen::Area, 4> m_areas{{{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}}};
    // Index 0 to 2 of the checked arrangement button; simpleModel copies it into the model.
    int m_arrangement = 0;
    // Starts at (-1, -1), which is outside any table cell.
    QPoint m_menuCell{-1, -1};

    QRadioButton *m_radioSimple = nullptr;
    QRadioButton *m_radioStandard = nullptr;
    QRadioButton *m_radioComplex = nullptr;
    QStackedWidget *m_stack = nullptr;

    // Simple screen.
    QLabel *m_simpleNote = nullptr;
    QLineEdit *m_coordX1 = nullptr;
    QLineEdit *m_coordY1 = nullptr;
    QCheckBox *m_virtual1 = nullptr;
    QLineEdit *m_columns1 = nullptr;
    QLineEdit *m_rows1 = nullptr;
    QLineEdit *m_height1 = nullptr;
    QLineEdit *m_width1 = nullptr;
    QLabel *m_columns1Label = nullptr;
    QLabel *m_rows1Label = nullptr;
    QLabel *m_height1Label = nullptr;
    QLabel *m_width1Label = nullptr;
    QComboBox *m_sendCard1 = nullptr;
    QComboBox *m_pattern = nullptr;
    QPushButton *m_advancedButton = nullptr;
    QStackedWidget *m_levelStack = nullptr;
    // Index k is port k + 1 in the simple-setting block table.
    std::array<QSpinBox *, 4> m_portColumns{};
    std::array<QSpinBox *, 4> m_portRows{};
    std::array<AreaRow, 4> m_areaRows{};
    // Exactly one is checked after setArrangement with a mode from 0 to 2.
    std::array<QPushButton *, 3> m_arrangeButtons{};
    QLabel *m_arrangeLabel = nullptr;

    // Standard screen.
    QLineEdit *m_coordX2 = nullptr;
    QLineEdit *m_coordY2 = nullptr;
    QCheckBox *m_virtual2 = nullptr;
    QLineEdit *m_columns2 = nullptr;
    QLineEdit *m_rows2 = nullptr;
    QLabel *m_columns2Label = nullptr;
    QLabel *m_rows2Label = nullptr;
    QSpinBox *m_width2 = nullptr;
    QSpinBox *m_height2 = nullptr;
    QLabel *m_width2Label = nullptr;
    QLabel *m_height2Label = nullptr;
    QGroupBox *m_sizeGroup = nullptr;
    QCheckBox *m_hideLine = nullptr;
    QCheckBox *m_siteBlank = nullptr;
    QComboBox *m_sendCard2 = nullptr;
    QComboBox *m_bncNum = nullptr;
    QPushButton *m_undoBnc = nullptr;
    QPushButton *m_updateSize = nullptr;
    ScrConnectTable *m_table = nullptr;
    QMenu *m_cellMenu = nullptr;
    ChangeStartNumDlg *m_startNumDialog = nullptr;

    // Complex screen.
    QCheckBox *m_virtual3 = nullptr;
    QTableWidget *m_complexTable = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    CplxScrnRecvCardSet *m_cardDialog = nullptr;
};
